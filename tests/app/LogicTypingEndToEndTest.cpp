// Typing in the running program: text typed into a part of a line, the
// state-transition attributes, and the side columns beside the logic.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "editor/CFunctionView.h"
#include "editor/CInputView.h"
#include "editor/COutputView.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "editor/SideColumnRows.h"
#include "model/CDocumentData.h"
#include "model/WordUses.h"
#include "platform/ui/WidgetIds.h"
#include "support/EditMenuChoice.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/ControlIds.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

using LogicTypingEndToEndTest = ShellSessionTest;

// The sample's Select window with the keyboard in its logic column, whose
// first line is "if 投入金額 が 価格以上 である" and second an indented Do line.
class LogicKeysEndToEndTest : public ShellSessionTest
{
  protected:
    void OpenSelect()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        function = GetDocumentData().functionHolder.FindById(kSampleSelectId);
        ASSERT_NE(function, nullptr);
        CChildFrame *window = OpenFunctionWindow(*function);
        ASSERT_NE(window, nullptr);
        edit = LogicOf(window);
        ASSERT_NE(edit, nullptr);
        m_app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        edit->setFocus();
        ASSERT_TRUE(WaitFor([this] { return QApplication::focusWidget() == edit; }));
        ASSERT_EQ(function->Lines[0].ConstNo, LineKind::If);
        ASSERT_GT(function->Lines[1].Home, 0);
    }

    // The caret in the if line's member part, that part selected as Ctrl+E selects it.
    void SelectMember()
    {
        edit->setFocus();
        edit->SetCaretAt(0, function->Lines[0].Home + 1);
        QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
        ASSERT_EQ(edit->textCursor().selectedText(), member);
    }

    // The frame's command as the keyboard reaches it once the events at hand are handled.
    bool Offered(int command) const
    {
        return WaitFor(
            [this, command] { return m_app->MainFrame()->FindCommandAction(command)->isEnabled(); });
    }

    QString Member() const { return function->Lines[0].Parts[0].Text; }

    CZupFunction *function = nullptr;
    CZupREdit *edit = nullptr;
    QString member;
};

TEST_F(LogicKeysEndToEndTest, NoKeyJoinsLinesAndTheSaveWritesThemApart)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelect());
    const QList<stLogicLine> before = function->Lines;
    const int blocks = edit->document()->blockCount();
    // Home, Shift+Left back to the first column, Left, Backspace; then Delete at the line's end.
    edit->SetCaretAt(1, function->Lines[1].Home + 1);
    QTest::keyClick(edit, Qt::Key_Home);
    for (int64_t column = function->Lines[1].Home; column > 0; --column)
        QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->document()->blockCount(), blocks);
    ASSERT_EQ(function->Lines.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(function->Lines[i].Parts, before[i].Parts) << i;

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    CDocumentData file;
    ASSERT_EQ(CXmlSerializer(file).ReadDocument(m_path, 0), CXmlSerializer::Read);
    const CZupFunction *saved = file.functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->Lines.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        for (int part = 0; part < LineLimits::PartCount; ++part)
            EXPECT_EQ(saved->Lines[i].Parts[part].Text, before[i].Parts[part].Text) << i << " " << part;
    }
    Close();
}

TEST_F(LogicKeysEndToEndTest, CutPasteAndDeleteActTheSameByKeyAndByTheEditMenu)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelect());
    member = Member();
    ASSERT_FALSE(member.isEmpty());
    QClipboard *clipboard = QApplication::clipboard();

    ASSERT_NO_FATAL_FAILURE(SelectMember());
    // The frame's Cut, and its Ctrl+X with it, follow the selection.
    ASSERT_TRUE(Offered(MainCommand::EditCut));
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(Member().isEmpty());
    EXPECT_EQ(clipboard->text(), member);
    ASSERT_TRUE(Offered(MainCommand::EditPaste));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Member(), member);

    ASSERT_NO_FATAL_FAILURE(SelectMember());
    clipboard->clear();
    EXPECT_TRUE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditCut));
    EXPECT_TRUE(Member().isEmpty());
    EXPECT_EQ(clipboard->text(), member);
    edit->setFocus();
    EXPECT_TRUE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditPaste));
    EXPECT_EQ(Member(), member);
    ASSERT_NO_FATAL_FAILURE(SelectMember());
    clipboard->setText(QStringLiteral("kept"));
    EXPECT_TRUE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditClear));
    EXPECT_TRUE(Member().isEmpty());
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));

    // Where no part takes the text the commands are grayed and change nothing.
    edit->setFocus();
    edit->SetCaretAt(1, 0);
    const QList<stLogicLine> lines = function->Lines;
    for (int command : {MainCommand::EditCut, MainCommand::EditPaste, MainCommand::EditClear})
        EXPECT_FALSE(ChooseInEditMenu(m_app->MainFrame(), command)) << command;
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(function->Lines[i].Parts, lines[i].Parts) << i;
}

