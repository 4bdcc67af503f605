#pragma once

#include "model/stDocumentFileSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;

// "TraceTable", the files of the traceability export and import, and
// "FlowchartTable", the process matrix: its output file, its rows choice and
// the names of its process columns. The file names belong to one document:
// a read that takes over another document's settings leaves them as they are.
// A file name read from a document is only a proposal: every export shows it
// in a file dialog before it writes.

void WriteTraceTable(pugi::xml_node environment, const char *tag, const stTraceFileNames &names);
void ReadTraceTable(pugi::xml_node environment, const char *tag, stTraceFileNames &names, bool fullRead);

void WriteFlowchartTable(pugi::xml_node environment, const stTraceFileNames &names,
                         const stProcessNames &processes);
// Process names beyond the elements in the file keep their values.
void ReadFlowchartTable(pugi::xml_node environment, stTraceFileNames &names, stProcessNames &processes,
                        bool fullRead);

// The entries of the environment's item table.
void WriteTraceTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadTraceTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void WriteFlowchartTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
void ReadFlowchartTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node document);
