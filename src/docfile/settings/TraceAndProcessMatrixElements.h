#pragma once

#include "model/stDocumentFileSettings.h"

#include <pugixml.hpp>

class CXmlSerializer;
class CXmlTextWriter;
struct stEnvironmentElements;

// "TraceTable", the files of the traceability export and import, and
// "FlowchartTable", the process matrix: its output file, its rows choice and
// the names of its process columns. The file names belong to one document:
// a read that takes over another document's settings leaves them as they are.
// A file name read from a document is only a proposal: every export shows it
// in a file dialog before it writes.

void WriteTraceTable(CXmlTextWriter &writer, const char *tag, const stTraceFileNames &names);
void ReadTraceTable(pugi::xml_node environment, const char *tag, stTraceFileNames &names, bool fullRead);

void WriteFlowchartTable(CXmlTextWriter &writer, const stTraceFileNames &names,
                         const stProcessNames &processes);
// Process names beyond the elements in the file keep their values.
void ReadFlowchartTable(pugi::xml_node environment, stTraceFileNames &names, stProcessNames &processes,
                        bool fullRead);

// The entries of the environment's item table.
void WriteTraceTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadTraceTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
void WriteFlowchartTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer);
void ReadFlowchartTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements);
