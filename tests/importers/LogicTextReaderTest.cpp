/*
 * Checks the reading of a plain logic text, from the verdict on one line up to the import of whole
 * files. The line tests call static parsing functions and need no document, while the import tests
 * share a fixture that holds a document, a reader and recorded services. An import test feeds
 * headings and body lines to the reader, then inspects the root's children, their lines and the
 * messages the user would have seen. Fixture state outlives a single import, so a test that
 * imports several times resets the document or clears the messages wherever its counts depend on
 * them.
 */
#include "catalogue/CMessageCatalog.h"
#include "importers/CWriteZupLogic.h"
#include "importers/LogicTextReadBack.h"
#include "model/TreeLimits.h"
#include "platform/core/CodePage.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/EncodedText.h"
#include "support/SpecialFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Kind = stLogicTextLine::Kind;

// One row of the body line table. A row for a logic line may stop after its parts, since signal,
// callee and label default to zero and empty; those defaults are still compared, so leaving out
// the signal asserts that the line has none.
struct LineCase
{
    const char16_t *line;
    Kind kind;
    // Compared for logic lines alone. The 0 in the Skip and Target rows is a filler, and it equals
    // the kind number of a Fn line, so a skipped line has to be recognised by its Kind and not by
    // this number.
    int lineKind;
    // Parts that are not listed go unchecked, so a row that wants a part to be empty must name it
    // with an empty text, as the first "if" row does for part 3.
    std::vector<std::pair<int, QString>> parts; // part index and text
    uint8_t signal = 0;
    QString callee;
    QString label;
};

class LogicTextLineTest : public ::testing::TestWithParam<LineCase>
{
};

// The rows cover lines that more than one rule could claim, so the order in which the parser tries
// its rules is part of what is fixed here. Moving a rule can change the result for such a line
// without breaking the plain ones.
TEST_P(LogicTextLineTest, ClassifiesByTheFirstRuleThatHolds)
{
    const LineCase &c = GetParam();
    const stLogicTextLine parsed = CWriteZupLogic::ParseBodyLine(QString::fromUtf16(c.line));
    ASSERT_EQ(parsed.kind, c.kind) << QString::fromUtf16(c.line).toStdString();
    // A heading carries just a label. Its other fields are not compared, which is why the Target
    // rows can leave them at their fillers.
    if (c.kind == Kind::Target) {
        EXPECT_EQ(parsed.label, c.label);
        return;
    }
    // For a skipped line the verdict is the whole result, and whatever the parser left in the
    // other fields is no part of the contract.
    if (c.kind == Kind::Skip)
        return;
    EXPECT_EQ(parsed.line.ConstNo, c.lineKind);
    for (const auto &[part, text] : c.parts)
        EXPECT_EQ(parsed.line.Parts[part].Text, text) << "part " << part;
    EXPECT_EQ(parsed.line.SignalKind, c.signal);
    EXPECT_EQ(parsed.calleeName, c.callee);
}

