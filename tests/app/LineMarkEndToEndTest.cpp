// Line marks in the running program: a mark set from the margin's menu, its
// memo written in the line-mark dialog opened by a double click in the
// margin, saved with the document and found again after reopening.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "editor/CFunctionView.h"
#include "editor/CLogicMargin.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "model/DerivedLineState.h"
#include "panes/dialogs/CLineMarkDialog.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class LineMarkEndToEndTest : public ShellSessionTest
{
  protected:
    CFunctionView *OpenView(CZupFunction &function)
    {
        m_app->ShowFunctionWindow(&function);
        CChildFrame *window = nullptr;
        WaitFor([&] { return (window = m_app->MainFrame()->FindFunctionWindow(&function)) != nullptr; });
        return window ? qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic))
                      : nullptr;
    }
    static CZupFunction &Root() { return *GetDocumentData().functionHolder.GetRoot(); }
};

TEST_F(LineMarkEndToEndTest, MemoWrittenInTheDialogIsSavedWithTheLine)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionView *view = OpenView(Root());
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(Root().Lines.isEmpty());
    CZupREdit *edit = view->LogicEdit();
    ASSERT_TRUE(WaitFor([edit] { return edit->isVisible(); }));

    // The mark menu's first attribute marks line 0.
    view->MarkLine = 0;
    ASSERT_TRUE(view->ToggleLineMark(CFunctionView::kFirstMarkCommand));
    ASSERT_NE(Root().Lines[0].Mark, 0);

    ModalScript script;
    script.Then([](QWidget *modal) {
        ASSERT_NE(qobject_cast<CLineMarkDialog *>(modal), nullptr) << modal->metaObject()->className();
        FindControl<QLineEdit>(modal, LineMarkDialog::MemoEdit)->setText(QStringLiteral("仕入れ先に確認"));
        FindControl<QLineEdit>(modal, LineMarkDialog::LinkEdit1)
            ->setText(QStringLiteral("https://example.org/a"));
        FindControl<QPushButton>(modal, StandardControl::Ok)->click();
    });
    m_app->m_bModified = 0;
    const QRect first = edit->LineRect(0);
    QTest::mouseDClick(edit->Margin(), Qt::LeftButton, Qt::NoModifier, QPoint(5, first.center().y()));
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_EQ(Root().Lines[0].Memo, QStringLiteral("仕入れ先に確認"));
    EXPECT_EQ(Root().Lines[0].URL[0], QStringLiteral("https://example.org/a"));
    EXPECT_EQ(m_app->m_bModified, 1);

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Root().Lines[0].Memo, QStringLiteral("仕入れ先に確認"));
    EXPECT_EQ(Root().Lines[0].URL[0], QStringLiteral("https://example.org/a"));
}

// The mark a quantified line gets from its member is deleted in the dialog: the
// file saved holds the line as it is, without the mark or its memo.
TEST_F(LineMarkEndToEndTest, QuantifierMarkDeletedInTheDialogStaysDeletedInTheFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    stLogicLine condition;
    condition.ConstNo = LineKind::If;
    condition.DataNum = 3;
    condition.Parts[0].Text = QStringLiteral("すべてのドア");
    condition.Parts[1].Text = QStringLiteral("が");
    condition.Parts[2].Text = QStringLiteral("開");
    Root().Lines.prepend(condition);
    RefreshLineState(Root(), GetDocumentData());
    ASSERT_EQ(Root().Lines[0].Mark, MarkBits::QuantifierExplanation);
    const QString explanation = Root().Lines[0].Memo;
    ASSERT_FALSE(explanation.isEmpty());
    CFunctionView *view = OpenView(Root());
    ASSERT_NE(view, nullptr);
    CZupREdit *edit = view->LogicEdit();
    ASSERT_TRUE(WaitFor([edit] { return edit->isVisible(); }));

    ModalScript script;
    script.Then([](QWidget *modal) {
        ASSERT_NE(qobject_cast<CLineMarkDialog *>(modal), nullptr) << modal->metaObject()->className();
        FindControl<QPushButton>(modal, LineMarkDialog::Delete)->click();
    });
    const QRect first = edit->LineRect(0);
    QTest::mouseDClick(edit->Margin(), Qt::LeftButton, Qt::NoModifier, QPoint(5, first.center().y()));
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_EQ(Root().Lines[0].Mark, 0);
    EXPECT_TRUE(Root().Lines[0].Memo.isEmpty());

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    QFile file(m_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_FALSE(saved.contains("Mark=\"8192\"")) << "the writer put the deleted mark back";
    EXPECT_FALSE(saved.contains(explanation.toUtf8()));
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
