#pragma once

#include <pugixml.hpp>

class CXmlSerializer;

// The "Environment" element: every settings element of the document in a
// fixed order, its three attributes and the environment keys, with the
// document title on the "Document" element and "IDTable" beside it.
//
// Each item of the container is one writer/reader pair. A writer appends its
// element to "Environment" (or to "Document"); a reader finds its element
// below the element given and leaves its settings as they are when the element
// is missing, unless its record has another rule.
struct stEnvironmentItem
{
    using Writer = void (*)(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
    using Reader = void (*)(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);

    const char *name;
    Writer write; // null while the item has no element of its own
    Reader read;
};

// Writes "Title" on the document, then "Environment" with every item in order.
void WriteEnvironment(CXmlSerializer &serializer, pugi::xml_node document);
// Reads the first "Environment" below the document; without one nothing changes.
void ReadEnvironment(CXmlSerializer &serializer, pugi::xml_node document);