// Some rows show precedence: "if <a>{b} (: note" becomes a comment with the text " note", and
// "Do<x>{else}" becomes an Else without parts. Others show limits: an empty line is a Blank logic
// line but three spaces are skipped, and a "for" with two of its three pairs is skipped as a
// whole. "<input>" gives signal 1 and "<output>" gives 2, whether it stands before or after the
// braces. Stray text between the brackets, such as a particle, does not hinder the match.
INSTANTIATE_TEST_SUITE_P(
    BodyLines, LogicTextLineTest,
    ::testing::Values(LineCase{u"", Kind::Logic, LineKind::Blank, {}}, LineCase{u"   ", Kind::Skip, 0, {}},
                      LineCase{u"if <a>{b}", Kind::Logic, LineKind::If, {{0, "a"}, {2, "b"}, {3, ""}}},
                      LineCase{u"if<a>{b}", Kind::Logic, LineKind::If, {{0, "a"}, {2, "b"}}},
                      LineCase{u"    if <a>が{b}", Kind::Logic, LineKind::If, {{0, "a"}, {2, "b"}}},
                      LineCase{u"if {b}<a>", Kind::Skip, 0, {}},
                      LineCase{u"if <a>{b}<input>", Kind::Logic, LineKind::If, {{0, "a"}, {2, "b"}}, 1},
                      LineCase{u"if <a><output>{b}", Kind::Logic, LineKind::If, {{0, "a"}, {2, "b"}}, 2},
                      LineCase{u"Do<x>{y}<output>", Kind::Logic, LineKind::Do, {{0, "x"}, {2, "y"}}, 2},
                      LineCase{u"if <a>{b} (: note", Kind::Logic, LineKind::Comment, {{0, " note"}}},
                      LineCase{u"Do<x>{else}", Kind::Logic, LineKind::Else, {}},
                      LineCase{u"Do<x>{endif}", Kind::Logic, LineKind::EndIf, {}},
                      LineCase{u"switch <m>が", Kind::Logic, LineKind::Switch, {{0, "m"}}},
                      LineCase{u"case{}", Kind::Logic, LineKind::Case, {{0, ""}}},
                      LineCase{u"case{1}", Kind::Logic, LineKind::Case, {{0, "1"}}},
                      LineCase{u"Fn [Pump]", Kind::Logic, LineKind::Fn, {{0, ""}}, 0, "Pump"},
                      LineCase{u"Fn[Do nothing]", Kind::Logic, LineKind::DoNothing, {}},
                      LineCase{u"while <c>が{1}", Kind::Logic, LineKind::While, {{0, "c"}, {2, "1"}}},
                      LineCase{u"for <i>{0};<i>{10};<i>{1}",
                               Kind::Logic,
                               LineKind::For,
                               {{0, "i"}, {2, "0"}, {4, "i"}, {6, "10"}, {8, "i"}, {10, "1"}, {7, ""}}},
                      LineCase{u"for <i>{0};<i>{10}", Kind::Skip, 0, {}},
                      LineCase{u"endfor", Kind::Logic, LineKind::EndFor, {}},
                      LineCase{u"endwhile", Kind::Logic, LineKind::EndWhile, {}},
                      LineCase{u"loop", Kind::Logic, LineKind::Loop, {}},
                      LineCase{u"endlp", Kind::Logic, LineKind::EndLp, {}},
                      LineCase{u"exitlp", Kind::Logic, LineKind::ExitLp, {}},
                      LineCase{u"elsw", Kind::Logic, LineKind::Elsw, {}},
                      LineCase{u"endsw", Kind::Logic, LineKind::EndSw, {}},
                      LineCase{u"<1.2.>Name", Kind::Target, 0, {}, 0, {}, "1.2"},
                      LineCase{u"<a.>x", Kind::Target, 0, {}, 0, {}, "a"},
                      LineCase{u"nothing to see", Kind::Skip, 0, {}}));

// The outline test is stricter than the body test: "<a.>x" is a Target in the body table yet no
// outline heading. Both a number and the dot before the closing bracket are needed, while the name
// may be empty.
TEST(LogicTextHeadingTest, OutlineAndBodyTestsDiffer)
{
    EXPECT_TRUE(CWriteZupLogic::IsOutlineHeading(u"<1.>A"));
    EXPECT_TRUE(CWriteZupLogic::IsOutlineHeading(u"<0.>"));
    EXPECT_FALSE(CWriteZupLogic::IsOutlineHeading(u"<a.>x"));
    EXPECT_FALSE(CWriteZupLogic::IsOutlineHeading(u"<1>"));
    // Both line ends are accepted within one text, and the carriage return does not stay on the
    // line.
    EXPECT_EQ(CWriteZupLogic::SplitLines(QStringLiteral("a\r\nb\nc")), QStringList({"a", "b", "c"}));
    // A final line end closes its line and opens no further one: two line ends after "a" give "a"
    // and one empty line, not two.
    EXPECT_EQ(CWriteZupLogic::SplitLines(QStringLiteral("a\r\n\r\n")), QStringList({"a", ""}));
}

class LogicTextImportTest : public DocumentFixture
{
  protected:
    // Gives a null pointer when there is no child at that index, so a test can assert that the
    // child exists before it reads from it.
    CZupFunction *Child(const CZupFunction &parent, int i) const { return parent.Children.value(i); }
    // Turns the kind numbers into strings so that a whole function's sequence can be compared in
    // one expectation and a mismatch prints both lists.
    QStringList Kinds(const CZupFunction &function) const
    {
        QStringList kinds;
        for (const stLogicLine &line : function.Lines)
            kinds.append(QString::number(line.ConstNo));
        return kinds;
    }

    // Messages and results pile up over all imports of one test. Answers queued here stand in for
    // the user's reply to a question.
    CRecordingServices services;
    CWriteZupLogic reader;
};