// An input method that starts a composition over a selection: the column shows
// what the records hold after every event, whether the text went in or not.
TEST_F(LogicKeysEndToEndTest, ACompositionOverASelectionShowsWhatTheLineHolds)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelect());
    stLogicLine comment;
    comment.ConstNo = LineKind::Comment;
    comment.DataNum = 1;
    comment.Parts[0].Text = QStringLiteral("abc");
    QList<stLogicLine> lines = function->Lines;
    lines.prepend(comment);
    edit->ReplaceWholeLogic(lines);
    const auto compose = [this](const QString &commit) {
        QInputMethodEvent preedit(QStringLiteral("じょ"), {});
        QApplication::sendEvent(edit, &preedit);
        QInputMethodEvent done;
        done.setCommitString(commit);
        QApplication::sendEvent(edit, &done);
    };
    const struct
    {
        const char *what;
        std::function<void()> select;
        QString commit;
    } cases[] = {
        // From the comment's end back over its "(:" to the start of the text.
        {"over a comment's mark",
         [&] {
             QTest::keyClick(edit, Qt::Key_End);
             QTest::keyClick(edit, Qt::Key_Up, Qt::ShiftModifier);
         },
         QStringLiteral("投入金額")},
        // The if line's member, then a commit of what a member never takes, or nothing.
        {"a bracket over a member",
         [&] {
             edit->SetCaretAt(1, function->Lines[1].Home + 1);
             QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
         },
         QStringLiteral("<")},
        {"a composition given up",
         [&] {
             edit->SetCaretAt(1, function->Lines[1].Home + 1);
             QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
         },
         QString()},
    };
    const CLineWriter writer = CZupREdit::MakeWriter();
    for (const auto &step : cases) {
        edit->SetCaretAt(0, 0);
        step.select();
        ASSERT_TRUE(edit->textCursor().hasSelection()) << step.what;
        compose(step.commit);
        for (qsizetype i = 0; i < 2; ++i)
            EXPECT_EQ(edit->document()->findBlockByNumber(int(i)).text().toStdString(),
                      writer.WriteText(*function, i).toStdString())
                << step.what << ", line " << i;
        // Leaving the line keeps it so.
        QTest::keyClick(edit, Qt::Key_Down);
        for (qsizetype i = 0; i < 2; ++i)
            EXPECT_EQ(edit->document()->findBlockByNumber(int(i)).text().toStdString(),
                      writer.WriteText(*function, i).toStdString())
                << step.what << " and Down, line " << i;
    }
    EXPECT_EQ(function->Lines[0].Parts[0].Text, QStringLiteral("abc"));
}

