#pragma once

#include "model/stDocumentFileSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;

// What the exports and the attribute dialog remember: "Zup2RtfSettings" (the
// whole-document RTF export), "ExportExplanations" (the content export),
// "AttributeFileNames" (the attribute CSV files), and "IDTable", which stands
// in the "Document" element beside "Environment" and holds the identifier and
// effort-unit values. A missing element changes nothing. A file name read from
// a document is only a proposal: every export shows it in a file dialog before
// it writes.

void WriteZup2RtfSettings(pugi::xml_node environment, const stRtfExportSettings &settings);
void ReadZup2RtfSettings(pugi::xml_node environment, stRtfExportSettings &settings);

void WriteExportExplanations(pugi::xml_node environment, const stContentExportSettings &settings);
void ReadExportExplanations(pugi::xml_node environment, stContentExportSettings &settings);

void WriteAttributeFileNames(pugi::xml_node environment, const stTraceFileNames &names);
void ReadAttributeFileNames(pugi::xml_node environment, stTraceFileNames &names);

void WriteIDTable(pugi::xml_node document, const stIDTableSettings &settings);
void ReadIDTable(pugi::xml_node document, stIDTableSettings &settings);

// The entries of the environment's item table.
void WriteZup2RtfSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment,
                              pugi::xml_node document);
void ReadZup2RtfSettingsItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void WriteExportExplanationsItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                 pugi::xml_node document);
void ReadExportExplanationsItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                pugi::xml_node document);
void WriteAttributeFileNamesItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                 pugi::xml_node document);
void ReadAttributeFileNamesItem(CXmlSerializer &serializer, pugi::xml_node environment,
                                pugi::xml_node document);
void WriteIDTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadIDTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