// Depth comes from the number of parts in the label, not from the presence of each level:
// "<3.1.1.>" hangs directly below "<3.>" as no "<3.1.>" exists. Siblings keep the order of the
// text, so G with number 5 stands before H with number 4.
TEST_F(LogicTextImportTest, HeadingDepthsShapeTheTree)
{
    ASSERT_TRUE(reader.ImportText(
        QStringLiteral("<1.>A\n<1.1.>B\n<1.2.>C\n<2.>D\n<3.>E\n<3.1.1.>F\n<5.>G\n<4.>H\n")));
    const CZupFunction &root = Root();
    ASSERT_EQ(root.Children.size(), 5);
    const QStringList names = {"A", "D", "E", "G", "H"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Child(root, i)->Name, names[i]);
    EXPECT_EQ(Child(*Child(root, 0), 0)->Name, "B");
    EXPECT_EQ(Child(*Child(root, 0), 1)->Name, "C");
    EXPECT_EQ(Child(*Child(root, 2), 0)->Name, "F");
    EXPECT_EQ(Child(root, 0)->PrimaryParent, &root);
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(LogicTextImportTest, LinesFollowTheirHeadingAndTakeTheDocumentsParticles)
{
    // The particles are set before the import because the lines take them from the document; the
    // text below contains none of them.
    Data().particles.If = QStringLiteral("が");
    Data().particles.DoInfix = QStringLiteral("を");
    Data().particles.DoSuffix = QStringLiteral("せよ");
    // The "<0.>" heading names the root, and the two "<1.>" headings share one function. Between
    // the two marker lines the text is kept raw, so neither the heading-like line nor the empty
    // line there is parsed.
    const QString text = QStringLiteral("<0.>Top\n"
                                        "Fn[Pump]\n"
                                        "<1.>Pump\n"
                                        "if <a>{b}\n"
                                        "Do<x>{1}\n"
                                        "else\n"
                                        "Fn[Missing]\n"
                                        "endif\n"
                                        "/+原文+/\n"
                                        "<b.>not a heading\n"
                                        "\n"
                                        "/-原文-/\n"
                                        "<1.>Pump again\n"
                                        "(: more\n");
    ASSERT_TRUE(reader.ImportText(text));
    const CZupFunction &root = Root();
    EXPECT_EQ(root.Name, "Top");
    ASSERT_EQ(root.Children.size(), 1);
    // Of two headings with one number, the last names the one unit function; both groups land in it.
    CZupFunction *pump = Child(root, 0);
    EXPECT_EQ(pump->Name, "Pump again");
    ASSERT_EQ(root.Lines.size(), 1);
    EXPECT_EQ(root.Lines[0].FunctionDescriptor, 0u) << "no unit function is named Pump";
    EXPECT_EQ(root.Lines[0].Parts[0].Text, "Pump");
    // The kinds are in order if, Do, else, Fn, endif and comment. The first five come from the
    // first "<1.>" group and the comment from the second, so the later group is appended and does
    // not replace the earlier one.
    EXPECT_EQ(Kinds(*pump), QStringList({"1", "4", "2", "0", "3", "10"}));
    EXPECT_EQ(pump->Lines[0].Parts[1].Text, "が");
    // A Do line has two particles: the infix lies in part 1, between member and value, and the
    // suffix in part 3, after the value.
    EXPECT_EQ(pump->Lines[1].Parts[1].Text, "を");
    EXPECT_EQ(pump->Lines[1].Parts[3].Text, "せよ");
    EXPECT_EQ(pump->Lines[3].Parts[0].Text, "Missing");
    // The raw text leaves out its marker lines, and each line in it ends in CR LF although the
    // input used a bare LF. The second CR LF is the empty line.
    EXPECT_EQ(pump->Contents, "<b.>not a heading\r\n\r\n");
    EXPECT_TRUE(pump->CompressedContents.isEmpty());
}

TEST_F(LogicTextImportTest, FnLineCallsTheUnitFunctionOfThatName)
{
    // The call stands before the heading of its callee, so names can be matched to functions only
    // once all headings are known. The name includes its parentheses, and "Stop()" is matched as a
    // whole.
    ASSERT_TRUE(reader.ImportText(QStringLiteral("<1.>Run(int a)\nFn[Stop()]\n<2.>Stop()\n")));
    const CZupFunction *run = Child(Root(), 0);
    ASSERT_EQ(run->Lines.size(), 1);
    EXPECT_EQ(run->Lines[0].FunctionDescriptor, Child(Root(), 1)->InternalID);
    EXPECT_EQ(run->Lines[0].Parts[0].Text, QStringLiteral("Stop()"));
}

// Two functions on each of many levels, each calling both of the next level: placed below
// every caller, the placements double from level to level. A tree past a limit could not be
// opened again: no call is placed then, each unit function stands once where its heading
// puts it, every line read stays, and the import says so and is no success.
TEST_F(LogicTextImportTest, CallsThatWouldCarryTheTreePastItsLimitLeaveEachFunctionWhereItsHeadingStands)
{
    // Counting call paths from level 0, each level has twice the placements of the one before: 2
    // on level 0, 4 on level 1 and 2 * 2^17 = 262144 on level 17, from no more than 36 functions.
    constexpr int kLevels = 18;
    QString text;
    int heading = 0;
    for (int level = 0; level < kLevels; ++level) {
        for (const QString side : {QStringLiteral("a"), QStringLiteral("b")}) {
            text += QStringLiteral("<%1.>L%2%3\n").arg(++heading).arg(level).arg(side);
            // The last level has no next level to call, so it adds headings alone. That is why the
            // count of calls below uses kLevels - 1.
            if (level + 1 < kLevels)
                text += QStringLiteral("Fn[L%1a]\nFn[L%1b]\n").arg(level + 1);
        }
    }
    EXPECT_FALSE(reader.ImportText(text));
    ASSERT_EQ(services.messages.size(), 1);
    // The two reasons arrive as one message, the limit that was met and then what was done about
    // it, so the user is interrupted once.
    EXPECT_EQ(services.messages[0].text, TreeLimitMessage(TreeLimit::Placements) + u'\n' +
                                             GetMessageCatalog().CallsLeftWhereTheirHeadingsStand());
    // The tree that remains must itself be within the limits, or a saved document could not be
    // opened again.
    EXPECT_TRUE(Holder().TreeLimitRefusal().isEmpty());
    qsizetype calls = 0;
    for (const auto &[id, function] : std::as_const(Holder().Functions())) {
        // A descriptor other than 0 means that the line still names its callee. The links survive
        // even though no function was placed below its caller.
        calls += std::count_if(function.Lines.begin(), function.Lines.end(),
                               [](const stLogicLine &line) { return line.FunctionDescriptor != 0; });
        // The root is left out by its address, since it does hold children: every heading of the
        // text stands directly below it.
        if (&function != &Root()) {
            EXPECT_EQ(function.OutlinePositions.size(), 1u) << function.Name.toStdString();
            EXPECT_TRUE(function.Children.isEmpty()) << function.Name.toStdString();
        }
    }
    // Two functions on each of the 17 calling levels make two calls each, which is 4 * 17 = 68
    // linked lines.
    EXPECT_EQ(calls, 4 * (kLevels - 1));
    EXPECT_EQ(Root().Children.size(), 2 * kLevels);
}

// A name longer than a unit function's name holds is cut the same way in its heading and in
// the Fn lines that call it, so that the calls still find it; each cut is told.
TEST_F(LogicTextImportTest, AnOverlongHeadingNameIsCutAsItsCallsAre)
{
    const QString name(300, u'n');
    // The same overlong name occurs three times: as the root's heading, in the call and as the
    // callee's heading. The cut has to give the same result in each place, or the call would match
    // no function.
    ASSERT_TRUE(reader.ImportText(QStringLiteral("<0.>") + name + QStringLiteral("\n<1.>Caller\nFn[") + name +
                                  QStringLiteral("]\n<2.>") + name + QStringLiteral("\n")));
    const CZupFunction *caller = Child(Root(), 0);
    const CZupFunction *callee = Child(Root(), 1);
    ASSERT_NE(callee, nullptr);
    EXPECT_EQ(Root().Name, name.left(LineLimits::PartLength));
    EXPECT_EQ(callee->Name, name.left(LineLimits::PartLength));
    ASSERT_EQ(caller->Lines.size(), 1);
    EXPECT_EQ(caller->Lines[0].FunctionDescriptor, callee->InternalID);
    const QString told = GetMessageCatalog().LogicTextCut(4, LineLimits::PartLength);
    EXPECT_EQ(services.results.size(), 3) << "the root's heading, the call and the callee's heading";
    // Looks through all results instead of at a fixed index, so the order in which the cuts are
    // reported stays open.
    EXPECT_TRUE(std::any_of(services.results.begin(), services.results.end(),
                            [&](const auto &line) { return line.text == told && line.functionId == callee->InternalID; }));
}

// A cut that ends at a blank leaves no blank at the end of the name, in the heading as in its call.
TEST_F(LogicTextImportTest, ACutNameEndsInNoBlank)
{
    // One character short of the limit, so that the blank of " tail" is the last character that
    // still fits. A plain cut would keep that blank, and the expected name is therefore one
    // shorter than the limit.
    const QString kept(LineLimits::PartLength - 1, u'n');
    const QString name = kept + QStringLiteral(" tail");
    ASSERT_TRUE(reader.ImportText(QStringLiteral("<0.>") + name + QStringLiteral("\n<1.>Caller\nFn[") + name +
                                  QStringLiteral("]\n<2.>") + name + QStringLiteral("\n")));
    EXPECT_EQ(Root().Name, kept);
    const CZupFunction *caller = Child(Root(), 0);
    const CZupFunction *callee = Child(Root(), 1);
    ASSERT_NE(callee, nullptr);
    EXPECT_EQ(callee->Name, kept);
    ASSERT_EQ(caller->Lines.size(), 1);
    EXPECT_EQ(caller->Lines[0].FunctionDescriptor, callee->InternalID);
    EXPECT_EQ(caller->Lines[0].Parts[0].Text, kept);
}

// Labels name the heading of this file, not whatever the document shows under that number.
TEST_F(LogicTextImportTest, LabelsNameTheirOwnHeadingsBesideAnOlderSubtree)
{
    // Old is the root's first child before the import and so holds the place that "<1.>" would
    // point to in the document. The imported A comes after it, as child 1.
    CZupFunction &old = Create(QStringLiteral("Old"));
    Call(Root(), old);
    Holder().Update();
    ASSERT_TRUE(reader.ImportText(QStringLiteral("<1.>A\nDo<a>{1}\n<1.1.>B\nDo<b>{2}\n")));
    // Were the label looked up in the finished tree instead of among the headings of the text, A's
    // line would land here.
    EXPECT_TRUE(old.Lines.isEmpty());
    CZupFunction *a = Child(Root(), 1);
    ASSERT_EQ(a->Name, "A");
    ASSERT_EQ(a->Lines.size(), 1);
    EXPECT_EQ(a->Lines[0].Parts[0].Text, "a");
    ASSERT_EQ(Child(*a, 0)->Lines.size(), 1);
    EXPECT_EQ(Child(*a, 0)->Lines[0].Parts[0].Text, "b");
    EXPECT_TRUE(services.messages.isEmpty());
}

// A "0." heading after the first is a unit function like any other and keeps its lines;
// the lines under a leading "0." heading still go to the root.
TEST_F(LogicTextImportTest, LaterZeroHeadingKeepsItsLines)
{
    // In the first text "<0.>" is not the first heading, so Z becomes a child and the root gets no
    // lines. In the second the leading "<0.>Top" is the root, and the two later "<0.>Z" headings
    // share one function that takes both their lines.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("<1.>A\n<0.>Z\nDo <x>{1}\n"), {}},
        {QStringLiteral("<0.>Top\nDo<r>{0}\n<1.>A\n<0.>Z\nDo<z>{1}\n<0.>Z\nDo<y>{2}\n"), {"r"}},
    };
    for (const auto &[text, rootMembers] : cases) {
        // Each case needs a fresh document, as the children of the case before would otherwise add
        // to the two expected below the root.
        ResetIdGenerator();
        Data().ResetToDefaults();
        ASSERT_TRUE(reader.ImportText(text));
        ASSERT_EQ(Root().Children.size(), 2);
        CZupFunction *z = Child(Root(), 1);
        EXPECT_EQ(z->Name, "Z");
        QStringList members;
        for (const stLogicLine &line : Root().Lines)
            members.append(line.Parts[0].Text);
        EXPECT_EQ(members, rootMembers);
        // Each "<0.>Z" heading in the text is followed by one line, so the number of headings is
        // the number of lines: 1 in the first case and 2 in the second.
        EXPECT_EQ(z->Lines.size(), text.count(QStringLiteral("<0.>Z")));
        EXPECT_TRUE(services.messages.isEmpty());
    }
}

