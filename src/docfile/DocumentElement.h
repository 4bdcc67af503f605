#pragma once

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stVersionRecord;

// The "Document" element: one complete state of the document (recorded
// function windows, index panes, unit functions, vocabulary, unique labels,
// environment settings, notes).

// Writes a "Document" element; with a version record, as the stored version
// numbered `number`, with its attributes and its "Comment".
void WriteDocumentBody(CXmlSerializer &serializer, CXmlTextWriter &writer,
                       const stVersionRecord *version = nullptr, int number = 0);
// False, with nothing read, when the element has no "Functions".
bool ReadDocumentBody(CXmlSerializer &serializer, pugi::xml_node document);
// Reads only the environment settings, leaving out the values of one document only.
void ReadEnvironmentOfDocument(CXmlSerializer &serializer, pugi::xml_node document);
bool HasFunctions(pugi::xml_node document);
