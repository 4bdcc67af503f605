#pragma once

#include "model/stSttCssSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;

// "SttCssSettings": the style of the HTML state-transition table, its table
// values as attributes and one "ClassSetting" per cell class. Colours are
// three 4-bit digits; a reader keeps the low 12 bits of a colour and the low
// 16 bits of a 16-bit field.

void WriteSttCssSettings(pugi::xml_node environment, const stSttCssSettings &settings);
// A missing element gives the default style; cell classes without a
// "ClassSetting" keep their values.
void ReadSttCssSettings(pugi::xml_node environment, stSttCssSettings &settings);

// The entries of the environment's item table.
void WriteSttCssSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadSttCssSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
