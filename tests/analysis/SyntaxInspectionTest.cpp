/*
 * Checks the inspections that report missing reasons, faulty constructs and provisional Fn lines.
 * Each test builds a small outline, runs one inspection into a recording output, and compares the
 * texts, the error counter and the place each finding jumps to. Most expected texts are put
 * together from the message catalogue, so they follow its wording and language. Outline positions
 * in brackets come from the calls between functions, which is why Update runs once the calls are
 * in place; lines added later need no further Update here.
 */
#include "analysis/SyntaxInspection.h"

#include "catalogue/CMessageCatalog.h"
#include "support/CRecordingInspectionOutput.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

using Target = CRecordingInspectionOutput::Target;

class SyntaxInspectionTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // A root without a name would add an empty-name finding to the tests that inspect it.
        Root().Name = QStringLiteral("root");
    }

    static void Add(CZupFunction &f, uint8_t kind, const QStringList &parts = {})
    {
        AppendLine(f, kind, parts);
    }
    // A condition takes four cells, with the member in the first and the state in the third. The
    // other two stay empty in these tests.
    static QStringList Cond(const QString &member, const QString &state)
    {
        return {member, QString(), state, QString()};
    }

    // The syntax findings of the function, with the error count.
    QStringList Findings(const CZupFunction &f, uint32_t &counter)
    {
        output.lines.clear();
        counter = 0;
        InspectFunctionSyntax(f, output, counter);
        return output.Texts();
    }

    CRecordingInspectionOutput output;
    const CMessageCatalog &catalog = GetMessageCatalog();
};

TEST_F(SyntaxInspectionTest, ReasonInspectionReportListsFunctionsWithoutReasonInOutlineOrder)
{
    Root().Name = QStringLiteral("root");
    CZupFunction &a = Create(QStringLiteral("A"));
    CZupFunction &b = Create(QStringLiteral("B"));
    CZupFunction &d = Create(QStringLiteral("D"));
    CZupFunction &c = Create(QStringLiteral("C"));
    // A has a reason and B needs none, so neither may be listed. That leaves root, D and C, which
    // makes the count of three.
    a.Reasoning = QStringLiteral("why");
    // New unit functions take the document's default, which omits the reason.
    for (CZupFunction *f : {&Root(), &a, &c, &d})
        f->UnNecessaryReasoning = 0;
    b.UnNecessaryReasoning = 1;
    // The order of the calls gives the positions: A is 1, B is 2 and D is 3. D is also the first
    // call inside A, hence "1.1/3", and it is listed once, at its first place. Nothing calls C, so
    // it comes last with its unplaced number.
    Call(Root(), a);
    Call(Root(), b);
    Call(Root(), d);
    Call(a, d);
    Holder().Update();
    ASSERT_EQ(d.FormatOutlinePositions(), QStringLiteral("1.1/3"));

    InspectReasons(0, nullptr, output);
    const QStringList advice = catalog.FunctionsWithoutReasonAdvice();
    const QString unplaced = QStringLiteral("[+%1] C").arg(c.UnplacedNumber);
    EXPECT_EQ(output.Texts(),
              (QStringList{catalog.ReasonInspectionStartBanner(), QString(), QStringLiteral("[0] root"),
                           QStringLiteral("[1.1/3] D"), unplaced, advice.value(0), advice.value(1),
                           catalog.EmptyReasonsCount() + QStringLiteral("000000003"), QString(),
                           catalog.ReasonInspectionEndBanner()}));
    EXPECT_EQ(advice.size(), 2);
    // Entry 3 is the line for D, after the banner, the blank line and root. It jumps to the
    // function, while a banner leads nowhere.
    EXPECT_EQ(output.lines[3].target, Target::Function);
    EXPECT_EQ(output.lines[3].functionId, d.InternalID);
    EXPECT_EQ(output.lines[0].target, Target::None);

    // The subtree of A, in English: D only, counted without leading zeros.
    GetMessageCatalog().SetLanguage(0);
    output.lines.clear();
    // A is the top of this subtree but has a reason, so only D is left. The count follows the
    // banner, a blank line, D and two lines of advice, at index 5.
    InspectReasons(1, &a, output);
    EXPECT_EQ(output.lines[2].text, QStringLiteral("[1.1/3] D"));
    EXPECT_EQ(output.lines[5].text, GetMessageCatalog().EmptyReasonsCount() + QStringLiteral("1"));
}

