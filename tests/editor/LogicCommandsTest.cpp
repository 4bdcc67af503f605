/*
 * Runs the editing commands of a function window's logic column and checks their outcome in the
 * line records as well as in the text shown. A test fills m_function through Show, sets a caret or
 * a selection, runs a command, and compares kinds, Top values, caret, signals or undo steps.
 * ExpectSameAsRender renders the column afresh and demands the same text, formats and offsets, so
 * a command that writes its lines in place may not drift from a full render. Tests that start over
 * with other lines destroy the window first, then clear the lines and call Show again.
 */
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "model/CLogicLineCodec.h"
#include "model/CZupFunction.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtEndian>

#include <gtest/gtest.h>
#include <memory>

namespace {

namespace Ed = EditorCommand;

// A function window's logic column over a function built line by line.
class LogicCommandsTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_function = &Create(QStringLiteral("F"));
    }

    void TearDown() override { m_view.reset(); }

    // Lines of (kind, indent level, member) and the window that shows them.
    void Show(std::initializer_list<std::pair<uint8_t, QString>> lines)
    {
        // The pairs carry no indent. Top follows from the nesting: an exitlp inside two loops has
        // Top 8 as soon as Show returns, four columns for each loop.
        for (const auto &[kind, member] : lines) {
            QStringList parts;
            // A four-part kind gets a member, a particle, a state and an empty last part, so a do
            // with member c is shown as "Do<c>が{s}".
            if (IsFourPartKind(kind))
                parts = {member, QStringLiteral("が"), QStringLiteral("s"), QString()};
            else if (kind == LineKind::Comment || kind == LineKind::Switch || kind == LineKind::Case)
                parts = {member};
            // Kinds outside both branches get an empty part list, and their member string is
            // dropped.
            AppendLine(*m_function, kind, parts);
        }
        // make_unique builds the new window before the old one is released. A test that calls Show
        // again therefore resets m_view itself, ahead of clearing the lines the old window shows.
        m_view = std::make_unique<CFunctionView>(m_function, nullptr);
        m_view->resize(600, 400);
        m_view->show();
    }

    CZupREdit &Edit() { return *m_view->LogicEdit(); }
    QString Block(int line) { return Edit().document()->findBlockByNumber(line).text(); }
    const stLogicLine &Line(qsizetype i) { return m_function->Lines[i]; }
    QList<int> Kinds()
    {
        QList<int> kinds;
        for (const stLogicLine &line : m_function->Lines)
            kinds.append(line.ConstNo);
        return kinds;
    }
    QList<int64_t> Tops()
    {
        QList<int64_t> tops;
        for (const stLogicLine &line : m_function->Lines)
            tops.append(line.Top);
        return tops;
    }
    void Caret(int line, int column = 0) { Edit().SetCaretAt(line, column); }
    // Whole lines with their line break; the last line up to the end of the text.
    void SelectLines(int first, int last)
    {
        QTextDocument *document = Edit().document();
        // The block after the range marks its end, which takes in the last line's break. Below the
        // last line no such block exists; characterCount() includes the closing paragraph
        // separator, so the last valid cursor position is one less.
        const QTextBlock after = document->findBlockByNumber(last + 1);
        QTextCursor cursor(document);
        cursor.setPosition(document->findBlockByNumber(first).position());
        cursor.setPosition(after.isValid() ? after.position() : document->characterCount() - 1,
                           QTextCursor::KeepAnchor);
        Edit().setTextCursor(cursor);
    }
    int CaretColumn() { return Edit().textCursor().positionInBlock(); }

    // What a line shows: its text and the formats of its characters.
    struct stShown
    {
        QString text;
        QList<QTextCharFormat> formats;
        int64_t home, home2, end;
        bool operator==(const stShown &) const = default;
    };
    QList<stShown> Shown()
    {
        QList<stShown> shown;
        for (QTextBlock block = Edit().document()->begin(); block.isValid(); block = block.next()) {
            stShown line{block.text(), {}, 0, 0, 0};
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                line.formats.append(it.fragment().charFormat());
            // The text can have a block without a record, as in an empty logic. Such a block keeps
            // 0 for its offsets.
            if (block.blockNumber() < m_function->Lines.size()) {
                const stLogicLine &record = m_function->Lines[block.blockNumber()];
                line.home = record.Home;
                line.home2 = record.Home2;
                line.end = record.End;
            }
            shown.append(line);
        }
        return shown;
    }
    // The lines written in place look exactly as a full render writes them.
    void ExpectSameAsRender()
    {
        // Render overwrites what the command wrote, so the state is captured first. ASSERT_EQ
        // leaves just this helper: after a size mismatch the test itself goes on. Later steps of a
        // test work on the rendered column.
        const QList<stShown> written = Shown();
        Edit().Render();
        const QList<stShown> rendered = Shown();
        ASSERT_EQ(written.size(), rendered.size());
        for (qsizetype i = 0; i < written.size(); ++i)
            EXPECT_TRUE(written[i] == rendered[i]) << "line " << i << ": " << written[i].text.toStdString();
    }

    CRecordingServices m_services;
    CZupFunction *m_function = nullptr;
    std::unique_ptr<CFunctionView> m_view;
};

