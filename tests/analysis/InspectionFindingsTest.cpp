/*
 * Feeds short scripts of logic lines through the inspection and compares the findings it writes
 * with expected texts, headings and counts. A script replaces the root function's lines, is
 * collected and parsed into a tree, and the chosen stages of a new CInspectionResult then write to
 * a recording output. Tests either compare the recorded lines in full, reduce them to headings, or
 * only count messages. Rules and semantic relations live in the fixture's data, not in the script,
 * so they stay in force from one run to the next until a test clears them.
 */
#include "analysis/CInspectionLineParser.h"
#include "analysis/CInspectionResult.h"
#include "analysis/ConstructTexts.h"
#include "analysis/InspectionLines.h"
#include "support/CRecordingInspectionOutput.h"
#include "support/DocumentFixture.h"
#include "support/LogicScript.h"

#include <gtest/gtest.h>

namespace {

using Target = CRecordingInspectionOutput::Target;

// Keeps the output and the result of the latest run as members, so that a test can look at jump
// targets, proposals and counters after the texts have been compared.
class InspectionFindingsTest : public DocumentFixture
{
  protected:
    // Bit flags, so that one run can combine stages. Within and Between read the paths built by
    // ConstructPaths, while the two T0 stages read those of WalkPathsT0.
    enum Stage { Within = 1, Between = 2, WithinT0 = 4, BetweenT0 = 8 };

    // Runs the stages on the root's own lines and returns what they wrote.
    QStringList Run(const QStringList &script, int stages, bool semantic = false)
    {
        // Several runs in one test reuse the same root, so the old script has to go first. The
        // rule lists are left alone on purpose: tests add rules between runs and expect them to
        // apply.
        Root().Lines.clear();
        AppendScript(Root(), script);
        Holder().Update();
        ExpandedLines lines;
        CollectOwnLines(lines, Root());
        const SequencePointer tree = CInspectionLineParser(std::move(lines), false).ParseAll();
        output.lines.clear();
        // A new result for each run starts its counters at zero, so the Count methods describe the
        // latest script only. The recorder is reused and is therefore emptied just before.
        result = std::make_unique<CInspectionResult>(output);
        // The paths are built once, even when both stages are asked for, and must exist before
        // either check runs. Within-path findings are written before between-path ones.
        if (stages & (Within | Between))
            result->ConstructPaths(tree);
        if (stages & Within)
            result->InspectIntraPath(true, true, semantic);
        if (stages & Between)
            result->InspectInterPath(*tree, true, true);
        // The t0 stages have their own walk, which must likewise come before both of their checks.
        if (stages & (WithinT0 | BetweenT0))
            result->WalkPathsT0(*tree);
        if (stages & WithinT0)
            result->InspectIntraPathT0(true, true, semantic);
        if (stages & BetweenT0)
            result->InspectInterPathT0(*tree, true, true);
        return output.Texts();
    }

    // The headings of the findings written: the line after each blank line.
    QStringList Headings(const QStringList &script, int stages)
    {
        const QStringList texts = Run(script, stages);
        QStringList headings;
        for (qsizetype i = 0; i + 1 < texts.size(); ++i) {
            if (texts[i].isEmpty())
                headings.append(texts[i + 1]);
        }
        return headings;
    }

    // The line number here counts from 1, whereas lineIndex in the recorded output counts from 0:
    // At(2, ...) belongs to lineIndex 1.
    static QString At(int line, const QString &text)
    {
        return QStringLiteral("[0 Line %1] ").arg(line) + text;
    }
    static QString If(const char *member, const char *state)
    {
        return ConstructTexts::Statement(LineKind::If, QString::fromUtf8(member), {},
                                         QString::fromUtf8(state), {});
    }
    static QString Do(const char *member, const char *state)
    {
        return ConstructTexts::Statement(LineKind::Do, QString::fromUtf8(member), {},
                                         QString::fromUtf8(state), {});
    }
    // Adds a rule that accepts state s1 of m1 followed by state s2 of m2. With dm and ds given,
    // the rule also names an action that has to stand between the two. Rules add up over a test;
    // nothing here removes earlier ones.
    static void AddRule(const char *m1, const char *s1, const char *m2, const char *s2, const char *dm = "",
                        const char *ds = "")
    {
        auto rule = std::make_unique<stNonInconsistency>();
        rule->If1Member = QString::fromUtf8(m1);
        rule->If1Status = QString::fromUtf8(s1);
        rule->If2Member = QString::fromUtf8(m2);
        rule->If2Status = QString::fromUtf8(s2);
        rule->DoMember = QString::fromUtf8(dm);
        rule->DoStatus = QString::fromUtf8(ds);
        // The flag follows from the first character of dm, so the default empty string means a
        // rule without an action. A null pointer must not be passed.
        rule->DoFlg = *dm ? 1 : 0;
        Data().nonInconsistencies.push_back(std::move(rule));
    }

