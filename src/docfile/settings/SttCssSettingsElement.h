#pragma once

#include "model/stSttCssSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// "SttCssSettings": the style of the HTML state-transition table, its table
// values as attributes and one "ClassSetting" per cell class. Colours are
// three 4-bit digits; a reader keeps the low 12 bits of a colour and the low
// 16 bits of a 16-bit field.

void WriteSttCssSettings(CXmlTextWriter &writer, const stSttCssSettings &settings);
// A missing element gives the default style; cell classes without a
// "ClassSetting" keep their values.
void ReadSttCssSettings(pugi::xml_node environment, stSttCssSettings &settings);

// The entries of the environment's item table.
void WriteSttCssSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadSttCssSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
