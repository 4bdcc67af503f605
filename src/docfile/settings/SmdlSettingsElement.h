#pragma once

#include "model/stSmdlTableSet.h"

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// "SmdlSettings": the block table and the state table of the last Simulink
// import, carried from one save to the next. Row indices are signed 64-bit
// values, written and read in full.

void WriteSmdlSettings(CXmlTextWriter &writer, const stSmdlTableSet &tables);
// Replaces both tables by the file's; a missing element empties them.
void ReadSmdlSettings(pugi::xml_node environment, stSmdlTableSet &tables);

// The entries of the environment's item table.
void WriteSmdlSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadSmdlSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
