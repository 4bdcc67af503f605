// Structural editing in the running program: a construct inserted from the
// logic column's context menu survives saving and reopening, and a jump to a
// logic line lands on it.

#include "app/CChildFrame.h"
#include "app/CLogicColumnEdit.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ShellSession.h"

#include <QMenu>
#include <QTextBlock>

#include <gtest/gtest.h>
#include <memory>

namespace {

using LogicEditEndToEndTest = ShellSessionTest;

TEST_F(LogicEditEndToEndTest, ConstructFromTheContextMenuIsSavedAndReopened)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    auto [function, line] = FirstLineOfKind(LineKind::Do);
    ASSERT_NE(function, nullptr);
    const uint64_t id = function->InternalID;
    const qsizetype before = function->Lines.size();
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    ASSERT_NE(edit, nullptr);

    // The header form reaches the column: a jump lands on the logic line.
    CZUPView *header = window->GetZupView();
    ASSERT_NE(header->m_pLogicEdit, nullptr);
    header->JumpTo(int(line) + 1, 0);
    EXPECT_EQ(edit->GetCaretLineIndex(), line);

    edit->SetCaretAt(line, 0);
    std::unique_ptr<QMenu> menu(edit->CreateContextMenu());
    QAction *insertIf = FindCommand(menu.get(), EditorCommand::InsertIfBelow);
    ASSERT_NE(insertIf, nullptr);
    ASSERT_TRUE(insertIf->isEnabled());
    insertIf->trigger();
    menu.reset(); // the menu belongs to the column, which goes with its window
    ASSERT_EQ(function->Lines.size(), before + 3);
    EXPECT_EQ(function->Lines[line + 1].ConstNo, LineKind::If);
    const QString written = edit->document()->findBlockByNumber(int(line) + 1).text();
    EXPECT_TRUE(m_app->m_bModified);

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *reopened = GetDocumentData().functionHolder.FindById(id);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Lines.size(), before + 3);
    EXPECT_EQ(reopened->Lines[line + 1].ConstNo, LineKind::If);
    EXPECT_EQ(reopened->Lines[line + 2].ConstNo, LineKind::Else);
    EXPECT_EQ(reopened->Lines[line + 3].ConstNo, LineKind::EndIf);
    CChildFrame *again = OpenFunctionWindow(*reopened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(LogicOf(again)->document()->findBlockByNumber(int(line) + 1).text(), written);
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
