#pragma once

#include "model/stFunctionType.h"

#include <pugixml.hpp>
#include <vector>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// The tables of the unit-function attributes: "TypeTable", the function types
// (a mark and a description each), "WorkTable", the effort units, and
// "TitleTable", the seven titles of the effort table.

void WriteTitleTable(CXmlTextWriter &writer, const stTitleTable &titles);
// A missing element changes nothing; a missing title reads as empty.
void ReadTitleTable(pugi::xml_node environment, stTitleTable &titles);

void WriteTypeTable(CXmlTextWriter &writer, const std::vector<stFunctionType> &types);
// Replaces the types by the rows of the element; a missing element changes nothing.
void ReadTypeTable(pugi::xml_node environment, std::vector<stFunctionType> &types);

void WriteWorkTable(CXmlTextWriter &writer, const stWorkTable &work);
void ReadWorkTable(pugi::xml_node environment, stWorkTable &work);

// The entries of the environment's item table.
void WriteTitleTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadTitleTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteTypeTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadTypeTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteWorkTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadWorkTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
