// The end-to-end run of the main frame's commands: window history through
// the Move menu, the enabling of the commands with and without a document,
// and the import of another document's environment settings.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

namespace Cmd = MainCommand;

// Finds commands by id through the frame's own actions and menus, so the tests do not depend on
// menu texts or the interface language.
class CommandsEndToEndTest : public ShellSessionTest
{
  protected:
    CMainFrame &Frame() { return *m_app->MainFrame(); }

    // Returns the address of the entry inside the document's function holder, or null when no
    // function has that name. With equal names the first one met is returned.
    CZupFunction *Function(const QString &name)
    {
        for (auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
            if (function.Name == name)
                return &function;
        }
        return nullptr;
    }

    CChildFrame *Open(const QString &name)
    {
        CZupFunction *function = Function(name);
        EXPECT_NE(function, nullptr) << name.toStdString();
        m_app->ShowFunctionWindow(function);
        // Pending events are handled before the lookup, so the activation of the new window has
        // settled when the caller looks at the active window or the history.
        QApplication::processEvents();
        return Frame().FindFunctionWindow(function);
    }

    CChildFrame *Active() { return Frame().ActiveChildFrame(); }

    // The Move menu as the user opens it, and one of its commands.
    QMenu *MoveMenu()
    {
        // The menu is found through the Back action because that action may also sit on a toolbar;
        // the cast picks the owner that is a menu. Emitting aboutToShow runs the handlers that
        // bring the menu up to date without popping it up.
        QAction *back = Frame().FindCommandAction(Cmd::NavigateBack);
        for (QObject *owner : back->associatedObjects()) {
            if (auto *menu = qobject_cast<QMenu *>(owner)) {
                Q_EMIT menu->aboutToShow();
                return menu;
            }
        }
        return nullptr;
    }
    // Each call refreshes the menu again, which may replace its entries, so a returned action
    // should be used before the next call. Null means the command is not in the menu.
    QAction *MoveCommand(int commandId)
    {
        QMenu *menu = MoveMenu();
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (CommandId(action) == commandId)
                return action;
        }
        return nullptr;
    }
    // A command missing from the menu and one that is greyed both count as not offered.
    bool Offered(int commandId)
    {
        QAction *action = MoveCommand(commandId);
        return action && action->isEnabled();
    }
    void Choose(int commandId)
    {
        QAction *action = MoveCommand(commandId);
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_NE(action, nullptr) << commandId;
        action->trigger();
        QApplication::processEvents();
    }
};

TEST_F(CommandsEndToEndTest, BackAndForwardWalkTheWindowsActivatedBefore)
{
    Start();
    // Set well above the four windows opened here, so that the tab limit plays no part in the
    // history.
    GetDocumentData().MaximumNumberOfTabs = 10;
    CChildFrame *root = Active();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(Offered(Cmd::NavigateBack)) << "a single window has nowhere to go";
    EXPECT_FALSE(Offered(Cmd::NavigateNext));

    CChildFrame *a = Open(QStringLiteral("硬貨を受け付ける"));
    CChildFrame *b = Open(QStringLiteral("商品を選択する"));
    CChildFrame *c = Open(QStringLiteral("商品を払い出す"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(m_app->m_History, (QList<CChildFrame *>{root, a, b, c}));

    // The history holds root, a, b, c with c current. Two steps back pass b and reach a, and one
    // step forward returns to b. These steps only move the current position and add no entries.
    Choose(Cmd::NavigateBack);
    Choose(Cmd::NavigateBack);
    EXPECT_EQ(Active(), a);
    EXPECT_TRUE(Offered(Cmd::NavigateNext));
    Choose(Cmd::NavigateNext);
    EXPECT_EQ(Active(), b);

    // The Move menu lists the history in its order, the current window checked.
    QAction *entry = MoveCommand(Cmd::HistoryFirst + 2);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), b->windowTitle());
    EXPECT_TRUE(entry->isChecked());
    EXPECT_FALSE(MoveCommand(Cmd::HistoryFirst)->isChecked());
    // Four windows fill offsets 0 to 3, so offset 4 has no entry at all, not a greyed one.
    EXPECT_EQ(MoveCommand(Cmd::HistoryFirst + 4), nullptr);
    // The history stands apart from Back and Forward and from the running instances.
    QStringList layout;
    for (QAction *action : MoveMenu()->actions())
        layout.append(action->isSeparator() ? QStringLiteral("-") : QString::number(CommandId(action)));
    // Nine items cover the two commands, a separator, four history entries, another separator and
    // the first instance. What follows is left out of the comparison.
    EXPECT_EQ(layout.mid(0, 9),
              (QStringList{QString::number(Cmd::NavigateBack), QString::number(Cmd::NavigateNext),
                           QStringLiteral("-"), QString::number(Cmd::HistoryFirst),
                           QString::number(Cmd::HistoryFirst + 1), QString::number(Cmd::HistoryFirst + 2),
                           QString::number(Cmd::HistoryFirst + 3), QStringLiteral("-"),
                           QString::number(Cmd::InstanceFirst)}));
    Choose(Cmd::HistoryFirst);
    EXPECT_EQ(Active(), root);
    EXPECT_EQ(m_app->m_History, (QList<CChildFrame *>{root, a, b, c})) << "choosing an entry keeps the order";

    // Activating a window by hand drops what lay ahead of the current one.
    Frame().MdiArea()->setActiveSubWindow(a);
    QApplication::processEvents();
    // Root was current at position 0, so a, b and c all lay ahead and were dropped; a was then
    // added anew behind root.
    EXPECT_EQ(m_app->m_History, (QList<CChildFrame *>{root, a}));
    EXPECT_FALSE(Offered(Cmd::NavigateNext));
    Close();
}

