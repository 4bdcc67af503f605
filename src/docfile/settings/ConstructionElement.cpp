/*
 * Moves the construct table and the auxiliary verbs between CDocumentData and XML rows named
 * "Data". Both readers leave the data alone when their element is missing and limit the rows with
 * RangedRowCount, but they place the rows differently. Construct rows are matched by ID against a
 * table that is first reset to its defaults, while verb rows fill a new list by position.
 */
#include "docfile/settings/ConstructionElement.h"

#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/FontTableElement.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"

#include <algorithm>

namespace {

// The rows of a row table: the smaller of "Num" and the rows present.
size_t RangedRowCount(pugi::xml_node table, const char *owner, const std::vector<pugi::xml_node> &rows)
{
    // A ranged value of 5 over 3 rows gives 3, and 2 over 3 rows gives 2, so the readers can index
    // rows below the count without another check.
    const int64_t num = GetRangedXmlAttribute(table, FindValueRange(owner, "Num"));
    return std::min(size_t(num), rows.size());
}

// The attribute name reaches the lookup only through the range entry, so a new row attribute needs
// its own entry under "Construction/Data".
int64_t ConstructionRowValue(pugi::xml_node row, const char *name)
{
    return GetRangedXmlAttribute(row, FindValueRange("Construction/Data", name));
}

int64_t AuVerbRowValue(pugi::xml_node row, const char *name)
{
    return GetRangedXmlAttribute(row, FindValueRange("AuVerbTable/Data", name));
}

// Returns a pointer into the table, null for an unknown id. With equal ids the first construct is
// taken.
Construction *FindConstruct(ConstructionTable &table, int32_t id)
{
    for (Construction &construct : table.Constructs) {
        if (construct.Id == id)
            return &construct;
    }
    return nullptr;
}

} // namespace

void WriteConstruction(CXmlTextWriter &writer, const CDocumentData &data)
{
    const ConstructionTable &table = data.constructionTable;
    writer.StartElement("Construction");
    SetIntAttribute(writer, "Num", table.Constructs.size(), true);
    for (const Construction &construct : table.Constructs) {
        writer.StartElement("Data");
        // Zero values are left out of the file, so the id is stored one higher: id 0 becomes ID 1,
        // and ReadConstruction subtracts the 1 again.
        SetIntAttribute(writer, "ID", int64_t(construct.Id) + 1, true);
        SetIntAttribute(writer, "Column", construct.Column, true);
        SetIntAttribute(writer, "Indent", construct.Indent, true);
        SetAttribute(writer, "Simple", construct.Code, true);
        writer.Text(construct.Keyword);
        WriteFontTable(writer, "Font", construct.Format);
        writer.EndElement();
    }
    writer.EndElement();
}

void ReadConstruction(pugi::xml_node environment, CDocumentData &data)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "Construction");
    if (!element)
        return;
    const std::vector<pugi::xml_node> rows = OutermostDescendants(element, "Data");
    const size_t count = RangedRowCount(element, "Construction", rows);
    ConstructionTable &table = data.constructionTable;
    // The reset comes before the loop, so a construct that no row names ends with its defaults and
    // not with the previous document's values.
    table.ResetToDefaults();
    for (size_t i = 0; i < count; ++i) {
        Construction *construct = FindConstruct(table, int32_t(ConstructionRowValue(rows[i], "ID")) - 1);
        // A row with an unknown ID is skipped. Two rows with the same ID fill the same construct,
        // and the later one wins.
        if (!construct)
            continue;
        ReadFullFontTable(rows[i], construct->Format, "Font");
        construct->Column = ConstructionRowValue(rows[i], "Column");
        construct->Indent = uint8_t(ConstructionRowValue(rows[i], "Indent"));
        construct->Code = GetXmlAttributeText(rows[i], "Simple");
        construct->Keyword = CleanSingleLine(GetXmlNodeText(rows[i]));
    }
    // Counts the rows taken, skipped ones included: 4 rows of which one has an unknown ID still
    // give 4.
    data.constructCount = count;
}

void WriteAuVerbTable(CXmlTextWriter &writer, const CDocumentData &data)
{
    writer.StartElement("AuVerbTable");
    SetIntAttribute(writer, "Num", data.auxiliaryVerbs.size(), true);
    for (const stAuxiliaryVerb &verb : data.auxiliaryVerbs) {
        writer.StartElement("Data");
        SetIntAttribute(writer, "ID", verb.ID, true);
        SetIntAttribute(writer, "Flg", verb.Flg, true);
        writer.Text(verb.text);
        writer.EndElement();
    }
    writer.EndElement();
}

void ReadAuVerbTable(pugi::xml_node environment, CDocumentData &data)
{
    const pugi::xml_node element = FindFirstDescendant(environment, "AuVerbTable");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"Data"});
    const std::vector<pugi::xml_node> &rows = lookup.All("Data");
    const size_t count = RangedRowCount(element, "AuVerbTable", rows);
    // Old verbs are dropped here, and the list gets exactly one record for each row taken.
    data.auxiliaryVerbs.assign(count, stAuxiliaryVerb());
    for (size_t i = 0; i < count; ++i) {
        stAuxiliaryVerb &verb = data.auxiliaryVerbs[i];
        verb.ID = uint8_t(AuVerbRowValue(rows[i], "ID"));
        verb.Flg = uint8_t(AuVerbRowValue(rows[i], "Flg"));
        // The text is cleaned before it is cut, so the capacity is spent on characters that are
        // kept.
        verb.text = CutText(CleanSingleLine(GetXmlNodeText(rows[i])), stAuxiliaryVerb::kTextCapacity);
    }
    data.auxiliaryVerbCount = count;
}
