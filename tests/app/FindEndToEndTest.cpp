// The end-to-end run of find as a user drives it: the find command of the
// frame, a search of the sample, and a double click on a hit in the results
// pane that brings up the unit function's window.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CFunctionContentView.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/CInspectionView.h"
#include "panes/ControlIds.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The replace dialog's find and replace fields, its names and logic targets and Replace All.
constexpr int kReplaceFindField = 1459;
constexpr int kReplaceWithField = 1468;
constexpr int kReplaceNames = 1080;
constexpr int kReplaceLogic = 1797;
constexpr int kReplaceAll = 2782;

// The helpers do what a user does with a search: fill in the dialog, wait for the results and
// double-click a line in the results pane. They rely on line n of the pane belonging to record n
// of the view, so a record's index can be used as the text line to click.
class FindEndToEndTest : public ShellSessionTest
{
  protected:
    // The first results line that holds a hit of the kind, in the content line when one is given.
    int FirstHitLine(int kind, int contentLine = 0) const
    {
        CInspectionView *view = ResultsView();
        // The hit part of a record is read after isHit has been checked, since the pane also has
        // lines that are not hits, such as the heading and the summary. A contentLine of 0 accepts
        // a hit in any line, which works because content lines are counted from 1.
        for (int64_t n = 0; n < view->LineCount(); ++n) {
            const stOutputLine *record = view->GetLineRecord(n);
            if (record->isHit && record->hit.kind == kind &&
                (contentLine == 0 || record->hit.line == contentLine))
                return int(n);
        }
        // -1 means that no line matched. Callers assert that the result is at least 0 before they
        // use it.
        return -1;
    }

    int FirstLogicHitLine() const { return FirstHitLine(stSearchHit::LogicPart); }

    // Finds the text through the find dialog, the boxes given ticked as a user
    // ticks them, and waits for the search to end.
    void FindThroughTheDialog(const QString &text, std::initializer_list<int> ticked = {})
    {
        CMainFrame *frame = m_app->MainFrame();
        frame->FindCommandAction(MainCommand::Find)->trigger();
        // The dialog is looked up after the command has been triggered, as a child of the frame.
        // The asserts stop the helper before it uses a missing or hidden dialog.
        auto *dialog = frame->findChild<CAdvancedSearchDlg *>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        for (int id : ticked) {
            auto *box = FindControl<QCheckBox>(dialog, id);
            // The boxes are ticked in the order given, so a box that enables another one has to
            // come before it in the list.
            ASSERT_TRUE(box->isEnabled()) << id;
            // A click toggles, so a box already ticked is left alone. The point 8 pixels from the
            // left lies on the box itself; the middle of a wide check box could lie beyond its
            // label, where Qt ignores the click.
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            ASSERT_TRUE(box->isChecked()) << id;
        }
        FindControl<QLineEdit>(dialog, AdvancedSearchDlg::FindText)->setText(text);
        FindControl<QPushButton>(dialog, AdvancedSearchDlg::Find)->click();
        // The end of the search shows in two steps: the frame is enabled again, and so is the Find
        // button. Records read before that could be incomplete.
        ASSERT_TRUE(WaitFor([frame] { return frame->isEnabled(); }));
        ASSERT_TRUE(WaitFor(
            [dialog] { return FindControl<QPushButton>(dialog, AdvancedSearchDlg::Find)->isEnabled(); }));
        // The pane shows a long list a slice at a time: the user clicks what is shown.
        CInspectionView *view = ResultsView();
        // The view's line count can be ahead of the text in the pane. Until the two are equal, a
        // hit may have a record but no text block to click.
        ASSERT_TRUE(WaitFor([view] { return view->Log()->document()->blockCount() == view->LineCount(); }));
    }

    // The double click a user makes on the line of the results pane.
    void DoubleClickResultsLine(int line)
    {
        QPlainTextEdit *log = ResultsView()->Log();
        QTextCursor cursor(log->document()->findBlockByNumber(line));
        // The order matters: cursorRect is relative to the visible part of the pane, so the line
        // is scrolled into view before its rectangle is taken. The click goes to the viewport,
        // which uses the same coordinates.
        log->setTextCursor(cursor);
        log->ensureCursorVisible();
        QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, log->cursorRect(cursor).center());
    }
};

