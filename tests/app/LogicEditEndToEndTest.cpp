// Structural editing in the running program: a construct inserted from the
// logic column's context menu survives saving and reopening, and a jump to a
// logic line lands on it.

#include "app/CChildFrame.h"
#include "editor/CLogicColumnEdit.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "editor/CFunctionView.h"
#include "editor/CInputView.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/CZupREdit.h"
#include "editor/SideColumnRows.h"
#include "editor/CommandIds.h"
#include "model/CDocumentData.h"
#include "model/WordUses.h"
#include "platform/ui/WidgetIds.h"
#include "support/ShellSession.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the logic column of a running program and compares three things that must agree: the
// records in `function->Lines`, the text in the column's document, and the rows of the antecedent
// column. A test starts the session, finds a unit function, opens its window and takes the column
// from it. It then places the caret or a selection before each command, because commands act on
// whatever is under it. Line numbers are zero-based and serve both as record index and as text
// block number. After a restart the function and window are fetched again, not carried over from
// the earlier session.
class LogicEditEndToEndTest : public ShellSessionTest
{
  protected:
    // Chooses a command of the column's context menu, as a right click there offers it.
    static void Choose(CZupREdit &edit, int command)
    {
        // The menu is built for the caret or selection as it stands, so callers place that first.
        // It is never shown: the action is triggered directly, which needs no popup event loop,
        // and the unique_ptr deletes the menu on return.
        std::unique_ptr<QMenu> menu(edit.CreateContextMenu());
        QAction *action = FindCommand(menu.get(), command);
        // A fatal assertion here leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_NE(action, nullptr);
        // A disabled action ignores trigger(), so without this check the test would go on as if
        // the command had run and stop later at a less telling place.
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }

    // Saves with Ctrl+S, closes, starts again and gives the unit function back.
    CZupFunction *SaveAndReopen(uint64_t id)
    {
        SaveWithCtrlS();
        Close();
        Start();
        // ASSERT macros cannot be used in a function that returns a value, so a fatal failure in
        // the steps above is turned into a null pointer, which callers assert against. It is
        // looked at once, after all three steps.
        if (HasFatalFailure())
            return nullptr;
        // The id was passed by value before the close, so it still serves to find the function in
        // the newly loaded document.
        return GetDocumentData().functionHolder.FindById(id);
    }

    // A number past the last line gives an invalid block, whose text is empty, so a missing line
    // and an empty one look alike here.
    static QString LineText(CZupREdit &edit, qsizetype line)
    {
        return edit.document()->findBlockByNumber(int(line)).text();
    }

    // The antecedent column has one row per logic line, each restating its own line.
    static void ExpectRowsBesideTheLines(const CInputView &input, const CZupFunction &function, const char *step)
    {
        // The expected rows are computed afresh from the records, so the comparison shows whether
        // the column kept up with the last edit, not whether the row texts themselves are right.
        const QList<stColumnRow> rows =
            AntecedentRows(GetDocumentData(), function.Lines, 0, function.Lines.size());
        const QTextDocument *members = input.MemberEdit()->document();
        const QTextDocument *states = input.StateEdit()->document();
        // The counts are fatal because a shifted column would make every row below differ. A
        // QTextDocument has one block even when empty, so this comparison suits logic with at
        // least one row: with none it would set 1 against 0.
        ASSERT_EQ(members->blockCount(), rows.size()) << step;
        ASSERT_EQ(states->blockCount(), rows.size()) << step;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(members->findBlockByNumber(int(i)).text(), rows[i].member) << step << ", row " << i;
            EXPECT_EQ(states->findBlockByNumber(int(i)).text(), rows[i].state) << step << ", row " << i;
        }
    }

    // Whole lines first..last, as a drag over them selects them.
    static void SelectLines(CZupREdit &edit, qsizetype first, qsizetype last)
    {
        QTextDocument *document = edit.document();
        QTextCursor cursor(document->findBlockByNumber(int(first)));
        const QTextBlock after = document->findBlockByNumber(int(last + 1));
        cursor.setPosition(after.isValid() ? after.position() : document->characterCount() - 1,
                           QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
    }

    // Whether the context menu that the keyboard's menu key opens offers the command.
    static bool OfferedByMenuKey(CZupREdit &edit, int command)
    {
        bool offered = false;
        bool shown = false;
        // The callback is queued before the event is sent because the menu runs its own event loop
        // inside sendEvent. The zero timer fires in that loop, while the locals it captures by
        // reference are still alive.
        QTimer::singleShot(0, &edit, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = true;
            const QAction *action = FindCommand(menu, command);
            // A command missing from the menu and one shown disabled both count as not offered.
            offered = action && action->isEnabled();
            // Closing without triggering ends the menu's loop, so sendEvent returns and the logic
            // stays as it was.
            menu->close();
        });
        // The menu key reaches the column as the platform turns it into a request for its menu.
        edit.setFocus();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, edit.cursorRect().center());
        QApplication::sendEvent(&edit, &request);
        // Without this check a menu that never opened would read as "not offered", and the callers
        // that expect false would pass for the wrong reason.
        EXPECT_TRUE(shown) << "no menu for the menu key";
        return offered;
    }

    // Reduces lines to their kinds, so a test can compare the structure of the logic without
    // regard to texts or indents.
    static QList<int> Kinds(const QList<stLogicLine> &lines)
    {
        QList<int> kinds;
        for (const stLogicLine &line : lines)
            kinds.append(line.ConstNo);
        return kinds;
    }

    // Selects the text of one line and its break; on the last line there is no next character, so
    // the selection stops at the end of the text. The cursor ends at the start of the following
    // line, so a command meant for this line alone needs the caret set back first.
    static void SelectLine(CZupREdit &edit, qsizetype line)
    {
        QTextCursor cursor(edit.document()->findBlockByNumber(int(line)));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
    }
};

