// The Edit menu of the main frame on the fields of the header form, opened as a user
// opens it (Alt+E) and its commands chosen there.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Cmd = MainCommand;
namespace Id = HeaderForm;

class HeaderEditMenuEndToEndTest : public ShellSessionTest
{
  protected:
    CMainFrame &Frame() { return *m_app->MainFrame(); }

    QLineEdit *FocusField(CZUPView *view, int id)
    {
        Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        auto *field = FindControl<QLineEdit>(view, id);
        field->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(WaitFor([field] { return QApplication::focusWidget() == field; }));
        return field;
    }

    // The Edit menu opened with Alt+E: the commands it offers enabled.
    QList<int> OfferedCommands()
    {
        QMenu *edit = OpenEditMenu();
        QList<int> offered;
        for (const QAction *action : edit ? edit->actions() : QList<QAction *>()) {
            if (action->isEnabled() && CommandId(action) != 0)
                offered.append(CommandId(action));
        }
        if (edit)
            edit->close();
        return offered;
    }

    // Chooses the command in the Edit menu opened with Alt+E; false when it is grayed.
    bool Choose(int command, QWidget *field)
    {
        QMenu *edit = OpenEditMenu();
        if (!edit)
            return false;
        for (QAction *action : edit->actions()) {
            if (CommandId(action) == command && action->isEnabled())
                edit->setActiveAction(action);
        }
        if (!edit->activeAction() || CommandId(edit->activeAction()) != command) {
            edit->close();
            return false;
        }
        QTest::keyClick(edit, Qt::Key_Return);
        return WaitFor([field] { return QApplication::focusWidget() == field; });
    }

  private:
    QMenu *OpenEditMenu()
    {
        QTest::keyClick(&Frame(), Qt::Key_E, Qt::AltModifier);
        QMenu *edit = nullptr;
        WaitFor([&edit] { return (edit = qobject_cast<QMenu *>(QApplication::activePopupWidget())); });
        return edit;
    }
};

} // namespace

// Where a field lets the user cut, the menu also lets him copy, select all and undo:
// a code symbol cut by mistake comes back with Undo, in the document too.
TEST_F(HeaderEditMenuEndToEndTest, ACutCodeSymbolCanBeCopiedSelectedAndBroughtBack)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction &function = *GetDocumentData().functionHolder.FindById(kSampleDisplayId);
    m_app->ShowFunctionWindow(&function);
    QApplication::processEvents();
    CZUPView *view = m_app->GetActiveZupView();
    ASSERT_NE(view, nullptr);
    QLineEdit *code = FocusField(view, Id::CodeSymbol);
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("update_display"));
    ASSERT_EQ(function.CodeSymbol, QStringLiteral("update_display"));

    EXPECT_TRUE(OfferedCommands().contains(Cmd::EditSelectAll));
    ASSERT_TRUE(Choose(Cmd::EditSelectAll, code));
    EXPECT_EQ(code->selectedText(), QStringLiteral("update_display"));
    const QList<int> withSelection = OfferedCommands();
    for (int command : {Cmd::EditCut, Cmd::EditCopy, Cmd::EditSelectAll, Cmd::EditUndo})
        EXPECT_TRUE(withSelection.contains(command)) << command;

    QApplication::clipboard()->clear();
    ASSERT_TRUE(Choose(Cmd::EditCopy, code));
    EXPECT_TRUE(
        WaitFor([] { return QApplication::clipboard()->text() == QStringLiteral("update_display"); }));
    code->selectAll();
    ASSERT_TRUE(Choose(Cmd::EditCut, code));
    EXPECT_EQ(function.CodeSymbol, QString());

    ASSERT_TRUE(OfferedCommands().contains(Cmd::EditUndo));
    ASSERT_TRUE(Choose(Cmd::EditUndo, code));
    EXPECT_EQ(code->text(), QStringLiteral("update_display"));
    EXPECT_EQ(function.CodeSymbol, QStringLiteral("update_display")) << "the undo reaches the document";

    // The read-only fields beside it offer copying their text.
    for (int id : {Id::Total, Id::UniqueLabel}) {
        QLineEdit *field = FocusField(view, id);
        field->setText(QStringLiteral("1.5"));
        field->selectAll();
        const QList<int> offered = OfferedCommands();
        EXPECT_TRUE(offered.contains(Cmd::EditCopy)) << id;
        EXPECT_TRUE(offered.contains(Cmd::EditSelectAll)) << id;
        EXPECT_FALSE(offered.contains(Cmd::EditCut)) << id;
    }
    m_app->m_bModified = 0;
    ASSERT_NO_FATAL_FAILURE(Close());
}