TEST_F(SyntaxInspectionTest, ReasonInspectionOfNothingWritesTheBannersAndZero)
{
    // With nothing to list, the advice lines are left out as well, but the count is still written.
    Root().Reasoning = QStringLiteral("reason");
    InspectReasons(0, nullptr, output);
    EXPECT_EQ(output.Texts(), (QStringList{catalog.ReasonInspectionStartBanner(), QString(),
                                           catalog.EmptyReasonsCount() + QStringLiteral("000000000"),
                                           QString(), catalog.ReasonInspectionEndBanner()}));
}

TEST_F(SyntaxInspectionTest, FindingsNameTheLineAndJumpToIt)
{
    CZupFunction &a = Create(QStringLiteral("A"));
    Call(Root(), a);
    Holder().Update();
    // The complete Do gives the function a conclusion, so the only finding is about the Do without
    // a state.
    Add(a, LineKind::Do, Cond(QStringLiteral("m"), QStringLiteral("s")));
    Add(a, LineKind::Comment, {QStringLiteral("note")});
    Add(a, LineKind::Do, Cond(QStringLiteral("m"), QString()));
    uint32_t counter = 0;
    const QStringList findings = Findings(a, counter);
    EXPECT_EQ(findings,
              QStringList{QStringLiteral("[1 Line 3] Do <m>{} (") + catalog.EmptyMemberOrStateName() + u')'});
    EXPECT_EQ(counter, 1u);
    EXPECT_EQ(output.lines[0].target, Target::Line);
    EXPECT_EQ(output.lines[0].functionId, a.InternalID);
    EXPECT_EQ(output.lines[0].lineIndex, 2u);
}

TEST_F(SyntaxInspectionTest, RulesOfTheConstructs)
{
    using namespace LineKind;
    const QString empty = catalog.EmptyMemberOrStateName();
    const QString none = catalog.NoConclusion();
    const QString noEffective = catalog.NoEffectiveStatement();
    const QStringList doLine = Cond(QStringLiteral("m"), QStringLiteral("s"));
    struct Line
    {
        uint8_t kind;
        QStringList parts;
    };
    // The findings are listed in the order in which the inspection must report them.
    struct Shape
    {
        const char *name;
        std::vector<Line> lines;
        QStringList findings;
    };
    // A for line holds four cells per clause. These eight leave the first clause empty, fill the
    // condition with "i" and "0", and stop before the third clause, whose absent cells read as
    // empty.
    const QStringList conditionOnly{QString(),           QString(), QString(),           QString(),
                                    QStringLiteral("i"), QString(), QStringLiteral("0"), QString()};
    // Only the first member is given, so its state and the other two clauses are empty. This still
    // makes one finding, not one per clause.
    const QStringList initWithoutState{QStringLiteral("i")};
    // Do nothing is no conclusion for a while, yet it is enough to fill an else. An empty loop
    // gets two findings for the same line, one for the conclusion and one for the statement. A
    // lone negation mark counts as a member name.
    const Shape cases[] = {
        {"for with only its condition",
         {{For, conditionOnly}, {Do, doLine}, {EndFor, {}}},
         {QStringLiteral("[0 Line 1] for <>{}; <i>{0}; <>{} (") + empty + u')'}},
        {"for with a half-written first clause",
         {{For, initWithoutState}, {Do, doLine}, {EndFor, {}}},
         {QStringLiteral("[0 Line 1] for <i>{}; <>{}; <>{} (") + empty + u')'}},
        {"while of Do nothing",
         {{While, doLine}, {DoNothing, {}}, {EndWhile, {}}},
         {QStringLiteral("[0 Line 1] while <m>{s} (") + none + u')'}},
        {"empty loop",
         {{Loop, {}}, {EndLp, {}}},
         {QStringLiteral("[0 Line 1] loop (") + none + u')',
          QStringLiteral("[0 Line 1] loop (") + noEffective + u')'}},
        {"if with Do nothing in its else",
         {{If, doLine}, {Do, doLine}, {Else, {}}, {DoNothing, {}}, {EndIf, {}}},
         {}},
        {"if with an empty else",
         {{If, doLine}, {Do, doLine}, {Else, {}}, {EndIf, {}}},
         {QStringLiteral("[0 Line 3] else (") + noEffective + u')'}},
        {"case without state",
         {{Switch, {QStringLiteral("m")}}, {Case, {}}, {Do, doLine}, {Elsw, {}}, {Do, doLine}, {EndSw, {}}},
         {QStringLiteral("[0 Line 2] case {} (") + empty + u')'}},
        {"negation mark as member", {{Do, Cond(QStringLiteral("¬"), QStringLiteral("s"))}}, {}},
    };
    Holder().Update();
    for (const Shape &c : cases) {
        Root().Lines.clear();
        for (const Line &line : c.lines)
            Add(Root(), line.kind, line.parts);
        uint32_t counter = 0;
        EXPECT_EQ(Findings(Root(), counter), c.findings) << c.name;
        // The counter must agree with the number of texts, so no finding goes uncounted or counts
        // twice.
        EXPECT_EQ(counter, uint32_t(c.findings.size())) << c.name;
    }
}

