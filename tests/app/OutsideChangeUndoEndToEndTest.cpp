// A function window's undo in the running program never brings back logic
// lines that changed outside the window: deleting a placement with its
// subordinates in the index, renaming a callee, deleting a unit function.

#include "app/CChildFrame.h"
#include "app/CZUPApp.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CIndexItemCommands.h"
#include "model/FunctionNameRules.h"
#include "support/ShellSession.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using OutsideChangeUndoEndToEndTest = ShellSessionTest;

TEST_F(OutsideChangeUndoEndToEndTest, ChangesOfTheLinesFromOutsideEndTheWindowsUndo)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    CZupFunction *root = data.functionHolder.GetRoot();
    ASSERT_GE(root->Children.size(), 3);
    CChildFrame *window = OpenFunctionWindow(*root);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    ASSERT_NE(edit, nullptr);

    struct stCase
    {
        const char *what;
        std::function<void()> change;
    };
    const stCase cases[] = {
        {"delete with subordinates in the index",
         [&data] {
             CAbstractIndexItem *node = CAbstractIndexItem::FindByPath(data.functionHolder.RootIndexItem(), {1}, 0);
             ASSERT_NE(node, nullptr);
             CIndexItemCommands::DeleteWithSubordinates(data, *node, false, true);
         }},
        {"rename of a callee",
         [&data, root] {
             RenameFunction(data, *root->Children.first(), QStringLiteral("改名した機能"));
         }},
        {"delete in the function list",
         [&data, root] {
             data.functionHolder.DeleteFunction(root->Children.first());
             data.functionHolder.UpdateViews();
         }},
    };
    for (const stCase &c : cases) {
        // An edit of the window's own, which Undo could take back.
        edit->SetCaretAt(0, 0);
        ASSERT_TRUE(edit->RunCommand(EditorCommand::InsertCommentBelow));
        ASSERT_TRUE(edit->UndoHistory().CanUndo()) << c.what;
        ASSERT_NO_FATAL_FAILURE(c.change());
        EXPECT_FALSE(edit->UndoHistory().CanUndo()) << c.what;
        const QList<stLogicLine> after = root->Lines;
        edit->OnEditUndo();
        EXPECT_EQ(root->Lines, after) << c.what;
    }
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
