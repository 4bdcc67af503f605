// The content column and the replace dialog in the running program: formatted
// text typed, saved and opened again; text replaced across the document.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfReader.h"
#include "docfile/ContentCompression.h"
#include "editor/CFontDlg.h"
#include "editor/CFunctionContentView.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "editor/RtfTextDocument.h"
#include "model/CDocumentData.h"
#include "model/stReplacePoint.h"
#include "panes/CInspectionView.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

class ContentEndToEndTest : public ShellSessionTest
{
  protected:
    CZupFunction &Function(uint64_t id) { return *GetDocumentData().functionHolder.FindById(id); }

    CChildFrame *OpenWindow(uint64_t id) { return OpenFunctionWindow(Function(id)); }

    CFunctionContentView *OpenContent(uint64_t id)
    {
        CChildFrame *window = OpenWindow(id);
        return window ? qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content))
                      : nullptr;
    }

    CZupREdit *OpenLogic(uint64_t id)
    {
        CChildFrame *window = OpenWindow(id);
        auto *view =
            window ? qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic)) : nullptr;
        return view ? view->LogicEdit() : nullptr;
    }

    // The runs the unit function's stored rich text holds.
    static stRtfContent StoredContent(const CZupFunction &function)
    {
        const std::optional<QByteArray> rtf =
            UncompressContent(function.CompressedContents, function.OriginalSize);
        EXPECT_TRUE(rtf);
        const std::optional<stRtfContent> content = CRtfReader().Read(rtf.value_or(QByteArray()));
        EXPECT_TRUE(content);
        return content.value_or(stRtfContent());
    }

    static const stRtfRun *RunWith(const stRtfContent &content, const QString &text)
    {
        for (const stRtfParagraph &paragraph : content.Paragraphs) {
            for (const stRtfRun &run : paragraph.Runs) {
                if (run.Text.contains(text))
                    return &run;
            }
        }
        return nullptr;
    }
};

