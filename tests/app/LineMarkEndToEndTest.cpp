// Line marks in the running program: a mark set from the margin's menu, its
// memo written in the line-mark dialog opened by a double click in the
// margin, saved with the document and found again after reopening, and found
// by the mark search apart from the notes quantifiers give lines.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CFunctionView.h"
#include "editor/CLogicMargin.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "model/DerivedLineState.h"
#include "model/TextUtilities.h"
#include "model/TivraDefaults.h"
#include "panes/CInspectionView.h"
#include "panes/dialogs/CLineMarkDialog.h"
#include "panes/dialogs/CTivraSearchDlg.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives the application by mouse events, commands and dialogs, then judges the outcome by the
// line records in the document, the saved file and the search log. Each test starts a session,
// opens the logic view of the root function and waits for its editor to be visible before it
// clicks in the margin. Dialogs are answered by a ModalScript, which has to be filled before the
// action that opens the dialog. The records are reached through GetDocumentData(), so the same
// checks can be made before a save and after a restart.
class LineMarkEndToEndTest : public ShellSessionTest
{
  protected:
    // Asks the application for the function's window and waits until the main frame can find it.
    // The result is null when no window turns up in time or its logic row holds another kind of
    // view, so callers assert on it before use.
    CFunctionView *OpenView(CZupFunction &function)
    {
        m_app->ShowFunctionWindow(&function);
        CChildFrame *window = nullptr;
        WaitFor([&] { return (window = m_app->MainFrame()->FindFunctionWindow(&function)) != nullptr; });
        return window ? qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic))
                      : nullptr;
    }
    // Looks the root up anew on every call, so no reference to it has to be carried across Close()
    // and a second Start().
    static CZupFunction &Root() { return *GetDocumentData().functionHolder.GetRoot(); }

    // The part count comes from the line kind, not from the length of the list, so a kind without
    // parts is written with an empty list. The list must not be longer than the Parts array, as
    // the loop does not check it.
    static stLogicLine Line(uint8_t kind, QStringList parts)
    {
        stLogicLine line;
        line.ConstNo = kind;
        line.DataNum = uint8_t(UsedPartCount(kind));
        for (qsizetype i = 0; i < parts.size(); ++i)
            line.Parts[size_t(i)].Text = parts[i];
        return line;
    }

    // A right click in the margin beside the line opens the mark menu; the item of
    // the mark is clicked in its group's submenu.
    static void ChooseMark(CZupREdit *edit, int line, int mark)
    {
        // The mark is a zero-based index: 13 stands for attribute 14 and gives the command
        // kFirstMarkCommand + 13.
        const int command = CFunctionView::kFirstMarkCommand + mark;
        bool chosen = false;
        QTimer poll;
        poll.setInterval(5);
        // The menu is picked up by polling for the active popup, because the click that opens it
        // may not return until the menu is closed. The lambda holds references to locals, which is
        // sound since the timer ends with this function.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || chosen)
                return;
            // Set before the item is triggered, so a timeout that arrives while the command runs
            // does not choose a second time.
            chosen = true;
            for (QAction *group : menu->actions()) {
                // An action without a submenu yields an empty list and is passed over.
                for (QAction *item : group->menu() ? group->menu()->actions() : QList<QAction *>{}) {
                    if (CommandId(item) == command)
                        item->trigger();
                }
            }
            menu->close();
        });
        // The timer has to run before the click, or nothing would be there to answer an open menu.
        poll.start();
        const QRect rect = edit->LineRect(line);
        QTest::mouseClick(edit->Margin(), Qt::RightButton, Qt::NoModifier, QPoint(5, rect.center().y()));
        // This proves only that a menu came up; whether the mark was set is checked by the caller
        // on the record.
        EXPECT_TRUE(WaitFor([&chosen] { return chosen; }));
    }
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
    // Calls the view directly with the line set in MarkLine, so this test does not depend on the
    // menu.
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
    // Setting the mark came earlier, so the flag is cleared here; the 1 expected below can then
    // only come from what the dialog does.
    m_app->m_bModified = 0;
    const QRect first = edit->LineRect(0);
    QTest::mouseDClick(edit->Margin(), Qt::LeftButton, Qt::NoModifier, QPoint(5, first.center().y()));
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_EQ(Root().Lines[0].Memo, QStringLiteral("仕入れ先に確認"));
    EXPECT_EQ(Root().Lines[0].URL[0], QStringLiteral("https://example.org/a"));
    EXPECT_EQ(m_app->m_bModified, 1);

    // The view and editor belong to the first session. After the restart only the records are
    // read, which now come from the file.
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Root().Lines[0].Memo, QStringLiteral("仕入れ先に確認"));
    EXPECT_EQ(Root().Lines[0].URL[0], QStringLiteral("https://example.org/a"));
}