TEST_F(LogicEditEndToEndTest, ConstructFromTheContextMenuIsSavedAndReopened)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Gives the function together with the index of the line in it; the insert below counts from
    // that index.
    auto [function, line] = FirstLineOfKind(LineKind::Do);
    ASSERT_NE(function, nullptr);
    const qsizetype before = function->Lines.size();
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    ASSERT_NE(edit, nullptr);

    // The header form reaches the column: a jump lands on the logic line.
    CZUPView *header = window->GetZupView();
    ASSERT_NE(header->m_pLogicEdit, nullptr);
    // JumpTo counts lines from 1 while the caret index counts from 0: for line index 4 it is given
    // 5, and the caret must then stand at 4.
    header->JumpTo(int(line) + 1, 0);
    EXPECT_EQ(edit->GetCaretLineIndex(), line);

    // The jump is checked with a non-fatal EXPECT, so the caret is placed again and the insert
    // does not depend on where the jump landed.
    edit->SetCaretAt(line, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::InsertIfBelow));
    // An if construct is three lines: with the Do at index 1, the if comes at 2, the else at 3 and
    // the endif at 4.
    ASSERT_EQ(function->Lines.size(), before + 3);
    EXPECT_EQ(function->Lines[line + 1].ConstNo, LineKind::If);
    // The text is copied before the close, to be compared with what the reopened window writes for
    // the same line.
    const QString written = LineText(*edit, line + 1);
    EXPECT_TRUE(m_app->m_bModified);

    CZupFunction *reopened = SaveAndReopen(function->InternalID);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Lines.size(), before + 3);
    EXPECT_EQ(reopened->Lines[line + 1].ConstNo, LineKind::If);
    EXPECT_EQ(reopened->Lines[line + 2].ConstNo, LineKind::Else);
    EXPECT_EQ(reopened->Lines[line + 3].ConstNo, LineKind::EndIf);
    CChildFrame *again = OpenFunctionWindow(*reopened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(LineText(*LogicOf(again), line + 1), written);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Checks that a construct put on an opened empty line uses that line up. With 10 lines, the opened
// line has index 10 and the construct fills 10 to 12, giving 13 records and 13 text lines; a
// leftover empty line would make the text 14.
TEST_F(LogicEditEndToEndTest, ConstructOnTheEmptyLineBelowTheLastLineFillsThatLine)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *function = FirstLineOfKind(LineKind::Do).first;
    ASSERT_NE(function, nullptr);
    const qsizetype before = function->Lines.size();
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    ASSERT_NE(edit, nullptr);
    // The arithmetic below relies on the text starting with one block per record.
    ASSERT_EQ(edit->document()->blockCount(), before);

    edit->SetCaretAt(before - 1, 0);
    edit->OpenLineBelow(false);
    ASSERT_EQ(edit->GetCaretLineIndex(), before);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::InsertIfHere));
    ASSERT_EQ(function->Lines.size(), before + 3);
    EXPECT_EQ(function->Lines[before].ConstNo, LineKind::If);
    // Top is the line's indent; 0 means that the if stands at the outermost level and not inside
    // the construct above it.
    EXPECT_EQ(function->Lines[before].Top, 0);
    EXPECT_EQ(edit->document()->blockCount(), before + 3);
    EXPECT_EQ(edit->GetCaretLineIndex(), before);
    const QString written = LineText(*edit, before);
    EXPECT_TRUE(written.startsWith(QStringLiteral("if <")));

    CZupFunction *reopened = SaveAndReopen(function->InternalID);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Lines.size(), before + 3);
    CChildFrame *again = OpenFunctionWindow(*reopened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(LogicOf(again)->document()->blockCount(), before + 3);
    EXPECT_EQ(LineText(*LogicOf(again), before), written);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Follows one Fn line through delete, paste, wrap and block delete, comparing the rows after every
// change. With 6 lines at first the count goes to 5, back to 6, and after the wrapped block is
// deleted to 5 again.
TEST_F(LogicEditEndToEndTest, ConditionRowsStayBesideTheirLinesWhenFnLinesGoOrCome)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    auto [function, fnLine] = FirstLineOfKind(LineKind::Fn);
    ASSERT_NE(function, nullptr);
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    // The cast gives null if the row view is of another type, which the assertion below catches.
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(input, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectRowsBesideTheLines(*input, *function, "opened"));

    // The Fn line is copied, deleted and pasted back at the top.
    SelectLine(*edit, fnLine);
    // The copy has to come before the delete, since the paste further down takes the line from the
    // clipboard.
    ASSERT_TRUE(edit->RunCommand(EditorCommand::CopyLines));
    edit->SetCaretAt(fnLine, 0);
    const qsizetype before = function->Lines.size();
    ASSERT_TRUE(edit->RunCommand(EditorCommand::DeleteLine));
    ASSERT_EQ(function->Lines.size(), before - 1);
    ASSERT_NO_FATAL_FAILURE(ExpectRowsBesideTheLines(*input, *function, "Fn line deleted"));
    edit->SetCaretAt(0, 0);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::PasteLines));
    ASSERT_EQ(function->Lines.size(), before);
    ASSERT_EQ(function->Lines[0].ConstNo, LineKind::Fn);
    ASSERT_NO_FATAL_FAILURE(ExpectRowsBesideTheLines(*input, *function, "block with an Fn line pasted"));

    // Wrapped in an if, the Fn line goes with its block.
    SelectLine(*edit, 0);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::WrapInIfElse));
    ASSERT_EQ(function->Lines[0].ConstNo, LineKind::If);
    ASSERT_NO_FATAL_FAILURE(ExpectRowsBesideTheLines(*input, *function, "Fn line wrapped"));
    // The caret goes to the if line because DeleteBlock removes the construct that line opens,
    // along with the Fn line inside it.
    edit->SetCaretAt(0, 0);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::DeleteBlock));
    ASSERT_EQ(function->Lines.size(), before - 1);
    ASSERT_NO_FATAL_FAILURE(ExpectRowsBesideTheLines(*input, *function, "block holding the Fn line deleted"));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(LogicEditEndToEndTest, DeletedDoLineTakesItsConditionRowWithItAndNoOther)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *function = GetDocumentData().functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(function, nullptr);
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(input, nullptr);
    const qsizetype before = function->Lines.size();

    edit->SetCaretAt(1, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::InsertDoBelow));
    ASSERT_EQ(function->Lines.size(), before + 1);
    ASSERT_NO_FATAL_FAILURE(ExpectRowsBesideTheLines(*input, *function, "Do line inserted"));
    edit->SetCaretAt(2, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::DeleteLine));
    ASSERT_EQ(function->Lines.size(), before);
    ASSERT_NO_FATAL_FAILURE(ExpectRowsBesideTheLines(*input, *function, "Do line deleted"));

    // A block goes the same way.
    edit->SetCaretAt(1, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::InsertIfBelow));
    edit->SetCaretAt(2, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::DeleteBlock));
    ASSERT_EQ(function->Lines.size(), before);
    ASSERT_NO_FATAL_FAILURE(ExpectRowsBesideTheLines(*input, *function, "if block deleted"));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Checks that copy and cut widen a selection that cuts through a construct, so neither the
