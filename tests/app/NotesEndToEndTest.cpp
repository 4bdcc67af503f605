// The notes pane, the mark search and the ambiguous-word search driven as a
// user does on the sample: notes typed and kept through a pane update, a
// marked line found and listed, a word list searched on its worker, and all
// of it saved and read back.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "ui/CommandIds.h"
#include "editor/CRichEditCtrlEx.h"
#include "model/CDocumentData.h"
#include "model/TivraDefaults.h"
#include "panes/CMemoView.h"
#include "panes/dialogs/CFuzzwordPage.h"
#include "panes/dialogs/CTivraSearchDlg.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/ShellSession.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

namespace Cmd = MainCommand;

class NotesEndToEndTest : public ShellSessionTest
{
  protected:
    CMainFrame *Frame() const { return m_app->MainFrame(); }

    void Run(int command)
    {
        QAction *action = Frame()->FindCommandAction(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }

    // The first unit function with logic lines, in id order.
    static CZupFunction *FunctionWithLines()
    {
        for (auto &[id, function] : GetDocumentData().functionHolder.Functions()) {
            if (!function.Lines.isEmpty())
                return &function;
        }
        return nullptr;
    }
};

TEST_F(NotesEndToEndTest, NotesMarksAndWordsAreUsedSavedAndReadBack)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    auto *notes = qobject_cast<CMemoView *>(Frame()->PaneWidget(CMainFrame::MemoPane));
    ASSERT_NE(notes, nullptr);
    QDockWidget *dock = Frame()->DockPane(CMainFrame::MemoPane);
    dock->show();
    dock->raise();
    ASSERT_TRUE(WaitFor([notes] { return notes->isVisible(); }));
    CRichEditCtrlEx *edit = notes->Edit();
    EXPECT_FALSE(edit->isReadOnly());
    const QString before = GetDocumentData().memoText;
    EXPECT_EQ(edit->toPlainText(), before);

    // Typing, then an update of every pane before the focus has left the notes.
    edit->setFocus();
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" check the coin rules"));
    m_app->UpdateAllPanes();
    const QString typed = before + QStringLiteral(" check the coin rules");
    EXPECT_EQ(edit->toPlainText(), typed);
    EXPECT_EQ(GetDocumentData().memoText, typed);
    EXPECT_TRUE(m_app->m_bModified);
    // The frame's edit commands reach the focused notes.
    EXPECT_TRUE(Frame()->IsCommandEnabled(Cmd::EditSelectAll));

    // A marked line, found by the mark search of its attribute.
    CZupFunction *function = FunctionWithLines();
    ASSERT_NE(function, nullptr);
    function->Lines[0].Mark = 1 << 4;
    function->Lines[0].Memo = QStringLiteral("販売員に確認");
    {
        ModalScript script;
        script.Then([](QWidget *modal) {
            auto *dialog = qobject_cast<CTivraSearchDlg *>(modal);
            ASSERT_NE(dialog, nullptr);
            FindControl<QRadioButton>(dialog, TivraSearchDlg::Group)->click();
            FindControl<QComboBox>(dialog, TivraSearchDlg::GroupCombo)->setCurrentIndex(1);
            dialog->accept();
        });
        ASSERT_NO_FATAL_FAILURE(Run(Cmd::ExaminationProcessSearch));
        EXPECT_TRUE(script.Done());
    }
    const QString found =
        QStringLiteral("[%1 Line 1] %2: 販売員に確認")
            .arg(function->GetLabel(), GetDocumentData().tivraNames.attributes[4].Attribute);
    const int line = int(ResultsView()->LogText().split(u'\n').indexOf(found));
    ASSERT_GE(line, 0) << ResultsView()->LogText().toStdString();
    // The double click a user makes on the found line opens its unit function.
    QPlainTextEdit *log = ResultsView()->Log();
    const QTextCursor cursor(log->document()->findBlockByNumber(line));
    log->setTextCursor(cursor);
    log->ensureCursorVisible();
    QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, log->cursorRect(cursor).center());
    const uint64_t id = function->InternalID;
    EXPECT_TRUE(WaitFor([this, id] {
        const CChildFrame *window = Frame()->ActiveChildFrame();
        return window && window->GetFunction() && window->GetFunction()->InternalID == id;
    }));

    // An ambiguous word searched on its worker; the dialog closes once the search has ended.
    {
        ModalScript script;
        script.Then([](QWidget *modal) {
            auto *dialog = qobject_cast<CFuzzwordPage *>(modal);
            ASSERT_NE(dialog, nullptr);
            FindControl<QPushButton>(dialog, FuzzwordPage::New)->click();
            // Japanese arrives as an input method commits it.
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("金額"));
            QApplication::sendEvent(FindControl<QLineEdit>(dialog, FuzzwordPage::WordEdit), &commit);
            QObject::connect(dialog, &CFuzzwordPage::SearchFinished, dialog, &QDialog::reject,
                             Qt::QueuedConnection);
            FindControl<QPushButton>(dialog, StandardControl::Ok)->click();
        });
        ASSERT_NO_FATAL_FAILURE(Run(Cmd::DetectObscureWords));
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(GetDocumentData().fuzzwords.words, QStringList{QStringLiteral("金額")});
    EXPECT_TRUE(WaitFor([this] { return ResultsView()->LogText().contains(QStringLiteral("金額")); }));

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    // Opened again, the notes pane shows what was typed.
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(GetDocumentData().memoText, typed);
    EXPECT_EQ(GetDocumentData().fuzzwords.words, QStringList{QStringLiteral("金額")});
    auto *reopened = qobject_cast<CMemoView *>(Frame()->PaneWidget(CMainFrame::MemoPane));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Edit()->toPlainText(), typed);
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
