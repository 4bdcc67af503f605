// The content column and the replace dialog in the running program: formatted
// text typed, saved and opened again; the edit commands by every way, the zoom
// and links; text replaced across the document.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfReader.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/ContentCompression.h"
#include "editor/CFontDlg.h"
#include "editor/CFontInfo.h"
#include "editor/CFunctionContentView.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "editor/RtfTextDocument.h"
#include "model/CDocumentData.h"
#include "model/Palette.h"
#include "model/stReplacePoint.h"
#include "panes/CInspectionView.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/ui/WidgetIds.h"
#include "support/EditMenuChoice.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CZoomWindow.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Takes the place of the desktop's browser. QDesktopServices finds its handler's slot by name at
// run time, so the class needs the meta-object of Q_OBJECT, and the addresses stay in the order in
// which they were opened.
class CContentUrlRecorder : public QObject
{
    Q_OBJECT

  public:
    QList<QUrl> urls;

  public Q_SLOTS:
    // Registered by its name as a string, so a rename here passes the compiler and breaks the link
    // test. The slot has to keep the single QUrl parameter that QDesktopServices hands over.
    void Open(const QUrl &url) { urls.append(url); }
};

// Adds to the shell session the ways into a unit function's window and the reading of its stored
// text. Widget pointers belong to one run of the program: after Close and a second Start, the
// tests open the view again and look the unit function up again by its id.
class ContentEndToEndTest : public ShellSessionTest
{
  protected:
    // The content of the unit function with the keyboard in it, the frame active.
    CFunctionContentView *FocusContent(uint64_t id)
    {
        // The order matters: the view has to exist and the frame has to be the active window
        // before the focus is set, because QApplication::focusWidget() reports a widget of the
        // active window.
        CFunctionContentView *content = OpenContent(id);
        if (!content)
            return nullptr;
        m_app->MainFrame()->activateWindow();
        // A gtest ASSERT returns without a value and can't be used in a function that returns a
        // pointer. A failed wait is therefore recorded while the content is still returned, and
        // the caller's null check catches just a view that could not be opened.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        content->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(WaitFor([content] { return QApplication::focusWidget() == content; }));
        return content;
    }