// clipboard nor the logic is left with a loop that has no endlp.
TEST_F(LogicEditEndToEndTest, WrappedBlankLineLeavesNoHalfConstructToCopy)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *function = GetDocumentData().functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(function, nullptr);
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    ASSERT_NE(edit, nullptr);
    // if / Do / blank / else / Fn / endif, then the Do and the blank line in a loop.
    edit->SetCaretAt(1, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::InsertBlankLineBelow));
    SelectLines(*edit, 1, 2);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::WrapInLoop));
    ASSERT_EQ(Kinds(function->Lines), (QList<int>{LineKind::If, LineKind::Loop, LineKind::Do, LineKind::Blank,
                                                  LineKind::EndLp, LineKind::Else, LineKind::Fn, LineKind::EndIf}));

    // Ctrl+C over the loop line and the blank line copies the whole loop.
    QGuiApplication::clipboard()->clear();
    edit->setFocus();
    SelectLines(*edit, 1, 3);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Kinds(CZupREdit::ClipboardLines()),
              (QList<int>{LineKind::Loop, LineKind::Do, LineKind::Blank, LineKind::EndLp}));
    // Cut from the context menu takes it whole too.
    SelectLines(*edit, 1, 3);
    // Three lines are selected but four must go, which takes the logic from eight lines to four
    // and leaves the then branch empty.
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::CutLines));
    EXPECT_EQ(Kinds(function->Lines),
              (QList<int>{LineKind::If, LineKind::Else, LineKind::Fn, LineKind::EndIf}));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A wrap around the if line being typed into leaves that line first, as a click
