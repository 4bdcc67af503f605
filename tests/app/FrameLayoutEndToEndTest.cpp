// The frame's panes come back at each start as they were left at the last exit.

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "support/ShellSession.h"

#include <QDockWidget>

#include <gtest/gtest.h>

namespace {

class FrameLayoutEndToEndTest : public ShellSessionTest
{
  protected:
    int PaneWidth() const { return m_app->MainFrame()->DockPane(CMainFrame::LexicographicalPane)->width(); }
};

TEST_F(FrameLayoutEndToEndTest, ThePanesComeBackAsWideAsTheyWereLeft)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const int left = PaneWidth();
    ASSERT_NO_FATAL_FAILURE(Close());
    for (int start = 1; start <= 2; ++start) {
        ASSERT_NO_FATAL_FAILURE(Start());
        EXPECT_EQ(PaneWidth(), left) << "start " << start;
        ASSERT_NO_FATAL_FAILURE(Close());
    }
}

} // namespace
