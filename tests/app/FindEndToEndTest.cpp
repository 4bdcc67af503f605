// The end-to-end run of find as a user drives it: the find command of the
// frame, a search of the sample, and a double click on a hit in the results
// pane that brings up the unit function's window.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "model/CDocumentData.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/CInspectionView.h"
#include "panes/ControlIds.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/ui/WidgetIds.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

// The find field of the replace dialog.
constexpr int kReplaceFindField = 1459;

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

TEST_F(FindEndToEndTest, FindAndReplaceStartWithTheWordSelectedInTheLogic)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CMainFrame *frame = m_app->MainFrame();
    CZupFunction *coins = GetDocumentData().functionHolder.FindById(1002);
    ASSERT_NE(coins, nullptr);
    CZupREdit *logic = LogicOf(OpenFunctionWindow(*coins));
    ASSERT_NE(logic, nullptr);
    const stLogicLine &line = coins->Lines[0];
    ASSERT_EQ(line.Parts[0].Text, QStringLiteral("投入金額"));
    // The word as a user selects it: the focus in the logic column, the member name selected.
    const auto selectWord = [&] {
        frame->activateWindow();
        logic->setFocus();
        ASSERT_TRUE(WaitFor([logic] { return logic->hasFocus(); }));
        QTextCursor cursor(logic->document());
        cursor.setPosition(int(line.Home));
        cursor.setPosition(int(line.Home) + 4, QTextCursor::KeepAnchor);
        logic->setTextCursor(cursor);
        ASSERT_EQ(logic->textCursor().selectedText(), QStringLiteral("投入金額"));
    };

    ASSERT_NO_FATAL_FAILURE(selectWord());
    frame->FindCommandAction(MainCommand::Find)->trigger();
    auto *find = frame->findChild<CAdvancedSearchDlg *>();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(find->isVisible());
    auto *findText = FindControl<QLineEdit>(find, AdvancedSearchDlg::FindText);
    EXPECT_EQ(findText->text(), QStringLiteral("投入金額"));
    EXPECT_TRUE(FindControl<QPushButton>(find, AdvancedSearchDlg::Find)->isEnabled());

    ASSERT_NO_FATAL_FAILURE(selectWord());
    frame->FindCommandAction(MainCommand::Replace)->trigger();
    auto *replace = frame->findChild<CAllReplaceDlg *>();
    ASSERT_NE(replace, nullptr);
    ASSERT_TRUE(replace->isVisible());
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(FindControl<QLineEdit>(replace, kReplaceFindField)->text(), QStringLiteral("投入金額"));

    // Without a selection the find dialog keeps the text it had.
    frame->activateWindow();
    logic->setFocus();
    ASSERT_TRUE(WaitFor([logic] { return logic->hasFocus(); }));
    logic->moveCursor(QTextCursor::End);
    findText->setText(QStringLiteral("価格"));
    frame->FindCommandAction(MainCommand::Find)->trigger();
    EXPECT_EQ(findText->text(), QStringLiteral("価格"));
    Close();
}

} // namespace
