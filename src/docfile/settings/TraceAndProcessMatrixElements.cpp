/*
 * Stores the file names for trace export and import and for the process matrix, together with the
 * process names. Both elements share the document's fileNames but fill different fields of it, so
 * neither read overwrites the other's result. The serializer's full-read flag decides whether file
 * names are taken from the file; the column option and process names are read in either case.
 */
#include "docfile/settings/TraceAndProcessMatrixElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

#include <algorithm>

namespace {
// Shared by the write and read items so that both use the same tag; the functions below take the
// tag as a parameter.
constexpr const char *kTraceTable = "TraceTable";
} // namespace

void WriteTraceTable(CXmlTextWriter &writer, const char *tag, const stTraceFileNames &names)
{
    writer.StartElement(tag);
    AppendTextElement(writer, "ExportFileName", names.traceExportFileName);
    AppendTextElement(writer, "ImportFileName", names.traceImportFileName);
    writer.EndElement();
}

void ReadTraceTable(pugi::xml_node environment, const char *tag, stTraceFileNames &names, bool fullRead)
{
    const pugi::xml_node element = FindFirstDescendant(environment, tag);
    // The element holds nothing but file names, so a read that is not full leaves the names
    // unchanged, just as a missing element does.
    if (!element || !fullRead)
        return;
    names.traceExportFileName = GetXmlChildText(element, "ExportFileName", 0);
    names.traceImportFileName = GetXmlChildText(element, "ImportFileName", 0);
}

void WriteFlowchartTable(CXmlTextWriter &writer, const stTraceFileNames &names,
                         const stProcessNames &processes)
{
    writer.StartElement("FlowchartTable");
    SetIntAttribute(writer, "ColumnOption", names.ColumnOption, true);
    AppendTextElement(writer, "FileName", names.processMatrixFileName);
    for (const QString &name : processes.names)
        AppendTextElement(writer, "FlowchartName", name);
    writer.EndElement();
}

void ReadFlowchartTable(pugi::xml_node environment, stTraceFileNames &names, stProcessNames &processes,
                        bool fullRead)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "FlowchartTable");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"FileName", "FlowchartName"});
    // Only the file name depends on the full read. Returning early here, as ReadTraceTable does,
    // would lose the column option and the process names.
    if (fullRead)
        names.processMatrixFileName = GetXmlNodeText(lookup.First("FileName"));
    names.ColumnOption =
        int32_t(GetRangedXmlAttribute(element, FindValueRange("FlowchartTable", "ColumnOption")));
    const std::vector<pugi::xml_node> &elements = lookup.All("FlowchartName");
    // Limits the loop to the slots of the name array, so further elements are ignored. Slots
    // beyond the elements present keep their earlier names.
    const size_t count = std::min(elements.size(), size_t(stProcessNames::kCount));
    // The element's position gives the slot. The text is cut to the name capacity before it is
    // stored, so a longer name from a file is shortened rather than refused.
    for (size_t i = 0; i < count; ++i)
        processes.names[i] = CutText(GetXmlNodeText(elements[i]), stProcessNames::kNameCapacity);
}

void WriteTraceTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteTraceTable(writer, kTraceTable, serializer.Data().fileNames);
}

void ReadTraceTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadTraceTable(elements.environment, kTraceTable, serializer.Data().fileNames, serializer.IsFullRead());
}

void WriteFlowchartTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    const CDocumentData &data = serializer.Data();
    WriteFlowchartTable(writer, data.fileNames, data.processNames);
}

void ReadFlowchartTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    // One element fills two members of the document, so both are passed on along with the
    // full-read flag.
    CDocumentData &data = serializer.Data();
    ReadFlowchartTable(elements.environment, data.fileNames, data.processNames, serializer.IsFullRead());
}