TEST_F(LogicCommandsTest, IfBelowADoLineWritesItsThreeLinesAtTheDoIndent)
{
    // The caret line is a do inside the outer if, at Top 4. A do opens no block, so the new if,
    // else and endif share its indent of 4 instead of going one step deeper.
    Show({{LineKind::If, "m"}, {LineKind::Do, "a"}, {LineKind::Else, ""}, {LineKind::EndIf, ""}});
    QSignalSpy rows(&Edit(), &CZupREdit::ColumnRowsInserted);
    Caret(1);
    ASSERT_TRUE(Edit().RunCommand(Ed::InsertIfBelow));
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::If, LineKind::Do, LineKind::If, LineKind::Else, LineKind::EndIf,
                                   LineKind::Else, LineKind::EndIf}));
    EXPECT_EQ(Tops(), (QList<int64_t>{0, 4, 4, 4, 4, 0, 0}));
    EXPECT_EQ(Line(2).Parts[1].Text, QStringLiteral("が"));
    EXPECT_EQ(Block(2), QStringLiteral("    if <>が{}"));
    EXPECT_EQ(Edit().GetCaretLineIndex(), 2);
    // Four columns of indent and the four characters "if <" put the caret at 8.
    EXPECT_EQ(CaretColumn(), 8); // between "<" and ">"
    EXPECT_EQ(Line(2).End, Block(2).size());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toLongLong(), 2);
    EXPECT_EQ(rows[0][1].toLongLong(), 3);
    EXPECT_GT(m_services.modifiedCount, 0);
    ExpectSameAsRender();
}

TEST_F(LogicCommandsTest, EveryConstructIsWrittenAsTheRenderWritesIt)
{
    for (int command :
         {Ed::InsertFnBelow, Ed::InsertIfBelow, Ed::InsertDoBelow, Ed::InsertSwitchBelow, Ed::InsertLoopBelow,
          Ed::InsertExitlpBelow, Ed::InsertDoNothingBelow, Ed::InsertCommentBelow, Ed::InsertBlankLineBelow,
          Ed::InsertWhileBelow, Ed::InsertForBelow, Ed::InsertTransitState, Ed::InsertAttribute,
          Ed::InsertCaseBelow}) {
        m_view.reset();
        m_function->Lines.clear();
        Show({{LineKind::Switch, "s"}, {LineKind::Case, "a"}, {LineKind::Do, "x"}, {LineKind::EndSw, ""}});
        Caret(2);
        ASSERT_TRUE(Edit().RunCommand(command)) << command;
        // Without this check a command that returned true and inserted nothing would pass the
        // comparison below, since an untouched column equals its render.
        EXPECT_GT(m_function->Lines.size(), 4) << command;
        ExpectSameAsRender();
    }
}

TEST_F(LogicCommandsTest, EnglishForLineHasItsDesignedOffsets)
{
    LoadDefaultParticleWords(Data().particles, 0);
    Show({});
    ASSERT_TRUE(Edit().RunCommand(Ed::InsertForHere));
    EXPECT_EQ(Block(0), QStringLiteral("for <> {}; <> is {}; <> {}"));
    EXPECT_EQ(Block(0).size(), 26);
    // "for <" is five characters, so Home is 5, inside the first empty part. "for <> {" is eight,
    // which gives Home2 = 8. End equals the length of the text.
    EXPECT_EQ(Line(0).Home, 5);
    EXPECT_EQ(Line(0).Home2, 8);
    EXPECT_EQ(Line(0).End, 26);
    EXPECT_EQ(Block(1), QStringLiteral("endfor"));
}

