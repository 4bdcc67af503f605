#pragma once

#include "model/stDocumentFileSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// "SpecSettings": the options and file names of the Japanese specification
// conversion. The analyser program it names is the document's proposal only:
// the program that runs comes from the user's own settings (AnalyserProgram.h).

void WriteSpecSettings(CXmlTextWriter &writer, const stSpecSettings &settings);
// A missing element changes nothing.
void ReadSpecSettings(pugi::xml_node environment, stSpecSettings &settings);

// The entries of the environment's item table.
void WriteSpecSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadSpecSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
