#pragma once

#include "model/stDocumentFileSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;

// "SpecSettings": the options and file names of the Japanese specification
// conversion. The analyser program it names is the document's proposal only:
// the program that runs comes from the user's own settings (AnalyserProgram.h).

void WriteSpecSettings(pugi::xml_node environment, const stSpecSettings &settings);
// A missing element changes nothing.
void ReadSpecSettings(pugi::xml_node environment, stSpecSettings &settings);

// The entries of the environment's item table.
void WriteSpecSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadSpecSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