TEST_F(CommandsEndToEndTest, ClosingInactiveWindowsKeepsBackWorking)
{
    Start();
    GetDocumentData().MaximumNumberOfTabs = 10;
    CChildFrame *root = Active();
    CChildFrame *a = Open(QStringLiteral("硬貨を受け付ける"));
    CChildFrame *b = Open(QStringLiteral("商品を選択する"));
    CChildFrame *c = Open(QStringLiteral("商品を払い出す"));
    ASSERT_TRUE(root && a && b && c);
    root->close();
    a->close();
    QApplication::processEvents();
    ASSERT_EQ(Active(), c);
    EXPECT_EQ(m_app->m_History, (QList<CChildFrame *>{b, c}));
    // Two entries before the current one are gone, so the position of c moves from 3 to 1. Left at
    // 3, it would point past the end of the two remaining entries.
    EXPECT_EQ(m_app->m_nHistoryIndex, 1);
    EXPECT_TRUE(Offered(Cmd::NavigateBack));
    Choose(Cmd::NavigateBack);
    EXPECT_EQ(Active(), b);
    EXPECT_TRUE(Offered(Cmd::NavigateNext));
    Close();
}

TEST_F(CommandsEndToEndTest, DocumentCommandsAreGreyedWithoutADocument)
{
    Start();
    const int documentCommands[] = {Cmd::FileSave, Cmd::PrinterSettings, Cmd::ImportEnvironmentalSettings,
                                    Cmd::Differences, Cmd::FileVersionUpdate};
    const int alwaysCommands[] = {Cmd::FileNew, Cmd::LanguageEnglish, Cmd::LookOffice2003, Cmd::Zoom,
                                  Cmd::Help};
    const auto enabled = [this](int id) {
        // An action holds the state of its last refresh, so the refresh has to come before the
        // reading, above all after documentExists was changed by hand.
        Frame().UpdateCommandUI();
        QAction *action = Frame().FindCommandAction(id);
        return action && action->isEnabled();
    };
    for (int id : documentCommands)
        EXPECT_TRUE(enabled(id)) << id;
    GetDocumentData().documentExists = 0;
    for (int id : documentCommands)
        EXPECT_FALSE(enabled(id)) << id;
    for (int id : alwaysCommands)
        EXPECT_TRUE(enabled(id)) << id;
    // Triggered all the same (a shortcut), a greyed command does nothing.
    ModalScript unexpected;
    Frame().FindCommandAction(Cmd::Differences)->trigger();
    QApplication::processEvents();
    // The flag is set back before closing, so the session ends with the document it started with.
    GetDocumentData().documentExists = 1;
    Close();
}