// Characters and a composition that the 256-character limit refuses are told and
// change nothing, and are no undo step: Ctrl+Z takes back what was taken, step by step.
TEST_F(LogicKeysEndToEndTest, WhatTheLengthLimitRefusesIsNoUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelect());
    const QString typed(LineLimits::PartLength - 2, u'c');
    stLogicLine comment;
    comment.ConstNo = LineKind::Comment;
    comment.DataNum = 1;
    comment.Parts[0].Text = typed;
    QList<stLogicLine> lines = function->Lines;
    lines.prepend(comment);
    edit->ReplaceWholeLogic(lines);
    edit->ClearUndoHistory();
    const auto toTheCommentsEnd = [this] {
        edit->setFocus();
        edit->SetCaretAt(0, function->Lines[0].End);
    };
    const auto comment0 = [this] { return function->Lines[0].Parts[0].Text; };

    // One character taken, and the line left: an edit of its own.
    toTheCommentsEnd();
    QTest::keyClicks(edit, QStringLiteral("a"));
    QTest::keyClick(edit, Qt::Key_Down);
    ASSERT_EQ(comment0(), typed + u'a');

    toTheCommentsEnd();
    ModalScript told;
    told.Press(QMessageBox::Ok).Press(QMessageBox::Ok).Press(QMessageBox::Ok);
    QTest::keyClicks(edit, QStringLiteral(";1;"));
    QInputMethodEvent preedit(QStringLiteral("じょ"), {});
    QApplication::sendEvent(edit, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("状態"));
    QApplication::sendEvent(edit, &commit);
    ASSERT_TRUE(WaitFor([&told] { return told.Done(); })) << "each refusal is told";
    EXPECT_EQ(told.messages, QStringList(3, GetMessageCatalog().TooManyCharacters()));
    ASSERT_EQ(comment0(), typed + QStringLiteral("a;"));
    const CLineWriter writer = CZupREdit::MakeWriter();
    EXPECT_EQ(edit->document()->firstBlock().text(), writer.WriteText(*function, 0));

    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    edit->setFocus();
    ASSERT_TRUE(WaitFor([this] { return edit->hasFocus(); }));
    for (const QString &back : {QString(typed + u'a'), typed}) {
        ASSERT_TRUE(Offered(MainCommand::EditUndo)) << back.size();
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(comment0(), back);
        EXPECT_EQ(edit->document()->firstBlock().text(), writer.WriteText(*function, 0));
    }
    EXPECT_FALSE(edit->UndoHistory().CanUndo());
}

// An Fn line whose name is erased and not yet typed anew calls nothing and its child
// goes: Ctrl+S on the line writes what the unit function holds, and the file reads
// back with the lines and the children held.
TEST_F(LogicTypingEndToEndTest, CtrlSOnAnFnLineWhoseNameIsErasedSavesItAsCallingNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    CZupFunction *root = holder.FindById(kSampleRootId);
    ASSERT_NE(root, nullptr);
    CZupREdit *edit = LogicOf(OpenFunctionWindow(*root));
    ASSERT_NE(edit, nullptr);
    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    edit->setFocus();
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    ASSERT_EQ(root->Lines.size(), 3);
    ASSERT_EQ(root->Lines[2].FunctionDescriptor, kSampleDispenseId);

    edit->SetCaretAt(2, root->Lines[2].Home + 1);
    QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(root->Lines[2].Parts[0].Text.isEmpty());
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(m_app->m_bModified) << "Ctrl+S saved the document";

    // The line waits for its name where the user left it, calling nothing.
    ASSERT_EQ(root->Lines.size(), 3);
    EXPECT_EQ(root->Lines[2].ConstNo, LineKind::Fn);
    EXPECT_EQ(root->Lines[2].FunctionDescriptor, 0u);
    EXPECT_TRUE(root->ChildrenMatchFnLines(&holder));
    EXPECT_EQ(edit->document()->findBlockByNumber(2).text(), CZupREdit::MakeWriter().WriteText(*root, 2));

    CDocumentData file;
    ASSERT_EQ(CXmlSerializer(file).ReadDocument(m_path, 0), CXmlSerializer::Read);
    const CZupFunction *saved = file.functionHolder.FindById(kSampleRootId);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->Lines.size(), 2);
    for (qsizetype i = 0; i < saved->Lines.size(); ++i) {
        EXPECT_EQ(saved->Lines[i].FunctionDescriptor, root->Lines[i].FunctionDescriptor) << i;
        EXPECT_EQ(saved->Lines[i].Parts[0].Text, root->Lines[i].Parts[0].Text) << i;
    }
    EXPECT_EQ(saved->Children.size(), root->Children.size());
    EXPECT_TRUE(saved->ChildrenMatchFnLines(&file.functionHolder));
    m_app->m_bModified = false;
}

