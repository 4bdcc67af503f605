#pragma once

#include "model/stDocumentFileSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// What the exports and the attribute dialog remember: "Zup2RtfSettings" (the
// whole-document RTF export), "ExportExplanations" (the content export),
// "AttributeFileNames" (the attribute CSV files), and "IDTable", which stands
// in the "Document" element beside "Environment" and holds the identifier and
// effort-unit values. A missing element changes nothing. A file name read from
// a document is only a proposal: every export shows it in a file dialog before
// it writes.

void WriteZup2RtfSettings(CXmlTextWriter &writer, const stRtfExportSettings &settings);
void ReadZup2RtfSettings(pugi::xml_node environment, stRtfExportSettings &settings);

void WriteExportExplanations(CXmlTextWriter &writer, const stContentExportSettings &settings);
void ReadExportExplanations(pugi::xml_node environment, stContentExportSettings &settings);

void WriteAttributeFileNames(CXmlTextWriter &writer, const stTraceFileNames &names);
void ReadAttributeFileNames(pugi::xml_node environment, stTraceFileNames &names);

void WriteIDTable(CXmlTextWriter &writer, const stIDTableSettings &settings);
void ReadIDTable(pugi::xml_node document, stIDTableSettings &settings);

// The entries of the environment's item table.
void WriteZup2RtfSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadZup2RtfSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteExportExplanationsItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadExportExplanationsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteAttributeFileNamesItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadAttributeFileNamesItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteIDTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadIDTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