TEST_F(LogicCommandsTest, SwitchReportsSixRowsAndCaseFindsItsSwitchIndent)
{
    Show({{LineKind::Do, "a"}});
    QSignalSpy rows(&Edit(), &CZupREdit::ColumnRowsInserted);
    Caret(0);
    Edit().RunCommand(Ed::InsertSwitchBelow);
    ASSERT_EQ(rows.size(), 1);
    // One signal covers the whole construct: a switch, three cases, an elsw and an endsw make six
    // rows.
    EXPECT_EQ(rows[0][1].toLongLong(), 6);
    EXPECT_EQ(Kinds().mid(1), (QList<int>{LineKind::Switch, LineKind::Case, LineKind::Case, LineKind::Case,
                                          LineKind::Elsw, LineKind::EndSw}));
    // A case below a nested switch ... endsw takes the outer switch's Top.
    m_view.reset();
    m_function->Lines.clear();
    Show({{LineKind::Switch, "o"},
          {LineKind::Case, "a"},
          {LineKind::Switch, "i"},
          {LineKind::Case, "b"},
          {LineKind::EndSw, ""}});
    Caret(4);
    Edit().RunCommand(Ed::InsertCaseBelow);
    EXPECT_EQ(Line(5).ConstNo, LineKind::Case);
    EXPECT_EQ(Line(5).Top, 0);
}

TEST_F(LogicCommandsTest, FnInsertionEmptiesTheHistoriesAndWaitsForItsName)
{
    Show({{LineKind::Do, "a"}});
    Caret(0);
    Edit().RunCommand(Ed::InsertDoBelow);
    ASSERT_TRUE(Edit().UndoHistory().CanUndo());
    Edit().RunCommand(Ed::InsertFnBelow);
    EXPECT_FALSE(Edit().UndoHistory().CanUndo());
    EXPECT_TRUE(Edit().FnLinesChanged);
    EXPECT_EQ(CaretColumn(), Line(2).Home);
    // Nothing is left to undo, so the original do, the inserted do and the fn line stay: three
    // lines.
    Edit().Undo();
    EXPECT_EQ(m_function->Lines.size(), 3);
}

TEST_F(LogicCommandsTest, BlankCaretLineStaysAndFirstLineCommandsGoToTheTop)
{
    Show({{LineKind::If, "m"}, {LineKind::Blank, ""}, {LineKind::EndIf, ""}});
    Caret(1);
    Edit().RunCommand(Ed::InsertDoBelow);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::If, LineKind::Blank, LineKind::Do, LineKind::EndIf}));
    Caret(3);
    Edit().RunCommand(Ed::InsertLoopFirst);
    EXPECT_EQ(Kinds().first(2), (QList<int>{LineKind::Loop, LineKind::EndLp}));
    EXPECT_EQ(Line(0).Top, 0);
    ExpectSameAsRender();
}

TEST_F(LogicCommandsTest, BelowTheLastLineAndOnAnEmptyLogic)
{
    Show({});
    Edit().RunCommand(Ed::InsertBlankLineHere);
    // A blank line shows as empty text, so the text cannot tell it from a logic without lines. The
    // record count can.
    EXPECT_EQ(m_function->Lines.size(), 1);
    EXPECT_EQ(Edit().toPlainText(), QString());
    m_view.reset();
    m_function->Lines.clear();
    Show({});
    // Transit State below the last line turns the empty line into a blank line first.
    Edit().RunCommand(Ed::InsertTransitState);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::Blank, LineKind::TransitState}));
    ExpectSameAsRender();
}

