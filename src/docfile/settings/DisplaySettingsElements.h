#pragma once

#include "model/stHierarchicalIndexSettings.h"
#include "model/stLogicViewSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;

// How the document is shown: "HeaderIOSettings", the columns of the function
// windows with their shared sizes and the name colours; "FAreaTable", the logic
// column's guide lines, colours and line numbers; "IndexViewTable", the two
// index panes with their fonts. A missing element changes nothing; a missing
// attribute takes the reader's default, which may differ from a new document's.

void WriteHeaderIOSettings(pugi::xml_node environment, const stHeaderIOSettings &settings);
void ReadHeaderIOSettings(pugi::xml_node environment, stHeaderIOSettings &settings);

void WriteFAreaTable(pugi::xml_node environment, const stLogicViewSettings &settings);
void ReadFAreaTable(pugi::xml_node environment, stLogicViewSettings &settings);

void WriteIndexViewTable(pugi::xml_node environment, const stHierarchicalIndexSettings &settings);
void ReadIndexViewTable(pugi::xml_node environment, stHierarchicalIndexSettings &settings);

// The entries of the environment's item table.
void WriteHeaderIOSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment,
                               pugi::xml_node document);
void ReadHeaderIOSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment,
                              pugi::xml_node document);
void WriteFAreaTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadFAreaTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void WriteIndexViewTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadIndexViewTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