// A name pasted into a new Fn line up to the length limit, a paste the limit
// refuses, and a click on another line that creates the callee: no Undo after it
// parts the Fn lines from the children, in the window or in the file reopened.
TEST_F(LogicKeysEndToEndTest, NoUndoPartsANewlyBoundFnLineFromItsChild)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelect());
    edit->SetCaretAt(1, function->Lines[1].Home);
    bool inserted = false;
    QTimer::singleShot(0, edit, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (QAction *action : menu ? menu->findChildren<QAction *>() : QList<QAction *>()) {
            if (!inserted && CommandId(action) == EditorCommand::InsertFnBelow && action->isEnabled()) {
                inserted = true;
                action->trigger();
            }
        }
        if (menu)
            menu->close();
    });
    QContextMenuEvent request(QContextMenuEvent::Keyboard, edit->cursorRect().center());
    QApplication::sendEvent(edit, &request);
    ASSERT_TRUE(inserted);
    ASSERT_EQ(function->Lines[2].ConstNo, LineKind::Fn);
    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    edit->setFocus();
    ASSERT_TRUE(WaitFor([this] { return edit->hasFocus(); }));

    // A click on the if line while the name is missing: told to fill it in, the caret goes back.
    const auto clickOnTheIfLine = [this] {
        QTextCursor at(edit->document()->findBlockByNumber(0));
        at.setPosition(at.position() + int(function->Lines[0].Home) + 1);
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->cursorRect(at).center());
    };
    // The offscreen platform gives nothing back when a box closes: the user's click on the frame does.
    const auto backToTheColumn = [this] {
        m_app->MainFrame()->activateWindow();
        return QTest::qWaitForWindowActive(m_app->MainFrame()) &&
               WaitFor([this] { return edit->hasFocus(); });
    };
    ModalScript told;
    told.Press(QMessageBox::Ok).Press(QMessageBox::Ok).Press(QMessageBox::Ok);
    clickOnTheIfLine();
    ASSERT_TRUE(WaitFor([&told] { return told.Pending() == 2; })) << "an Fn line needs a name";
    ASSERT_EQ(edit->GetCaretLineIndex(), 2);
    ASSERT_TRUE(backToTheColumn());
    QApplication::clipboard()->setText(QString(300, u'q'));
    ASSERT_TRUE(Offered(MainCommand::EditPaste));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&told] { return told.Pending() == 1; })) << "cut to the limit, and told";
    ASSERT_EQ(function->Lines[2].Parts[0].Text, QString(LineLimits::PartLength, u'q'));
    ASSERT_TRUE(backToTheColumn());
    ASSERT_TRUE(Offered(MainCommand::EditPaste));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&told] { return told.Pending() == 0; })) << "refused at the limit, and told";
    ASSERT_TRUE(backToTheColumn());

    // Now the click leaves the Fn line, which creates its callee.
    clickOnTheIfLine();
    const uint64_t callee = function->Lines[2].FunctionDescriptor;
    ASSERT_NE(callee, 0u);
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    ASSERT_TRUE(function->ChildrenMatchFnLines(&holder));
    const QList<stLogicLine> bound = function->Lines;

    ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditUndo);
    EXPECT_TRUE(function->ChildrenMatchFnLines(&holder));
    EXPECT_EQ(function->Lines[2].FunctionDescriptor, callee);
    const QString text = edit->toPlainText();
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    Close();
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *reopened = GetDocumentData().functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->ChildrenMatchFnLines(&GetDocumentData().functionHolder));
    CChildFrame *window = OpenFunctionWindow(*reopened);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(LogicOf(window)->toPlainText().toStdString(), text.toStdString());
}

// The first row of the antecedent column that does not restate its logic line; -1 when all do.
qsizetype FirstStaleAntecedentRow(const CInputView &input, const QList<stLogicLine> &lines)
{
    const QList<stColumnRow> rows = AntecedentRows(GetDocumentData(), lines, 0, lines.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (input.MemberEdit()->document()->findBlockByNumber(int(i)).text() != rows[i].member ||
            input.StateEdit()->document()->findBlockByNumber(int(i)).text() != rows[i].state)
            return i;
    }
    return -1;
}

