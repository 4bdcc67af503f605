/*
 * Converts the contradiction rules, the relations and the ambiguous-word settings between the
 * document data and two elements of the environment. Rules and relations are both stored as rows
 * named Data and kept apart by their container, so the readers find the container first and then
 * collect the rows below it. Loading replaces: the lists are emptied before the search, so a file
 * without the element leaves them empty. The rule and relation lists own their entries through
 * unique_ptr, and a row is filled completely before it is added.
 */
#include "docfile/settings/RelationRulesElements.h"

#include "docfile/CXmlSerializer.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/EnvironmentElement.h"
#include "docfile/settings/SettingsElementValues.h"
#include "docfile/settings/ValueRanges.h"
#include "docfile/settings/XmlValues.h"
#include "model/CDocumentData.h"

#include <algorithm>

namespace {

// Ties an attribute name to the string member it is stored in, so that writing and reading run
// over one table and agree on names.
struct RuleName
{
    const char *name;
    QString stNonInconsistency::*text;
};

// A row added here is both written and read, with the reader cutting its text to kNameCapacity.
const RuleName kRuleNames[] = {
    {"If1Member", &stNonInconsistency::If1Member}, {"If1Status", &stNonInconsistency::If1Status},
    {"If2Member", &stNonInconsistency::If2Member}, {"If2Status", &stNonInconsistency::If2Status},
    {"DoMember", &stNonInconsistency::DoMember},   {"DoStatus", &stNonInconsistency::DoStatus},
};

// A count from a file or from an edited record, bounded to the conditions a relation has.
int64_t ConditionsInUse(int64_t count)
{
    // With a capacity of ten, 12 becomes 10 and -1 becomes 0, so the result can serve as a loop
    // bound and be converted to an unsigned size.
    return std::clamp<int64_t>(count, 0, stInconsistency::kConditionCapacity);
}

void WriteRules(CXmlTextWriter &writer, const NonInconsistencyList &rules)
{
    writer.StartElement("NonInconsistency");
    SetIntAttribute(writer, "Num", int64_t(rules.size()), false);
    for (const std::unique_ptr<stNonInconsistency> &rule : rules) {
        writer.StartElement("Data");
        SetIntAttribute(writer, "DoFlg", rule->DoFlg, true);
        // The member pointer is applied to the dereferenced object because unique_ptr has no
        // operator for member pointers.
        for (const RuleName &field : kRuleNames)
            SetAttribute(writer, field.name, (*rule).*field.text, true);
        writer.EndElement();
    }
    writer.EndElement();
}

void WriteRelations(CXmlTextWriter &writer, const InconsistencyList &relations)
{
    writer.StartElement("Inconsistency");
    SetIntAttribute(writer, "Num", int64_t(relations.size()), false);
    for (const std::unique_ptr<stInconsistency> &relation : relations) {
        writer.StartElement("Data");
        SetIntAttribute(writer, "ConditionCount", relation->ConditionCount, true);
        SetAttribute(writer, "Message", relation->Message, true);
        // Indexing stops at the capacity of conditions even if the record's own count is larger.
        for (int64_t i = 0; i < ConditionsInUse(relation->ConditionCount); ++i) {
            writer.StartElement("Condition");
            SetAttribute(writer, "Member", relation->conditions[size_t(i)].Member, true);
            SetAttribute(writer, "Status", relation->conditions[size_t(i)].Status, true);
            writer.EndElement();
        }
        writer.EndElement();
    }
    writer.EndElement();
}

void ReadRules(pugi::xml_node table, NonInconsistencyList &rules)
{
    const pugi::xml_node element = FindFirstDescendant(table, "NonInconsistency");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"Data"});
    const std::vector<pugi::xml_node> &rows = lookup.All("Data");
    // RowCount gets the container, which carries Num, and the number of rows found. The loop below
    // uses the result to index rows, so it must not exceed rows.size().
    const size_t count = RowCount(element, rows.size());
    // The range is the same for each row and is looked up once, before the loop.
    const stValueRange &doFlag = FindValueRange("NonInconsistency/Data", "DoFlg");
    for (size_t i = 0; i < count; ++i) {
        auto rule = std::make_unique<stNonInconsistency>();
        rule->DoFlg = int32_t(GetRangedXmlAttribute(rows[i], doFlag));
        for (const RuleName &field : kRuleNames)
            (*rule).*field.text =
                CutText(GetXmlAttributeText(rows[i], field.name), stNonInconsistency::kNameCapacity);
        rules.push_back(std::move(rule));
    }
}