TEST_F(ContentEndToEndTest, BoldTextTypedIntoTheContentIsSavedAndReopenedBold)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = OpenContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    // A content without a cache shows its plain text; looking at it makes no cache.
    EXPECT_EQ(content->toPlainText(), QStringLiteral("投入された硬貨を数え、投入金額に加える。"));
    EXPECT_TRUE(Function(kSampleCoinsId).CompressedContents.isEmpty());
    EXPECT_FALSE(m_app->m_bModified);

    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    content->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitFor([content] { return content->hasFocus(); }));
    content->moveCursor(QTextCursor::End);
    QTest::keyClick(content, Qt::Key_Return);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    content->mergeCurrentCharFormat(bold);
    QTest::keyClicks(content, QStringLiteral("Bold words"));
    EXPECT_TRUE(m_app->m_bModified);
    EXPECT_EQ(Function(kSampleCoinsId).Contents,
              QStringLiteral("投入された硬貨を数え、投入金額に加える。\r\nBold words"))
        << "the plain text follows every keystroke";
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    const stRtfContent stored = StoredContent(Function(kSampleCoinsId));
    const stRtfRun *run = RunWith(stored, QStringLiteral("Bold words"));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Format.Bold, 1);
    ASSERT_NE(RunWith(stored, QStringLiteral("投入された")), nullptr);
    EXPECT_EQ(RunWith(stored, QStringLiteral("投入された"))->Format.Bold, 0);
    CFunctionContentView *reopened = OpenContent(kSampleCoinsId);
    ASSERT_NE(reopened, nullptr);
    const QTextBlock last = reopened->document()->lastBlock();
    EXPECT_EQ(last.text(), QStringLiteral("Bold words"));
    EXPECT_EQ(last.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, ZoomScalesWhatIsShownAndKeepsTheStoredSizes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = OpenContent(kSampleRootId);
    ASSERT_NE(content, nullptr);
    QTextCursor first(content->document()->firstBlock());
    first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    content->setTextCursor(first);
    stCharFormat large;
    large.Size = 200;
    ApplyFontToSelection(*content, large, CFontDlg::MaskSize, content->ZoomFactor());
    content->ApplyZoom(1.5);
    EXPECT_DOUBLE_EQ(content->document()->firstBlock().begin().fragment().charFormat().fontPointSize(), 30.0);
    // An edit at 150 %: the stored sizes stay the user's.
    content->moveCursor(QTextCursor::End);
    content->insertPlainText(QStringLiteral(" more"));
    content->StoreContentToCache();
    EXPECT_EQ(Function(kSampleRootId).ModifiedWhenZoom, 0);
    const stRtfContent stored = StoredContent(Function(kSampleRootId));
    ASSERT_EQ(stored.Paragraphs.size(), 2);
    EXPECT_EQ(stored.Paragraphs[0].Runs[0].Format.Size, 200);
    EXPECT_EQ(stored.Paragraphs[1].Runs[0].Format.Size, GetDocumentData().ExplanationFont.Size);
    content->ApplyZoom(1.0);
    EXPECT_DOUBLE_EQ(content->document()->firstBlock().begin().fragment().charFormat().fontPointSize(), 20.0);
    EXPECT_DOUBLE_EQ(content->document()->lastBlock().begin().fragment().charFormat().fontPointSize(),
                     GetDocumentData().ExplanationFont.Size / 10.0);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, PastingKeepsFormatsOnlyFromAContentColumn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *source = OpenContent(kSampleRootId);
    ASSERT_NE(source, nullptr);
    source->selectAll();
    stCharFormat red;
    red.Color = 0x0000FF;
    red.Bold = 1;
    ApplyFontToSelection(*source, red, CFontDlg::MaskColor | CFontDlg::MaskBold, 1.0);
    const std::unique_ptr<QMimeData> copied(source->createMimeDataFromSelection());
    ASSERT_TRUE(copied->hasFormat(CFunctionContentView::ExplanationMarkerFormat()));

    CFunctionContentView *target = OpenContent(kSampleCoinsId);
    ASSERT_NE(target, nullptr);
    target->moveCursor(QTextCursor::End);
    target->insertFromMimeData(copied.get());
    const QTextCharFormat pasted = target->document()->lastBlock().begin().fragment().charFormat();
    EXPECT_EQ(pasted.fontWeight(), QFont::Bold);
    EXPECT_EQ(pasted.foreground().color(), QColor(Qt::red));

    // Rich text of another program arrives as its plain text.
    QMimeData foreign;
    foreign.setHtml(QStringLiteral("<b style=\"color:blue\">foreign</b>"));
    foreign.setText(QStringLiteral("foreign"));
    target->moveCursor(QTextCursor::End);
    target->insertFromMimeData(&foreign);
    QTextCursor last(target->document()->lastBlock());
    last.movePosition(QTextCursor::EndOfBlock);
    const QTextCharFormat plain = last.charFormat();
    EXPECT_TRUE(target->document()->lastBlock().text().endsWith(QStringLiteral("foreign")));
    EXPECT_NE(plain.foreground().color(), QColor(Qt::blue));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, RangeInParagraphCountsWithinTheParagraph)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = OpenContent(kSampleRootId);
    ASSERT_NE(content, nullptr);
    content->setLineWrapColumnOrWidth(40);
    content->setLineWrapMode(QTextEdit::FixedPixelWidth);
    SelectRangeInParagraph(*content, 2, 3, 7);
    EXPECT_EQ(content->textCursor().selectedText(), QStringLiteral("受付、商"));
    SelectRangeInParagraph(*content, 0, 3, 7);
    EXPECT_FALSE(content->textCursor().hasSelection());
    EXPECT_EQ(content->textCursor().position(), 0);
}

