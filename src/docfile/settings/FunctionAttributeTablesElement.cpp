#include "docfile/settings/FunctionAttributeTablesElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/SettingsElementValues.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {

struct TitleField
{
    const char *name;
    QString stTitleTable::*title;
    int capacity; // characters, without the terminator
};

const TitleField kTitleFields[] = {
    {"IDTitle", &stTitleTable::IDTitle, 2},       {"FuncNameTitle", &stTitleTable::FuncNameTitle, 6},
    {"FuncTitle", &stTitleTable::FuncTitle, 20},  {"SignTitle", &stTitleTable::SignTitle, 10},
    {"ChildTitle", &stTitleTable::ChildTitle, 8}, {"WorkTitle", &stTitleTable::WorkTitle, 6},
    {"TotalTitle", &stTitleTable::TotalTitle, 6},
};

// Read when missing.
constexpr int32_t kAbsentImportUnit = 1;
constexpr double kAbsentDayToHour = 8;
constexpr double kAbsentMonthToDay = 20;
constexpr double kAbsentYearToMonth = 12;

} // namespace

void WriteTitleTable(pugi::xml_node environment, const stTitleTable &titles)
{
    pugi::xml_node element = AppendElement(environment, "TitleTable");
    for (const TitleField &field : kTitleFields)
        AppendTextElement(element, field.name, titles.*field.title);
}

void ReadTitleTable(pugi::xml_node environment, stTitleTable &titles)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TitleTable");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"IDTitle", "FuncNameTitle", "FuncTitle", "SignTitle", "ChildTitle",
                                           "WorkTitle", "TotalTitle"});
    for (const TitleField &field : kTitleFields)
        titles.*field.title = CutText(GetXmlNodeText(lookup.First(field.name)), field.capacity);
}

void WriteTypeTable(pugi::xml_node environment, const std::vector<stFunctionType> &types)
{
    pugi::xml_node element = AppendElement(environment, "TypeTable");
    SetIntAttribute(element, "Num", int64_t(types.size()), true);
    for (const stFunctionType &type : types) {
        pugi::xml_node row = AppendTextElement(element, "Data", type.mark);
        AppendTextElement(row, "Details", type.Details);
        SetIntAttribute(row, "ID", type.ID, true);
    }
}

void ReadTypeTable(pugi::xml_node environment, std::vector<stFunctionType> &types)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TypeTable");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"Data"});
    const std::vector<pugi::xml_node> &rows = lookup.All("Data");
    types.assign(RowCount(element, rows.size()), stFunctionType());
    for (size_t i = 0; i < types.size(); ++i) {
        types[i].ID = uint8_t(GetXmlIntAttribute(rows[i], "ID", 0));
        types[i].mark = CutText(GetXmlNodeText(rows[i]), stFunctionType::kMarkCapacity);
        types[i].Details = CutText(GetXmlChildText(rows[i], "Details", 0), stFunctionType::kDetailsCapacity);
    }
}

// "ImportUnit" and the factors read a non-zero default when missing, so they
// are always written and a 0 survives a save and a load.
void WriteWorkTable(pugi::xml_node environment, const stWorkTable &work)
{
    pugi::xml_node element = AppendElement(environment, "WorkTable");
    SetIntAttribute(element, "UseWorkNo", work.UseWorkNo, true);
    SetIntAttribute(element, "ImportUnit", work.ImportUnit, false);
    SetDoubleAttributeAlways(element, "UnitDayToHour", work.UnitDayToHour);
    SetDoubleAttributeAlways(element, "UnitMonthToDay", work.UnitMonthToDay);
    SetDoubleAttributeAlways(element, "UnitYearToMonth", work.UnitYearToMonth);
}

void ReadWorkTable(pugi::xml_node environment, stWorkTable &work)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "WorkTable");
    if (!element)
        return;
    work.UseWorkNo = GetXmlIntAttribute(element, "UseWorkNo", 0);
    work.ImportUnit = GetXmlIntAttribute(element, "ImportUnit", kAbsentImportUnit);
    work.UnitDayToHour = float(GetXmlDoubleAttribute(element, "UnitDayToHour", kAbsentDayToHour));
    work.UnitMonthToDay = float(GetXmlDoubleAttribute(element, "UnitMonthToDay", kAbsentMonthToDay));
    work.UnitYearToMonth = float(GetXmlDoubleAttribute(element, "UnitYearToMonth", kAbsentYearToMonth));
}

void WriteTitleTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteTitleTable(environment, serializer.Data().titleTable);
}

void ReadTitleTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadTitleTable(environment, serializer.Data().titleTable);
}

void WriteTypeTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteTypeTable(environment, serializer.Data().functionTypes);
}

void ReadTypeTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    CDocumentData &data = serializer.Data();
    ReadTypeTable(environment, data.functionTypes);
    data.functionTypeCount = data.functionTypes.size();
}

void WriteWorkTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    WriteWorkTable(environment, serializer.Data().workTable);
}

void ReadWorkTableItem(CXmlSerializer &serializer, pugi::xml_node environment, pugi::xml_node)
{
    ReadWorkTable(environment, serializer.Data().workTable);
}