// Goes through the steps one by one instead of using the helpers, and follows one hit from the
// search text to the open window of unit function 1003.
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
    // The log opens with a heading that repeats the text searched for, so the hits come after it.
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

    // The window may come up some time after the click. The tests run from left to right, so
    // neither a missing window nor one without a function is dereferenced.
    ASSERT_TRUE(WaitFor([frame] {
        return frame->ActiveChildFrame() && frame->ActiveChildFrame()->GetFunction() &&
               frame->ActiveChildFrame()->GetFunction()->InternalID == 1003;
    }));
    Close();
}

// Thousands of hits reach the pane a slice at a time, the summary above them in its
// place and every line beside its own record.
TEST_F(FindEndToEndTest, ACommonWordFillsThePaneASliceAtATime)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupFunction *coins = GetDocumentData().functionHolder.FindById(1002);
    ASSERT_NE(coins, nullptr);
    QStringList content;
    // Three full slices of hits, each line with its own number, so the pane cannot be filled in
    // one step and a misplaced line can be recognized.
    for (int i = 0; i < 3 * CInspectionView::kWriteSlice; ++i)
        content.append(QStringLiteral("qcommon %1").arg(i));
    coins->Contents = content.join(QStringLiteral("\r\n"));
    QTextDocument *log = ResultsView()->Log()->document();
    int widestStep = 0;
    int blocks = log->blockCount();
    // Connected before the search so that no step is missed. Each signal gives the new total, and
    // the difference from the last total is what one step added. When the pane is cleared the
    // difference is negative and max ignores it.
    QObject::connect(log, &QTextDocument::blockCountChanged, [&](int count) {
        widestStep = std::max(widestStep, count - blocks);
        blocks = count;
    });

    ASSERT_NO_FATAL_FAILURE(FindThroughTheDialog(QStringLiteral("qcommon")));
    CInspectionView *view = ResultsView();
    EXPECT_LE(widestStep, CInspectionView::kWriteSlice);
    EXPECT_GE(view->LineCount(), 3 * CInspectionView::kWriteSlice);
    const QStringList lines = view->LogText().split(QLatin1Char('\n'));
    // The sizes are asserted first, because the loop below uses the same index for the text lines
    // and the records.
    ASSERT_EQ(lines.size(), view->LineCount());
    for (int n = 0; n < lines.size(); ++n)
        ASSERT_EQ(lines[n], view->GetLineRecord(n)->text) << n;
    const QString summary = FillPlaceholders(GetMessageCatalog().UsageCount(),
                                             {QString::number(3 * CInspectionView::kWriteSlice)});
    // indexOf gives -1 when the summary is missing, so the lower bound of 1 covers that case and
    // also requires the heading to stay above it. The next check puts the summary before the first
    // hit.
    const qsizetype summaryLine = lines.indexOf(summary);
    EXPECT_GE(summaryLine, 1);
    EXPECT_LT(summaryLine, FirstHitLine(stSearchHit::ContentLine));
    const int last = FirstHitLine(stSearchHit::ContentLine, 3 * CInspectionView::kWriteSlice);
    ASSERT_GE(last, 0);
    EXPECT_TRUE(lines[last].contains(QStringLiteral("qcommon %1").arg(3 * CInspectionView::kWriteSlice - 1)));
    m_app->MainFrame()->findChild<CAdvancedSearchDlg *>()->close();
    Close();
}

