/*
 * Reads rule, relation and fuzzword tables from named cases in relation-rules.xml and compares
 * them with values built by small helpers. The reads start from lists or settings that already
 * hold something, so leftovers would show. The last test goes the other way, from built lists to
 * the exact XML text.
 */
#include "docfile/settings/RelationRulesElements.h"

#include "SettingsCases.h"

#include <gtest/gtest.h>

namespace {

// The lists the reader fills hold unique_ptr, whose == compares addresses; plain copies let the
// tests compare contents.
struct Rules
{
    std::vector<stNonInconsistency> rules;
    std::vector<stInconsistency> relations;
};

Rules ReadRules(pugi::xml_node environment)
{
    // Both lists start with one default element, so a case that expects an empty list also shows
    // that the reader drops what was there.
    NonInconsistencyList rules;
    rules.push_back(std::make_unique<stNonInconsistency>());
    InconsistencyList relations;
    relations.push_back(std::make_unique<stInconsistency>());
    ReadInconsistencyTable(environment, rules, relations);
    Rules read;
    for (const auto &rule : rules)
        read.rules.push_back(*rule);
    for (const auto &relation : relations)
        read.relations.push_back(*relation);
    return read;
}

stNonInconsistency Rule(int32_t doFlag, const QStringList &names)
{
    // Names go in by position, so the list needs six entries; the first and third are written as
    // If1Member and If2Member.
    return {doFlag, names[0], names[1], names[2], names[3], names[4], names[5]};
}

stInconsistency Relation(int64_t count, const QString &message, const QStringList &members,
                         const QStringList &states = {})
{
    // The count is stored as given, independent of the number of members. Conditions past the last
    // member keep their defaults, and states.value(i) gives an empty string where states is the
    // shorter list.
    stInconsistency relation;
    relation.ConditionCount = count;
    relation.Message = message;
    for (qsizetype i = 0; i < members.size(); ++i) {
        relation.conditions[size_t(i)].Member = members[i];
        relation.conditions[size_t(i)].Status = states.value(i);
    }
    return relation;
}

stFuzzwordSettings Words(const QStringList &words, int32_t content, int32_t logic)
{
    return {words, content, logic};
}

} // namespace

TEST(RelationRulesElementsTest, InconsistencyTableCases)
{
    const SettingsCases cases("relation-rules.xml");
    struct Row
    {
        const char *name;
        std::vector<stNonInconsistency> rules;
        std::vector<stInconsistency> relations;
    };
    // Names are not cut as a relation's message is: the one of 72 characters must come back whole.
    const Row rows[] = {
        {"absent", {}, {}},
        {"empty", {}, {}},
        {"missing", {}, {Relation(0, "", {})}},
        {"values",
         {Rule(1, {"m1", "s1", "m2", "s2", "dm", "ds"}), Rule(0, {QString(72, u'x'), "", "", "", "", ""})},
         {Relation(3, "相反", {"a", "b"}, {"on", "off"}), Relation(1, "", {"only"})}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Rules read = ReadRules(cases.Environment(row.name));
        EXPECT_TRUE(read.rules == row.rules);
        EXPECT_TRUE(read.relations == row.relations);
    }
}

// The message is cut to the 63 characters its field holds, and a count above
// ten is brought down to the ten conditions a relation has.
TEST(RelationRulesElementsTest, LongMessageAndCountAreBounded)
{
    const SettingsCases cases("relation-rules.xml");
    const Rules read = ReadRules(cases.Environment("long message"));
    ASSERT_EQ(read.relations.size(), 1u);
    const stInconsistency &relation = read.relations[0];
    EXPECT_EQ(relation.Message.size(), 63);
    EXPECT_EQ(relation.ConditionCount, 10);
    EXPECT_EQ(relation.conditions[9].Member, QStringLiteral("c10"));
}

TEST(RelationRulesElementsTest, FuzzwordTableCases)
{
    const SettingsCases cases("relation-rules.xml");
    // Content starts at 1 to tell the first two cases apart: "absent" empties the words but keeps
    // the 1, while "empty" also sets it to 0.
    const stFuzzwordSettings before = Words({"old"}, 1, 0);
    ExpectReadCases(cases, before, ReadFuzzwordTable,
                    std::vector<ReadCase<stFuzzwordSettings>>{
                        {"absent", Words({}, 1, 0)},
                        {"empty", Words({}, 0, 0)},
                        {"missing", Words({"曖昧"}, 0, 1)},
                        {"values", Words({"a < b", "", "a < b", "&"}, 1, 1)},
                    });
}

TEST(RelationRulesElementsTest, EmptyListsWriteNoContainer)
{
    NonInconsistencyList rules;
    rules.push_back(std::make_unique<stNonInconsistency>(Rule(1, {"a", "", "b", "", "", ""})));
    // A default rule has no attribute to write, yet it still gets a bare Data element and counts
    // in Num, which is 2 here.
    rules.push_back(std::make_unique<stNonInconsistency>());
    InconsistencyList relations;
    relations.push_back(std::make_unique<stInconsistency>(Relation(2, "m", {"x", "y"}, {"1", ""})));
    relations.push_back(std::make_unique<stInconsistency>(Relation(0, "none", {})));
    const WrittenElements file([&](CXmlTextWriter &writer) {
        WriteInconsistencyTable(writer, {}, {});
        WriteInconsistencyTable(writer, rules, {});
        WriteInconsistencyTable(writer, {}, relations);
    });
    // Zeros and empty strings are left out: condition y has no Status, and the relation with count
    // 0 has neither ConditionCount nor Condition. Two empty lists leave a bare InconsistencyTable.
    EXPECT_EQ(file.Text(),
              "<Environment><InconsistencyTable/>"
              "<InconsistencyTable><NonInconsistency Num=\"2\"><Data DoFlg=\"1\" If1Member=\"a\" "
              "If2Member=\"b\"/><Data/></NonInconsistency></InconsistencyTable>"
              "<InconsistencyTable><Inconsistency Num=\"2\"><Data ConditionCount=\"2\" Message=\"m\">"
              "<Condition Member=\"x\" Status=\"1\"/><Condition Member=\"y\"/></Data>"
              "<Data Message=\"none\"/></Inconsistency></InconsistencyTable></Environment>");
}