TEST_F(LogicTextImportTest, UnregisteredLabelAsksAndNoStopsReading)
{
    services.answers = {CCoreServices::Answer::No};
    // The import still counts as a success after No: what was read before the unknown label stays,
    // and just the lines from there on are dropped.
    ASSERT_TRUE(reader.ImportText(QStringLiteral("<1.>A\nDo<a>{1}\n<x.>y\nDo<b>{2}\n")));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "[x]が目次に登録されていません。続行しますか？");
    EXPECT_EQ(Child(Root(), 0)->Lines.size(), 1);
    EXPECT_TRUE(Root().Lines.isEmpty());

    services.messages.clear();
    ResetIdGenerator();
    Data().ResetToDefaults();
    // No answer is queued for this run, and the expected outcome is the one for Yes. A has no
    // lines of its own here, so the one line at the root can come only from below "<x.>".
    ASSERT_TRUE(reader.ImportText(QStringLiteral("<1.>A\n<x.>y\nDo<b>{2}\n")));
    EXPECT_EQ(Root().Lines.size(), 1) << "Yes sends the lines to the root";
}

// Lines before the first heading belong to no function, so a text made up of nothing else is
// refused before the document is touched.
TEST_F(LogicTextImportTest, TextWithoutHeadingIsRefusedAndChangesNothing)
{
    EXPECT_FALSE(reader.ImportText(QStringLiteral("Do<a>{1}\n")));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, CWriteZupLogic::kNoLogicMessage);
    EXPECT_TRUE(Root().Lines.isEmpty());
    EXPECT_TRUE(Root().Children.isEmpty());
}

