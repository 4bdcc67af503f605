/*
 * Checks the correspondence lists: which conditions and actions are met on the way through a unit
 * function, and in what order. A test appends logic lines to the document, collects and parses
 * them into a sequence, and then either reads the raw paths from that sequence or has the finished
 * text lines built. Two forms are covered, one listing every path of a single function and one
 * listing each Do or Fn with what leads to it. The size limit and cancelling are checked for both,
 * as a refused or stopped list must come back without lines.
 */
#include "analysis/CorrespondenceList.h"

#include "analysis/CInspectionLineParser.h"
#include "analysis/CInspectionProgress.h"
#include "analysis/InspectionLines.h"
#include "catalogue/CMessageCatalog.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

// Both rules are compared as whole lines, so their length of 34 characters counts too. The light
// one bounds the paths, or parts an entry from what leads to it; the heavy one bounds the entries
// of the all-functions form.
const QString kLight = QString(34, QChar(0x2500));
const QString kHeavy = QString(34, QChar(0x2501));

class CorrespondenceListTest : public DocumentFixture
{
  protected:
    // The member is part 0 and the state part 2; parts 1 and 3 stay empty but must be there to
    // keep the state in its place.
    static QStringList Cond(const QString &member, const QString &state)
    {
        return {member, QString(), state, QString()};
    }
    void Add(CZupFunction &f, uint8_t kind, const QStringList &parts = {}) { AppendLine(f, kind, parts); }

    // No Holder() is passed to the collection here, unlike in ParseExpanded(), so this suits tests
    // on the lines of one function. The parser takes the lines over by move, and they must not be
    // used afterwards.
    SequencePointer ParseOwn(const CZupFunction &f)
    {
        ExpandedLines lines;
        CollectOwnLines(lines, f);
        return CInspectionLineParser(std::move(lines), false).ParseAll();
    }
    // Brings the lines of called functions in as well, so a Do in a callee is reached with its
    // caller's conditions before it. A failed collection is recorded as a test failure but does
    // not stop the parse.
    SequencePointer ParseExpanded(const CZupFunction &f)
    {
        ExpandedLines lines;
        EXPECT_TRUE(CollectInspectionLines(lines, f, Holder()));
        return CInspectionLineParser(std::move(lines), false).ParseAll();
    }
    static QStringList Texts(const std::vector<stCorrespondenceLine> &lines)
    {
        QStringList texts;
        for (const stCorrespondenceLine &line : lines)
            texts.append(line.text);
        return texts;
    }
    // Each path gets its own inner list, so a path without items still shows up as an empty list.
    static QList<QStringList> PathTexts(const CorrespondencePaths &paths)
    {
        QList<QStringList> texts;
        for (const stCorrespondencePath &path : paths) {
            texts.append(QStringList());
            for (const stCorrespondenceItem &item : path.items)
                texts.last().append(item.text);
        }
        return texts;
    }

    const CMessageCatalog &catalog = GetMessageCatalog();
};

TEST_F(CorrespondenceListTest, CurrentFunctionFormListsEveryPath)
{
    using namespace LineKind;
    Holder().Update();
    Add(Root(), If, Cond(QStringLiteral("x"), QStringLiteral("1")));
    Add(Root(), Do, Cond(QStringLiteral("a"), QStringLiteral("b")));
    Add(Root(), Else);
    Add(Root(), Do, Cond(QStringLiteral("c"), QStringLiteral("d")));
    Add(Root(), EndIf);
    const stCorrespondenceListResult result = BuildCorrespondenceListOfFunction(*ParseOwn(Root()));
    ASSERT_EQ(result.outcome, CorrespondenceOutcome::Written);
    const QString keywords = QStringLiteral("Do, Fn");
    EXPECT_EQ(Texts(result.lines),
              (QStringList{catalog.SentenceOrderStartCurrent(keywords), kLight,
                           QStringLiteral("[0 Line 1] <x>{1}"), QStringLiteral("[0 Line 2] <a>{b}"), kLight,
                           QStringLiteral("[0 Line 3] <x>{¬1}"), QStringLiteral("[0 Line 4] <c>{d}"), kLight,
                           catalog.SentenceOrderEndCurrent(keywords, 2)}));
    EXPECT_EQ(result.lines[5].index, 2u) << "the negated condition stands on the else line";
    EXPECT_TRUE(catalog.SentenceOrderEndCurrent(keywords, 2).contains(QStringLiteral("2 ===")));
}

TEST_F(CorrespondenceListTest, AnEmptyFunctionHasOnePathWithoutItems)
{
    Holder().Update();
    const stCorrespondenceListResult result = BuildCorrespondenceListOfFunction(*ParseOwn(Root()));
    ASSERT_EQ(result.outcome, CorrespondenceOutcome::Written);
    const QString keywords = QStringLiteral("Do, Fn");
    // The two adjacent rules are the bounds of a path with nothing in it; it still counts as 1 in
    // the end sentence.
    EXPECT_EQ(Texts(result.lines), (QStringList{catalog.SentenceOrderStartCurrent(keywords), kLight, kLight,
                                           catalog.SentenceOrderEndCurrent(keywords, 1)}));
}