TEST_F(LogicKeysEndToEndTest, EveryWayOfLeavingATypedLineRefreshesTheRowsBesideIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelect());
    CChildFrame *window = m_app->MainFrame()->FindFunctionWindow(function);
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(function->Lines[2].ConstNo, LineKind::Else);
    auto *name = FindControl<QLineEdit>(window, HeaderForm::Name);
    ASSERT_NE(name, nullptr);
    // Where the caret goes on line 1 (the Do line inside the if): a click or the Down key;
    // or the keyboard goes to the header form, and the line's words wait for the column's commit.
    const struct
    {
        const char *way;
        std::function<void()> leave;
        bool commits;
    } ways[] = {
        {"a click on another line",
         [&] {
             QTextCursor target(edit->document()->findBlockByNumber(1));
             target.setPosition(target.position() + int(function->Lines[1].Home) + 1);
             QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->cursorRect(target).center());
         },
         true},
        {"the Down key", [&] { QTest::keyClick(edit, Qt::Key_Down); }, true},
        {"a click on the name field", [&] { QTest::mouseClick(name, Qt::LeftButton); }, false},
    };
    for (const auto &way : ways) {
        edit->setFocus();
        ASSERT_TRUE(WaitFor([this] { return edit->hasFocus(); }));
        edit->SetCaretAt(0, function->Lines[0].Home);
        QTest::keyClicks(edit, QStringLiteral("xy"));
        const QString typed = Member();
        ASSERT_TRUE(typed.startsWith(QStringLiteral("xy"))) << way.way;
        way.leave();
        EXPECT_EQ(FirstStaleAntecedentRow(*input, function->Lines), -1) << way.way;
        EXPECT_EQ(input->MemberEdit()->document()->findBlockByNumber(0).text(), typed) << way.way;
        if (!way.commits)
            continue;
        // Leaving also records the words of the line left.
        const QStringList &history = GetWordUses().MemberNameHistory;
        EXPECT_TRUE(!history.isEmpty() && history.front() == typed) << way.way;
    }
}

// An arrow that ends a selection of whole lines moves the caret off the line typed
// into without leaving it; typing on the next line leaves it then, as a click would.
TEST_F(LogicKeysEndToEndTest, TypingOnAnotherLineLeavesTheLineTypedBefore)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelect());
    CChildFrame *window = m_app->MainFrame()->FindFunctionWindow(function);
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(input, nullptr);
    edit->SetCaretAt(0, function->Lines[0].Home);
    QTest::keyClicks(edit, QStringLiteral("y"));
    const QString typed = Member();
    QTest::keyClick(edit, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Right);
    ASSERT_EQ(edit->GetCaretLineIndex(), 1);
    edit->SetCaretAt(1, function->Lines[1].Home);
    QInputMethodEvent preedit(QStringLiteral("しょう"), {});
    QApplication::sendEvent(edit, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("商"));
    QApplication::sendEvent(edit, &commit);
    ASSERT_TRUE(function->Lines[1].Parts[0].Text.startsWith(QStringLiteral("商")));
    EXPECT_EQ(input->MemberEdit()->document()->findBlockByNumber(0).text(), typed);
    const QStringList &history = GetWordUses().MemberNameHistory;
    EXPECT_TRUE(history.contains(typed));
}

// The name of an Fn line erased by keys: the line calls nothing, and the callee
// leaves the children at once, while the line waits for a name and once it goes.
TEST_F(LogicKeysEndToEndTest, AnFnLineWhoseNameIsErasedTakesItsChildWithIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelect());
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    ASSERT_EQ(function->Lines[3].ConstNo, LineKind::Fn);
    ASSERT_TRUE(function->ChildrenMatchFnLines(&holder));
    ASSERT_FALSE(function->Children.isEmpty());
    const qsizetype count = function->Lines.size();
    const auto clickOn = [this](qsizetype line) {
        QTextCursor at(edit->document()->findBlockByNumber(int(line)));
        at.setPosition(at.position() + int(function->Lines[line].Home) + 1);
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->cursorRect(at).center());
    };
    clickOn(3);
    QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(function->Lines[3].Parts[0].Text.isEmpty());

    ModalScript told;
    told.Press(QMessageBox::Ok).Press(QMessageBox::Ok);
    clickOn(0);
    ASSERT_TRUE(WaitFor([&told] { return told.Pending() == 1; })) << "told to fill the name in";
    EXPECT_EQ(function->Lines[3].FunctionDescriptor, 0u);
    EXPECT_TRUE(function->ChildrenMatchFnLines(&holder)) << "while the line waits for a name";
    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    CChildFrame *window = m_app->MainFrame()->FindFunctionWindow(function);
    QTest::mouseClick(FindControl<QLineEdit>(window, HeaderForm::Name), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&told] { return told.Pending() == 0; })) << "told the line goes";
    EXPECT_EQ(function->Lines.size(), count - 1);
    EXPECT_TRUE(function->ChildrenMatchFnLines(&holder)) << "once the line went";

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    Close();
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *reopened = GetDocumentData().functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->ChildrenMatchFnLines(&GetDocumentData().functionHolder));
}