TEST_F(ContentEndToEndTest, ReplaceAcrossTheDocumentRewritesLogicAndContentUndoneInOneStep)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZupREdit *logic = OpenLogic(kSampleCoinsId);
    ASSERT_NE(logic, nullptr);
    const QString lineBefore = logic->document()->firstBlock().text();
    GetReplacePoint() = stReplacePoint();
    CMainFrame *frame = m_app->MainFrame();
    auto *dialog = frame->findChild<CAllReplaceDlg *>();
    ASSERT_NE(dialog, nullptr);
    dialog->SetFindText(QStringLiteral("投入金額"));
    FindControl<QLineEdit>(dialog, 1468)->setText(QStringLiteral("投入総額"));
    FindControl<QAbstractButton>(dialog, 1796)->setChecked(true);
    {
        ModalScript script;
        script.Press(QMessageBox::Ok);
        FindControl<QPushButton>(dialog, 2782)->click();
        EXPECT_TRUE(script.Done()) << "the pass told its end";
    }
    const CZupFunction &coins = Function(kSampleCoinsId);
    EXPECT_EQ(coins.Lines[0].Parts[0].Text, QStringLiteral("投入総額"));
    EXPECT_EQ(coins.Contents, QStringLiteral("投入された硬貨を数え、投入総額に加える。"));
    EXPECT_NE(logic->document()->firstBlock().text(), lineBefore);
    EXPECT_EQ(logic->document()->firstBlock().text(), CZupREdit::MakeWriter().WriteText(coins, 0));
    CInspectionView *results = ResultsView();
    ASSERT_NE(results, nullptr);
    const QString log = results->LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("投入総額"))) << log.toStdString();
    const qsizetype reported = log.count(QStringLiteral("投入総額"));
    EXPECT_GE(reported, 2);
    EXPECT_TRUE(log.trimmed().endsWith(GetMessageCatalog().ReplacedStringsCount(reported)))
        << log.toStdString();
    EXPECT_TRUE(m_app->m_bModified);

    // Edit > Undo in the logic column takes the whole pass back in one step,
    // the content as well as the logic; the column holds no part of it.
    EXPECT_FALSE(logic->UndoHistory().CanUndo());
    logic->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(frame->IsCommandEnabled(MainCommand::EditUndo));
    frame->OnCommand(MainCommand::EditUndo);
    ASSERT_TRUE(WaitFor(
        [this] { return Function(kSampleCoinsId).Lines[0].Parts[0].Text == QStringLiteral("投入金額"); }));
    EXPECT_EQ(Function(kSampleCoinsId).Contents, QStringLiteral("投入された硬貨を数え、投入金額に加える。"));
    EXPECT_FALSE(m_app->CanUndoImport()) << "one step, used up";
    m_app->OnFileSave();
    ASSERT_FALSE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, ReplaceFromTheMiddleReportsTheWrapAroundAndTheNextPassStartsClean)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    GetReplacePoint() = stReplacePoint();
    // The caret left at the start of the second logic line of the unit function.
    CZupREdit *logic = OpenLogic(kSampleSelectId);
    ASSERT_NE(logic, nullptr);
    QTextCursor caret(logic->document()->findBlockByNumber(1));
    logic->setTextCursor(caret);
    QFocusEvent leave(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(logic, &leave);
    ASSERT_EQ(GetReplacePoint().Target, stReplacePoint::Logic);

    auto *dialog = m_app->MainFrame()->findChild<CAllReplaceDlg *>();
    ASSERT_NE(dialog, nullptr);
    const auto replaceAll = [dialog](const QString &find, const QString &replacement) {
        dialog->SetFindText(find);
        FindControl<QLineEdit>(dialog, 1468)->setText(replacement);
        ModalScript script;
        script.Press(QMessageBox::Ok);
        FindControl<QPushButton>(dialog, 2782)->click();
        EXPECT_TRUE(script.Done()) << "the pass told its end";
    };
    replaceAll(QStringLiteral("投入金額"), QStringLiteral("投入総額"));
    EXPECT_EQ(Function(kSampleSelectId).Lines[0].Parts[0].Text, QStringLiteral("投入総額"));
    CInspectionView *results = ResultsView();
    ASSERT_NE(results, nullptr);
    QStringList lines = results->LogText().split(u'\n');
    ASSERT_EQ(lines.size(), 4) << results->LogText().toStdString();
    EXPECT_TRUE(lines[2].startsWith(Function(kSampleSelectId).GetLabel())) << lines[2].toStdString();
    EXPECT_EQ(lines[3], GetMessageCatalog().ReplacedStringsCount(3));

    replaceAll(QStringLiteral("投入総額"), QStringLiteral("投入金額"));
    lines = results->LogText().split(u'\n');
    ASSERT_EQ(lines.size(), 4) << results->LogText().toStdString();
    EXPECT_TRUE(lines[0].startsWith(Function(kSampleSelectId).GetLabel()))
        << "the pass begins in the current one";
    EXPECT_EQ(lines[3], GetMessageCatalog().ReplacedStringsCount(3));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