    // Declared before result, so it is destroyed after it: the result is constructed on this
    // output.
    CRecordingInspectionOutput output;
    std::unique_ptr<CInspectionResult> result;
    const CMessageCatalog &catalog = GetMessageCatalog();
};

TEST_F(InspectionFindingsTest, WithinPathBlocksNameTheLaterLineThenTheEarlierOne)
{
    // Nested X=A: redundant on the then path, contradicted by the inner else.
    EXPECT_EQ(
        Run({"if X=A", "if X=A", "Do y=1", "else", "nothing", "endif", "else", "nothing", "endif"}, Within),
        (QStringList{QString(), catalog.RedundancyMarker(), At(2, If("X", "A")), At(1, catalog.SeeAlso()),
                     QString(), catalog.InconsistencyMarker(), At(4, ConstructTexts::Keyword(LineKind::Else)),
                     At(1, catalog.SeeAlso())}));
    EXPECT_EQ(output.lines[2].target, Target::Line);
    EXPECT_EQ(output.lines[2].lineIndex, 1u);
    EXPECT_EQ(output.lines[1].target, Target::None);
    EXPECT_EQ(result->CountRedundancyMessages(), 1u);
    EXPECT_EQ(result->CountInconsistencyMessages(), 1u);

    // A likely contradiction proposes the rule that accepts the earlier state followed by the later one.
    Run({"if X=A", "if X=B", "Do y=1", "else", "nothing", "endif", "else", "nothing", "endif"}, Within);
    // Four lines are exactly one block, so the inner else adds nothing: X=¬B agrees with X=A. The
    // assertion also guards the indexing below.
    ASSERT_EQ(output.lines.size(), 4);
    EXPECT_EQ(output.lines[1].text, catalog.LikelyInconsistencyMarker());
    EXPECT_EQ(output.lines[1].target, Target::RuleProposal);
    // The member comes first, then the state met earlier, then the later one. Swapping the states
    // would propose a rule for the opposite direction.
    EXPECT_EQ(output.lines[1].proposal, (QStringList{"X", "A", "B"}));
}

TEST_F(InspectionFindingsTest, WithinPathChecks)
{
    const QString redundancy = catalog.RedundancyMarker();
    const QString contradiction = catalog.InconsistencyMarker();
    const QString likely = catalog.LikelyInconsistencyMarker();
    struct Case
    {
        const char *name;
        QStringList script;
        QStringList headings;
    };
    // Headings are listed in the order they are written, and an empty list means no finding. In
    // the second case the then path tests X=A after Do X=A, which is redundant, and the else path
    // assumes X=¬A, which contradicts the action. In the separated case Do X=B cuts off the outer
    // X=A, so the inner condition is compared with that Do alone and gives the same two headings.
    const Case cases[] = {
        {"a Do repeats its condition", {"if X=A", "Do X=A", "else", "nothing", "endif"}, {redundancy}},
        {"a condition repeats an action",
         {"Do X=A", "if X=A", "Do y=1", "else", "nothing", "endif"},
         {redundancy, contradiction}},
        {"another state of the member",
         {"if X=A", "if X=B", "Do y=1", "else", "nothing", "endif", "else", "nothing", "endif"},
         {likely}},
        {"both negated",
         {"if X=¬A", "if X=¬B", "Do y=1", "else", "nothing", "endif", "else", "nothing", "endif"},
         {}},
        {"an action on the member between separates the conditions",
         {"if X=A", "Do X=B", "if X=B", "Do y=1", "else", "nothing", "endif", "else", "nothing", "endif"},
         {redundancy, contradiction}},
        {"an existential condition and its existential negation",
         {"if ∃X=A", "if ∃X=¬A", "Do y=1", "else", "nothing", "endif", "else", "nothing", "endif"},
         {}},
        // The inner else assumes ∀X=A again.
        {"a universal condition and an existential negation",
         {"if ∀X=A", "if ∃X=¬A", "Do y=1", "else", "nothing", "endif", "else", "nothing", "endif"},
         {contradiction, redundancy}},
        {"a Do inside an earlier if never pairs but still separates",
         {"if X=A", "if c=1", "Do X=B", "else", "nothing", "endif", "if X=B", "Do y=1", "else", "nothing",
          "endif", "else", "nothing", "endif"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Headings(c.script, Within), c.headings);
    }
}

// Rules are added step by step to one data set, so the order of the expectations matters: each one
// depends on the rules present at that point.
TEST_F(InspectionFindingsTest, SameMemberRulesExcuseOnlyInTheirDirection)
{
    const QStringList nested{"if X=A", "if X=B", "Do y=1",  "else", "nothing",
                             "endif",  "else",   "nothing", "endif"};
    // This rule accepts B followed by A, but the path meets A first, so the finding stays.
    AddRule("X", "B", "X", "A");
    EXPECT_EQ(Headings(nested, Within), QStringList{catalog.LikelyInconsistencyMarker()});
    // The reversed rule is still in the list; this one fits the path's order from A to B and
    // removes the finding.
    AddRule("X", "A", "X", "B");
    EXPECT_EQ(Headings(nested, Within), QStringList{});

    // State clearance: only with the action between the two conditions.
    Data().nonInconsistencies.clear();
    AddRule("X", "A", "X", "B", "Y", "C");
    const QStringList cleared{"if X=A",  "Do Y=C", "if X=B", "Do y=1",  "else",
                              "nothing", "endif",  "else",   "nothing", "endif"};
    EXPECT_EQ(Headings(cleared, Within), QStringList{});
    EXPECT_EQ(Headings(nested, Within), QStringList{catalog.LikelyInconsistencyMarker()});
    // The t0 check lets every rule excuse the pair outright.
    EXPECT_EQ(Headings(nested, WithinT0), QStringList{});
    // The rule has to go before the next check. In t0 it would excuse X=A followed by X=B without
    // regard to its action, and the expected heading would not appear.
    Data().nonInconsistencies.clear();
    // t0 paths hold no actions, so nothing separates the two conditions there.
    const QStringList separated{"if X=A",  "Do X=B", "if X=B", "Do y=1",  "else",
                                "nothing", "endif",  "else",   "nothing", "endif"};
    // The within-path check treats the same script differently: there Do X=B separates the
    // conditions and is itself compared with the inner one.
    EXPECT_EQ(Headings(separated, WithinT0), QStringList{catalog.LikelyInconsistencyMarker()});
}

TEST_F(InspectionFindingsTest, SemanticRelationsMatchInPathOrder)
{
    auto relation = std::make_unique<stInconsistency>();
    // The count has to agree with the entries of conditions that are filled in below.
    relation->ConditionCount = 2;
    relation->conditions[0] = {QStringLiteral("P"), QStringLiteral("a")};
    relation->conditions[1] = {QStringLiteral("Q"), QStringLiteral("b")};
    relation->Message = QStringLiteral("rel");
    Data().inconsistencies.push_back(std::move(relation));
    const QString heading = QStringLiteral("── rel ──");

    // A semantic finding lists its lines in path order, the earlier first, unlike the pair
    // findings, which name the later line first.
    EXPECT_EQ(Run({"if P=a", "if Q=b", "Do y=1", "else", "nothing", "endif", "else", "nothing", "endif"},
                  Within, true),
              (QStringList{QString(), heading, At(1, If("P", "a")), At(2, If("Q", "b"))}));
    // The same two conditions in reverse order, Q before P, write nothing at all, so a relation is
    // an ordered sequence and not a set.
    EXPECT_EQ(Run({"if Q=b", "if P=a", "Do y=1", "else", "nothing", "endif", "else", "nothing", "endif"},
                  Within, true),
              QStringList{});
    // The last condition met by the path's own Do.
    EXPECT_EQ(Run({"if P=a", "Do Q=b", "else", "nothing", "endif"}, Within, true),
              (QStringList{QString(), heading, At(1, If("P", "a")), At(2, Do("Q", "b"))}));
    // One and not two, although two of the runs above wrote the relation: the counter belongs to
    // the result of the last run.
    EXPECT_EQ(result->CountSemanticRelationMessages(), 1u);
}

TEST_F(InspectionFindingsTest, BetweenPathBlocks)
{
    // The else line is reported by its keyword alone, as it has no member or state of its own.
    const QString elseText = ConstructTexts::Keyword(LineKind::Else);
    // The same Do in both branches: the condition does not matter. B, A, then D, C.
    EXPECT_EQ(Run({"if X=A", "Do M=1", "else", "Do M=1", "endif"}, Between),
              (QStringList{QString(), catalog.RedundancyMarker(), At(2, Do("M", "1")), At(4, Do("M", "1")),
                           catalog.RedundantAssumption(), At(1, If("X", "A")), At(3, elseText)}));
    EXPECT_EQ(result->CountRedundancyMessages(), 1u);

    // Branches without a condition step: the same state is redundant, another one contradicts.
    EXPECT_EQ(Run({"if c=", "Do M=1", "else", "Do M=1", "endif"}, Between),
              (QStringList{QString(), catalog.RedundancyMarker(), At(4, Do("M", "1")), At(2, Do("M", "1")),
                           catalog.SameExecutionCondition()}));
    // An if without a state adds no condition step, so both conclusions hold under the same, empty
    // set of conditions. M=1 and M=2 then conflict, and the block is written as a question about
    // the consequent.
    EXPECT_EQ(Run({"if c=", "Do M=1", "else", "Do M=2", "endif"}, Between),
              (QStringList{QString(), catalog.ConsequentIntendedQuestion(), At(4, Do("M", "2")),
                           At(2, Do("M", "1"))}));
    // The question heading is counted among the inconsistency messages.
    EXPECT_EQ(result->CountInconsistencyMessages(), 1u);
}

TEST_F(InspectionFindingsTest, BetweenPathChecks)
{
    // Counts messages of whatever kind, for cases where only the number of findings matters. The
    // cast to int lets the result be compared with plain literals without a signedness mismatch.
    const auto count = [this](const QStringList &script, int stages) {
        Run(script, stages);
        return int(result->MessageCount());
    };
    // Two cases with different states are neither equivalent nor complementary.
    EXPECT_EQ(
        count({"switch X", "case A", "Do M=1", "case B", "Do M=1", "elsw", "nothing", "endsw"}, Between), 0);
    // One sequence, or one nested in the other's: never compared.
    EXPECT_EQ(count({"Do M=1", "if c=1", "Do M=1", "else", "nothing", "endif"}, Between), 0);
    // exitlp in both branches of one complementary condition.
    EXPECT_EQ(count({"loop", "if c=1", "exitlp", "else", "exitlp", "endif", "endlp"}, Between), 1);
    // A Do on the member between the two, inside the loop that holds both, separates them.
    const QStringList branches{"if c=", "Do M=1", "else", "Do M=9", "Do M=2", "endif"};
    // M=1 conflicts with M=9 and with M=2, which makes two. M=9 and M=2 stand in one sequence and
    // are not compared with each other.
    EXPECT_EQ(count(branches, Between), 2);
    QStringList looped = branches;
    looped.prepend("loop");
    looped.append("endlp");
    // Inside the loop Do M=9 lies between M=1 and M=2 and drops that pair, so only M=1 against M=9
    // remains.
    EXPECT_EQ(count(looped, Between), 1);
    // The later path's conditions within the earlier's: a redundant conclusion in t0 only.
    const QStringList subsequence{"if c=", "if d=1", "Do M=1", "else", "nothing",
                                  "endif", "else",   "Do M=1", "endif"};
    EXPECT_EQ(count(subsequence, Between), 0);
    EXPECT_EQ(Headings(subsequence, BetweenT0), QStringList{catalog.RedundancyMarker()});
}

TEST_F(InspectionFindingsTest, AFindingMetTwiceIsWrittenOnce)
{
    // Both paths through the inner if hold the redundant pair.
    const QStringList script{"if X=A", "if X=A",  "if d=1", "Do y=1", "else",    "Do z=1", "endif",
                             "else",   "nothing", "endif",  "else",   "nothing", "endif"};
    // Only this heading is counted, since the middle else assumes X=¬A under X=A and so brings a
    // contradiction of its own.
    EXPECT_EQ(Headings(script, Within).count(catalog.RedundancyMarker()), 1);
    EXPECT_EQ(result->CountRedundancyMessages(), 1u);
}

} // namespace
