#pragma once

#include "model/stPrintSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// "PrintSettings": the print targets chosen for the process, one "PSSingle"
// per target block, the title page ("PSTitle" with its items and two fonts),
// and "PSOther" with header, footer, their two texts and the margins. The
// repeated elements are told apart by their "Name", spelled as the format
// keeps it ("Lexicograhical" for the outline-ordered index).

void WritePrintSettings(CXmlTextWriter &writer, const stPrintSettings &settings,
                        const stPrintTargetChoice &choice);
// A missing element changes nothing, the target choice included. The print
// type is carried in the file but not read.
void ReadPrintSettings(pugi::xml_node environment, stPrintSettings &settings, stPrintTargetChoice &choice);

// The entries of the environment's item table; the target choice is the process's.
void WritePrintSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadPrintSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
