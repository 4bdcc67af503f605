#include "app/PaneViews.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPMultiDocTemplate.h"
#include "support/DocumentFixture.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using PaneViewsTest = DocumentFixture;

// The views a program's frame registers for the function windows do not
// outlive it: a later frame without them opens windows of empty rows.
TEST_F(PaneViewsTest, TheFunctionWindowViewsGoWithTheFrameThatRegisteredThem)
{
    {
        CMainFrame program;
        CreatePaneViews(program);
    }
    Data().headerIO.Input = 1;
    Data().headerIO.Output = 1;
    CZUPDocManager manager;
    manager.AddDocTemplate(std::make_unique<CZUPMultiDocTemplate>());
    CMainFrame frame;
    frame.resize(1400, 900);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    manager.OpenFunctionWindow(&Root());
    QApplication::processEvents();
    CChildFrame *window = frame.ActiveChildFrame();
    ASSERT_NE(window, nullptr);
    for (auto kind : {CChildFrame::ViewKind::Content, CChildFrame::ViewKind::Logic,
                      CChildFrame::ViewKind::Input, CChildFrame::ViewKind::Output}) {
        ASSERT_NE(window->RowView(kind), nullptr) << static_cast<int>(kind);
        EXPECT_STREQ(window->RowView(kind)->metaObject()->className(), "QWidget") << static_cast<int>(kind);
    }
    Data().headerIO.Input = 0;
    Data().headerIO.Output = 0;
}

// The start-up builds the view of the pane in front before the first paint
// and the views behind the other tabs after it, each view once.
TEST_F(PaneViewsTest, ShownPanesGetTheirViewsFirstAndKeepThem)
{
    CMainFrame frame;
    frame.resize(1400, 900);
    frame.show();
    CreateShownPaneViews(frame);
    QWidget *front = frame.PaneWidget(CMainFrame::LexicographicalPane);
    ASSERT_NE(front, nullptr);
    for (int behind : {CMainFrame::HierarchicalPane, CMainFrame::InspectionPane, CMainFrame::MemoPane,
                       CMainFrame::SttPane, CMainFrame::FunctionListPane, CMainFrame::StructureDiagramPane})
        EXPECT_EQ(frame.PaneWidget(behind), nullptr) << behind;

    CreatePaneViews(frame);
    EXPECT_EQ(frame.PaneWidget(CMainFrame::LexicographicalPane), front);
    for (int pane : {CMainFrame::HierarchicalPane, CMainFrame::InspectionPane, CMainFrame::MemoPane,
                     CMainFrame::SttPane, CMainFrame::FunctionListPane, CMainFrame::StructureDiagramPane})
        EXPECT_NE(frame.PaneWidget(pane), nullptr) << pane;
}

} // namespace