TEST_F(CorrespondenceListTest, PathsOfLoopsSwitchesAndNegations)
{
    using namespace LineKind;
    CZupFunction &f = Root();
    // loop { if x=1 exitlp else endif; Do a } endlp; Do c
    Add(f, Loop);
    Add(f, If, Cond(QStringLiteral("x"), QStringLiteral("1")));
    Add(f, ExitLp);
    Add(f, Else);
    Add(f, EndIf);
    Add(f, Do, Cond(QStringLiteral("a"), QStringLiteral("b")));
    Add(f, EndLp);
    Add(f, Do, Cond(QStringLiteral("c"), QStringLiteral("d")));
    // switch m: case ￢s, elsw Do nothing
    Add(f, Switch, {QStringLiteral("すべてのm")});
    Add(f, Case, {QStringLiteral("￢s")});
    Add(f, DoNothing);
    Add(f, Elsw);
    Add(f, DoNothing);
    Add(f, EndSw);
    const SequencePointer root = ParseOwn(f);
    const CorrespondencePaths paths = root->CollectCorrespondencesOfFunction();
    // Two ways through the loop times two arms of the switch make four paths. With x = 1 the exit
    // skips the Do on a, so that item is absent. The elsw arm negates the case: "all m are not s"
    // turns into "some m is s", the quantifier changing along with the state.
    const QList<QStringList> expected{
        {"<x>{1}", "<c>{d}", "<すべてのm>{￢s}"},
        {"<x>{1}", "<c>{d}", "<あるm>{s}"},
        {"<x>{¬1}", "<a>{b}", "<c>{d}", "<すべてのm>{￢s}"},
        {"<x>{¬1}", "<a>{b}", "<c>{d}", "<あるm>{s}"},
    };
    EXPECT_EQ(PathTexts(paths), expected);
    const stPathShape shape = root->MeasureCorrespondencesOfFunction();
    EXPECT_EQ(shape.Paths(), 4u);
    // Three items on each of the first two paths and four on each of the others: 3 + 3 + 4 + 4 =
    // 14.
    EXPECT_EQ(shape.Items(), 14u);
}

TEST_F(CorrespondenceListTest, MeasuredShapesMatchTheBuiltLists)
{
    using namespace LineKind;
    const QStringList c = Cond(QStringLiteral("m"), QStringLiteral("s"));
    const QStringList forLine{"i", "", "0", "", "i", "", "n", "", "i", "", "+1", ""};
    // The shapes cover an exit inside a for, an empty while body, a case without actions, and an
    // exit that is the first line of its loop, places where a count could drift from the lists
    // really built.
    const std::vector<std::vector<std::pair<uint8_t, QStringList>>> shapes = {
        {{For, forLine}, {If, c}, {ExitLp, {}}, {Else, {}}, {Do, c}, {EndIf, {}}, {EndFor, {}}, {Do, c}},
        {{While, c}, {EndWhile, {}}, {Do, c}},
        {{Switch, {"m"}}, {Case, {"1"}}, {Do, c}, {Case, {"2"}}, {Elsw, {}}, {Do, c}, {EndSw, {}}},
        {{Loop, {}}, {ExitLp, {}}, {EndLp, {}}, {If, c}, {Else, {}}, {Fn, {}}, {EndIf, {}}},
    };
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // The root is shared by all the shapes, so the lines of the one before must go first.
        Root().Lines.clear();
        for (const auto &[kind, parts] : shapes[i])
            Add(Root(), kind, parts);
        const SequencePointer root = ParseOwn(Root());
        const CorrespondencePaths paths = root->CollectCorrespondencesOfFunction();
        uint64_t items = 0;
        for (const stCorrespondencePath &path : paths)
            items += path.items.size();
        const stPathShape shape = root->MeasureCorrespondencesOfFunction();
        EXPECT_EQ(shape.Paths(), paths.size()) << i;
        EXPECT_EQ(shape.Items(), items) << i;
    }
}

TEST_F(CorrespondenceListTest, TwentySequentialIfsAreRefusedBeforeAnythingIsWritten)
{
    using namespace LineKind;
    // Each if doubles the paths, so twenty of them make 2^20 = 1,048,576, above the limit of
    // 1,000,000 even before the items are counted.
    for (int i = 0; i < 20; ++i) {
        Add(Root(), If, Cond(QStringLiteral("x%1").arg(i), QStringLiteral("1")));
        Add(Root(), Do, Cond(QStringLiteral("a"), QStringLiteral("b")));
        Add(Root(), Else);
        Add(Root(), EndIf);
    }
    const stCorrespondenceListResult result = BuildCorrespondenceListOfFunction(*ParseOwn(Root()));
    EXPECT_EQ(result.outcome, CorrespondenceOutcome::LimitExceeded);
    EXPECT_TRUE(result.lines.empty());
    EXPECT_FALSE(catalog.CorrespondenceLimitReached(1000000).isEmpty());
}