TEST_F(LogicCommandsTest, TheEmptyLineBelowTheLastLineTakesTheNewLines)
{
    const struct
    {
        int command;
        QList<int> kinds;
    } cases[] = {
        {Ed::InsertBlankLineHere, {LineKind::Do, LineKind::Blank}},
        {Ed::InsertIfHere, {LineKind::Do, LineKind::If, LineKind::Else, LineKind::EndIf}},
        {Ed::InsertTransitState, {LineKind::Do, LineKind::Blank, LineKind::TransitState}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        m_view.reset();
        m_function->Lines.clear();
        Show({{LineKind::Do, "a"}});
        Caret(0);
        // This opens an empty text line at index 1 below the do. The command has to fill that line
        // instead of adding its own below it.
        Edit().OpenLineBelow(false);
        ASSERT_EQ(Edit().GetCaretLineIndex(), 1);
        ASSERT_TRUE(Edit().RunCommand(c.command));
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_EQ(Edit().document()->blockCount(), m_function->Lines.size());
        EXPECT_EQ(Edit().GetCaretLineIndex(), c.kinds.size() == 3 ? 2 : 1);
        ExpectSameAsRender();
    }
}

TEST_F(LogicCommandsTest, ReplaceWithDoKeepsPlaceAndIndentAndUndoBringsTheOldLineBack)
{
    Show({{LineKind::Loop, ""},
          {LineKind::Loop, ""},
          {LineKind::ExitLp, ""},
          {LineKind::EndLp, ""},
          {LineKind::EndLp, ""}});
    ASSERT_EQ(Line(2).Top, 8);
    // The replacement clears the memo, and undo must bring back memo and mark, so the history has
    // to hold more of the old line than its kind and text.
    m_function->Lines[2].Memo = QStringLiteral("memo");
    m_function->Lines[2].Mark = 5;
    Caret(2);
    Edit().RunCommand(Ed::ReplaceWithDo);
    EXPECT_EQ(Line(2).ConstNo, LineKind::Do);
    EXPECT_EQ(Line(2).Top, 8);
    EXPECT_EQ(Line(2).Parts[1].Text, Data().particles.DoInfix);
    EXPECT_EQ(Line(2).Parts[3].Text, Data().particles.DoSuffix);
    EXPECT_TRUE(Line(2).Memo.isEmpty());
    EXPECT_EQ(Edit().GetCaretLineIndex(), 2);
    EXPECT_EQ(CaretColumn(), Line(2).Home);
    ExpectSameAsRender();
    Edit().Undo();
    EXPECT_EQ(Line(2).ConstNo, LineKind::ExitLp);
    EXPECT_EQ(Line(2).Memo, QStringLiteral("memo"));
    EXPECT_EQ(Line(2).Mark, 5);
}

TEST_F(LogicCommandsTest, WrapInLoopMovesTheLinesOneStepAndSelectsThem)
{
    Show({{LineKind::If, "m"}, {LineKind::Do, "a"}, {LineKind::Do, "b"}, {LineKind::EndIf, ""}});
    SelectLines(1, 2);
    Edit().RunCommand(Ed::WrapInLoop);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::If, LineKind::Loop, LineKind::Do, LineKind::Do, LineKind::EndLp,
                                   LineKind::EndIf}));
    EXPECT_EQ(Tops(), (QList<int64_t>{0, 4, 8, 8, 4, 0}));
    // CaretLine names the new loop line, while the selection covers the two moved lines, now 2 and
    // 3.
    EXPECT_EQ(Edit().CaretLine, 1);
    qsizetype first = 0;
    qsizetype last = 0;
    EXPECT_EQ(Edit().GetSelectedLineRange(first, last), 2);
    EXPECT_EQ(first, 2);
    ExpectSameAsRender();
}

