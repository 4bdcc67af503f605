#pragma once

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;

// The "Environment" element: every settings element of the document in a
// fixed order, its three attributes and the environment keys, with the
// document title on the "Document" element and "IDTable" beside it.
//
// The elements of a "Document" that the environment reading starts from,
// each the first of its name below the document (null when missing), found in
// one walk of the document.
struct stEnvironmentElements
{
    pugi::xml_node document;
    pugi::xml_node environment;
    pugi::xml_node idTable;
    pugi::xml_node memoText;
};

// Each item of the container is one writer/reader pair. A writer writes its
// whole element at the writer's position: inside "Environment", or, for an
// item that belongs to "Document", right after "Environment". An item that
// puts attributes on "Environment" writes them while its start tag is open,
// before any element. A reader finds its element below the element it starts
// from and leaves its settings as they are when the element is missing,
// unless its record has another rule.
struct stEnvironmentItem
{
    using Writer = void (*)(CXmlSerializer &serializer, CXmlTextWriter &writer);
    using Reader = void (*)(CXmlSerializer &serializer, const stEnvironmentElements &elements);

    const char *name;
    Writer writeAttributes; // null for an item without attributes on "Environment"
    Writer write;           // null while the item has no element of its own
    Reader read;
    bool inDocument = false; // its element is a child of "Document"
};

// Writes "Environment" with every item in order, and the items that belong to "Document".
void WriteEnvironment(CXmlSerializer &serializer, CXmlTextWriter &writer);
// Reads the environment of a document; without "Environment" nothing changes.
void ReadEnvironment(CXmlSerializer &serializer, const stEnvironmentElements &elements);
// Finds the elements the environment reading starts from.
stEnvironmentElements FindEnvironmentElements(pugi::xml_node document);
