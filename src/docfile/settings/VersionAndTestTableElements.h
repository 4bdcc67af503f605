#pragma once

#include "model/stDocumentFileSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;

// "TestTable", the layout of generated decision tables, and
// "VersionControlTable", version management on save. A missing element
// changes nothing; a missing attribute reads as 0.

void WriteTestTable(pugi::xml_node environment, const stTestTableSettings &settings);
void ReadTestTable(pugi::xml_node environment, stTestTableSettings &settings);

void WriteVersionControlTable(pugi::xml_node environment, const stVersionControlSettings &settings);
void ReadVersionControlTable(pugi::xml_node environment, stVersionControlSettings &settings);

// The entries of the environment's item table.
void WriteTestTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadTestTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void WriteVersionControlTableItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                  pugi::xml_node document);
void ReadVersionControlTableItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                 pugi::xml_node document);