// does: its words are recorded and its condition rows show what it holds, wherever it goes.
TEST_F(LogicEditEndToEndTest, AWrapLeavesTheLineBeingTypedFirst)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *function = GetDocumentData().functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(function, nullptr);
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(function->Lines[0].ConstNo, LineKind::If);
    // A copy by value, so the edits of one round do not change what the next round starts from.
    const QList<stLogicLine> original = function->Lines;
    const struct
    {
        int command;
        // The index at which the typed if line stands after the wrap: two new lines come before it
        // in the first case, one in each of the others.
        qsizetype typedTo;
    } wraps[] = {{EditorCommand::WrapInElseEndif, 2},
                 {EditorCommand::WrapInIfElse, 1},
                 {EditorCommand::WrapInLoop, 1}};
    for (const auto &wrap : wraps) {
        edit->ReplaceWholeLogic(original);
        // The menu of the step before took the keyboard: a click on the frame gives it back.
        m_app->MainFrame()->activateWindow();
        // Keyboard focus takes effect only in an active window, so the activation is waited for
        // before the column is given the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        edit->setFocus();
        ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
        QTextCursor at(edit->document()->findBlockByNumber(0));
        // Home serves as an offset into the line's text, and the click goes one character past it:
        // with Home 4 in the first block, which begins at 0, the position is 5. The letter typed
        // there has to end up in the line's first part.
        at.setPosition(at.position() + int(function->Lines[0].Home) + 1);
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->cursorRect(at).center());
        QTest::keyClicks(edit, QStringLiteral("y"));
        // The record already holds the letter while the line is still being typed into. The text
        // is copied because the wrap moves the line to another index.
        const QString typed = function->Lines[0].Parts[0].Text;
        ASSERT_TRUE(typed.contains(u'y'));
        // Shift+Down reaches the Do line inside: the wrap takes the whole if construct.
        QTest::keyClick(edit, Qt::Key_Down, Qt::ShiftModifier);
        bool chosen = false;
        // Here the command is triggered from the open menu, with the typed line not yet left,
        // which is the state under test. The callback is queued first because the menu blocks
        // inside sendEvent.
        QTimer::singleShot(0, edit, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (QAction *action = menu ? FindCommand(menu, wrap.command) : nullptr;
                action && action->isEnabled()) {
                chosen = true;
                action->trigger();
            }
            // The menu is closed even when the command was not found, since an open menu would
            // keep sendEvent from returning.
            if (menu)
                menu->close();
        });
        QContextMenuEvent request(QContextMenuEvent::Keyboard, edit->cursorRect().center());
        QApplication::sendEvent(edit, &request);
        ASSERT_TRUE(chosen) << wrap.command;
        ASSERT_EQ(function->Lines[wrap.typedTo].Parts[0].Text, typed) << wrap.command;
        ExpectRowsBesideTheLines(*input, *function, "the wrap");
        // Leaving the line must have recorded the typed name, and it is expected at the front of
        // the history.
        const QStringList &history = GetWordUses().MemberNameHistory;
        EXPECT_TRUE(!history.isEmpty() && history.front() == typed) << wrap.command;
    }
    // Nothing is saved here; clearing the flag discards the edits.
    m_app->m_bModified = false;
}