// Nameless headings of a converter mark where the logic goes in the tree the document holds.
TEST_F(LogicTextImportTest, FillModeSendsLinesToTheTreeByOutlineNumberAndBuildsNothing)
{
    // The calls below give the outline A = 1, B = 1.1 and C = 2. The text names these numbers in
    // another order, so the target must follow from the number and not from the position in the
    // text.
    CZupFunction &a = Create(QStringLiteral("A"));
    CZupFunction &b = Create(QStringLiteral("B"));
    CZupFunction &c = Create(QStringLiteral("C"));
    Call(Root(), a);
    Call(a, b);
    Call(Root(), c);
    Holder().Update();
    reader.FillExistingTree = true;
    ASSERT_TRUE(reader.ImportText(
        QStringLiteral("<1.>\nDo<a>{1}\n<2.>\nDo<c>{3}\n<1.1.>\nDo<b>{2}\n<0.>\nDo<r>{0}\n")));
    // The root and the three functions created above: the headings add none.
    EXPECT_EQ(Holder().Functions().size(), 4u);
    ASSERT_EQ(Root().Children.size(), 2);
    // Passes over the Fn lines, which belong to the calls that built the tree, so that the lists
    // below show just what the import added.
    auto logic = [](const CZupFunction &f) {
        QStringList members;
        for (const stLogicLine &line : f.Lines) {
            if (line.ConstNo != LineKind::Fn)
                members.append(line.Parts[0].Text);
        }
        return members;
    };
    EXPECT_EQ(logic(a), QStringList({"a"}));
    EXPECT_EQ(logic(b), QStringList({"b"}));
    EXPECT_EQ(logic(c), QStringList({"c"}));
    EXPECT_EQ(logic(Root()), QStringList({"r"}));
    EXPECT_EQ(a.Name, "A") << "a nameless heading names nothing";
    EXPECT_TRUE(services.messages.isEmpty());

    // The outline has no number 3. In fill mode such a heading raises the question about an
    // unregistered label and does not create a function.
    services.answers = {CCoreServices::Answer::No};
    ASSERT_TRUE(reader.ImportText(QStringLiteral("<3.>\nDo<x>{1}\n")));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "[3]が目次に登録されていません。続行しますか？");
    EXPECT_EQ(Holder().Functions().size(), 4u);
}