// A quantified line shows its flag in the margin and opens the dialog; Delete
// empties its memo, and the file saved holds the line as it is: no marks, no memo.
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
    // Derives the flag and the explanatory memo from the line's text; both are needed before the
    // dialog has anything to delete.
    RefreshLineState(Root(), GetDocumentData());
    ASSERT_EQ(Root().Lines[0].QuantifierMark, MarkBits::QuantifierExplanation);
    // Copied now, because Delete empties the memo and the text is still needed to search the saved
    // file.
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
    // The leading space and the quote tie the search to an attribute named exactly Mark; a longer
    // name that ends in Mark would not match. The whole file is searched, so no other line may
    // carry a mark either.
    EXPECT_FALSE(saved.contains(" Mark=\"")) << "the writer made a mark of the flag";
    EXPECT_FALSE(saved.contains(explanation.toUtf8()));
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Attributes 14 and 15 share nothing with the flag a quantifier gives a line:
// set from the menu on a quantified line they come back from the file, and the
// mark search lists the marked line alone, not the line that only has a note.
TEST_F(LineMarkEndToEndTest, MarksOfAttributes14And15AreSavedAndFoundApartFromQuantifierNotes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    // Attributes 14 and 15 are offered once they have a group, as the settings dialog gives them.
    data.tivraNames.attributes[13].GroupNo = 5;
    // The array is zero-based, so indexes 13 and 14 are attributes 14 and 15.
    data.tivraNames.attributes[14].GroupNo = 5;
    Root().Lines.prepend(Line(LineKind::EndIf, {}));
    Root().Lines.prepend(Line(LineKind::Do, {QStringLiteral("あるランプ"), QStringLiteral("を"),
                                             QStringLiteral("点灯"), QStringLiteral("とせよ")}));
    Root().Lines.prepend(
        Line(LineKind::If, {QStringLiteral("すべてのドア"), QStringLiteral("が"), QStringLiteral("開")}));
    RefreshLineState(Root(), data);
    ASSERT_EQ(Root().Lines[0].QuantifierMark, MarkBits::QuantifierExplanation);
    ASSERT_EQ(Root().Lines[1].QuantifierMark, MarkBits::QuantifierNote);
    CFunctionView *view = OpenView(Root());
    ASSERT_NE(view, nullptr);
    CZupREdit *edit = view->LogicEdit();
    ASSERT_TRUE(WaitFor([edit] { return edit->isVisible(); }));

    for (int mark : {2, 13, 14})
        ASSERT_NO_FATAL_FAILURE(ChooseMark(edit, 0, mark));
    // One bit for each mark index: 1 << 2 is 0x0004, 1 << 13 is 0x2000 and 1 << 14 is 0x4000,
    // together 0x6004. The three choices must add up, not replace one another.
    const int32_t marks = 0x0004 | 0x2000 | 0x4000;
    ASSERT_EQ(Root().Lines[0].Mark, marks);

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Root().Lines[0].Mark, marks);
    EXPECT_EQ(Root().Lines[0].QuantifierMark, MarkBits::QuantifierExplanation);
    EXPECT_EQ(Root().Lines[1].Mark, 0);
    EXPECT_EQ(Root().Lines[1].QuantifierMark, MarkBits::QuantifierNote);

    ModalScript script;
    script.Then([](QWidget *modal) {
        ASSERT_NE(qobject_cast<CTivraSearchDlg *>(modal), nullptr) << modal->metaObject()->className();
        // Accepts the dialog without touching its controls, so the search runs with the settings
        // it opened with.
        qobject_cast<QDialog *>(modal)->accept();
    });
    QAction *search = m_app->MainFrame()->FindCommandAction(MainCommand::ExaminationProcessSearch);
    ASSERT_NE(search, nullptr);
    search->trigger();
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    const QString log = ResultsView()->LogText();
    const stTivraNames &names = GetDocumentData().tivraNames;
    const QString found = QStringLiteral("[%1 Line 1] %2:%3:%4: %5")
                              .arg(Root().GetLabel(), TivraAttributeName(names.attributes[2]),
                                   TivraAttributeName(names.attributes[13]),
                                   TivraAttributeName(names.attributes[14]), Root().Lines[0].Memo);
    EXPECT_TRUE(log.contains(found)) << log.toStdString();
    // One line found is the proof that the line with only a note was left out; listing it too
    // would make the count 2. The second number is the count of all functions in the document.
    const QString count = FillPlaceholders(
        GetMessageCatalog().LinesFoundInFunctionsCount(),
        {QStringLiteral("1"), QString::number(GetDocumentData().functionHolder.Functions().size())});
    EXPECT_TRUE(log.contains(count)) << log.toStdString();
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