    // The frame's standard tool bar button of the command, clicked when it is enabled.
    bool ClickOnToolBar(int command)
    {
        auto *bar = m_app->MainFrame()->findChild<QToolBar *>(QStringLiteral("ToolBar129"));
        EXPECT_NE(bar, nullptr);
        // A missing bar gives a null button instead of a crash, so both expectations are reported
        // and the caller receives false.
        QWidget *button =
            bar ? bar->widgetForAction(m_app->MainFrame()->FindCommandAction(command)) : nullptr;
        EXPECT_NE(button, nullptr) << command;
        // The enabling follows the focus and selection once the events at hand are handled.
        if (!button || !WaitFor([button] { return button->isEnabled(); }))
            return false;
        // A click on a disabled button does nothing, which is why the wait above comes first. True
        // means that the click was sent; what the command did is for the caller to check.
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // Dereferences the result of the lookup, so the id must belong to the document now open. The
    // reference leads into the live document: a test that writes through it changes what the
    // program will show and save.
    CZupFunction &Function(uint64_t id) { return *GetDocumentData().functionHolder.FindById(id); }

    CChildFrame *OpenWindow(uint64_t id) { return OpenFunctionWindow(Function(id)); }

    CFunctionContentView *OpenContent(uint64_t id)
    {
        CChildFrame *window = OpenWindow(id);
        // The cast gives null when the row holds another kind of view, so a missing window and an
        // unexpected view reach the caller in the same way, as a null pointer to assert on.
        return window ? qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content))
                      : nullptr;
    }

    CZupREdit *OpenLogic(uint64_t id)
    {
        CChildFrame *window = OpenWindow(id);
        // Goes by way of the row's view to the edit inside it. Either step may fail, and both
        // failures end as null.
        auto *view =
            window ? qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic)) : nullptr;
        return view ? view->LogicEdit() : nullptr;
    }

    // The runs the unit function's stored rich text holds.
    static stRtfContent StoredContent(const CZupFunction &function)
    {
        // Reads the compressed cache and not the text on screen, so the caller first has to save
        // or call StoreContentToCache, or the runs are those of an earlier state. The original
        // size has to match the compressed bytes it is stored with.
        const std::optional<QByteArray> rtf =
            UncompressContent(function.CompressedContents, function.OriginalSize);
        EXPECT_TRUE(rtf);
        // After a failed decompression the reader is given an empty text, and after a failed read
        // the caller gets a content without paragraphs. Callers therefore assert on the paragraph
        // count or on the found run before they index or dereference.
        const std::optional<stRtfContent> content = CRtfReader().Read(rtf.value_or(QByteArray()));
        EXPECT_TRUE(content);
        return content.value_or(stRtfContent());
    }

    // The first run that holds the whole text wins; a text split over two runs is not found, so a
    // hit also shows that the text has one format. The pointer leads into the content passed in,
    // which must outlive it.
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
    // A fatal failure inside a helper leaves just that helper. The macro makes the test stop as
    // well, so nothing below runs against a program that did not start.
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
    // Without a selection this changes the format for what is typed next and leaves existing
    // characters alone. The first paragraph thus stays regular, which the stored runs confirm
    // after the restart.
    content->mergeCurrentCharFormat(bold);
    QTest::keyClicks(content, QStringLiteral("Bold words"));
    EXPECT_TRUE(m_app->m_bModified);
    // The model joins paragraphs with a carriage return and a line feed, while toPlainText() uses
    // a single line feed, so the two strings can't be compared directly once there is a second
    // paragraph.
    EXPECT_EQ(Function(kSampleCoinsId).Contents,
              QStringLiteral("投入された硬貨を数え、投入金額に加える。\r\nBold words"))
        << "the plain text follows every keystroke";
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    // The second run checks twice: first the stored runs, before a view has been opened on them,
    // then the reopened view. A failure thus shows whether the saving or the loading lost the
    // format.
    const stRtfContent stored = StoredContent(Function(kSampleCoinsId));
    const stRtfRun *run = RunWith(stored, QStringLiteral("Bold words"));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Format.Bold, 1);
    ASSERT_NE(RunWith(stored, QStringLiteral("投入された")), nullptr);
    EXPECT_EQ(RunWith(stored, QStringLiteral("投入された"))->Format.Bold, 0);
    CFunctionContentView *reopened = OpenContent(kSampleCoinsId);
    ASSERT_NE(reopened, nullptr);
    // Return had put the bold words into a paragraph of their own, so the first fragment of the
    // last block is the bold text and nothing else.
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
    // Stored sizes are tenths of a point: 200 is the 20.0 points expected of the shown fragment
    // below.
    large.Size = 200;
    // The mask names the fields to apply. With MaskSize the other fields of the default-built
    // format are left out, so the selection keeps its font and colour.
    ApplyFontToSelection(*content, large, CFontDlg::MaskSize);
    // The first line's height: a larger text may wrap into more lines.
    const auto lineHeight = [content] {
        return content->document()->firstBlock().layout()->lineAt(0).height();
    };
    // Measured after the larger size is applied and before the zoom, so the comparisons below see
    // the effect of the zoom alone.
    const double heightAtFull = lineHeight();
    content->ApplyZoom(1.5);
    // The zoom is not written into the character format: at 150 % the fragment still says 20
    // points and not 30, although the line is drawn taller.
    EXPECT_DOUBLE_EQ(content->document()->firstBlock().begin().fragment().charFormat().fontPointSize(), 20.0);
    EXPECT_NEAR(lineHeight(), heightAtFull * 1.5, heightAtFull * 0.1) << "the text is shown at 150 %";
    // An edit at 150 %: the stored sizes stay the user's.
    content->moveCursor(QTextCursor::End);
    content->insertPlainText(QStringLiteral(" more"));
    // Writes the cache at once, while the zoom is still 1.5. Waiting for the save at the end would
    // test the sizes at full zoom and miss a scaled size being stored.
    content->StoreContentToCache();
    EXPECT_EQ(Function(kSampleRootId).ModifiedWhenZoom, 0);
    const stRtfContent stored = StoredContent(Function(kSampleRootId));
    ASSERT_EQ(stored.Paragraphs.size(), 2);
    EXPECT_EQ(stored.Paragraphs[0].Runs[0].Format.Size, 200);
    // The added text stands at the end of the second paragraph, which the size change did not
    // touch, so it has to carry the document's content font and not the 200 of the first.
    EXPECT_EQ(stored.Paragraphs[1].Runs[0].Format.Size, GetDocumentData().ExplanationFont.Size);
    content->ApplyZoom(1.0);
    // Compared without a tolerance beyond floating point: going to 1.5 and back must not leave a
    // rounding behind.
    EXPECT_DOUBLE_EQ(lineHeight(), heightAtFull);
    EXPECT_DOUBLE_EQ(content->document()->firstBlock().begin().fragment().charFormat().fontPointSize(), 20.0);
    EXPECT_DOUBLE_EQ(content->document()->lastBlock().begin().fragment().charFormat().fontPointSize(),
                     GetDocumentData().ExplanationFont.Size / 10.0);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, TextTypedIntoAnEmptyContentTakesTheDocumentsContentFontAsStored)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // A content font of the user's, and a unit function with an empty content, as every new one has.
    stCharFormat font = GetDocumentData().ExplanationFont;
    font.Size = 160;
    // The lowest byte of a stored colour is red, so 0x0000FF is pure red, as the comparison with
    // Qt::red below expects; read in the order of an HTML colour it would be blue.
    font.Color = 0x0000FF;
    // The palette index is derived from the colour, so that the two fields of the format agree.
    font.ColorNo = uint8_t(PaletteIndexOfColor(font.Color));
    GetDocumentData().ExplanationFont = font;
    CZupFunction &coins = Function(kSampleCoinsId);
    // Plain text, compressed text and original size describe the same content and are emptied
    // together. This happens before the view is opened, so that the view starts from the empty
    // state.
    coins.Contents.clear();
    coins.CompressedContents.clear();
    coins.OriginalSize = 0;
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    QTest::keyClicks(content, QStringLiteral("typed"));
    const auto shownFormat = [](const CFunctionContentView *view) {
        return view->document()->firstBlock().begin().fragment().charFormat();
    };
    EXPECT_DOUBLE_EQ(shownFormat(content).fontPointSize(), 16.0);
    EXPECT_EQ(shownFormat(content).foreground().color(), QColor(Qt::red));
    // At another zoom the stored size is still the font's.
    ASSERT_NE(m_app->MainFrame()->ZoomWindow(), nullptr);
    // The text typed now is entered at 200 %. Were the shown size stored, it would be 320 for this
    // part, and the content would fall into two runs instead of the single one expected below.
    FindControl<QPushButton>(m_app->MainFrame()->ZoomWindow(), ZoomDlg::Zoom200)->click();
    content->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(content, QStringLiteral(" more"));
    FindControl<QPushButton>(m_app->MainFrame()->ZoomWindow(), ZoomDlg::Reset)->click();
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    const stRtfContent stored = StoredContent(coins);
    ASSERT_EQ(stored.Paragraphs.size(), 1);
    ASSERT_EQ(stored.Paragraphs[0].Runs.size(), 1) << "one format over all that was typed";
    EXPECT_EQ(stored.Paragraphs[0].Runs[0].Text, QStringLiteral("typed more"));
    EXPECT_EQ(stored.Paragraphs[0].Runs[0].Format.Size, 160);
    EXPECT_EQ(stored.Paragraphs[0].Runs[0].Format.Color, 0x0000FFu);
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *reopened = OpenContent(kSampleCoinsId);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->toPlainText(), QStringLiteral("typed more"));
    EXPECT_DOUBLE_EQ(shownFormat(reopened).fontPointSize(), 16.0);
    EXPECT_EQ(shownFormat(reopened).foreground().color(), QColor(Qt::red));
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, EmptyParagraphsMadeByEnterTypeInTheFormatOfTheTextBefore)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    QTest::keyClick(content, Qt::Key_End, Qt::ControlModifier);
    // Selects just the last character. The format is applied to it alone, so the new paragraphs
    // can get it from nowhere but the text directly before the caret.
    QTest::keyClick(content, Qt::Key_Left, Qt::ShiftModifier);
    stCharFormat large;
    large.Size = 160;
    large.Color = 0x0000FF;
    ApplyFontToSelection(*content, large, CFontDlg::MaskSize | CFontDlg::MaskColor);
    // Drops the selection; otherwise the first Enter would replace the formatted character.
    QTest::keyClick(content, Qt::Key_End, Qt::ControlModifier);
    // Enter at the end of the text, again in the empty paragraph, and over a selection.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(content, Qt::Key_Return);
    QTest::keyClicks(content, QStringLiteral("x"));
    // Selects the x just typed, so the next Enter replaces it. That leaves its paragraph empty and
    // starts another one, into which the y goes.
    QTest::keyClick(content, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(content, Qt::Key_Return);
    QTest::keyClicks(content, QStringLiteral("y"));
    const QTextDocument *document = content->document();
    // One original paragraph, three from the loop and one from the Enter over the selection make
    // five.
    ASSERT_EQ(document->blockCount(), 5);
    // Starts at the second block, since most of the first keeps its old format. The block's own
    // character format is what an empty paragraph has to go by, as it holds no fragment to ask.
    for (QTextBlock block = document->firstBlock().next(); block.isValid(); block = block.next()) {
        EXPECT_DOUBLE_EQ(block.charFormat().fontPointSize(), 16.0) << block.blockNumber();
        EXPECT_EQ(block.charFormat().foreground().color(), QColor(Qt::red)) << block.blockNumber();
    }
    EXPECT_DOUBLE_EQ(document->lastBlock().begin().fragment().charFormat().fontPointSize(), 16.0);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    const stRtfContent stored = StoredContent(Function(kSampleCoinsId));
    ASSERT_NE(RunWith(stored, QStringLiteral("y")), nullptr);
    EXPECT_EQ(RunWith(stored, QStringLiteral("y"))->Format.Size, 160);
    EXPECT_EQ(RunWith(stored, QStringLiteral("y"))->Format.Color, 0x0000FFu);
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, TheFontDialogShowsTheSizeOfTheSelectionAlsoOneItsListLacks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    // Sizes in tenths of a point: 13 and 12.5 are not in the list, 12 is.
    for (const int size : {130, 125, 120}) {
        // The last confirmed font outlives the dialog. Without the reset, the size confirmed in
        // one round could show up in the next and hide a dialog that ignores the selection. It is
        // reset once more after the loop for the tests that follow.
        CFontDlg::LastConfirmedFont() = {};
        QTest::keyClick(content, Qt::Key_A, Qt::ControlModifier);
        stCharFormat format;
        format.Size = uint16_t(size);
        ApplyFontToSelection(*content, format, CFontDlg::MaskSize);
        QString shown;
        QStringList listed;
        ModalScript script;
        // Runs while the dialog is open and the test is held up, so the findings are copied into
        // locals declared before the script. The combo box is gone once OK has closed the dialog.
        script.Then([&](QWidget *modal) {
            auto *sizes = FindControl<QComboBox>(modal, 2223);
            shown = sizes ? sizes->currentText() : QString();
            for (int i = 0; sizes && i < sizes->count(); ++i)
                listed.append(sizes->itemText(i));
            FindControl<QPushButton>(modal, StandardControl::Ok)->click();
        });
        // The Font command of the content's context menu, as a right click opens it.
        QTimer choose;
        // The timer has to run before the event is sent, since an open menu can hold up the call
        // that opened it. It looks every 2 ms until a popup is there.
        choose.setInterval(2);
        QObject::connect(&choose, &QTimer::timeout, [&choose] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped before the key is pressed: Return leads to a modal dialog whose event loop
            // would let the timer fire again.
            choose.stop();
            for (QAction *action : menu->actions()) {
                if (CommandId(action) == MainCommand::Font)
                    menu->setActiveAction(action);
            }
            // Return triggers the entry made active in the loop above, so the command goes through
            // the menu itself.
            QTest::keyClick(menu, Qt::Key_Return);
        });
        choose.start();
        const QPoint at = content->cursorRect().center();
        // Carries the same point twice, in viewport and in screen coordinates. A text edit
        // receives its mouse and context menu events through the viewport, so the event is sent
        // there.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, content->viewport()->mapToGlobal(at));
        QApplication::sendEvent(content->viewport(), &event);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); })) << size;
        EXPECT_EQ(shown, FormatFontSize(size));
        // Listed once, in its place among the others.
        EXPECT_EQ(listed.count(shown), 1) << listed.join(u' ').toStdString();
        // Compared as numbers, because as texts "8" would sort after "12".
        QList<double> values;
        for (const QString &text : listed)
            values.append(text.toDouble());
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end())) << listed.join(u' ').toStdString();
        // OK keeps the size.
        EXPECT_DOUBLE_EQ(content->textCursor().charFormat().fontPointSize(), size / 10.0);
    }
    CFontDlg::LastConfirmedFont() = {};
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, TheEditMenuAndTheToolBarWorkInTheContentAsItsKeysDo)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // Emptied first, so that a text found later can come from this test's own copy and from
    // nowhere else.
    QApplication::clipboard()->clear();
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    const QString original = content->toPlainText();
    ASSERT_FALSE(original.isEmpty());
    CMainFrame *frame = m_app->MainFrame();
    EXPECT_FALSE(frame->IsCommandEnabled(MainCommand::EditCopy)) << "nothing selected";
    EXPECT_FALSE(frame->IsCommandEnabled(MainCommand::EditUndo)) << "nothing to undo";

    ASSERT_TRUE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditSelectAll));
    EXPECT_EQ(content->textCursor().selectedText(), original);
    ASSERT_TRUE(ClickOnToolBar(MainCommand::EditCopy));
    EXPECT_EQ(QApplication::clipboard()->text(), original);
    // The marker tells a later paste that the data comes from a content column, which decides
    // whether its formats are kept.
    EXPECT_TRUE(
        QApplication::clipboard()->mimeData()->hasFormat(CFunctionContentView::ExplanationMarkerFormat()));
    // Ends the selection left by Select All; the paste would otherwise replace the text instead of
    // doubling it.
    QTest::keyClick(content, Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(ClickOnToolBar(MainCommand::EditPaste));
    EXPECT_EQ(content->toPlainText(), original + original);
    EXPECT_EQ(Function(kSampleCoinsId).Contents, original + original);
    ASSERT_TRUE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditUndo));
    EXPECT_EQ(content->toPlainText(), original);
    ASSERT_TRUE(WaitFor([frame] { return frame->IsCommandEnabled(MainCommand::EditRedo); }));
    frame->OnCommand(MainCommand::EditRedo);
    EXPECT_EQ(content->toPlainText(), original + original);

    // Cut from the tool bar, Delete from the menu: both take the selection, only Cut fills the clipboard.
    QTest::keyClick(content, Qt::Key_End, Qt::ControlModifier);
    // The text now stands twice, so one Shift+Left for each character of the original selects
    // exactly the second copy and the cut leaves the first.
    for (qsizetype i = 0; i < original.size(); ++i)
        QTest::keyClick(content, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(ClickOnToolBar(MainCommand::EditCut));
    EXPECT_EQ(content->toPlainText(), original);
    EXPECT_EQ(QApplication::clipboard()->text(), original);
    // After the cut the caret is at the end of what remains, so this selects everything for the
    // delete.
    QTest::keyClick(content, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditClear));
    EXPECT_TRUE(content->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), original);
    EXPECT_TRUE(Function(kSampleCoinsId).Contents.isEmpty());
    EXPECT_FALSE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditSelectAll)) << "nothing to select";
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, AZoomKeepsTheUndoAndRedoOfEveryContent)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *other = FocusContent(kSampleRootId);
    ASSERT_NE(other, nullptr);
    // Edits the first window before the second is opened, so that the zoom later meets two
    // separate undo histories.
    QTest::keyClicks(other, QStringLiteral("root "));
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    const QString original = content->toPlainText();
    QTest::keyClick(content, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(content, QStringLiteral(" typed"));
    // Typing and deletion make two undo steps. After the zoom they are taken back one by one: the
    // first undo brings the whole text back, the second removes the typed word.
    QTest::keyClick(content, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(content, Qt::Key_Delete);
    ASSERT_TRUE(content->toPlainText().isEmpty());

    CZoomWindow *zoom = m_app->MainFrame()->ZoomWindow();
    ASSERT_NE(zoom, nullptr);
    FindControl<QPushButton>(zoom, ZoomDlg::Zoom150)->click();
    FindControl<QPushButton>(zoom, ZoomDlg::Zoom200)->click();
    // The factors replace each other and do not multiply: 150 % followed by 200 % is 2.0 and not
    // 3.0.
    EXPECT_DOUBLE_EQ(content->ZoomFactor(), 2.0);
    content->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitFor([content] { return QApplication::focusWidget() == content; }));
    ASSERT_TRUE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditUndo))
        << "the deletion is still there to undo";
    EXPECT_EQ(content->toPlainText(), original + QStringLiteral(" typed"));
    QTest::keyClick(content, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(content->toPlainText(), original);
    QTest::keyClick(content, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(content->toPlainText(), original + QStringLiteral(" typed"));
    FindControl<QPushButton>(zoom, ZoomDlg::Reset)->click();
    EXPECT_TRUE(other->document()->isUndoAvailable()) << "the other window keeps its history too";
    // Back to the other window, as its unit function is chosen again.
    ASSERT_EQ(FocusContent(kSampleRootId), other);
    ASSERT_TRUE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditUndo));
    EXPECT_FALSE(other->toPlainText().startsWith(QStringLiteral("root ")));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, CtrlShiftZOpensTheZoomWindowWhereverTheKeyboardIsAndNeverEdits)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CZoomWindow *zoom = m_app->MainFrame()->ZoomWindow();
    ASSERT_NE(zoom, nullptr);
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    // Something to redo, which the key must leave alone.
    QTest::keyClick(content, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(content, QStringLiteral("x"));
    // Leaves the x on the redo stack. Qt knows Ctrl+Shift+Z as a redo key, so if the text edit
    // took the key for itself, the x would return and the comparison with the text below would
    // fail.
    QTest::keyClick(content, Qt::Key_Z, Qt::ControlModifier);
    const QString text = content->toPlainText();
    ASSERT_TRUE(content->document()->isRedoAvailable());
    CChildFrame *window = OpenWindow(kSampleCoinsId);
    ASSERT_NE(window, nullptr);
    CZupREdit *logic = LogicOf(window);
    ASSERT_NE(logic, nullptr);
    auto *outline = FindControl<QLineEdit>(m_app->GetActiveZupView(), HeaderForm::OutlineNumber);
    ASSERT_NE(outline, nullptr);
    const QString number = outline->text();
    // A copy taken before the keys are sent, so that an edit of the live lines can be seen against
    // it.
    const QList<stLogicLine> lines = Function(kSampleCoinsId).Lines;

    // The list type is spelled out because the three pointers are of different classes and no
    // common type would be deduced.
    for (QWidget *place : std::initializer_list<QWidget *>{content, logic, outline}) {
        // Hidden anew in each round, so that a visible window is the work of this round's key. The
        // frame is activated again afterwards, as the zoom window may have become the active one.
        zoom->hide();
        m_app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        place->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([place] { return QApplication::focusWidget() == place; }));
        QTest::keyClick(place, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(WaitFor([zoom] { return zoom->isVisible(); })) << place->metaObject()->className();
    }
    EXPECT_EQ(content->toPlainText(), text);
    EXPECT_EQ(outline->text(), number);
    EXPECT_EQ(Function(kSampleCoinsId).Lines.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(Function(kSampleCoinsId).Lines[i].Parts, lines[i].Parts) << i;
    zoom->hide();
    // The typing set the flag and this test closes without saving, so the flag is cleared by hand.
    m_app->m_bModified = false;
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentEndToEndTest, LinksLookLikeLinksAndOpenOnlyUnderTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CContentUrlRecorder recorder;
    // Must be in place before the click on the link: from here on the scheme's addresses go to the
    // recorder and no browser is started.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    // The typed text replaces everything, so the content is one paragraph and positions in the
    // document equal positions in its block.
    content->selectAll();
    QTest::keyClicks(content, QStringLiteral("see https://example.org/a"));
    // The link starts after "see " with its blank, four characters in.
    const int linkStart = 4;
    // Shown in the link colour and underlined, while the text itself keeps its format.
    const QTextBlock block = content->document()->firstBlock();
    // The link colouring is added to the layout some time after the typing, so the test waits for
    // it.
    ASSERT_TRUE(WaitFor([&block] { return !block.layout()->formats().isEmpty(); }));
    // Formats of the layout affect just the drawing. The fragments below hold the document's own
    // formats, which are the ones that get stored, and those must show no underline.
    const QList<QTextLayout::FormatRange> shown = block.layout()->formats();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].start, linkStart);
    EXPECT_EQ(shown[0].length, block.text().size() - linkStart);
    EXPECT_TRUE(shown[0].format.fontUnderline());
    EXPECT_EQ(shown[0].format.foreground().color(), content->palette().color(QPalette::Link));
    for (auto it = block.begin(); !it.atEnd(); ++it)
        EXPECT_FALSE(it.fragment().charFormat().fontUnderline());
    const stRtfContent kept = RtfText::ContentOf(*content->document(), 1.0);
    ASSERT_NE(RunWith(kept, QStringLiteral("https")), nullptr);
    EXPECT_EQ(RunWith(kept, QStringLiteral("https"))->Format.UnderLine, 0);

    // A click beside the link, past the end of its line, puts the caret there.
    QTextCursor end(content->document());
    end.movePosition(QTextCursor::End);
    const QRect endRect = content->cursorRect(end);
    // Forty pixels to the right of the caret's place at the end is still on the same line but on
    // no character.
    QTest::mouseClick(content->viewport(), Qt::LeftButton, {}, endRect.center() + QPoint(40, 0));
    EXPECT_TRUE(recorder.urls.isEmpty());
    EXPECT_EQ(content->textCursor().position(), end.position());
    EXPECT_FALSE(content->textCursor().hasSelection());
    // A click on the link's characters opens it and selects it.
    QTextCursor inside(content->document());
    // Position 7 lies between two letters of the link, so a click at the caret's place there hits
    // the link and not its edge.
    inside.setPosition(linkStart + 3);
    QTest::mouseClick(content->viewport(), Qt::LeftButton, {}, content->cursorRect(inside).center());
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.front(), QUrl(QStringLiteral("https://example.org/a")));
    EXPECT_EQ(content->textCursor().selectedText(), QStringLiteral("https://example.org/a"));
    // Taken back while the recorder still exists; it is a local object and would otherwise be left
    // registered after its end.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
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
    ApplyFontToSelection(*source, red, CFontDlg::MaskColor | CFontDlg::MaskBold);
    // The caller owns the data this returns, and the smart pointer frees it. The paste below
    // borrows it and takes no ownership.
    const std::unique_ptr<QMimeData> copied(source->createMimeDataFromSelection());
    ASSERT_TRUE(copied->hasFormat(CFunctionContentView::ExplanationMarkerFormat()));

    CFunctionContentView *target = OpenContent(kSampleCoinsId);
    ASSERT_NE(target, nullptr);
    target->moveCursor(QTextCursor::End);
    target->insertFromMimeData(copied.get());
    // The copied content has two paragraphs. The first joins the target's last line and the second
    // becomes the new last block, so this block's first fragment comes wholly from the paste.
    const QTextCharFormat pasted = target->document()->lastBlock().begin().fragment().charFormat();
    EXPECT_EQ(pasted.fontWeight(), QFont::Bold);
    EXPECT_EQ(pasted.foreground().color(), QColor(Qt::red));

    // Rich text of another program arrives as its plain text.
    QMimeData foreign;
    // Offers HTML and plain text but no content marker, so the paste has to take the plain part
    // and the blue must not arrive.
    foreign.setHtml(QStringLiteral("<b style=\"color:blue\">foreign</b>"));
    foreign.setText(QStringLiteral("foreign"));
    target->moveCursor(QTextCursor::End);
    target->insertFromMimeData(&foreign);
    QTextCursor last(target->document()->lastBlock());
    // A cursor reports the format of the character before it, so at the end of the block this is
    // the format of the pasted text's last letter.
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
    // Forty pixels break the paragraph into several lines on screen, so a count by visible lines
    // would select something else.
    content->setLineWrapColumnOrWidth(40);
    content->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // Paragraphs are numbered from 1, and from 3 to 7 makes four characters. Number 0 names no
    // paragraph: the call below selects nothing and leaves the caret at the start.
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
    // The whole document as text before the pass, so that the comparison after the undo also
    // covers the parts this test does not look at singly.
    const QByteArray documentBefore = CXmlSerializer(GetDocumentData()).DocumentText();
    // The starting point is shared by the whole program. It is reset so that the pass does not
    // begin where something earlier left it.
    GetReplacePoint() = stReplacePoint();
    CMainFrame *frame = m_app->MainFrame();
    auto *dialog = frame->findChild<CAllReplaceDlg *>();
    ASSERT_NE(dialog, nullptr);
    dialog->SetFindText(QStringLiteral("投入金額"));
    FindControl<QLineEdit>(dialog, 1468)->setText(QStringLiteral("投入総額"));
    FindControl<QAbstractButton>(dialog, 1796)->setChecked(true);
    {
        ModalScript script;
        // The answer has to be arranged before the click, because the message box at the end of
        // the pass holds the click until it is dismissed.
        script.Press(QMessageBox::Ok);
        FindControl<QPushButton>(dialog, 2782)->click();
        EXPECT_TRUE(script.Done()) << "the pass told its end";
    }
    const CZupFunction &coins = Function(kSampleCoinsId);
    EXPECT_EQ(coins.Lines[0].Parts[0].Text, QStringLiteral("投入総額"));
    EXPECT_EQ(coins.Contents, QStringLiteral("投入された硬貨を数え、投入総額に加える。"));
    EXPECT_NE(logic->document()->firstBlock().text(), lineBefore);
    // Compares the column with what the writer makes of the model now, so a model changed without
    // refreshing the open view would be noticed.
    EXPECT_EQ(logic->document()->firstBlock().text(), CZupREdit::MakeWriter().WriteText(coins, 0));
    CInspectionView *results = ResultsView();
    ASSERT_NE(results, nullptr);
    const QString log = results->LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("投入総額"))) << log.toStdString();
    // The log quotes the new text for the places replaced, so its occurrences are the number the
    // closing line must give. At least two are certain: one in the logic and one in the content
    // checked above.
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
    // Looks the unit function up anew at each try instead of using the reference from above, since
    // the undo may put other objects into the document.
    ASSERT_TRUE(WaitFor(
        [this] { return Function(kSampleCoinsId).Lines[0].Parts[0].Text == QStringLiteral("投入金額"); }));
    EXPECT_EQ(Function(kSampleCoinsId).Contents, QStringLiteral("投入された硬貨を数え、投入金額に加える。"));
    EXPECT_FALSE(m_app->CanUndoImport()) << "one step, used up";
    EXPECT_EQ(CXmlSerializer(GetDocumentData()).DocumentText(), documentBefore)
        << "the document as it was, whole";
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
    // Blocks are counted from 0, so 1 is the second line. The first line stays behind the starting
    // point and can be reached just by going round the document.
    QTextCursor caret(logic->document()->findBlockByNumber(1));
    logic->setTextCursor(caret);
    // Losing the focus is what makes the edit note its caret as the starting point. The event is
    // sent directly, so the test does not depend on which window is really active.
    QFocusEvent leave(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(logic, &leave);
    ASSERT_EQ(GetReplacePoint().Target, stReplacePoint::Logic);

    auto *dialog = m_app->MainFrame()->findChild<CAllReplaceDlg *>();
    ASSERT_NE(dialog, nullptr);
    // One full pass with the message at its end answered. It is used twice with the words
    // exchanged, so the second pass finds exactly what the first one wrote.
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
    // Three replacements and the closing count make four lines. The first logic line lies before
    // the caret, so its replacement is reported last, in the line with index 2.
    ASSERT_EQ(lines.size(), 4) << results->LogText().toStdString();
    EXPECT_TRUE(lines[2].startsWith(Function(kSampleSelectId).GetLabel())) << lines[2].toStdString();
    EXPECT_EQ(lines[3], GetMessageCatalog().ReplacedStringsCount(3));

    replaceAll(QStringLiteral("投入総額"), QStringLiteral("投入金額"));
    lines = results->LogText().split(u'\n');
    // Four lines again and not eight: the log of the first pass is gone before the second writes.
    // The count of three shows that no place was missed or taken twice.
    ASSERT_EQ(lines.size(), 4) << results->LogText().toStdString();
    // The same place now comes first, where it was last before: the caret's line from the first
    // pass no longer shifts the start, and the current unit function is searched from its first
    // line.
    EXPECT_TRUE(lines[0].startsWith(Function(kSampleSelectId).GetLabel()))
        << "the pass begins in the current one";
    EXPECT_EQ(lines[3], GetMessageCatalog().ReplacedStringsCount(3));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace

#include "ContentEndToEndTest.moc"