// Past a limit the whole text is refused with a message, and the document stays as it was.
TEST_F(LogicTextImportTest, TextPastALimitIsRefusedWhole)
{
    const auto repeated = [](const QString &line, qsizetype count) {
        QString text;
        for (qsizetype i = 0; i < count; ++i)
            text += line;
        return text;
    };
    const qsizetype deepest = CWriteZupLogic::kMaxNesting;
    // Each repetition opens two blocks, a loop and an if, so half as many repetitions as the limit
    // reach it exactly, and one more block goes past it.
    const QString nested = repeated(QStringLiteral("loop\nif <a>{b}\n"), deepest / 2);
    const QString closed = repeated(QStringLiteral("endif\nendlp\n"), deepest / 2);
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("<1.>A\n") + nested + QStringLiteral("while <c>{d}\n") + closed,
         QStringLiteral("%1行目で入れ子が%2段を超える").arg(deepest + 2).arg(deepest)},
        {QStringLiteral("<1.>A\n") +
             repeated(QStringLiteral("/-原文-/\n"), CWriteZupLogic::kMaxLogicLines + 1),
         QStringLiteral("論理記述が%1行を超える").arg(CWriteZupLogic::kMaxLogicLines)},
        {repeated(QStringLiteral("<1.>A\n"), CWriteZupLogic::kMaxHeadings + 1),
         QStringLiteral("見出しが%1を超える").arg(CWriteZupLogic::kMaxHeadings)},
    };
    for (const auto &[text, reason] : cases) {
        services.messages.clear();
        EXPECT_FALSE(reader.ImportText(text)) << reason.toStdString();
        ASSERT_EQ(services.messages.size(), 1) << reason.toStdString();
        EXPECT_TRUE(services.messages[0].text.contains(reason)) << services.messages[0].text.toStdString();
        EXPECT_TRUE(Root().Children.isEmpty());
    }
    // At the limit, and with the blocks of each unit function counted apart, all is read.
    ASSERT_TRUE(reader.ImportText(QStringLiteral("<1.>A\n") + nested + QStringLiteral("<2.>B\n") + nested +
                                  QStringLiteral("<1.>A\n") + closed));
    // The last of the two "1." headings makes A, after B.
    EXPECT_EQ(Child(Root(), 0)->Lines.size(), deepest);
    // A opens its blocks under its first heading and closes them under its second, with B between:
    // deepest lines each time. Its open depth therefore has to be kept per function while another
    // one is read. B leaves its blocks open and is still accepted.
    EXPECT_EQ(Child(Root(), 1)->Lines.size(), 2 * deepest);
}

// A cut is no failure: the import succeeds and tells of the cut in a result that carries the ID of
// the function holding the line, here the root.
TEST_F(LogicTextImportTest, OverlongTextIsCutWithAResultsLine)
{
    const QString member(300, u'm');
    ASSERT_TRUE(reader.ImportText(QStringLiteral("<0.>R\nDo<") + member + QStringLiteral(">{1}\n")));
    ASSERT_EQ(Root().Lines.size(), 1);
    EXPECT_EQ(Root().Lines[0].Parts[0].Text.size(), LineLimits::PartLength);
    ASSERT_EQ(services.results.size(), 1);
    EXPECT_EQ(services.results[0].functionId, Root().InternalID);
}

