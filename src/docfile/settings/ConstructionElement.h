#pragma once

#include <pugixml.hpp>

class CDocumentData;
class CXmlTextWriter;

// "Construction": the construct table, one "Data" row per construct with its
// keyword, format, column, indent and code; "AuVerbTable": the auxiliary verbs.

void WriteConstruction(CXmlTextWriter &writer, const CDocumentData &data);
// Resets the table to its defaults and applies the rows; no element, no change.
void ReadConstruction(pugi::xml_node environment, CDocumentData &data);

void WriteAuVerbTable(CXmlTextWriter &writer, const CDocumentData &data);
// Replaces the table; no element, no change.
void ReadAuVerbTable(pugi::xml_node environment, CDocumentData &data);