// Checks that the menu withholds commands that would break a construct, and pairs the refusals
// with a command that is offered, so a menu that disables everything fails too.
TEST_F(LogicEditEndToEndTest, MenusOfferNothingThatBreaksTheConstructs)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *function = GetDocumentData().functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(function, nullptr);
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();

    // A new if whose then branch holds a loop and nothing else.
    edit->SetCaretAt(1, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::InsertIfBelow));
    edit->SetCaretAt(2, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::InsertLoopBelow));
    ASSERT_EQ(Kinds(function->Lines.mid(2, 5)),
              (QList<int>{LineKind::If, LineKind::Loop, LineKind::EndLp, LineKind::Else, LineKind::EndIf}));
    // Below the endlp the loop is closed, and the branch holds it: no exitlp, no "Do nothing".
    edit->SetCaretAt(4, 0);
    EXPECT_FALSE(OfferedByMenuKey(*edit, EditorCommand::InsertExitlpBelow));
    EXPECT_FALSE(OfferedByMenuKey(*edit, EditorCommand::InsertDoNothingBelow));
    EXPECT_TRUE(OfferedByMenuKey(*edit, EditorCommand::InsertDoBelow));

    // A switch with three cases below the Do line: a whole case may go, a case without its branch may not.
    edit->SetCaretAt(1, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::InsertSwitchBelow));
    ASSERT_EQ(function->Lines[2].ConstNo, LineKind::Switch);
    edit->SetCaretAt(3, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::InsertDoBelow));
    edit->SetCaretAt(5, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::InsertDoBelow));
    ASSERT_EQ(Kinds(function->Lines.mid(2, 8)), (QList<int>{LineKind::Switch, LineKind::Case, LineKind::Do,
                                                            LineKind::Case, LineKind::Do, LineKind::Case,
                                                            LineKind::Elsw, LineKind::EndSw}));
    SelectLines(*edit, 3, 5);
    EXPECT_FALSE(OfferedByMenuKey(*edit, EditorCommand::DeleteSelectedLines)) << "the second case without its Do";
    SelectLines(*edit, 3, 4);
    EXPECT_TRUE(OfferedByMenuKey(*edit, EditorCommand::DeleteSelectedLines)) << "one whole case";
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::DeleteSelectedLines));
    EXPECT_EQ(Kinds(function->Lines.mid(2, 6)), (QList<int>{LineKind::Switch, LineKind::Case, LineKind::Do,
                                                            LineKind::Case, LineKind::Elsw, LineKind::EndSw}));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Paste lines is offered only where the lines pasted keep the notation's rules: a
// "Do nothing" that stands for a whole branch takes no Do line beside it, at the top
// level or in a loop, and what is offered pastes.
TEST_F(LogicEditEndToEndTest, PasteLinesIsOfferedOnlyWhereThePasteKeepsTheRules)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *function = GetDocumentData().functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(function, nullptr);
    CZupREdit *edit = LogicOf(OpenFunctionWindow(*function));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // The sample is kept by value because the rounds below replace the whole logic, and it is put
    // back for the paste that must succeed.
    const QList<stLogicLine> sample = function->Lines;
    ASSERT_EQ(sample[1].ConstNo, LineKind::Do);
    SelectLine(*edit, 1);
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::CopyLines));

    // Sets only the kind and leaves the other fields at their defaults, which is enough for lines
    // that are compared by kind.
    const auto line = [](int kind) {
        stLogicLine made;
        made.ConstNo = uint8_t(kind);
        return made;
    };
    const struct
    {
        const char *where;
        QList<stLogicLine> lines;
        // The caret stands on the "Do nothing" line itself, index 1 inside the loop, where a
        // pasted Do would end up beside it.
        qsizetype caret;
    } placeholders[] = {
        {"the top level", {line(LineKind::DoNothing)}, 0},
        {"a loop", {line(LineKind::Loop), line(LineKind::DoNothing), line(LineKind::EndLp)}, 1},
    };
    for (const auto &c : placeholders) {
        edit->ReplaceWholeLogic(c.lines);
        edit->SetCaretAt(c.caret, 0);
        EXPECT_FALSE(OfferedByMenuKey(*edit, EditorCommand::PasteLines)) << c.where;
        // Opening and closing the menu must leave the placeholder logic as it was put in.
        EXPECT_EQ(Kinds(function->Lines), Kinds(c.lines)) << c.where;
    }

    edit->ReplaceWholeLogic(sample);
    edit->SetCaretAt(1, 0);
    // The clipboard still holds the same Do line, so the different answer comes from the place of
    // the caret alone.
    EXPECT_TRUE(OfferedByMenuKey(*edit, EditorCommand::PasteLines));
    ASSERT_NO_FATAL_FAILURE(Choose(*edit, EditorCommand::PasteLines));
    QList<int> pasted = Kinds(sample);
    pasted.insert(2, LineKind::Do);
    EXPECT_EQ(Kinds(function->Lines), pasted);
    m_app->m_bModified = false;
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
