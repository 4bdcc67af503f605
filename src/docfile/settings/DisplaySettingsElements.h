#pragma once

#include "model/stHierarchicalIndexSettings.h"
#include "model/stLogicViewSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// How the document is shown: "HeaderIOSettings", the columns of the function
// windows with their shared sizes and the name colours; "FAreaTable", the logic
// column's guide lines, colours and line numbers; "IndexViewTable", the two
// index panes with their fonts. A missing element changes nothing; a missing
// attribute takes the reader's default, which may differ from a new document's.

void WriteHeaderIOSettings(CXmlTextWriter &writer, const stHeaderIOSettings &settings);
void ReadHeaderIOSettings(pugi::xml_node environment, stHeaderIOSettings &settings);

void WriteFAreaTable(CXmlTextWriter &writer, const stLogicViewSettings &settings);
void ReadFAreaTable(pugi::xml_node environment, stLogicViewSettings &settings);

void WriteIndexViewTable(CXmlTextWriter &writer, const stHierarchicalIndexSettings &settings);
void ReadIndexViewTable(pugi::xml_node environment, stHierarchicalIndexSettings &settings);

// The entries of the environment's item table.
void WriteHeaderIOSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadHeaderIOSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteFAreaTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadFAreaTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteIndexViewTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadIndexViewTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
