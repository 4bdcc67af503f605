#include "docfile/settings/TraceAndProcessMatrixElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

#include <algorithm>

namespace {
constexpr const char *kTraceTable = "TraceTable";
} // namespace

void WriteTraceTable(pugi::xml_node environment, const char *tag, const stTraceFileNames &names)
{
    pugi::xml_node element = AppendElement(environment, tag);
    AppendTextElement(element, "ExportFileName", names.traceExportFileName);
    AppendTextElement(element, "ImportFileName", names.traceImportFileName);
}

void ReadTraceTable(pugi::xml_node environment, const char *tag, stTraceFileNames &names, bool fullRead)
{
    const pugi::xml_node element = FindFirstDescendant(environment, tag);
    if (!element || !fullRead)
        return;
    names.traceExportFileName = GetXmlChildText(element, "ExportFileName", 0);
    names.traceImportFileName = GetXmlChildText(element, "ImportFileName", 0);
}

void WriteFlowchartTable(pugi::xml_node environment, const stTraceFileNames &names,
                         const stProcessNames &processes)
{
    pugi::xml_node element = AppendElement(environment, "FlowchartTable");
    AppendTextElement(element, "FileName", names.processMatrixFileName);
    SetIntAttribute(element, "ColumnOption", names.ColumnOption, true);
    for (const QString &name : processes.names)
        AppendTextElement(element, "FlowchartName", name);
}

void ReadFlowchartTable(pugi::xml_node environment, stTraceFileNames &names, stProcessNames &processes,
                        bool fullRead)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "FlowchartTable");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"FileName", "FlowchartName"});
    if (fullRead)
        names.processMatrixFileName = GetXmlNodeText(lookup.First("FileName"));
    names.ColumnOption = GetXmlIntAttribute(element, "ColumnOption", 0);
    const std::vector<pugi::xml_node> &elements = lookup.All("FlowchartName");
    const size_t count = std::min(elements.size(), size_t(stProcessNames::kCount));
    for (size_t i = 0; i < count; ++i)
        processes.names[i] = CutText(GetXmlNodeText(elements[i]), stProcessNames::kNameCapacity);
}

void WriteTraceTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteTraceTable(environment, kTraceTable, serializer.Data().fileNames);
}

void ReadTraceTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadTraceTable(environment, kTraceTable, serializer.Data().fileNames, serializer.IsFullRead());
}

void WriteFlowchartTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    const CDocumentData &data = serializer.Data();
    WriteFlowchartTable(environment, data.fileNames, data.processNames);
}

void ReadFlowchartTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    CDocumentData &data = serializer.Data();
    ReadFlowchartTable(environment, data.fileNames, data.processNames, serializer.IsFullRead());
}
