// A function window's columns resized with the mouse: the sizes are kept in the
// unit function and the document, shown by the other open windows, saved and
// shown again when the document is opened next time.

#include "app/CChildFrame.h"
#include "app/CZup2RtfSplitter.h"
#include "model/CDocumentData.h"
#include "support/ShellSession.h"
#include "support/SplitterDrag.h"

#include <QDockWidget>

#include <gtest/gtest.h>

namespace {

class ColumnWidthsEndToEndTest : public ShellSessionTest
{
  protected:
    // The screen of the test run is small: the panes make room for the function windows.
    void StartWithRoom()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        for (QDockWidget *dock : m_app->MainFrame()->findChildren<QDockWidget *>())
            dock->hide();
        QApplication::processEvents();
    }

    static CZupFunction &Function(uint64_t id) { return *GetDocumentData().functionHolder.FindById(id); }

    static int InputWidth(const CChildFrame *window)
    {
        return window->RowView(CChildFrame::ViewKind::Input)->width();
    }

    static int OutputWidth(const CChildFrame *window)
    {
        return window->RowView(CChildFrame::ViewKind::Output)->width();
    }
};

TEST_F(ColumnWidthsEndToEndTest, DraggedColumnsAreSharedSavedAndShownAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartWithRoom());
    // Each side column keeps a width of its own: dragging one bar moves that bar only.
    GetDocumentData().headerIO.SameInoutSize = 0;
    CChildFrame *root = OpenFunctionWindow(Function(kSampleRootId));
    CChildFrame *coins = OpenFunctionWindow(Function(kSampleCoinsId));
    ASSERT_NE(root, nullptr);
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(WaitFor([this, coins] { return m_app->MainFrame()->ActiveChildFrame() == coins; }));
    ASSERT_NE(coins->LogicSplitter(), nullptr);
    const int dragged = InputWidth(coins) - 40;
    ASSERT_GT(dragged, 0);

    DragSplitterBar(coins->LogicSplitter(), 1, -40);
    EXPECT_EQ(InputWidth(coins), dragged);
    EXPECT_EQ(Function(kSampleCoinsId).InputWidth, dragged);
    EXPECT_EQ(GetDocumentData().headerIO.InputWidth, dragged);
    // Resizing is no change of the document.
    EXPECT_FALSE(m_app->m_bModified);
    // The sizes are shared: the other open window follows.
    m_app->MainFrame()->MdiArea()->setActiveSubWindow(root);
    ASSERT_TRUE(WaitFor([this, root] { return m_app->MainFrame()->ActiveChildFrame() == root; }));
    EXPECT_EQ(InputWidth(root), dragged);

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(StartWithRoom());
    EXPECT_FALSE(m_app->m_bModified);
    CChildFrame *reopened = OpenFunctionWindow(Function(kSampleCoinsId));
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened->LogicSplitter(), nullptr);
    EXPECT_EQ(InputWidth(reopened), dragged);
    EXPECT_EQ(Function(kSampleCoinsId).InputWidth, dragged);
    EXPECT_EQ(GetDocumentData().headerIO.InputWidth, dragged);
}

// The sample's own settings: both side columns kept alike, the panes docked beside the windows.
TEST_F(ColumnWidthsEndToEndTest, AlikeSideColumnsComeBackAsDraggedAndAreNotOverwrittenOnReopening)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    stHeaderIOSettings &shared = GetDocumentData().headerIO;
    ASSERT_EQ(shared.SameInoutSize, 1);
    ASSERT_EQ(shared.VerticalSizeShared, 1);
    // Side columns the small screen of the test run has room for, with the logic column between.
    constexpr int kStored = 60;
    shared.InputWidth = shared.OutputWidth = kStored;
    CChildFrame *coins = OpenFunctionWindow(Function(kSampleCoinsId));
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(WaitFor([this, coins] { return m_app->MainFrame()->ActiveChildFrame() == coins; }));
    ASSERT_NE(coins->LogicSplitter(), nullptr);
    // Opening the window keeps the widths the document holds.
    EXPECT_EQ(InputWidth(coins), kStored);
    EXPECT_EQ(OutputWidth(coins), kStored);
    const int dragged = kStored + 30;

    DragSplitterBar(coins->LogicSplitter(), 1, 30);
    ASSERT_EQ(InputWidth(coins), dragged);
    EXPECT_EQ(Function(kSampleCoinsId).InputWidth, dragged);

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    CChildFrame *reopened = OpenFunctionWindow(Function(kSampleCoinsId));
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(WaitFor([this, reopened] { return m_app->MainFrame()->ActiveChildFrame() == reopened; }));
    EXPECT_EQ(InputWidth(reopened), dragged);
    EXPECT_EQ(OutputWidth(reopened), dragged);
    // Saving again writes the same widths, not a share of the window.
    m_app->m_bModified = true;
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    EXPECT_EQ(Function(kSampleCoinsId).InputWidth, dragged);
    EXPECT_EQ(GetDocumentData().headerIO.InputWidth, dragged);
}

} // namespace
