/*
 * Types new text over a written logic line and checks how ReadLineBack cuts it into the record's
 * parts, refreshes the offsets and turns down what it can't place. Most tests get their line from
 * OneLine, then pass the text in with the same writer and look at the outcome and the record. A
 * text that is turned down has to leave the record as it was. The last test needs no fixture and
 * drives CLogicUndoHistory past its limit.
 */
#include "editor/LineReadBack.h"

#include "editor/CLineWriter.h"
#include "editor/CLogicUndoHistory.h"
#include "editor/LogicLineGeometry.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

using Outcome = stReadBackResult::Outcome;

class LineReadBackTest : public DocumentFixture
{
  protected:
    // Leaves the record as it stands once shown. Indenting comes first because it sets Top; the
    // offsets are copied by hand because Write hands them back in stWrittenLine.
    CZupFunction &OneLine(uint8_t kind, const QStringList &parts, uint8_t attribute = 0)
    {
        CZupFunction &function = Create(QStringLiteral("F"));
        AppendLine(function, kind, parts);
        function.Lines[0].SttAttribute = attribute;
        IndentLines(function, Data().constructionTable);
        const stWrittenLine written = m_writer.Write(function, 0);
        function.Lines[0].Home = written.Home;
        function.Lines[0].Home2 = written.Home2;
        function.Lines[0].End = written.End;
        return function;
    }

    static QStringList Parts(const stLogicLine &line)
    {
        QStringList parts;
        for (int part = 0; part < UsedPartCount(line.ConstNo); ++part)
            parts.append(line.Parts[part].Text);
        return parts;
    }

    // The state option is on, yet a line of attribute 0 still gets no marker, so columns shift
    // only where a test passes an attribute.
    CLineWriter m_writer{Data(), 1.0, true};
};