// The find counts a line break inside a paragraph as a new line, while the editor counts
// paragraphs. The test types both kinds of break and checks that a double click still selects the
// occurrence in the line the hit names.
TEST_F(FindEndToEndTest, ContentHitsAfterALineBreakSelectTheOccurrenceTheirLineNames)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CMainFrame *frame = m_app->MainFrame();
    CZupFunction &root = *GetDocumentData().functionHolder.GetRoot();
    CChildFrame *window = OpenFunctionWindow(root);
    ASSERT_NE(window, nullptr);
    auto *content = qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content));
    ASSERT_NE(content, nullptr);
    frame->activateWindow();
    content->setFocus(Qt::MouseFocusReason);
    // Key events need the content view to have the focus, and a focus change may take a turn of
    // the event loop, so it is waited for.
    ASSERT_TRUE(WaitFor([content] { return QApplication::focusWidget() == content; }));
    // Lines 3 to 5 as the find counts them; 3 and 4 form one paragraph.
    QTest::keyClick(content, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(content, Qt::Key_Return);
    QTest::keyClicks(content, QStringLiteral("BBB"));
    // Shift+Return puts a line separator into the same paragraph, whereas a plain Return starts a
    // new one. "BBB" and "CCC qtarget" are therefore two lines in one block.
    QTest::keyClick(content, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(content, QStringLiteral("CCC qtarget"));
    QTest::keyClick(content, Qt::Key_Return);
    QTest::keyClicks(content, QStringLiteral("DDD qtarget"));
    ASSERT_EQ(content->document()->blockCount(), 4);

    ASSERT_NO_FATAL_FAILURE(FindThroughTheDialog(QStringLiteral("qtarget")));
    const struct
    {
        int line;
        QString before;
    } cases[] = {{4, QStringLiteral("CCC ")}, {5, QStringLiteral("DDD ")}};
    for (const auto &c : cases) {
        const int hitLine = FirstHitLine(stSearchHit::ContentLine, c.line);
        ASSERT_GE(hitLine, 0) << c.line;
        EXPECT_TRUE(
            ResultsView()->GetLineRecord(hitLine)->text.contains(QStringLiteral("%1 行目").arg(c.line)))
            << ResultsView()->GetLineRecord(hitLine)->text.toStdString();
        // Moving the cursor drops the selection left by the case before. Otherwise the wait below
        // would be met at once by the old selection.
        content->moveCursor(QTextCursor::Start);
        DoubleClickResultsLine(hitLine);
        ASSERT_TRUE(WaitFor([content] { return content->textCursor().hasSelection(); })) << c.line;
        const QTextCursor selection = content->textCursor();
        EXPECT_EQ(selection.selectedText(), QStringLiteral("qtarget")) << c.line;
        const QTextBlock block = selection.block();
        // Selection positions count from the start of the document, so the start of the block is
        // subtracted to get an index into its text.
        const QString before = block.text().left(selection.selectionStart() - block.position());
        EXPECT_EQ(before.mid(before.lastIndexOf(QChar::LineSeparator) + 1), c.before) << c.line;
    }
    frame->findChild<CAdvancedSearchDlg *>()->close();
    // The typed text has changed the document, and saving it lets Close go through without a
    // question.
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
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
        // Home is where the line starts in the document, and the word has four characters. The
        // second setPosition keeps the anchor, so the range from Home to Home + 4 is selected.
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
    // Opening the replace dialog hides the find dialog but does not destroy it, which is why its
    // pointer and its field are used again below.
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(FindControl<QLineEdit>(replace, kReplaceFindField)->text(), QStringLiteral("投入金額"));

    // Without a selection the find dialog keeps the text it had.
    frame->activateWindow();
    logic->setFocus();
    ASSERT_TRUE(WaitFor([logic] { return logic->hasFocus(); }));
    // A move without an anchor clears the selection, so the find command has no word to take over.
    logic->moveCursor(QTextCursor::End);
    // A different text from the word selected earlier, so the check below can tell a kept text
    // from one taken from the logic again.
    findText->setText(QStringLiteral("価格"));
    frame->FindCommandAction(MainCommand::Find)->trigger();
    EXPECT_EQ(findText->text(), QStringLiteral("価格"));
    Close();
}

// A hit in a unique label opens the header and shows the hit selected in the
// unique-label field, which has the keyboard.
TEST_F(FindEndToEndTest, AHitInAUniqueLabelIsSelectedInTheUniqueLabelField)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CMainFrame *frame = m_app->MainFrame();
    // The search is for "M003", a part of the label "VM003", so that selecting the hit differs
    // from selecting the whole field.
    ASSERT_EQ(GetDocumentData().functionHolder.FindById(kSampleSelectId)->UniqueLabel,
              QStringLiteral("VM003"));
    // The header target comes first and the unique label after it, since the helper requires each
    // box to be enabled when its turn comes.
    ASSERT_NO_FATAL_FAILURE(FindThroughTheDialog(
        QStringLiteral("M003"), {AdvancedSearchDlg::HeaderTarget, AdvancedSearchDlg::UniqueLabel}));
    const int hitLine = FirstHitLine(stSearchHit::UniqueLabel);
    ASSERT_GE(hitLine, 0) << ResultsView()->LogText().toStdString();
    // The dialog is closed before the double click, so the keyboard focus checked below is not
    // competing with it.
    frame->findChild<CAdvancedSearchDlg *>()->close();

    DoubleClickResultsLine(hitLine);
    ASSERT_TRUE(WaitFor([frame] {
        const CChildFrame *window = frame->ActiveChildFrame();
        return window && window->GetFunction() && window->GetFunction()->InternalID == kSampleSelectId;
    }));
    auto *label = FindControl<QLineEdit>(frame->ActiveChildFrame(), HeaderForm::UniqueLabel);
    ASSERT_NE(label, nullptr);
    // The focus is waited for apart from the window, as it may arrive later. On failure the name
    // of the widget that has it is printed.
    ASSERT_TRUE(WaitFor([label] { return QApplication::focusWidget() == label; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->selectedText(), QStringLiteral("M003"));
    // In "VM003" the "V" is at index 0, so the hit starts at index 1.
    EXPECT_EQ(label->selectionStart(), 1);
    Close();
}

// Replace All that leaves a blank at either end of a name stores the name
// without it, and the results line names the name as stored.
TEST_F(FindEndToEndTest, AReplacedNameIsStoredAndReportedWithoutBlanksAtItsEnds)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CMainFrame *frame = m_app->MainFrame();
    CZupFunction *coins = GetDocumentData().functionHolder.FindById(kSampleCoinsId);
    ASSERT_EQ(coins->Name, QStringLiteral("硬貨を受け付ける"));
    frame->FindCommandAction(MainCommand::Replace)->trigger();
    auto *dialog = frame->findChild<CAllReplaceDlg *>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    // Names on and logic off, whatever the dialog starts with, so the replacement touches unit
    // function names and leaves the logic text alone. A box is clicked when its state differs from
    // the one wanted.
    for (const auto &[id, ticked] : {std::pair{kReplaceNames, true}, std::pair{kReplaceLogic, false}}) {
        auto *box = FindControl<QCheckBox>(dialog, id);
        if (box->isChecked() != ticked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        ASSERT_EQ(box->isChecked(), ticked) << id;
    }
    FindControl<QLineEdit>(dialog, kReplaceFindField)->setText(QStringLiteral("硬貨を"));
    // The replacement is an ordinary blank followed by a full-width one. The name would become
    // these two blanks and "受け付ける", so both kinds have to be removed from its start.
    FindControl<QLineEdit>(dialog, kReplaceWithField)->setText(QStringLiteral(" 　"));
    // Made before the click, because Replace All ends with a message box that has to be answered.
    ModalScript script;
    script.Press(QMessageBox::Ok);
    QTest::mouseClick(FindControl<QPushButton>(dialog, kReplaceAll), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));

    EXPECT_EQ(coins->Name, QStringLiteral("受け付ける"));
    const QString log = ResultsView()->LogText();
    EXPECT_TRUE(log.contains(GetMessageCatalog().FunctionNameReplaced(QStringLiteral("受け付ける"))))
        << log.toStdString();
    // The report must use the name as stored; the name with its leading blanks must not appear in
    // such a line.
    EXPECT_FALSE(log.contains(GetMessageCatalog().FunctionNameReplaced(QStringLiteral(" 　受け付ける"))));
    dialog->close();
    // The changed name is not to be kept, and clearing the flag lets Close end the session without
    // asking to save.
    m_app->m_bModified = false;
    Close();
}

} // namespace