// The toolbar's Cut and Copy follow the selection of the field with the
// focus, and the Edit menu opened with Alt+E offers what that field allows
// (the menu bar, which then has the focus, allows nothing); Copy chosen there
// copies the field's selection.
TEST_F(CommandsEndToEndTest, EditCommandsFollowTheSelectionOnTheToolbarAndInTheMenuOpenedWithAltE)
{
    Start();
    ASSERT_NE(Active(), nullptr);
    auto *name = FindControl<QLineEdit>(Active()->GetZupView(), HeaderForm::Name);
    ASSERT_NE(name, nullptr);
    ASSERT_FALSE(name->text().isEmpty());
    // Keyboard focus goes to a field only in the active window, so the window is activated and
    // waited for first.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    // The mouse reason matters: a line edit selects all its text when it gets the focus by Tab or
    // a shortcut, but not by mouse. The test needs to begin without a selection.
    name->setFocus(Qt::MouseFocusReason);
    name->deselect();
    ASSERT_TRUE(WaitFor([name] { return QApplication::focusWidget() == name; }));
    auto *bar = Frame().findChild<QToolBar *>(QStringLiteral("ToolBar129"));
    ASSERT_NE(bar, nullptr);
    const auto onBar = [this, bar](int id) {
        // Looks at the button on the bar and not at the action, so it checks what the user sees.
        const QWidget *button = bar->widgetForAction(Frame().FindCommandAction(id));
        return button && button->isEnabled();
    };
    QApplication::processEvents();
    EXPECT_FALSE(onBar(Cmd::EditCopy));
    EXPECT_FALSE(onBar(Cmd::EditCut));

    // The cursor goes to the end without marking, then Shift+Home selects back to the start, so
    // the whole name is selected by a real key press.
    name->end(false);
    QTest::keyClick(name, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_EQ(name->selectedText(), name->text());
    // The toolbar may follow the selection with a delay, hence the wait instead of a direct check.
    EXPECT_TRUE(WaitFor([&] { return onBar(Cmd::EditCopy) && onBar(Cmd::EditCut); }));

    QTest::keyClick(&Frame(), Qt::Key_E, Qt::AltModifier);
    QMenu *edit = nullptr;
    // The assignment inside the condition keeps the popup once it appears; until then the cast
    // gives null and the wait goes on.
    ASSERT_TRUE(
        WaitFor([&edit] { return (edit = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }));
    const auto inMenu = [edit](int id) {
        for (const QAction *action : edit->actions()) {
            if (CommandId(action) == id)
                return action->isEnabled();
        }
        return false;
    };
    EXPECT_TRUE(inMenu(Cmd::EditCopy));
    EXPECT_TRUE(inMenu(Cmd::EditCut));
    EXPECT_TRUE(inMenu(Cmd::EditSelectAll));
    EXPECT_FALSE(inMenu(Cmd::EditUndo));
    // Emptied first, so the name found on the clipboard afterwards can only come from this Copy.
    QApplication::clipboard()->clear();
    for (QAction *action : edit->actions()) {
        if (CommandId(action) == Cmd::EditCopy)
            edit->setActiveAction(action);
    }
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([name] { return QApplication::clipboard()->text() == name->text(); }));
    EXPECT_TRUE(WaitFor([name] { return QApplication::focusWidget() == name; }));
    Close();
}

TEST_F(CommandsEndToEndTest, ImportingSettingsFromANonDocumentChangesNothing)
{
    Start();
    const QString bad = m_home.filePath(QStringLiteral("Documents/notes.zup"));
    {
        // The inner scope closes the file, so its text is written out before the import reads it.
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("just some notes\n");
    }
    CDocumentData &data = GetDocumentData();
    const int tabs = data.MaximumNumberOfTabs;
    const auto header = data.headerIO.Input;
    {
        ModalScript script;
        script.ChooseFile(bad).Press(QMessageBox::Ok);
        Frame().FindCommandAction(Cmd::ImportEnvironmentalSettings)->trigger();
        EXPECT_TRUE(script.Done());
        // The failure, then on a line of its own why the file could not be read.
        ASSERT_EQ(script.messages.size(), 1);
        // Only the beginning is compared, because the last line gives the reason for the failure.
        EXPECT_TRUE(script.messages[0].startsWith(QStringLiteral("インポートが失敗しました。\nファイルを確認してください。\n")))
            << script.messages[0].toStdString();
    }
    EXPECT_EQ(m_app->m_bModified, 0);
    EXPECT_EQ(data.MaximumNumberOfTabs, tabs);
    EXPECT_EQ(data.headerIO.Input, header);

    // Another document's settings come in and mark the document modified.
    const QString other = m_home.filePath(QStringLiteral("Documents/other.zup"));
    // The other document is a copy of the one that is open, so its settings bring no new values.
    // The import shows in the message, the modified flag and the recorded path.
    ASSERT_TRUE(QFile::copy(m_path, other));
    ModalScript good;
    good.ChooseFile(other).Press(QMessageBox::Ok);
    Frame().FindCommandAction(Cmd::ImportEnvironmentalSettings)->trigger();
    EXPECT_TRUE(good.Done());
    EXPECT_EQ(good.messages, QStringList{QStringLiteral("インポートが成功しました。")});
    EXPECT_EQ(m_app->m_bModified, 1);
    EXPECT_EQ(data.environment.ImportEnvironmentalSettings, other);
    // Cleared so that the session closes with an unmodified document.
    m_app->m_bModified = 0;
    Close();
}

TEST_F(CommandsEndToEndTest, PrinterSetupOffersTheSystemsPrintDialog)
{
    Start();
    QString opened;
    ModalScript script;
    // The step is queued before the command is triggered, because the modal dialog holds up the
    // trigger call until it closes. The class name is taken while the dialog is alive, and
    // rejecting it ends the command without printing.
    script.Then([&opened](QWidget *modal) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        qobject_cast<QDialog *>(modal)->reject();
    });
    Frame().FindCommandAction(Cmd::PrinterSettings)->trigger();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(opened, QStringLiteral("QPrintDialog"));
    Close();
}

} // namespace