TEST_F(LogicCommandsTest, WrapInElseBranchReportsItsRowsAndATooDeepRangeChangesNothing)
{
    Show({{LineKind::Comment, "c"}, {LineKind::Comment, "d"}, {LineKind::Do, "a"}, {LineKind::Do, "b"}});
    QSignalSpy rows(&Edit(), &CZupREdit::ColumnRowsInserted);
    SelectLines(2, 3);
    Edit().RunCommand(Ed::WrapInElseEndif);
    EXPECT_EQ(Kinds().mid(2),
              (QList<int>{LineKind::If, LineKind::Else, LineKind::Do, LineKind::Do, LineKind::EndIf}));
    ASSERT_EQ(rows.size(), 2);
    // The if and else go in above the selection at row 2. That moves the two do lines to 4 and 5,
    // so the endif is reported at row 6, counted after the first insertion.
    EXPECT_EQ((std::pair{rows[0][0].toLongLong(), rows[0][1].toLongLong()}), (std::pair{2LL, 2LL}));
    EXPECT_EQ((std::pair{rows[1][0].toLongLong(), rows[1][1].toLongLong()}), (std::pair{6LL, 1LL}));

    Data().environment.MaxFunctionNest = 1;
    const QList<stLogicLine> before = m_function->Lines;
    const std::size_t undos = Edit().UndoHistory().UndoCount();
    SelectLines(4, 5);
    Edit().RunCommand(Ed::WrapInWhile);
    EXPECT_EQ(m_function->Lines, before);
    EXPECT_EQ(Edit().UndoHistory().UndoCount(), undos);
}

TEST_F(LogicCommandsTest, DeleteBlockAndFrameFollowTheConstructs)
{
    // The last case of three goes up to the elsw.
    Show({{LineKind::Switch, "s"},
          {LineKind::Case, "a"},
          {LineKind::Do, "x"},
          {LineKind::Case, "b"},
          {LineKind::Case, "c"},
          {LineKind::Do, "y"},
          {LineKind::Elsw, ""},
          {LineKind::DoNothing, ""},
          {LineKind::EndSw, ""}});
    Caret(4);
    Edit().RunCommand(Ed::DeleteBlock);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::Switch, LineKind::Case, LineKind::Do, LineKind::Case,
                                   LineKind::Elsw, LineKind::DoNothing, LineKind::EndSw}));
    ExpectSameAsRender();

    // A frame of an if drops its Do nothing placeholders and moves the body left.
    m_view.reset();
    m_function->Lines.clear();
    Show({{LineKind::If, "m"},
          {LineKind::Do, "a"},
          {LineKind::DoNothing, ""},
          {LineKind::Else, ""},
          {LineKind::DoNothing, ""},
          {LineKind::Do, "b"},
          {LineKind::EndIf, ""}});
    // The if, else and endif and the two DoNothing lines go, five of seven. The do lines a and b
    // remain and move from 4 to 0.
    Caret(0);
    Edit().RunCommand(Ed::DeleteFrame);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::Do, LineKind::Do}));
    EXPECT_EQ(Tops(), (QList<int64_t>{0, 0}));
    ExpectSameAsRender();

    // exitlp: no block, but a frame of its own.
    m_view.reset();
    m_function->Lines.clear();
    Show({{LineKind::Loop, ""}, {LineKind::ExitLp, ""}, {LineKind::EndLp, ""}});
    Caret(1);
    Edit().RunCommand(Ed::DeleteBlock);
    EXPECT_EQ(m_function->Lines.size(), 3);
    Edit().RunCommand(Ed::DeleteFrame);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::Loop, LineKind::EndLp}));
}

TEST_F(LogicCommandsTest, LoopFrameKeepsTheExitOfANestedWhileAndWhileBlockTakesItsNest)
{
    Show({{LineKind::Loop, ""},
          {LineKind::While, "w"},
          {LineKind::ExitLp, ""},
          {LineKind::EndWhile, ""},
          {LineKind::ExitLp, ""},
          {LineKind::EndLp, ""},
          {LineKind::Do, "z"}});
    Caret(0);
    Edit().RunCommand(Ed::DeleteFrame);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::While, LineKind::ExitLp, LineKind::EndWhile, LineKind::Do}));
    EXPECT_EQ(Tops(), (QList<int64_t>{0, 4, 0, 0}));
    ExpectSameAsRender();
    Caret(0);
    Edit().RunCommand(Ed::DeleteBlock);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::Do}));
}