// A cut that would fall inside a character beyond the basic plane ends before it: parts,
// headings and called names keep no half of a pair, and the call still finds its callee.
TEST_F(LogicTextImportTest, CutsFallBetweenCharactersNotInsideOne)
{
    // The emoji takes two UTF-16 units, the first of which sits in the last place that fits. A cut
    // by length alone would keep that half, so the expected text ends one unit before the limit.
    const QString name = QString(LineLimits::PartLength - 1, u'n') + QStringLiteral("😀tail");
    const QString kept = QString(LineLimits::PartLength - 1, u'n');
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("論理記述.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Every "%1" is replaced by the one name, which puts it in headings, call, member and value at
    // once. The file is UTF-8 because CP932 has no emoji.
    file.write(QStringLiteral("<0.>%1\n<1.>Caller\nFn[%1]\nDo<%1>{%1}\n<2.>%1\n").arg(name).toUtf8());
    // Closing flushes the buffered bytes, so that the reader finds the full text when it opens the
    // path itself.
    file.close();
    ASSERT_TRUE(reader.ImportLogicText(path));
    const CZupFunction *caller = Child(Root(), 0);
    const CZupFunction *callee = Child(Root(), 1);
    ASSERT_NE(callee, nullptr);
    EXPECT_EQ(Root().Name, kept);
    EXPECT_EQ(callee->Name, kept);
    ASSERT_EQ(caller->Lines.size(), 2);
    EXPECT_EQ(caller->Lines[0].FunctionDescriptor, callee->InternalID);
    EXPECT_EQ(caller->Lines[0].Parts[0].Text, kept);
    EXPECT_EQ(caller->Lines[1].Parts[0].Text, kept);
    EXPECT_EQ(caller->Lines[1].Parts[2].Text, kept);
}

// A logic text read back from the CP932 file a converter wrote gets back the characters that
// CP932 reads back as others; the "?" of a character CP932 lacks stays, and a text that is no
// reading of the one written is taken as read.
TEST(LogicTextReadBackTest, TextsReadBackFromCp932ComeBackAsWritten)
{
    // Holds the characters that CP932 changes and, after the blank, the ones they turn into. Once
    // read back both halves look alike, so the original can be told only by comparing with the
    // written text place by place.
    const QString signs = QStringLiteral("Do<x>を{¥〜¬−—‖¢£ \\～￢－―∥￠￡}とせよ\r\n");
    // In the second row the emoji is two UTF-16 units but reads back as a single "?", so the two
    // texts need not run at equal offsets. The last three rows differ from a true reading by a
    // wrong character, an extra line end and a missing character, and come back unchanged.
    const struct
    {
        QString read;
        QString written;
        QString expected;
    } cases[] = {
        {CodePage::FromCp932(CodePage::ToCp932(signs).bytes), signs, signs},
        {QStringLiteral("a?b?\r\n"), QStringLiteral("a😀bé\r\n"), QStringLiteral("a?b?\r\n")},
        {QStringLiteral("x1"), QStringLiteral("¥1"), QStringLiteral("x1")},
        {QStringLiteral("\\1\r\n"), QStringLiteral("¥1"), QStringLiteral("\\1\r\n")},
        {QStringLiteral("\\"), QStringLiteral("¥1"), QStringLiteral("\\")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LogicTextReadBack::AsWritten(c.read, c.written), c.expected) << c.written.toStdString();
}

TEST_F(LogicTextImportTest, ReadsCp932FilesWithEitherLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("論理記述.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Mixes CR LF with LF and ends without a line end, so the last line must be read even though
    // nothing closes it.
    file.write(CodePage::ToCp932(QStringLiteral("<0.>根\r\nDo<弁>{開}\n<1.>子\r\nif <¬a>{b}")).bytes);
    file.close();
    ASSERT_TRUE(reader.ImportLogicText(path));
    EXPECT_EQ(Root().Name, "根");
    EXPECT_EQ(Root().Lines[0].Parts[0].Text, "弁");
    ASSERT_EQ(Child(Root(), 0)->Lines.size(), 1);
    // The import takes what CP932 yields, the full-width sign in place of the one written. Without
    // the written text at hand it has nothing to restore the original from.
    EXPECT_EQ(Child(Root(), 0)->Lines[0].Parts[0].Text, "￢a");
}

// What no converter writes is refused whole, with the file and the reason named.
TEST_F(LogicTextImportTest, UnreadableFilesAreRefusedNamingFileAndReason)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString badBytes = folder.filePath(QStringLiteral("bad.txt"));
    QFile bad(badBytes);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The byte 0x81 opens a two-byte character, but a blank cannot be its second byte, nor is 0x81
    // valid there in UTF-8. It stands on the third line, the number expected in the message.
    bad.write("<1.>A\r\nDo<a>{1}\r\nDo<\x81\x20>{2}\r\n");
    bad.close();
    const QString large = folder.filePath(QStringLiteral("large.txt"));
    QFile sparse(large);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // Sets the size one byte past the limit without writing that much content, which keeps the
    // test quick.
    ASSERT_TRUE(sparse.resize(CWriteZupLogic::kMaxLogicTextBytes + 1));
    sparse.close();
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString missing = folder.filePath(QStringLiteral("missing.txt"));
    // Opening a FIFO to read can block until a writer appears, and /dev/zero has no end. Both must
    // be told by the kind of file, before any attempt to read them to the end.
    const QString fifo = MakeFifo(folder, QStringLiteral("fifo.txt"));
    const QString zero = LinkToDevZero(folder, QStringLiteral("zero.txt"));
    // For the missing file the message need only contain the path, so the test does not depend on
    // how the system words the error.
    const std::pair<QString, QString> cases[] = {
        {missing, missing},
        {fifo, catalog.NotRegularFile(fifo)},
        {zero, catalog.NotRegularFile(zero)},
        {large, catalog.FileTooLarge(large, 64)},
        {badBytes, catalog.TextInNoKnownEncoding(badBytes, 3)},
    };
    for (const auto &[path, reason] : cases) {
        ASSERT_FALSE(path.isEmpty());
        services.messages.clear();
        EXPECT_FALSE(reader.ImportLogicText(path)) << path.toStdString();
        ASSERT_EQ(services.messages.size(), 1) << path.toStdString();
        const QString message = services.messages[0].text;
        EXPECT_TRUE(message.startsWith(CWriteZupLogic::kOpenMessage + u'\n')) << message.toStdString();
        EXPECT_TRUE(message.contains(reason)) << message.toStdString();
        EXPECT_TRUE(Root().Children.isEmpty());
        EXPECT_TRUE(Root().Lines.isEmpty());
    }
}

// A logic text in ISO-2022-JP is imported as written; one whose lines mix encodings, or whose
// line is windows-1252 among Shift_JIS, or Korean, is refused naming the line and encoding.
TEST_F(LogicTextImportTest, OutsideEncodingsAreReadOrRefusedByTheirLine)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // The lambda returns a path, so it uses EXPECT_TRUE: the ASSERT macros return without a value
    // and do not compile here. The file is closed as it goes out of scope, before the path reaches
    // the reader.
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const QString jis = write(QStringLiteral("jis.txt"),
                              EncodedText(QStringLiteral("<1.>信号名\nDo<初期値>{0}\n"), "ISO-2022-JP"));
    ASSERT_TRUE(reader.ImportLogicText(jis));
    ASSERT_EQ(Root().Children.size(), 1);
    EXPECT_EQ(Child(Root(), 0)->Name, QStringLiteral("信号名"));

    const CMessageCatalog &catalog = GetMessageCatalog();
    // Two lines of UTF-8 come first, so the CP932 line is the third and is the one named in the
    // refusal.
    const QString mixed =
        write(QStringLiteral("mixed.txt"), QStringLiteral("<1.>温度\nDo<高い>{1}\n").toUtf8() +
                                               CodePage::ToCp932(QStringLiteral("Do<低い>{2}\n")).bytes);
    // The byte 0x92 is an apostrophe in windows-1252, but with the "s" after it also forms a valid
    // CP932 pair. Decoding without an error is therefore not enough to accept the line.
    const QString latin =
        write(QStringLiteral("latin.txt"),
              CodePage::ToCp932(QStringLiteral("<1.>温度\n")).bytes + QByteArray("Do<Temp\x92s high>{1}\n"));
    const QString korean =
        write(QStringLiteral("korean.txt"),
              EncodedText(QStringLiteral("<1.>입력 전압이 낮으면 경보를 출력한다\n"), "EUC-KR"));
    const std::pair<QString, QString> cases[] = {
        {mixed,
         catalog.TextMixesEncodings(mixed, 3, QStringLiteral("Shift_JIS (CP932)"), QStringLiteral("UTF-8"))},
        {latin, catalog.TextInForeignEncoding(latin, 2, QStringLiteral("ISO-8859-1 (windows-1252)"))},
        {korean, catalog.TextInForeignEncoding(korean, 1, QStringLiteral("EUC-KR"))},
    };
    // The function imported from the ISO-2022-JP file is still in the document during these cases,
    // so they check the refusal and its message but not an empty tree.
    for (const auto &[path, reason] : cases) {
        services.messages.clear();
        EXPECT_FALSE(reader.ImportLogicText(path)) << path.toStdString();
        ASSERT_EQ(services.messages.size(), 1) << path.toStdString();
        EXPECT_TRUE(services.messages[0].text.contains(reason)) << services.messages[0].text.toStdString();
    }
}

} // namespace
