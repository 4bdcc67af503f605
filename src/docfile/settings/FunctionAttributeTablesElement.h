#pragma once

#include "model/stFunctionType.h"

#include <pugixml.hpp>
#include <vector>

class CXmlSerializer;

// The tables of the unit-function attributes: "TypeTable", the function types
// (a mark and a description each), "WorkTable", the effort units, and
// "TitleTable", the seven titles of the effort table.

void WriteTitleTable(pugi::xml_node environment, const stTitleTable &titles);
// A missing element changes nothing; a missing title reads as empty.
void ReadTitleTable(pugi::xml_node environment, stTitleTable &titles);

void WriteTypeTable(pugi::xml_node environment, const std::vector<stFunctionType> &types);
// Replaces the types by the rows of the element; a missing element changes nothing.
void ReadTypeTable(pugi::xml_node environment, std::vector<stFunctionType> &types);

void WriteWorkTable(pugi::xml_node environment, const stWorkTable &work);
void ReadWorkTable(pugi::xml_node environment, stWorkTable &work);

// The entries of the environment's item table.
void WriteTitleTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadTitleTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void WriteTypeTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadTypeTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void WriteWorkTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadWorkTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
