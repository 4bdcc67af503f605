/*
 * Saves and restores two row tables through column lists that pair an attribute name with a struct
 * member. The same lists drive both directions: the writer walks them for each row, the reader
 * walks them again for each "Data" element, so one entry covers saving and loading. Block and
 * state rows share the templates and differ in their column list and in the overload that reads a
 * row's text. The item functions at the end connect this to the document's smdlTables.
 */
#include "docfile/settings/SmdlSettingsElement.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/SettingsElementValues.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

#include <variant>

namespace {

// A field of a row: signed 64-bit, or signed 32-bit for the block rectangle.
template <typename Row> using RowField = std::variant<int64_t Row::*, int32_t Row::*>;

// Ties one attribute name to one numeric member of the row. The member's own type selects the
// variant alternative, so a member that is neither int64_t nor int32_t does not compile here.
template <typename Row> struct Column
{
    const char *name;
    RowField<Row> field;
};

// The names are the file format: after a rename, the column reads as 0 from files saved before it.
// The order sets only the order of writing, since reading goes by name. BlockName is text, which
// RowField can't hold, so it is handled apart.
const Column<stBlockTBL> kBlockColumns[] = {
    {"BlockType", &stBlockTBL::BlockType},
    {"Sid", &stBlockTBL::Sid},
    {"x1", &stBlockTBL::x1},
    {"y1", &stBlockTBL::y1},
    {"x2", &stBlockTBL::x2},
    {"y2", &stBlockTBL::y2},
    {"ParentBlockTBL_idx", &stBlockTBL::ParentBlockTBL_idx},
    {"InputTBL_Sidx", &stBlockTBL::InputTBL_Sidx},
    {"InputTBL_Eidx", &stBlockTBL::InputTBL_Eidx},
    {"TriggerTBL_idx", &stBlockTBL::TriggerTBL_idx},
    {"OutputBranchTBL_Sidx", &stBlockTBL::OutputBranchTBL_Sidx},
    {"OutputBranchTBL_Eidx", &stBlockTBL::OutputBranchTBL_Eidx},
    {"StateTBL_Sidx", &stBlockTBL::StateTBL_Sidx},
    {"StateTBL_Eidx", &stBlockTBL::StateTBL_Eidx},
};

const Column<stStateTBL> kStateColumns[] = {
    {"MemberStateTBL_S1idx", &stStateTBL::MemberStateTBL_S1idx},
    {"MemberStateTBL_E1idx", &stStateTBL::MemberStateTBL_E1idx},
    {"MemberStateTBL_S2idx", &stStateTBL::MemberStateTBL_S2idx},
    {"MemberStateTBL_E2idx", &stStateTBL::MemberStateTBL_E2idx},
    {"MemberStateTBL_S3idx", &stStateTBL::MemberStateTBL_S3idx},
    {"MemberStateTBL_E3idx", &stStateTBL::MemberStateTBL_E3idx},
};

template <typename Row, size_t N>
void WriteColumns(CXmlTextWriter &writer, const Row &row, const Column<Row> (&columns)[N])
{
    // The generic lambda is instantiated for both member pointer types, so each value reaches
    // SetIntAttribute in its own width.
    for (const Column<Row> &column : columns)
        std::visit([&](auto field) { SetIntAttribute(writer, column.name, row.*field, true); }, column.field);
}

template <typename Row, size_t N>
void ReadColumns(pugi::xml_node element, Row &row, const Column<Row> (&columns)[N])
{
    for (const Column<Row> &column : columns) {
        // The wide alternative must use the 64-bit parser, or large indices would be cut. The
        // inner star takes the member pointer out of the variant and the outer one applies it to
        // the row. An attribute that is absent sets the field to 0 in both branches.
        if (const auto *wide = std::get_if<int64_t Row::*>(&column.field))
            row.**wide = GetXmlInt64Attribute(element, column.name, 0);
        else
            row.*std::get<int32_t Row::*>(column.field) = GetXmlIntAttribute(element, column.name, 0);
    }
}

// A block row's name is its one text; a state row has none.
void ReadRowText(pugi::xml_node element, stBlockTBL &row)
{
    row.BlockName = GetXmlAttributeText(element, "BlockName");
}

// Empty on purpose: it lets ReadRows call ReadRowText for either row type, with the overload
// chosen at compile time.
void ReadRowText(pugi::xml_node, stStateTBL &) {}

template <typename Row, size_t N>
void ReadRows(pugi::xml_node table, std::vector<Row> &rows, const Column<Row> (&columns)[N])
{
    const CXmlDescendants lookup(table, {"Data"});
    const std::vector<pugi::xml_node> &elements = lookup.All("Data");
    // Drops the old rows and sizes the table so that elements[i] stays in range below. With "Num"
    // 5 and three "Data" elements there are three rows; with "Num" 2 only the first two are taken.
    rows.assign(RowCount(table, elements.size()), Row());
    for (size_t i = 0; i < rows.size(); ++i) {
        ReadRowText(elements[i], rows[i]);
        ReadColumns(elements[i], rows[i], columns);
    }
}

} // namespace

void WriteSmdlSettings(CXmlTextWriter &writer, const stSmdlTableSet &tables)
{
    writer.StartElement("SmdlSettings");
    // An empty table gets no element at all. The reader clears both tables first, so the absence
    // comes back as an empty table.
    if (!tables.BlockTBL.empty()) {
        writer.StartElement("stBlockTBL");
        SetIntAttribute(writer, "Num", int64_t(tables.BlockTBL.size()), true);
        for (const stBlockTBL &row : tables.BlockTBL) {
            writer.StartElement("Data");
            SetAttribute(writer, "BlockName", row.BlockName, true);
            WriteColumns(writer, row, kBlockColumns);
            writer.EndElement();
        }
        writer.EndElement();
    }
    if (!tables.StateTBL.empty()) {
        writer.StartElement("stStateTBL");
        SetIntAttribute(writer, "Num", int64_t(tables.StateTBL.size()), true);
        for (const stStateTBL &row : tables.StateTBL) {
            writer.StartElement("Data");
            WriteColumns(writer, row, kStateColumns);
            writer.EndElement();
        }
        writer.EndElement();
    }
    writer.EndElement();
}

void ReadSmdlSettings(pugi::xml_node environment, stSmdlTableSet &tables)
{
    // Cleared before the lookup, so that the early return and a missing single table both leave
    // nothing of the earlier contents.
    tables.BlockTBL.clear();
    tables.StateTBL.clear();
    const pugi::xml_node element = FindFirstDescendant(environment, "SmdlSettings");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"stBlockTBL", "stStateTBL"});
    if (const pugi::xml_node blocks = lookup.First("stBlockTBL"))
        ReadRows(blocks, tables.BlockTBL, kBlockColumns);
    if (const pugi::xml_node states = lookup.First("stStateTBL"))
        ReadRows(states, tables.StateTBL, kStateColumns);
}

void WriteSmdlSettingsItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteSmdlSettings(writer, serializer.Data().smdlTables);
}

void ReadSmdlSettingsItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadSmdlSettings(elements.environment, serializer.Data().smdlTables);
}