TEST_F(LogicCommandsTest, ConstructWithoutItsClosingLineIsNotDeleted)
{
    // The endif and else below belong to the inner if: the outer one has no closing line.
    Show({{LineKind::If, "o"},
          {LineKind::If, "i"},
          {LineKind::Do, "a"},
          {LineKind::Else, ""},
          {LineKind::EndIf, ""},
          {LineKind::Do, "after"}});
    const QList<stLogicLine> before = m_function->Lines;
    Caret(0);
    Edit().RunCommand(Ed::DeleteBlock);
    EXPECT_EQ(m_function->Lines, before);
    Edit().RunCommand(Ed::DeleteFrame);
    EXPECT_EQ(m_function->Lines, before);
    // Both refused commands have recorded a step, though neither changed a line.
    EXPECT_EQ(Edit().UndoHistory().UndoCount(), 2u);
    Caret(1);
    Edit().RunCommand(Ed::DeleteBlock);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::If, LineKind::Do}));

    // A switch whose last case has no elsw ends that case at its endsw.
    m_view.reset();
    m_function->Lines.clear();
    Show({{LineKind::Switch, "s"},
          {LineKind::Case, "a"},
          {LineKind::Case, "b"},
          {LineKind::Case, "c"},
          {LineKind::Do, "x"},
          {LineKind::EndSw, ""},
          {LineKind::Do, "after"}});
    Caret(3);
    Edit().RunCommand(Ed::DeleteBlock);
    EXPECT_EQ(Kinds(),
              (QList<int>{LineKind::Switch, LineKind::Case, LineKind::Case, LineKind::EndSw, LineKind::Do}));
}

TEST_F(LogicCommandsTest, DeletingTheLastLineLeavesNoEmptyLine)
{
    Show({{LineKind::Do, "a"}, {LineKind::Do, "b"}});
    Caret(1);
    Edit().RunCommand(Ed::DeleteLine);
    // The whole text equals its first line, so the line break before the deleted line has gone
    // too. A leftover one would count as a second block.
    EXPECT_EQ(Edit().toPlainText(), Block(0));
    EXPECT_EQ(Edit().document()->blockCount(), 1);
    EXPECT_EQ(Edit().GetCaretLineIndex(), 0);
}

TEST_F(LogicCommandsTest, DeletingSelectedLinesDrawsTheColumnAgain)
{
    Show({{LineKind::Loop, ""},
          {LineKind::Do, "a"},
          {LineKind::Do, "b"},
          {LineKind::EndLp, ""},
          {LineKind::Do, "c"}});
    QSignalSpy refills(&Edit(), &CZupREdit::ColumnsRefreshRequested);
    QSignalSpy removedRows(&Edit(), &CZupREdit::ColumnRowsDeleted);
    // The four lines run from the loop to its endlp, so removing them leaves no half construct and
    // the delete is carried out.
    SelectLines(0, 3);
    Edit().RunCommand(Ed::DeleteSelectedLines);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::Do}));
    EXPECT_EQ(Block(0), QStringLiteral("Do<c>が{s}"));
    EXPECT_EQ(Edit().GetCaretLineIndex(), 0);
    EXPECT_EQ(CaretColumn(), Line(0).Home);
    // The side columns are filled again from the lines left, not trimmed row by row.
    EXPECT_FALSE(refills.isEmpty());
    EXPECT_TRUE(removedRows.isEmpty());
    ExpectSameAsRender();
}

TEST_F(LogicCommandsTest, ChangeThatWouldBreakTheConstructsIsRefusedAndTold)
{
    Show({{LineKind::Loop, ""}, {LineKind::Do, "a"}, {LineKind::EndLp, ""}, {LineKind::Do, "c"}});
    const QList<stLogicLine> before = m_function->Lines;
    const QString text = Edit().toPlainText();
    const std::size_t undos = Edit().UndoHistory().UndoCount();
    // The loop line alone would leave its endlp behind.
    SelectLines(0, 0);
    Edit().RunCommand(Ed::DeleteSelectedLines);
    EXPECT_EQ(m_function->Lines, before);
    EXPECT_EQ(Edit().toPlainText(), text);
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_EQ(m_services.messages[0].text, GetMessageCatalog().EditWouldBreakLogicStructure());
    EXPECT_EQ(Edit().UndoHistory().UndoCount(), undos + 1); // the delete's own step, which changes nothing
}

