// The Edit menu of the main frame on the fields of the header form, opened as a user
// opens it (Alt+E) and its commands chosen there.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/EditMenuChoice.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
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

    // The commands the Edit menu, opened with Alt+E, offers enabled. The menu is closed
    // with Escape, and the menu bar left with a second one, so the field has the focus again.
    QList<int> OfferedCommands(QWidget *field)
    {
        QTest::keyClick(&Frame(), Qt::Key_E, Qt::AltModifier);
        QMenu *edit = nullptr;
        if (!WaitFor([&edit] { return (edit = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }))
            return {};
        QList<int> offered;
        for (const QAction *action : edit->actions()) {
            if (action->isEnabled() && CommandId(action) != 0)
                offered.append(CommandId(action));
        }
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        if (QWidget *bar = QApplication::focusWidget(); qobject_cast<QMenuBar *>(bar))
            QTest::keyClick(bar, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([field] { return QApplication::focusWidget() == field; }));
        return offered;
    }

    // Chooses the command in the Edit menu opened with Alt+E; false when it is grayed.
    bool Choose(int command, QWidget *field)
    {
        return ChooseInEditMenu(&Frame(), command) &&
               WaitFor([field] { return QApplication::focusWidget() == field; });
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

    EXPECT_TRUE(OfferedCommands(code).contains(Cmd::EditSelectAll));
    ASSERT_TRUE(Choose(Cmd::EditSelectAll, code));
    EXPECT_EQ(code->selectedText(), QStringLiteral("update_display"));
    const QList<int> withSelection = OfferedCommands(code);
    for (int command : {Cmd::EditCut, Cmd::EditCopy, Cmd::EditSelectAll, Cmd::EditUndo})
        EXPECT_TRUE(withSelection.contains(command)) << command;

    QApplication::clipboard()->clear();
    ASSERT_TRUE(Choose(Cmd::EditCopy, code));
    EXPECT_TRUE(
        WaitFor([] { return QApplication::clipboard()->text() == QStringLiteral("update_display"); }));
    code->selectAll();
    ASSERT_TRUE(Choose(Cmd::EditCut, code));
    EXPECT_EQ(function.CodeSymbol, QString());

    ASSERT_TRUE(OfferedCommands(code).contains(Cmd::EditUndo));
    ASSERT_TRUE(Choose(Cmd::EditUndo, code));
    EXPECT_EQ(code->text(), QStringLiteral("update_display"));
    EXPECT_EQ(function.CodeSymbol, QStringLiteral("update_display")) << "the undo reaches the document";

    // The read-only unique label beside it offers copying its text (the effort fields,
    // read-only too, are hidden in the form).
    QLineEdit *label = FocusField(view, Id::UniqueLabel);
    label->setText(QStringLiteral("DSP-1"));
    label->selectAll();
    const QList<int> offered = OfferedCommands(label);
    EXPECT_TRUE(offered.contains(Cmd::EditCopy));
    EXPECT_TRUE(offered.contains(Cmd::EditSelectAll));
    EXPECT_FALSE(offered.contains(Cmd::EditCut));
    m_app->m_bModified = 0;
    ASSERT_NO_FATAL_FAILURE(Close());
}
