#pragma once

#include "model/stSmdlTableSet.h"

#include <pugixml.hpp>

class CXmlSerializer;

// "SmdlSettings": the block table and the state table of the last Simulink
// import, carried from one save to the next. Row indices are signed 64-bit
// values, written and read in full.

void WriteSmdlSettings(pugi::xml_node environment, const stSmdlTableSet &tables);
// Replaces both tables by the file's; a missing element empties them.
void ReadSmdlSettings(pugi::xml_node environment, stSmdlTableSet &tables);

// The entries of the environment's item table.
void WriteSmdlSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadSmdlSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
