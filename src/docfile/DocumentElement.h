#pragma once

#include "docfile/CFunctionHolderScan.h"
#include "docfile/FunctionHolderElement.h"

#include <optional>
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
// The unit functions of a "Document" element: its first "Functions" and
// "FunctionHolder" elements, and the scan of the latter, which both the tree
// measure and the reading use.
struct stDocumentFunctions
{
    pugi::xml_node functions;
    std::optional<CFunctionHolderScan> scan;
};

// With chunks, the holder's unit functions are theirs.
stDocumentFunctions FindDocumentFunctions(pugi::xml_node document, CChunkedParse *chunks = nullptr);
// Reads the element, whose unit functions are given, into the document data.
// Nothing is read when the element has no "Functions" or when its unit
// functions cannot be told apart (the fault is returned).
[[nodiscard]] stFunctionIdFault ReadDocumentBody(CXmlSerializer &serializer, pugi::xml_node document,
                                                 stDocumentFunctions &functions);
// Reads only the environment settings, leaving out the values of one document only.
void ReadEnvironmentOfDocument(CXmlSerializer &serializer, pugi::xml_node document);
bool HasFunctions(pugi::xml_node document);
// The first limit that the index tree of the document's unit functions would
// pass, measured from the file before any record is built; see ReadDocumentBody.
[[nodiscard]] TreeLimit ExceededTreeLimitOfDocument(const stDocumentFunctions &functions);