TEST_F(LogicKeysEndToEndTest, TheEditMenuOpensOverANewFnLineAndLeavesItInHand)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelect());
    edit->SetCaretAt(1, function->Lines[1].Home);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::InsertFnBelow));
    ASSERT_EQ(function->Lines[2].ConstNo, LineKind::Fn);
    const QList<stLogicLine> lines = function->Lines;
    ModalScript told;
    told.Then([](QWidget *modal) {
        ADD_FAILURE() << "told: " << qobject_cast<QMessageBox *>(modal)->text().toStdString();
        qobject_cast<QDialog *>(modal)->reject();
    });
    // Alt+E gives the keyboard to the menu bar: the name still to be typed is not left.
    QTest::keyClick(m_app->MainFrame(), Qt::Key_E, Qt::AltModifier);
    QMenu *menu = nullptr;
    ASSERT_TRUE(
        WaitFor([&menu] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }));
    QTest::keyClick(menu, Qt::Key_Escape);
    if (QWidget *bar = QApplication::focusWidget(); bar && bar != edit)
        QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(function->Lines, lines);
    EXPECT_TRUE(edit->FnLinesChanged);
}

TEST_F(LogicTypingEndToEndTest, TypedTextAttributesAndSideColumns)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    m_app->m_bStateTransition = true;
    auto [function, line] = FirstLineOfKind(LineKind::If);
    ASSERT_NE(function, nullptr);
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();

    // Typed characters go into the member part and the line stays whole.
    const QString member = function->Lines[line].Parts[0].Text;
    edit->SetCaretAt(line, function->Lines[line].Home);
    for (const QString &character : {QStringLiteral("x"), QStringLiteral("<")}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(function->Lines[line].Parts[0].Text, QStringLiteral("x") + member);
    EXPECT_EQ(edit->document()->findBlockByNumber(int(line)).text().size(), function->Lines[line].End);

    // With the state-transition option the attribute shows as "St" and moves the parts by 2.
    const int64_t home = function->Lines[line].Home;
    edit->SetCaretAt(line, home);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::SetStateAttribute));
    EXPECT_EQ(function->Lines[line].SttAttribute, 1);
    EXPECT_EQ(function->Lines[line].Home, home + 2);
    EXPECT_TRUE(edit->document()->findBlockByNumber(int(line)).text().contains(QStringLiteral("St")));
    ASSERT_TRUE(edit->RunCommand(EditorCommand::SetEventAttribute));
    EXPECT_EQ(function->Lines[line].Home, home + 2);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::ClearEventStateAttribute));
    EXPECT_EQ(function->Lines[line].Home, home);

    // The antecedent column has one row per logic line, the if row showing its member.
    edit->CommitLine(false);
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    if (input) {
        WaitFor([&] { return input->MemberEdit()->document()->blockCount() == function->Lines.size(); });
        EXPECT_EQ(input->MemberEdit()->document()->blockCount(), function->Lines.size());
        EXPECT_EQ(input->MemberEdit()->document()->findBlockByNumber(int(line)).text(),
                  function->Lines[line].Parts[0].Text);
    }
    m_app->m_bStateTransition = false;
}

// The caret moved by Left and Right inside an Fn line changes nothing, so what was
// typed before can still be undone; the Edit menu offers it and takes it back.
TEST_F(LogicKeysEndToEndTest, ArrowsInsideAnFnLineKeepTheUndoHistory)
{
    ASSERT_NO_FATAL_FAILURE(OpenSelect());
    ASSERT_EQ(function->Lines[1].ConstNo, LineKind::Do);
    ASSERT_EQ(function->Lines[3].ConstNo, LineKind::Fn);
    const QString typedInto = function->Lines[1].Parts[0].Text;
    edit->SetCaretAt(1, function->Lines[1].Home);
    QTest::keyClicks(edit, QStringLiteral("x"));
    ASSERT_EQ(function->Lines[1].Parts[0].Text, QStringLiteral("x") + typedInto);

    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_End);
    ASSERT_EQ(edit->GetCaretLineIndex(), 3);
    const QString callee = function->Lines[3].Parts[0].Text;
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(edit, key);
    ASSERT_EQ(edit->GetCaretLineIndex(), 3);
    EXPECT_EQ(function->Lines[3].Parts[0].Text, callee);

    ASSERT_TRUE(Offered(MainCommand::EditUndo)) << "the history outlived the arrows";
    EXPECT_TRUE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditUndo));
    EXPECT_EQ(function->Lines[1].Parts[0].Text, typedInto);
    EXPECT_EQ(function->Lines[3].Parts[0].Text, callee);
}

} // namespace
