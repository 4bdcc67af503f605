#pragma once

#include "model/stDocumentFileSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// "TestTable", the layout of generated decision tables, and
// "VersionControlTable", version management on save. A missing element
// changes nothing; a missing attribute reads as 0.

void WriteTestTable(CXmlTextWriter &writer, const stTestTableSettings &settings);
void ReadTestTable(pugi::xml_node environment, stTestTableSettings &settings);

void WriteVersionControlTable(CXmlTextWriter &writer, const stVersionControlSettings &settings);
void ReadVersionControlTable(pugi::xml_node environment, stVersionControlSettings &settings);

// The entries of the environment's item table.
void WriteTestTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadTestTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteVersionControlTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadVersionControlTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