TEST_F(LineReadBackTest, TypedTextOfEachKindLandsInItsParts)
{
    struct Case
    {
        uint8_t kind;
        QStringList before;
        QString typed;
        QStringList after;
    };
    // In the comment row the > is plain text, since the one part runs to the end of the line. The
    // case row drops the text behind the brace and expects an empty second part, not a missing
    // one.
    const Case cases[] = {
        {LineKind::If, {"m", "p", "s", "v"}, "if <member>p{state}verb", {"member", "p", "state", "verb"}},
        {LineKind::Do, {"m", "p", "s", "v"}, "Do<m>を{s}にする", {"m", "を", "s", "にする"}},
        {LineKind::Switch, {"m", "p"}, "switch <mm>pp", {"mm", "pp"}},
        {LineKind::Case, {"s", "v"}, "case{ss}", {"ss", ""}},
        {LineKind::Comment, {"c"}, "(:a > b", {"a > b"}},
        {LineKind::For,
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"},
         "for <A>b{c}d; <e>f{g}h; <i>j{k}L",
         {"A", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "L"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        CZupFunction &function = OneLine(c.kind, c.before);
        const stReadBackResult result = ReadLineBack(m_writer, function, 0, c.typed);
        ASSERT_EQ(result.outcome, Outcome::Accepted);
        const stLogicLine &line = function.Lines[0];
        EXPECT_EQ(Parts(line), c.after);
        EXPECT_EQ(line.End, c.typed.size());
        EXPECT_TRUE(line.EditState & EditStateBits::Changed);
    }
}

TEST_F(LineReadBackTest, EmptiedParticleMovesHome2Left)
{
    CZupFunction &function = OneLine(LineKind::If, {"m", "part", "s", "v"});
    // Saved first, because the call rewrites it. In "if <m>part{s}v" the third part stands at
    // column 11; without the particle it stands at 7.
    const int64_t home2 = function.Lines[0].Home2;
    ASSERT_EQ(ReadLineBack(m_writer, function, 0, QStringLiteral("if <m>{s}v")).outcome, Outcome::Accepted);
    EXPECT_EQ(function.Lines[0].Parts[1].Text, QString());
    EXPECT_EQ(function.Lines[0].Home2, home2 - 4);
}

TEST_F(LineReadBackTest, MarkedLineIsReadFromBehindItsMarker)
{
    CZupFunction &function = OneLine(LineKind::If, {"m", "p", "s", "v"}, 1);
    ASSERT_EQ(ReadLineBack(m_writer, function, 0, QStringLiteral("Stif <mx>p{s}v")).outcome,
              Outcome::Accepted);
    EXPECT_EQ(function.Lines[0].Parts[0].Text, QStringLiteral("mx"));
}

TEST_F(LineReadBackTest, OverlongPartIsRefusedWithItsExcess)
{
    CZupFunction &function = OneLine(LineKind::Switch, {QString(250, u'a'), "p"});
    const stLogicLine before = function.Lines[0];
    const stReadBackResult result = ReadLineBack(
        m_writer, function, 0, QStringLiteral("switch <") + QString(258, u'a') + QStringLiteral(">p"));
    // An excess of 8 for 258 typed characters puts the limit at 250. Nothing is cut to fit: the
    // whole record must stay equal.
    EXPECT_EQ(result.outcome, Outcome::TooLong);
    EXPECT_EQ(result.excess, 8);
    EXPECT_EQ(function.Lines[0], before);
}

TEST_F(LineReadBackTest, EditAcrossASeparatorLeavesTheRecordAlone)
{
    CZupFunction &function = OneLine(LineKind::If, {"m", "p", "s", "v"});
    const stLogicLine before = function.Lines[0];
    // In turn the > is gone, both < and > are gone, and the keyword has lost a letter. Without
    // this fixed text the borders between the parts are unknown.
    for (const QString &text :
         {QStringLiteral("if <mp{s}v"), QStringLiteral("if mp{s}v"), QStringLiteral("i <m>p{s}v")}) {
        EXPECT_EQ(ReadLineBack(m_writer, function, 0, text).outcome, Outcome::Damaged) << text.toStdString();
        EXPECT_EQ(function.Lines[0], before);
    }
    EXPECT_EQ(ReadLineBack(m_writer, function, 1, QStringLiteral("x")).outcome, Outcome::Refused);
    EXPECT_EQ(ReadLineBack(m_writer, function, 0, QString()).outcome, Outcome::Refused);
}

TEST_F(LineReadBackTest, ForLineOfTooFewTokensKeepsItsPartsAndTakesFreshOffsets)
{
    CZupFunction &function =
        OneLine(LineKind::For, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    stLogicLine &line = function.Lines[0];
    const QStringList parts = Parts(line);
    // Puts Home2 and End out of date, so the values checked below must come from the call.
    line.Home2 = line.End = line.Home;
    // The middle group went with a selection across its separators: ten tokens.
    const stReadBackResult result =
        ReadLineBack(m_writer, function, 0, QStringLiteral("for <A>b{c}dh; <i>j{k}L"));
    EXPECT_EQ(result.outcome, Outcome::Accepted);
    // Accepted doesn't mean here that the text was taken; showRecordAgain marks that the typed
    // text and the record now differ.
    EXPECT_TRUE(result.showRecordAgain);
    EXPECT_EQ(Parts(line), parts);
    // Both offsets follow from the parts kept. End is Home plus 15 separator columns and twelve
    // one-letter parts, 5 + 27 = 32, although the typed text has just 23 characters.
    EXPECT_EQ(line.Home2, line.Home + 1 + 1 + 2);
    EXPECT_EQ(line.End, line.Home + 15 + 12);
    EXPECT_TRUE(line.EditState & EditStateBits::Changed);
}

TEST_F(LineReadBackTest, RenamedCalleeIsReportedAndFlaggedVerbIsTaken)
{
    CZupFunction &caller = Create(QStringLiteral("F"));
    AppendFnLine(caller, 0);
    caller.Lines[0].Parts[0].Text = QStringLiteral("old");
    Data().environment.ShowOutlineNumberInFnStatement = 0;
    const stWrittenLine written = m_writer.Write(caller, 0);
    caller.Lines[0].Home = written.Home;
    stReadBackResult result = ReadLineBack(m_writer, caller, 0, QStringLiteral("Fn [ old ]"));
    EXPECT_EQ(result.outcome, Outcome::Accepted);
    EXPECT_FALSE(result.calleeNameChanged);
    result = ReadLineBack(m_writer, caller, 0, QStringLiteral("Fn [ new name ]"));
    EXPECT_TRUE(result.calleeNameChanged);
    EXPECT_EQ(caller.Lines[0].Parts[0].Text, QStringLiteral("new name"));

    stAuxiliaryVerb verb;
    verb.ID = 7;
    verb.text = QStringLiteral("かもしれない");
    verb.Flg = 1;
    // The verb typed below equals this entry's text, which is how the line comes by ID 7 and flag
    // 1.
    Data().auxiliaryVerbs.push_back(verb);
    CZupFunction &function = OneLine(LineKind::If, {"m", "p", "s", ""});
    result = ReadLineBack(m_writer, function, 0, QStringLiteral("if <m>p{s}かもしれない"));
    EXPECT_TRUE(result.auxiliaryVerbFlagChanged);
    EXPECT_EQ(function.Lines[0].AuVerbID, 7);
    EXPECT_EQ(function.Lines[0].AuVerbFlg, 1);
}

TEST(LogicUndoHistoryTest, KeepsTheNewestHundredStatesAndEmptiesRedoOnAChange)
{
    CLogicUndoHistory history;
    QList<stLogicLine> lines;
    // Snapshots precede the append, so they hold 0 to 100 lines. The last one pushes out the
    // oldest, the empty list, and a hundred undo steps therefore end at one line. Without
    // EndChange the next snapshot would belong to the same change and add nothing.
    for (int change = 1; change <= 101; ++change) {
        history.TakeSnapshot(lines);
        history.EndChange();
        lines.append(stLogicLine());
    }
    EXPECT_EQ(history.UndoCount(), 100u);
    for (int step = 0; step < 100; ++step)
        ASSERT_TRUE(history.Undo(lines));
    EXPECT_EQ(lines.size(), 1); // the state after the first change
    EXPECT_FALSE(history.Undo(lines));
    EXPECT_EQ(lines.size(), 1);

    ASSERT_TRUE(history.Redo(lines));
    EXPECT_EQ(lines.size(), 2);
    // Opens a change that no EndChange closes, which is why the snapshot after it isn't counted.
    history.TakeSnapshot(lines);
    EXPECT_FALSE(history.CanRedo());
    // One change, one snapshot: a second one while the change goes on adds nothing.
    const std::size_t count = history.UndoCount();
    history.TakeSnapshot(lines);
    EXPECT_EQ(history.UndoCount(), count);
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
}

} // namespace
