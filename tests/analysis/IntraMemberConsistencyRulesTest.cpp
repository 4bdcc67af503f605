/*
 * Checks how same-member rules are sorted, searched, and carried to and from CSV files in CP932.
 * Rules are built by one helper, written to real files in a temporary folder, and compared as
 * whole rules or whole file bytes, so a change in field order or quoting shows up. The last test
 * uses no file: it checks how a relation cuts its texts to their field sizes and copes with a
 * condition count out of range.
 */
#include "analysis/IntraMemberConsistencyRules.h"

#include "analysis/SemanticRelationRules.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/core/CodePage.h"
#include "support/DocumentFixture.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Both assumptions get the same member, so a rule pairs two states of one member. The clearance
// member and state stay empty unless given.
stNonInconsistency Rule(const QString &m1, const QString &s1, const QString &s2, int clears = 0,
                        const QString &doMember = {}, const QString &doState = {})
{
    stNonInconsistency rule;
    rule.If1Member = m1;
    rule.If1Status = s1;
    rule.If2Member = m1;
    rule.If2Status = s2;
    rule.DoFlg = clears;
    rule.DoMember = doMember;
    rule.DoStatus = doState;
    return rule;
}

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper: the calling
// test is marked failed but goes on. The file is closed when the QFile goes out of scope.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class IntraMemberConsistencyRulesTest : public DocumentFixture
{
  protected:
    // Each test gets its own folder, which is removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(IntraMemberConsistencyRulesTest, RulesSortByAssumptionsThenClearance)
{
    // The input is out of order in each key. Member comes first, then the first state, then the
    // second, where "2" sorts before "23". Among equal assumptions the rule without clearance
    // leads, and the clearance member "w" goes before "x".
    IntraMemberRules rules{Rule("b", "1", "2"), Rule("a", "2", "1"),  Rule("a", "1", "2", 1, "x", "y"),
                           Rule("a", "1", "2"), Rule("a", "1", "23"), Rule("a", "1", "2", 1, "w", "y")};
    SortIntraMemberConsistencyRules(rules);
    const IntraMemberRules expected{Rule("a", "1", "2"),
                                    Rule("a", "1", "2", 1, "w", "y"),
                                    Rule("a", "1", "2", 1, "x", "y"),
                                    Rule("a", "1", "23"),
                                    Rule("a", "2", "1"),
                                    Rule("b", "1", "2")};
    EXPECT_EQ(rules, expected);
    // The search compares the whole rule and returns its index in the sorted list, or -1 when no
    // rule is equal.
    EXPECT_EQ(FindIntraMemberConsistencyRule(rules, Rule("a", "1", "23")), 3);
    EXPECT_EQ(FindIntraMemberConsistencyRule(rules, Rule("a", "1", "24")), -1);
}

TEST_F(IntraMemberConsistencyRulesTest, ExportWritesCp932LinesEndingInACommaAndCrLf)
{
    const QString path = dir.filePath(QStringLiteral("rules.csv"));
    const IntraMemberRules rules{Rule(QStringLiteral("ドア"), QStringLiteral("開"), QStringLiteral("閉")),
                                 Rule("m", "a", "b", 1, "act", "done")};
    ASSERT_TRUE(ExportIntraMemberConsistencyRules(path, rules).written);
    const CMessageCatalog &catalog = GetMessageCatalog();
    QString header;
    // The header follows the order of the cells in a row, where the clearance flag comes last
    // although it is the first field of the struct.
    for (const QString &cell :
         {catalog.Assumption1MemberName(1), catalog.Assumption1StateName(1), catalog.Assumption2MemberName(1),
          catalog.Assumption2StateName(1), catalog.StateClearanceMemberName(),
          catalog.StateClearanceStateName(), catalog.UseStateClearance()})
        header += u'"' + cell + QStringLiteral("\",");
    // The rows are spelled out as CP932 bytes, so they do not depend on the converter that the
    // header goes through. Every cell is quoted and followed by a comma, the last one too.
    const QByteArray expected =
        CodePage::ToCp932(QString(header + QStringLiteral("\r\n"))).bytes +
        QByteArray("\"\x83\x68\x83\x41\",\"\x8a\x4a\",\"\x83\x68\x83\x41\",\"\x95\xc2\","
                   "\"\",\"\",\"0\",\r\n"
                   "\"m\",\"a\",\"m\",\"b\",\"act\",\"done\",\"1\",\r\n");
    EXPECT_EQ(ReadAll(path), expected);
}

TEST_F(IntraMemberConsistencyRulesTest, AFailedExportLeavesWhatWasThere)
{
    // A target that cannot be replaced: a folder with something in it.
    const QString path = dir.filePath(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.csv")));
    WriteBytes(path + QStringLiteral("/keep"), "old");
    EXPECT_FALSE(ExportIntraMemberConsistencyRules(path, {Rule("m", "a", "b")}).written);
    EXPECT_EQ(ReadAll(path + QStringLiteral("/keep")), QByteArray("old"));
    // The folder "no" does not exist, so the export fails even with no rules to write.
    EXPECT_FALSE(ExportIntraMemberConsistencyRules(dir.filePath(QStringLiteral("no/such.csv")), {}).written);
}

TEST_F(IntraMemberConsistencyRulesTest, ImportAddsEachRuleOnceAndSkipsShortRows)
{
    const QString path = dir.filePath(QStringLiteral("in.csv"));
    // CP932 has no code for the emoji: it arrives as "?", the 72nd unit.
    const QString longText = QString(71, u'x') + QStringLiteral("😀") + QStringLiteral("tail");
    // The first row is skipped as a header and the second for having six cells instead of seven.
    // The third has a line break inside a quoted cell, and the fourth an extra cell, which does no
    // harm.
    const QString text = QStringLiteral("\"h1\",\"h2\",\"h3\",\"h4\",\"h5\",\"h6\",\"h7\",\r\n"
                                        "\"six\",\"cells\",\"only\",\"x\",\"y\",\"z\"\r\n"
                                        "\"m\",\"a\r\nb\",\"m\",\"¬c\",\"\",\"\",\"0\",\r\n"
                                        "\"") +
                         longText + QStringLiteral("\",\"s\",\"n\",\"t\",\"d\",\"e\",\"1\",\"extra\",\r\n");
    WriteBytes(path, CodePage::ToCp932(text).bytes);
    IntraMemberRules rules{Rule("z", "1", "2")};
    ASSERT_TRUE(ImportIntraMemberConsistencyRules(path, rules));
    ASSERT_TRUE(ImportIntraMemberConsistencyRules(path, rules));
    // One rule was there before and the file adds two; the second import finds both present and
    // adds none. New rules go to the end unsorted, so "z" stays first.
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[1].If1Status, QStringLiteral("ab")) << "line breaks inside a cell are dropped";
    EXPECT_EQ(rules[1].If2Status, QStringLiteral("￢c")) << "CP932 has one code for both negation marks";
    EXPECT_EQ(rules[2].If1Member, QString(71, u'x') + u'?');
    EXPECT_EQ(rules[2].DoFlg, 1);
    EXPECT_FALSE(ImportIntraMemberConsistencyRules(dir.filePath(QStringLiteral("missing.csv")), rules));
}

TEST_F(IntraMemberConsistencyRulesTest, ExportedRulesReadBackUnchanged)
{
    const QString path = dir.filePath(QStringLiteral("round.csv"));
    // Quotes and a comma inside cells must survive the quoting, and the header row must not come
    // back as a rule.
    const IntraMemberRules rules{Rule(QStringLiteral("状態"), QStringLiteral("\"q\""), QStringLiteral("b,c")),
                                 Rule("m", "a", "b", 1, "act", "done")};
    ASSERT_TRUE(ExportIntraMemberConsistencyRules(path, rules).written);
    IntraMemberRules read;
    ASSERT_TRUE(ImportIntraMemberConsistencyRules(path, read));
    EXPECT_EQ(read, rules);
}

TEST(SemanticRelationRulesTest, RelationsKeepTheirFieldSizes)
{
    // 62 letters and an emoji of two UTF-16 units make 64 units. The result keeps 62: the pair is
    // dropped whole, so no half of it is left at the end.
    const QString longMessage = QString(62, u'x') + QStringLiteral("😀");
    const stInconsistency relation =
        MakeRelation({{QStringLiteral("m"), QStringLiteral("￢s")}, {QString(80, u'a'), QStringLiteral("t")}},
                     longMessage);
    EXPECT_EQ(relation.ConditionCount, 2);
    EXPECT_EQ(relation.conditions[0].Status, QStringLiteral("￢s"));
    EXPECT_EQ(relation.conditions[1].Member.size(), stInconsistency::kNameCapacity);
    EXPECT_EQ(relation.Message, QString(62, u'x'));
    stInconsistency fromFile = relation;
    // The count may come from a file, so it is not taken as it stands: 99 is cut to the capacity
    // of the array and -3 gives no pairs.
    fromFile.ConditionCount = 99;
    EXPECT_EQ(RelationPairs(fromFile).size(), std::size_t(stInconsistency::kConditionCapacity));
    fromFile.ConditionCount = -3;
    EXPECT_TRUE(RelationPairs(fromFile).empty());
}

} // namespace