TEST_F(LogicCommandsTest, WrappedBlankLineMovesWithItsLinesSoTheNextCommandTakesWholeConstructs)
{
    Show({{LineKind::TransitState, "t"}, {LineKind::Blank, ""}, {LineKind::Comment, "c"}});
    SelectLines(0, 1);
    Edit().RunCommand(Ed::WrapInLoop);
    ASSERT_EQ(Kinds(), (QList<int>{LineKind::Loop, LineKind::TransitState, LineKind::Blank, LineKind::EndLp,
                                   LineKind::Comment}));
    EXPECT_EQ(Tops(), (QList<int64_t>{0, 4, 4, 0, 0}));
    ExpectSameAsRender();
    // Cutting the loop line and the blank line takes the whole loop.
    SelectLines(0, 2);
    Edit().RunCommand(Ed::CutLines);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::Comment}));
    QList<int> cut;
    for (const stLogicLine &line : CZupREdit::ClipboardLines())
        cut.append(line.ConstNo);
    EXPECT_EQ(cut, (QList<int>{LineKind::Loop, LineKind::TransitState, LineKind::Blank, LineKind::EndLp}));
}

TEST_F(LogicCommandsTest, SecondWrapOverAWrappedBlankLineTakesTheWholeIf)
{
    Show({{LineKind::Do, "a"}, {LineKind::Blank, ""}, {LineKind::Comment, "c"}});
    SelectLines(0, 1);
    Edit().RunCommand(Ed::WrapInIfElse);
    SelectLines(0, 2);
    Edit().RunCommand(Ed::WrapInWhile);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::While, LineKind::If, LineKind::Do, LineKind::Blank, LineKind::Else,
                                   LineKind::EndIf, LineKind::EndWhile, LineKind::Comment}));
    EXPECT_EQ(Tops(), (QList<int64_t>{0, 4, 8, 8, 4, 4, 0, 0}));
    ExpectSameAsRender();
}

TEST_F(LogicCommandsTest, DeleteCommandsThatRemoveNothingAreUndoStepsThatChangeNothing)
{
    Show({{LineKind::Loop, ""}, {LineKind::ExitLp, ""}, {LineKind::Do, "abc"}, {LineKind::EndLp, ""}});
    const QList<stLogicLine> before = m_function->Lines;
    const QString text = Edit().toPlainText();
    const struct
    {
        int command;
        int line;
    } cases[] = {{Ed::DeleteBlock, 1}, {Ed::DeleteLine, 0}, {Ed::DeleteFrame, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        // The caret goes one column before the end of the line, so a command that sent it back to
        // the line's start would be noticed.
        const int column = int(Line(c.line).End) - 1;
        Caret(c.line, column);
        m_services.modifiedCount = 0;
        const std::size_t undos = Edit().UndoHistory().UndoCount();
        Edit().RunCommand(c.command);
        EXPECT_EQ(m_function->Lines, before);
        EXPECT_EQ(Edit().toPlainText(), text);
        EXPECT_EQ(Edit().UndoHistory().UndoCount(), undos + 1);
        EXPECT_EQ(m_services.modifiedCount, 0);
        EXPECT_EQ(Edit().GetCaretLineIndex(), c.line);
        EXPECT_EQ(CaretColumn(), column);
    }
    Edit().Undo();
    EXPECT_EQ(m_function->Lines, before);
}

TEST_F(LogicCommandsTest, DeletingSelectedFnLineDropsTheChildAndTheHistories)
{
    CZupFunction &callee = Create(QStringLiteral("callee"));
    Call(*m_function, callee);
    Show({{LineKind::Do, "a"}});
    Holder().Update();
    Caret(1);
    Edit().RunCommand(Ed::InsertCommentBelow);
    ASSERT_TRUE(Edit().UndoHistory().CanUndo());
    SelectLines(0, 1);
    Edit().RunCommand(Ed::DeleteSelectedLines);
    EXPECT_EQ(Kinds(), (QList<int>{LineKind::Comment}));
    EXPECT_FALSE(Edit().UndoHistory().CanUndo());
    EXPECT_FALSE(Edit().UndoHistory().CanRedo());
    EXPECT_TRUE(m_function->Children.isEmpty());
}

// ---- The line clipboard ----------------------------------------------------------------

TEST_F(LogicCommandsTest, CopiedLinesArePastedBelowTheCaretSelectedAndMarked)
{
    Show({{LineKind::Do, "0"},
          {LineKind::Do, "1"},
          {LineKind::Do, "2"},
          {LineKind::Do, "3"},
          {LineKind::Do, "4"},
          {LineKind::Do, "5"},
          {LineKind::Do, "6"},
          {LineKind::Do, "7"},
          {LineKind::Do, "8"}});
    SelectLines(3, 5);
    Edit().RunCommand(Ed::CopyLines);
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime->hasFormat(QString::fromLatin1(CZupREdit::kLineBlockMimeType)));
    EXPECT_TRUE(mime->text().startsWith(QStringLiteral("Do<3>")));
    Caret(8);
    Edit().RunCommand(Ed::PasteLines);
    ASSERT_EQ(m_function->Lines.size(), 12);
    for (int i : {9, 10, 11}) {
        EXPECT_EQ(Line(i).Parts[0].Text, QString::number(i - 6));
        EXPECT_TRUE(Line(i).EditState & EditStateBits::Inserted);
    }
    qsizetype first = 0;
    qsizetype last = 0;
    EXPECT_EQ(Edit().GetSelectedLineRange(first, last), 3);
    EXPECT_EQ(first, 9);
    EXPECT_EQ(last, 11);
    ExpectSameAsRender();

    // Another window takes the same lines, moved to its caret line's indent.
    CZupFunction &other = Create(QStringLiteral("G"));
    AppendLine(other, LineKind::If, {"m", "が", "s", ""});
    AppendLine(other, LineKind::EndIf, {});
    CFunctionView view(&other, nullptr);
    // The caret is on the if line of G, so the three lines go between it and its endif. They stood
    // at 0 in F and take 4 here.
    view.LogicEdit()->SetCaretAt(0, 0);
    view.LogicEdit()->PasteLines();
    ASSERT_EQ(other.Lines.size(), 5);
    EXPECT_EQ(other.Lines[1].Top, 4);
    EXPECT_EQ(other.Lines[3].Parts[0].Text, QStringLiteral("5"));
}

