#pragma once

#include <pugixml.hpp>

class CXmlSerializer;

// The "Document" element: one complete state of the document (recorded
// function windows, index panes, unit functions, vocabulary, unique labels,
// environment settings, notes).

// Appends a "Document" to the parent and returns it.
pugi::xml_node WriteDocumentBody(CXmlSerializer &serializer, pugi::xml_node parent);
// False, with nothing read, when the element has no "Functions".
bool ReadDocumentBody(CXmlSerializer &serializer, pugi::xml_node document);
// Reads only the environment settings, leaving out the values of one document only.
void ReadEnvironmentOfDocument(CXmlSerializer &serializer, pugi::xml_node document);
bool HasFunctions(pugi::xml_node document);
