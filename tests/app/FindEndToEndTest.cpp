// The end-to-end run of find as a user drives it: the find command of the
// frame, a search of the sample, and a double click on a hit in the results
// pane that brings up the unit function's window.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "ui/CommandIds.h"
#include "model/CDocumentData.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/CInspectionView.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/ShellSession.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

class FindEndToEndTest : public ShellSessionTest
{
  protected:
    // The first results line that holds a hit in a logic line.
    int FirstLogicHitLine() const
    {
        CInspectionView *view = ResultsView();
        for (int64_t n = 0; n < view->LineCount(); ++n) {
            const stOutputLine *record = view->GetLineRecord(n);
            if (record->isHit && record->hit.kind == stSearchHit::LogicPart)
                return int(n);
        }
        return -1;
    }
};

TEST_F(FindEndToEndTest, FindAWordAndOpenItsFunctionFromTheResults)
{
    Start();
    CMainFrame *frame = m_app->MainFrame();
    ASSERT_NE(ResultsView(), nullptr);
    QAction *find = frame->FindCommandAction(MainCommand::Find);
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(find->isEnabled());
    find->trigger();

    auto *dialog = frame->findChild<CAdvancedSearchDlg *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    auto *field = FindControl<QLineEdit>(dialog, AdvancedSearchDlg::FindText);
    field->insert(QStringLiteral("価格以上"));
    FindControl<QPushButton>(dialog, AdvancedSearchDlg::Find)->click();
    ASSERT_TRUE(WaitFor([frame] { return frame->isEnabled(); }));
    ASSERT_TRUE(
        WaitFor([dialog] { return FindControl<QPushButton>(dialog, AdvancedSearchDlg::Find)->isEnabled(); }));

    CInspectionView *view = ResultsView();
    EXPECT_TRUE(view->IsSearchMode());
    EXPECT_TRUE(view->LogText().startsWith(QStringLiteral("検索された文字列: 価格以上\n")));
    const int line = FirstLogicHitLine();
    ASSERT_GE(line, 0);
    EXPECT_EQ(view->GetLineRecord(line)->functionId, 1003);

    // The same click a user makes on the hit line.
    view->LogText();
    QPlainTextEdit *log = view->Log();
    log->ensureCursorVisible();
    QTextCursor cursor(log->document()->findBlockByNumber(line));
    log->setTextCursor(cursor);
    log->ensureCursorVisible();
    const QPoint point = log->cursorRect(cursor).center();
    QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, point);

    ASSERT_TRUE(WaitFor([frame] {
        return frame->ActiveChildFrame() && frame->ActiveChildFrame()->GetFunction() &&
               frame->ActiveChildFrame()->GetFunction()->InternalID == 1003;
    }));
    Close();
}

} // namespace