// The paths of a long unit function take a while to build: a cancelled inspection stops them.
TEST_F(CorrespondenceListTest, CurrentFunctionFormStopsOnceTheInspectionIsCancelled)
{
    // Four ifs make 16 paths of 4 + 2,000 items each, about 32,000 in all. That is far below the
    // limit, so only the cancel can end the build.
    for (int i = 0; i < 4; ++i) {
        Add(Root(), LineKind::If, Cond(QStringLiteral("c%1").arg(i), QStringLiteral("s")));
        Add(Root(), LineKind::Else);
        Add(Root(), LineKind::EndIf);
    }
    for (int i = 0; i < 2000; ++i)
        Add(Root(), LineKind::Do, Cond(QStringLiteral("m%1").arg(i), QStringLiteral("s")));
    const SequencePointer root = ParseOwn(Root());
    // The progress is obtained from a shared accessor and armed only after the parse, so the
    // pending cancel meets the building of the list. The abort must also leave the progress not
    // running.
    CInspectionProgress &progress = GetInspectionProgress();
    progress.Arm();
    progress.RequestCancel();
    EXPECT_THROW(BuildCorrespondenceListOfFunction(*root), CInspectionProgressExceptionAbort);
    EXPECT_FALSE(progress.IsRunning());
}

TEST_F(CorrespondenceListTest, AllFunctionsFormListsEachStatementWithWhatLeadsToIt)
{
    using namespace LineKind;
    CZupFunction &a = Create(QStringLiteral("A"));
    Add(Root(), Do, Cond(QStringLiteral("p"), QStringLiteral("q")));
    Add(Root(), If, Cond(QStringLiteral("x"), QStringLiteral("1")));
    Call(Root(), a);
    Add(Root(), Else);
    Add(Root(), EndIf);
    Add(a, Do, Cond(QStringLiteral("a"), QStringLiteral("b")));
    Holder().Update();
    const SequencePointer root = ParseExpanded(Root());

    const stCorrespondenceListResult doList = BuildCorrespondenceListOfDocument(*root, 0, {});
    // The second argument picks the kind listed: 0 for Do, 1 for Fn. The first Do has nothing
    // before it, so its light rule is followed at once by the heavy one. The Do in A lists the
    // items of its caller, but not the call itself.
    ASSERT_EQ(doList.outcome, CorrespondenceOutcome::Written);
    EXPECT_EQ(Texts(doList.lines),
              (QStringList{catalog.SentenceOrderStartAllFunctions(QStringLiteral("Do")), kHeavy,
                           QStringLiteral("[0 Line 1] Do <p>{q}"), kLight, kHeavy,
                           QStringLiteral("[1 Line 1] Do <a>{b}"), kLight,
                           QStringLiteral("[0 Line 1] <p>{q}"), QStringLiteral("[0 Line 2] <x>{1}"), kHeavy,
                           catalog.SentenceOrderEndAllFunctions(QStringLiteral("Do"), 2)}));
    EXPECT_EQ(doList.lines[5].function, &a);

    std::size_t started = 0;
    stCorrespondenceListHooks hooks;
    hooks.start = [&started](std::size_t entries) { started = entries; };
    const stCorrespondenceListResult fnList = BuildCorrespondenceListOfDocument(*root, 1, hooks);
    // Two Do entries and one Fn entry, although only the Fn list is asked for.
    EXPECT_EQ(started, 3u) << "the progress runs over the entries of both kinds";
    EXPECT_EQ(Texts(fnList.lines),
              (QStringList{catalog.SentenceOrderStartAllFunctions(QStringLiteral("Fn")), kHeavy,
                           QStringLiteral("[0 Line 3] Fn [A] (1)"), kLight,
                           QStringLiteral("[0 Line 1] <p>{q}"), QStringLiteral("[0 Line 2] <x>{1}"), kHeavy,
                           catalog.SentenceOrderEndAllFunctions(QStringLiteral("Fn"), 1)}));
}

TEST_F(CorrespondenceListTest, AllFunctionsFormStopsOnCancelAndAtTheLimit)
{
    Add(Root(), LineKind::Do, Cond(QStringLiteral("a"), QStringLiteral("b")));
    stCorrespondenceListHooks hooks;
    // Answers yes at the first question, so the run is cancelled with no line handed back.
    hooks.cancelledAfter = [](std::size_t) { return true; };
    const stCorrespondenceListResult cancelled =
        BuildCorrespondenceListOfDocument(*ParseOwn(Root()), 0, hooks);
    EXPECT_EQ(cancelled.outcome, CorrespondenceOutcome::Cancelled);
    EXPECT_TRUE(cancelled.lines.empty());

    // Each Do lists every Do before it: 1,500 of them need more than a million lines.
    for (int i = 0; i < 1500; ++i)
        Add(Root(), LineKind::Do, Cond(QStringLiteral("a"), QStringLiteral("b")));
    // With the Do added first there are 1,501, and the last lists 1,500 before it: 0 + 1 + ... +
    // 1,500 = 1,125,750 lines.
    const stCorrespondenceListResult tooLong = BuildCorrespondenceListOfDocument(*ParseOwn(Root()), 0, {});
    EXPECT_EQ(tooLong.outcome, CorrespondenceOutcome::LimitExceeded);
    EXPECT_TRUE(tooLong.lines.empty());
}

} // namespace
