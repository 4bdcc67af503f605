/*
 * Stores three tables of the function attributes: column titles, function types and effort
 * conversion settings. The titles are driven by a field table, the types are a list of "Data"
 * rows, and the conversions are single attributes. Each reader leaves its target unchanged when
 * its element is missing, and otherwise replaces it, cutting texts to their capacity and limiting
 * numbers by the range table. The "Item" functions connect these to the serializer's data, and the
 * one for types also updates the separate type count.
 */
#include "docfile/settings/FunctionAttributeTablesElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/SettingsElementValues.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

namespace {

// One row serves both directions: the name is the child element and the pointer is the member it
// fills. The capacity is applied on reading only, so a longer title in memory is written whole.
struct TitleField
{
    const char *name;
    QString stTitleTable::*title;
    int capacity; // characters, without the terminator
};

// The order here is the order of the elements in the file. With a capacity of 2, an "IDTitle" of
// "ABC" reads back as "AB".
const TitleField kTitleFields[] = {
    {"IDTitle", &stTitleTable::IDTitle, 2},       {"FuncNameTitle", &stTitleTable::FuncNameTitle, 6},
    {"FuncTitle", &stTitleTable::FuncTitle, 20},  {"SignTitle", &stTitleTable::SignTitle, 10},
    {"ChildTitle", &stTitleTable::ChildTitle, 8}, {"WorkTitle", &stTitleTable::WorkTitle, 6},
    {"TotalTitle", &stTitleTable::TotalTitle, 6},
};

} // namespace

void WriteTitleTable(CXmlTextWriter &writer, const stTitleTable &titles)
{
    writer.StartElement("TitleTable");
    for (const TitleField &field : kTitleFields)
        AppendTextElement(writer, field.name, titles.*field.title);
    writer.EndElement();
}

void ReadTitleTable(pugi::xml_node environment, stTitleTable &titles)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TitleTable");
    if (!element)
        return;
    // The list has to name each row of kTitleFields, since the loop below asks for each of them.
    const CXmlDescendants lookup(element, {"IDTitle", "FuncNameTitle", "FuncTitle", "SignTitle", "ChildTitle",
                                           "WorkTitle", "TotalTitle"});
    // Runs for each title without testing whether its element exists, so no title keeps its old
    // value once "TitleTable" is found.
    for (const TitleField &field : kTitleFields)
        titles.*field.title = CutText(GetXmlNodeText(lookup.First(field.name)), field.capacity);
}

void WriteTypeTable(CXmlTextWriter &writer, const std::vector<stFunctionType> &types)
{
    writer.StartElement("TypeTable");
    // The stored count is left out when the list is empty.
    SetIntAttribute(writer, "Num", int64_t(types.size()), true);
    for (const stFunctionType &type : types) {
        writer.StartElement("Data");
        SetIntAttribute(writer, "ID", type.ID, true);
        // The mark is the row's own text. It goes after the ID, which needs the open start tag,
        // and before the "Details" child.
        writer.Text(type.mark);
        AppendTextElement(writer, "Details", type.Details);
        writer.EndElement();
    }
    writer.EndElement();
}

void ReadTypeTable(pugi::xml_node environment, std::vector<stFunctionType> &types)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "TypeTable");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"Data"});
    // Refers to a list held by the lookup, so the lookup has to stay alive until the loop is done.
    const std::vector<pugi::xml_node> &rows = lookup.All("Data");
    // Drops all earlier types and starts each row from a default one. RowCount settles the number
    // of rows from the element and the rows found. The loop indexes rows by that result, so it
    // must not exceed rows.size().
    types.assign(RowCount(element, rows.size()), stFunctionType());
    // Fetched once outside the loop, as the same range applies to each row.
    const stValueRange &idRange = FindValueRange("TypeTable/Data", "ID");
    for (size_t i = 0; i < types.size(); ++i) {
        types[i].ID = uint8_t(GetRangedXmlAttribute(rows[i], idRange));
        types[i].mark = CutText(GetXmlNodeText(rows[i]), stFunctionType::kMarkCapacity);
        types[i].Details = CutText(GetXmlChildText(rows[i], "Details", 0), stFunctionType::kDetailsCapacity);
    }
}

// "ImportUnit" and the factors read a non-zero default when missing, so they
// are always written and a 0 survives a save and a load.
void WriteWorkTable(CXmlTextWriter &writer, const stWorkTable &work)
{
    writer.StartElement("WorkTable");
    // Unlike the values below, this one is left out when 0 and reads back as its range entry's
    // missing value.
    SetIntAttribute(writer, "UseWorkNo", work.UseWorkNo, true);
    SetIntAttribute(writer, "ImportUnit", work.ImportUnit, false);
    SetDoubleAttributeAlways(writer, "UnitDayToHour", work.UnitDayToHour);
    SetDoubleAttributeAlways(writer, "UnitMonthToDay", work.UnitMonthToDay);
    SetDoubleAttributeAlways(writer, "UnitYearToMonth", work.UnitYearToMonth);
    writer.EndElement();
}

void ReadWorkTable(pugi::xml_node environment, stWorkTable &work)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "WorkTable");
    if (!element)
        return;
    // For the whole-number attributes only; the factors can hold fractions and go through the
    // lambda below.
    const auto ranged = [element](const char *name) {
        return GetRangedXmlAttribute(element, FindValueRange("WorkTable", name));
    };
    // A conversion of 0 or below would divide by zero or turn efforts negative.
    const auto factor = [element](const char *name) {
        // pugixml gives an empty text for an absent attribute, which reads as the factor's
        // non-zero default. The range entry is what keeps a stored 0 or negative number out of the
        // result.
        return float(
            TakeFractionTextInRange(FindValueRange("WorkTable", name), element.attribute(name).value()));
    };
    work.UseWorkNo = int32_t(ranged("UseWorkNo"));
    work.ImportUnit = int32_t(ranged("ImportUnit"));
    work.UnitDayToHour = factor("UnitDayToHour");
    work.UnitMonthToDay = factor("UnitMonthToDay");
    work.UnitYearToMonth = factor("UnitYearToMonth");
}

void WriteTitleTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteTitleTable(writer, serializer.Data().titleTable);
}

void ReadTitleTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadTitleTable(elements.environment, serializer.Data().titleTable);
}

void WriteTypeTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteTypeTable(writer, serializer.Data().functionTypes);
}

// ReadTypeTable fills only the list, so code that calls it directly has to bring functionTypeCount
// up to date itself.
void ReadTypeTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    CDocumentData &data = serializer.Data();
    ReadTypeTable(elements.environment, data.functionTypes);
    // Runs even when the element was missing, so the count matches the list in either case.
    data.functionTypeCount = data.functionTypes.size();
}

void WriteWorkTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteWorkTable(writer, serializer.Data().workTable);
}

// Fills the conversion settings in place; no other value has to be kept in step, unlike with the
// type table.
void ReadWorkTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadWorkTable(elements.environment, serializer.Data().workTable);
}
