// The bottom rich-text pane of a function window is the export's work area, of
// no height: the keyboard passes over it in both directions.

#include "app/CChildFrame.h"
#include "app/CZup2RtfView.h"
#include "editor/COutputView.h"
#include "editor/CRichEditCtrlEx.h"
#include "platform/ui/WidgetIds.h"
#include "support/ShellSession.h"
#include "ui/ControlIds.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class BottomPaneFocusEndToEndTest : public ShellSessionTest
{
};

TEST_F(BottomPaneFocusEndToEndTest, TabAndShiftTabPassOverThePaneNobodySees)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Set before the window opens, because the forward half of the test starts from that window's
    // output view.
    GetDocumentData().headerIO.Output = 1;
    CZupFunction *function = GetDocumentData().functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(function, nullptr);
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    auto *pane = window->findChild<CZup2RtfView *>();
    ASSERT_NE(pane, nullptr);
    // Without the zero height the test would show nothing about a pane that cannot be seen.
    ASSERT_EQ(pane->height(), 0);

    QWidget *outlineNumber = FindControl(window, HeaderForm::OutlineNumber);
    ASSERT_NE(outlineNumber, nullptr);
    outlineNumber->setFocus();
    // Focus may arrive only after events are handled, and a key sent too early would not start
    // from this field.
    ASSERT_TRUE(WaitFor([outlineNumber] { return outlineNumber->hasFocus(); }));
    QTest::keyClick(outlineNumber, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), pane);
    // Rules out the case where the key did nothing: focus that never moved would also satisfy the
    // check on the pane.
    EXPECT_NE(QApplication::focusWidget(), outlineNumber);

    auto *output = qobject_cast<COutputView *>(window->RowView(CChildFrame::ViewKind::Output));
    ASSERT_NE(output, nullptr);
    // The forward half starts at the state edit of the output view and repeats both checks with a
    // plain Tab.
    QWidget *last = output->StateEdit();
    last->setFocus();
    ASSERT_TRUE(WaitFor([last] { return last->hasFocus(); }));
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), pane);
    EXPECT_NE(QApplication::focusWidget(), last);
}

} // namespace