std::unique_ptr<stInconsistency> ReadRelation(pugi::xml_node row)
{
    auto relation = std::make_unique<stInconsistency>();
    // Bounded before the conversion to size_t below, where a negative value would turn into a huge
    // one.
    relation->ConditionCount =
        ConditionsInUse(GetRangedXmlAttribute(row, FindValueRange("Inconsistency/Data", "ConditionCount")));
    relation->Message = CutText(GetXmlAttributeText(row, "Message"), stInconsistency::kMessageCapacity);
    const CXmlDescendants lookup(row, {"Condition"});
    const std::vector<pugi::xml_node> &conditions = lookup.All("Condition");
    // The smaller number wins: a count of 5 with three Condition elements fills three entries, and
    // a count of 2 with four elements fills two. In the first case ConditionCount remains 5 and
    // the last two entries keep what make_unique gave them.
    const size_t count = std::min(conditions.size(), size_t(relation->ConditionCount));
    for (size_t i = 0; i < count; ++i) {
        relation->conditions[i].Member =
            CutText(GetXmlAttributeText(conditions[i], "Member"), stInconsistency::kNameCapacity);
        relation->conditions[i].Status =
            CutText(GetXmlAttributeText(conditions[i], "Status"), stInconsistency::kNameCapacity);
    }
    return relation;
}

void ReadRelations(pugi::xml_node table, InconsistencyList &relations)
{
    const pugi::xml_node element = FindFirstDescendant(table, "Inconsistency");
    if (!element)
        return;
    const CXmlDescendants lookup(element, {"Data"});
    const std::vector<pugi::xml_node> &rows = lookup.All("Data");
    const size_t count = RowCount(element, rows.size());
    // Rows are appended in file order, and ReadRelation hands over ownership of its result.
    for (size_t i = 0; i < count; ++i)
        relations.push_back(ReadRelation(rows[i]));
}

} // namespace

// A list without entries writes no container, so that an empty table is an
// "InconsistencyTable" without children.
void WriteInconsistencyTable(CXmlTextWriter &writer, const NonInconsistencyList &rules,
                             const InconsistencyList &relations)
{
    writer.StartElement("InconsistencyTable");
    if (!rules.empty())
        WriteRules(writer, rules);
    if (!relations.empty())
        WriteRelations(writer, relations);
    writer.EndElement();
}

void ReadInconsistencyTable(pugi::xml_node environment, NonInconsistencyList &rules,
                            InconsistencyList &relations)
{
    // ReadRules and ReadRelations append, so without this a second load would add its rows to
    // those of the first.
    rules.clear();
    relations.clear();
    const pugi::xml_node element = FindFirstDescendant(environment, "InconsistencyTable");
    if (!element)
        return;
    // Either container may be absent, as the writer leaves out empty ones; its list then stays
    // empty.
    ReadRules(element, rules);
    ReadRelations(element, relations);
}

void WriteFuzzwordTable(CXmlTextWriter &writer, const stFuzzwordSettings &settings)
{
    writer.StartElement("FuzzwordTable");
    SetIntAttribute(writer, "CKFunction", settings.CKFunction, true);
    SetIntAttribute(writer, "CKLogic", settings.CKLogic, true);
    // The words follow the attributes as child elements in list order. No count is stored, and the
    // reader takes as many as it finds.
    for (const QString &word : settings.words)
        AppendTextElement(writer, "Word", word);
    writer.EndElement();
}

void ReadFuzzwordTable(pugi::xml_node environment, stFuzzwordSettings &settings)
{
    settings.words.clear();
    const pugi::xml_node element = FindFirstDescendant(environment, "FuzzwordTable");
    if (!element)
        return;
    settings.CKFunction =
        int32_t(GetRangedXmlAttribute(element, FindValueRange("FuzzwordTable", "CKFunction")));
    settings.CKLogic = int32_t(GetRangedXmlAttribute(element, FindValueRange("FuzzwordTable", "CKLogic")));
    // Words are appended in the order visited, with their text as read, so empty and repeated ones
    // are kept.
    ForEachDescendantElement(element, [&settings](pugi::xml_node node) {
        if (std::string_view(node.name()) == "Word")
            settings.words.append(GetXmlNodeText(node));
    });
}

void WriteInconsistencyTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    const CDocumentData &data = serializer.Data();
    WriteInconsistencyTable(writer, data.nonInconsistencies, data.inconsistencies);
}

void ReadInconsistencyTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    CDocumentData &data = serializer.Data();
    // The references reach into the document data, so the lists there are replaced even if the
    // environment has no such table.
    ReadInconsistencyTable(elements.environment, data.nonInconsistencies, data.inconsistencies);
}

void WriteFuzzwordTableItem(CXmlSerializer &serializer, CXmlTextWriter &writer)
{
    WriteFuzzwordTable(writer, serializer.Data().fuzzwords);
}

void ReadFuzzwordTableItem(CXmlSerializer &serializer, const stEnvironmentElements &elements)
{
    ReadFuzzwordTable(elements.environment, serializer.Data().fuzzwords);
}