TEST_F(LogicCommandsTest, BrokenBlocksOnTheClipboardPasteNothing)
{
    Show({{LineKind::Do, "a"}});
    const QByteArray good = CLogicLineCodec::EncodeBlock({Line(0)});
    const auto withCount = [&good](int32_t count) {
        // Writing to the copy detaches it, so good stays intact for the next variant. The line
        // count is stored in little-endian order at byte 20.
        QByteArray block = good;
        qToLittleEndian(count, block.data() + 20);
        return block;
    };
    QByteArray wrongTag = good;
    wrongTag[2] = 'X';
    QByteArray badKind = good;
    badKind[24 + 56] = char(50);
    QByteArray unterminated = good;
    for (int i = 0; i < 257 * 2; ++i)
        unterminated[24 + 60 + i] = 'a';
    // The data of the line starts at byte 24, so 23 bytes fall short of it. Counts of 0 and 2
    // disagree with the one line that follows, and ten spare bytes make the block longer than its
    // count calls for.
    const QList<QByteArray> blocks{
        good.left(23), wrongTag,    withCount(0), withCount(2), good + QByteArray(10, '\0'),
        badKind,       unterminated};
    for (const QByteArray &block : blocks) {
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        auto *mime = new QMimeData;
        mime->setData(QString::fromLatin1(CZupREdit::kLineBlockMimeType), block);
        QGuiApplication::clipboard()->setMimeData(mime);
        Caret(0);
        Edit().PasteLines();
        EXPECT_EQ(m_function->Lines.size(), 1);
        EXPECT_TRUE(CZupREdit::ClipboardLines().isEmpty());
    }
}

TEST_F(LogicCommandsTest, FlatBlockTakesTheNextOfTheCaretLine)
{
    Show({{LineKind::Comment, "x"}, {LineKind::Comment, "y"}, {LineKind::If, "m"}, {LineKind::EndIf, ""}});
    SelectLines(0, 1);
    Edit().CopyLines();
    Caret(2);
    Edit().PasteLines();
    EXPECT_EQ(Tops(), (QList<int64_t>{0, 0, 0, 4, 4, 0}));
    EXPECT_EQ(Line(3).Next, 4);
}

} // namespace