TEST_F(SyntaxInspectionTest, AMissingElseOrElswIsReportedAndCounted)
{
    using namespace LineKind;
    Holder().Update();
    const QStringList doLine = Cond(QStringLiteral("m"), QStringLiteral("s"));
    // This Do outside the if gives the function a conclusion, which keeps the function-level
    // finding out of the first half.
    Add(Root(), Do, doLine);
    Add(Root(), If, Cond(QStringLiteral("x"), QStringLiteral("1")));
    // This Do has no state, but only the missing else is expected: faults inside an if without
    // else are not reported beside it.
    Add(Root(), Do, Cond(QStringLiteral("m"), QString()));
    Add(Root(), EndIf);
    uint32_t counter = 0;
    EXPECT_EQ(Findings(Root(), counter),
              QStringList{QStringLiteral("[0 Line 2] if <x>{1} (") +
                          catalog.MissingBlockLine(QStringLiteral("else")) + u')'});
    EXPECT_EQ(counter, 1u);

    Root().Lines.clear();
    Add(Root(), Switch, {QStringLiteral("x")});
    Add(Root(), Case, {QStringLiteral("1")});
    Add(Root(), Do, doLine);
    Add(Root(), EndSw);
    // Here the only Do sits in the case of a switch without elsw, and that does not count as a
    // conclusion of the function. The function-level finding comes before the one for the line.
    const QStringList findings = Findings(Root(), counter);
    ASSERT_EQ(findings.size(), 2);
    EXPECT_EQ(findings[0], QStringLiteral("[0] ") + catalog.NoConclusionInThisFunction());
    EXPECT_EQ(findings[1], QStringLiteral("[0 Line 1] switch <x> (") +
                               catalog.MissingBlockLine(QStringLiteral("elsw")) + u')');
    EXPECT_EQ(counter, 2u);
}

TEST_F(SyntaxInspectionTest, FunctionLevelFindings)
{
    Holder().Update();
    uint32_t counter = 0;
    EXPECT_EQ(Findings(Root(), counter),
              QStringList{QStringLiteral("[0] ") + catalog.NoConclusionInThisFunction()});
    Root().Name.clear();
    // A Do nothing line is no conclusion either, so that finding stays and the empty name is
    // reported ahead of it. The counter is 2 and not 3 because Findings sets it back to zero.
    Add(Root(), LineKind::DoNothing);
    EXPECT_EQ(Findings(Root(), counter),
              (QStringList{QStringLiteral("[0] ") + catalog.EmptyFunctionName(),
                           QStringLiteral("[0] ") + catalog.NoConclusionInThisFunction()}));
    EXPECT_EQ(counter, 2u);
    EXPECT_EQ(output.lines[0].target, Target::Function);
}

TEST_F(SyntaxInspectionTest, ProvisionalFnLinesInBothLanguages)
{
    CZupFunction &a = Create(QStringLiteral("A"));
    Call(Root(), a, true);
    for (int i = 0; i < 3; ++i)
        AppendLine(Root(), LineKind::Do, Cond(QStringLiteral("m"), QStringLiteral("s")));
    AppendFnLine(Root(), a.InternalID, true);
    Holder().Update();
    uint32_t counter = 0;
    InspectProvisionalFnLines(Root(), output, counter);
    EXPECT_EQ(output.Texts(), (QStringList{QStringLiteral("[0 Line 1] Fn構文が暫定です。"),
                                           QStringLiteral("[0 Line 5] Fn構文が暫定です。")}));
    EXPECT_EQ(output.lines[1].lineIndex, 4u);
    EXPECT_EQ(counter, 2u);
    GetMessageCatalog().SetLanguage(0);
    output.lines.clear();
    // This inspection adds to the counter it is given. It is called directly here, without the
    // reset in Findings, so the two lines found again bring 2 up to 4.
    InspectProvisionalFnLines(Root(), output, counter);
    EXPECT_EQ(output.lines[0].text, QStringLiteral("[0 Line 1] The Fn statement is provisional."));
    EXPECT_EQ(counter, 4u);
}

} // namespace
