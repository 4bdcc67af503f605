// Pictures and objects in the content column of the running program: shown at
// their stored size or as boxes that name them, pasted from other programs and
// kept as they show, and the content font in the outputs of contents no window
// changed.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CRtfReader.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/FunctionContent.h"
#include "editor/CFunctionContentView.h"
#include "editor/RtfTextDocument.h"
#include "model/CDocumentData.h"
#include "model/stSearchHit.h"
#include "panes/CAdvancedSearchDlg.h"
#include "panes/CInspectionView.h"
#include "panes/ControlIds.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CExportContentDialog.h"
#include "settings/CNaturalSentencePage.h"
#include "support/EditMenuChoice.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"
#include "ui/CommandIds.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The format of every object character of the document, in order.
QList<QTextCharFormat> ObjectFormats(const QTextDocument &document)
{
    QList<QTextCharFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            for (int i = 0; i < fragment.text().count(QChar::ObjectReplacementCharacter); ++i)
                formats.append(fragment.charFormat());
        }
    }
    return formats;
}

// The kept groups of a content.
QList<QByteArray> Groups(const stRtfContent &content)
{
    QList<QByteArray> groups;
    for (const stRtfParagraph &paragraph : content.Paragraphs) {
        for (const stRtfRun &run : paragraph.Runs) {
            if (run.IsGroup())
                groups.append(run.Group);
        }
    }
    return groups;
}

QByteArray PngOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// How many pixels of the picture are of the colour, give or take a little.
int PixelsOfColour(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

class ContentPicturesEndToEndTest : public ShellSessionTest
{
  protected:
    CZupFunction &Function(uint64_t id) { return *GetDocumentData().functionHolder.FindById(id); }

    CFunctionContentView *FocusContent(uint64_t id)
    {
        CChildFrame *window = OpenFunctionWindow(Function(id));
        auto *content =
            window ? qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content))
                   : nullptr;
        if (!content)
            return nullptr;
        m_app->MainFrame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        content->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(WaitFor([content] { return QApplication::focusWidget() == content; }));
        return content;
    }

    bool CloseWindowOf(uint64_t id)
    {
        const QPointer<CChildFrame> window = m_app->MainFrame()->FindFunctionWindow(&Function(id));
        if (window)
            window->close();
        return WaitFor([this, id, &window] {
            return window.isNull() || m_app->MainFrame()->FindFunctionWindow(&Function(id)) != window.data();
        });
    }

    // Ctrl+V in the content with the clipboard holding the data.
    static void PasteByKeys(CFunctionContentView &content, QMimeData *data)
    {
        QApplication::clipboard()->setMimeData(data);
        QTest::keyClick(&content, Qt::Key_V, Qt::ControlModifier);
    }

    // The unit function's content as a window opening the saved file shows it.
    stRtfContent SavedContent(uint64_t id)
    {
        CDocumentData file;
        EXPECT_EQ(CXmlSerializer(file).ReadDocument(m_path, 0), CXmlSerializer::Read);
        const CZupFunction *saved = file.functionHolder.FindById(id);
        EXPECT_NE(saved, nullptr);
        return saved ? FunctionContent::Shown(*saved, file.ExplanationFont) : stRtfContent();
    }
};

TEST_F(ContentPicturesEndToEndTest, PicturesShowAtTheirStoredSizeAndWhatDoesNotDecodeAsABoxThatNamesIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    content->moveCursor(QTextCursor::End);
    // A PNG, a JPEG, a WMF, an EMF, an embedded and a linked object, two bookmarks, as a content column
    // copies them.
    const QByteArray rtf = FileBytes(ZupTestData("/rtf/pictures.rtf"));
    auto *copied = new QMimeData;
    copied->setData(QStringLiteral("text/rtf"), rtf);
    copied->setData(CFunctionContentView::ExplanationMarkerFormat(), "1");
    PasteByKeys(*content, copied);

    const QList<QTextCharFormat> formats = ObjectFormats(*content->document());
    ASSERT_EQ(formats.size(), 8);
    const auto image = [](const QTextCharFormat &f) {
        return f.property(RtfText::kObjectImageProperty).value<QImage>();
    };
    const auto label = [](const QTextCharFormat &f) {
        return f.property(RtfText::kObjectLabelProperty).toString();
    };
    EXPECT_FALSE(image(formats[0]).isNull()) << "PNG";
    EXPECT_FALSE(image(formats[1]).isNull()) << "JPEG";
    EXPECT_TRUE(label(formats[2]).startsWith(QStringLiteral("WMF"))) << label(formats[2]).toStdString();
    EXPECT_TRUE(label(formats[2]).contains(QStringLiteral("51\u00A0×\u00A025\u00A0mm")))
        << label(formats[2]).toStdString();
    EXPECT_TRUE(label(formats[3]).startsWith(QStringLiteral("EMF"))) << label(formats[3]).toStdString();
    EXPECT_TRUE(label(formats[4]).contains(QStringLiteral("Word.Document.8")))
        << label(formats[4]).toStdString();
    EXPECT_TRUE(label(formats[5]).contains(QStringLiteral("C:\\data\\売上.xlsx")))
        << label(formats[5]).toStdString();

    // On screen the PNG takes its stored 1,200 by 900 twips (80 by 60 pixels at 96 per inch).
    const QSizeF shown = content->document()->documentLayout()->documentSize();
    EXPECT_GE(shown.height(), 60);
    content->resize(800, 600);
    content->verticalScrollBar()->setValue(content->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QImage screen = content->viewport()->grab().toImage();
    const double dpi = content->viewport()->logicalDpiX();
    const int expected = int(80 * dpi / 96 * 60 * dpi / 96);
    // The picture's top-left pixel is red; its gradient runs into yellow.
    EXPECT_GT(PixelsOfColour(screen, QColor(255, 0, 0)) + PixelsOfColour(screen, QColor(255, 128, 0)) +
                  PixelsOfColour(screen, QColor(255, 255, 0)),
              expected / 2);

    // Stored whole: the file holds each group as it came, and the window opened again shows the pictures.
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    const QList<QByteArray> saved = Groups(SavedContent(kSampleCoinsId));
    EXPECT_EQ(saved, Groups(*CRtfReader().Read(rtf)));
    ASSERT_TRUE(CloseWindowOf(kSampleCoinsId));
    content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    const QList<QTextCharFormat> reopened = ObjectFormats(*content->document());
    ASSERT_EQ(reopened.size(), 8);
    EXPECT_FALSE(image(reopened[0]).isNull());
    EXPECT_EQ(label(reopened[5]), label(formats[5]));
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentPicturesEndToEndTest, APictureFromAnotherProgramIsKeptAsItShowsOrRefusedWithTheReason)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    content->moveCursor(QTextCursor::End);
    const QString file = m_home.filePath(QStringLiteral("green.png"));
    {
        QFile png(file);
        ASSERT_TRUE(png.open(QIODevice::WriteOnly));
        png.write(PngOf(QSize(8, 8), Qt::green));
    }
    // A web page's HTML alone on the clipboard: a picture inline as data, one in a file,
    // one on the network, one whose file is not there.
    auto *page = new QMimeData;
    page->setHtml(
        QStringLiteral("<p>before <img src=\"data:image/png;base64,%1\" width=\"40\" height=\"30\"> mid "
                       "<img src=\"%2\"> <img src=\"https://example.org/x.png\"> "
                       "<img src=\"/nowhere/gone.png\"> after</p>")
            .arg(QString::fromLatin1(PngOf(QSize(4, 3), Qt::blue).toBase64()),
                 QUrl::fromLocalFile(file).toString()));
    ModalScript script;
    script.Press(QMessageBox::Ok);
    PasteByKeys(*content, page);
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_TRUE(script.messages[0].contains(QStringLiteral("https://example.org/x.png")))
        << script.messages[0].toStdString();
    EXPECT_TRUE(script.messages[0].contains(QStringLiteral("/nowhere/gone.png")))
        << script.messages[0].toStdString();
    EXPECT_FALSE(script.messages[0].contains(QStringLiteral("green.png")))
        << script.messages[0].toStdString();
    EXPECT_TRUE(content->toPlainText().endsWith(QStringLiteral("before \uFFFC mid \uFFFC   after")))
        << content->toPlainText().toStdString();

    // An image alone on the clipboard, as a screenshot tool leaves it, pasted from the Edit menu.
    auto *shot = new QMimeData;
    shot->setImageData(QImage::fromData(PngOf(QSize(5, 5), Qt::red)));
    QApplication::clipboard()->setMimeData(shot);
    // The message box gave the keyboard away; the user clicks into the content again.
    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    content->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(WaitFor([content] { return QApplication::focusWidget() == content; }));
    ASSERT_TRUE(ChooseInEditMenu(m_app->MainFrame(), MainCommand::EditPaste));

    // Every object the column shows is one it keeps, in the size the page gave.
    const QList<QTextCharFormat> formats = ObjectFormats(*content->document());
    ASSERT_EQ(formats.size(), 3);
    for (const QTextCharFormat &format : formats)
        EXPECT_EQ(format.objectType(), RtfText::kGroupObject);
    EXPECT_EQ(formats[0].property(RtfText::kObjectTwipsProperty).toSize(), QSize(600, 450));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    const QList<QByteArray> saved = Groups(SavedContent(kSampleCoinsId));
    ASSERT_EQ(saved.size(), 3);
    for (const QByteArray &group : saved)
        EXPECT_TRUE(group.startsWith("{\\pict\\pngblip")) << group.left(40).toStdString();
    ASSERT_TRUE(CloseWindowOf(kSampleCoinsId));
    content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(ObjectFormats(*content->document()).size(), 3);
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentPicturesEndToEndTest, TheSearchJumpSelectsAHitRightBeforeAPictureWithoutThePicture)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    content->moveCursor(QTextCursor::End);
    QTest::keyClick(content, Qt::Key_Return);
    QTest::keyClicks(content, QStringLiteral("a qtarget"));
    auto *shot = new QMimeData;
    shot->setImageData(QImage::fromData(PngOf(QSize(5, 5), Qt::red)));
    PasteByKeys(*content, shot);
    QTest::keyClicks(content, QStringLiteral("b"));

    CMainFrame *frame = m_app->MainFrame();
    frame->FindCommandAction(MainCommand::Find)->trigger();
    auto *dialog = frame->findChild<CAdvancedSearchDlg *>();
    ASSERT_NE(dialog, nullptr);
    FindControl<QLineEdit>(dialog, AdvancedSearchDlg::FindText)->setText(QStringLiteral("qtarget"));
    FindControl<QPushButton>(dialog, AdvancedSearchDlg::Find)->click();
    ASSERT_TRUE(WaitFor([frame, dialog] {
        return frame->isEnabled() && FindControl<QPushButton>(dialog, AdvancedSearchDlg::Find)->isEnabled();
    }));
    dialog->close();
    auto *results = qobject_cast<CInspectionView *>(frame->PaneWidget(CMainFrame::InspectionPane));
    ASSERT_NE(results, nullptr);
    // The pane shows its lines a slice at a time: the user clicks a line once it shows.
    ASSERT_TRUE(
        WaitFor([results] { return results->Log()->document()->blockCount() == results->LineCount(); }));
    int hit = -1;
    for (int64_t n = 0; n < results->LineCount() && hit < 0; ++n) {
        const stOutputLine *record = results->GetLineRecord(n);
        if (record->isHit && record->hit.kind == stSearchHit::ContentLine)
            hit = int(n);
    }
    ASSERT_GE(hit, 0);
    content->moveCursor(QTextCursor::Start);
    QPlainTextEdit *log = results->Log();
    const QTextCursor line(log->document()->findBlockByNumber(hit));
    log->setTextCursor(line);
    log->ensureCursorVisible();
    QTest::mouseDClick(log->viewport(), Qt::LeftButton, {}, log->cursorRect(line).center());
    ASSERT_TRUE(WaitFor([content] { return content->textCursor().hasSelection(); }));
    EXPECT_EQ(content->textCursor().selectedText(), QStringLiteral("qtarget"));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A closed window lives until Qt deletes it; its column no longer stands for the unit function.
TEST_F(ContentPicturesEndToEndTest, AReplaceAfterTheWindowWasClosedAndOpenedAgainChangesTheColumnShown)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    content->moveCursor(QTextCursor::End);
    QTest::keyClicks(content, QStringLiteral(" Zq"));
    ASSERT_TRUE(CloseWindowOf(kSampleCoinsId));
    content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    content->moveCursor(QTextCursor::End);
    QTest::keyClicks(content, QStringLiteral(" W"));

    auto *dialog = m_app->MainFrame()->findChild<CAllReplaceDlg *>();
    ASSERT_NE(dialog, nullptr);
    dialog->SetFindText(QStringLiteral("Zq"));
    FindControl<QLineEdit>(dialog, 1468)->setText(QStringLiteral("qZ"));
    FindControl<QAbstractButton>(dialog, 1796)->setChecked(true);
    {
        ModalScript script;
        script.Press(QMessageBox::Ok);
        FindControl<QPushButton>(dialog, 2782)->click();
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    }
    EXPECT_TRUE(content->toPlainText().endsWith(QStringLiteral(" qZ W")))
        << content->toPlainText().toStdString();
    EXPECT_TRUE(Function(kSampleCoinsId).Contents.endsWith(QStringLiteral(" qZ W")))
        << Function(kSampleCoinsId).Contents.toStdString();
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(ContentPicturesEndToEndTest, OutputsOfContentsNoWindowChangedTakeTheContentFont)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    // The document's content font: 16 points, red.
    data.ExplanationFont.Size = 160;
    data.ExplanationFont.Color = 0x0000FF;
    // Select's content was never stored: the content export writes it as a column would show it.
    ASSERT_TRUE(Function(kSampleSelectId).CompressedContents.isEmpty());
    ASSERT_EQ(m_app->MainFrame()->FindFunctionWindow(&Function(kSampleSelectId)), nullptr);
    const QString rtf = m_home.filePath(QStringLiteral("content.rtf"));
    {
        ModalScript script;
        script.Then([rtf](QWidget *dialog) {
            ASSERT_NE(qobject_cast<CExportContentDialog *>(dialog), nullptr);
            for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
                edit->setText(rtf);
            // Every unit function of the document.
            const QList<QRadioButton *> ranges = dialog->findChildren<QRadioButton *>();
            ASSERT_EQ(ranges.size(), 3);
            ranges[2]->click();
            qobject_cast<QDialog *>(dialog)->accept();
        });
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::ExportExplanations);
        ASSERT_TRUE(script.Done());
    }
    const std::optional<stRtfContent> exported = CRtfReader().Read(FileBytes(rtf));
    ASSERT_TRUE(exported);
    bool found = false;
    for (const stRtfParagraph &paragraph : exported->Paragraphs) {
        for (const stRtfRun &run : paragraph.Runs) {
            if (!run.Text.contains(QStringLiteral("選択ボタンが押されたとき")))
                continue;
            found = true;
            EXPECT_EQ(run.Format.Size, 160);
            EXPECT_EQ(run.Format.Color, 0x0000FFu);
        }
    }
    EXPECT_TRUE(found);

    // Coins's content changed and stored, its window closed; sentences appended there take the content font.
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    content->moveCursor(QTextCursor::End);
    QTest::keyClicks(content, QStringLiteral("x"));
    ASSERT_TRUE(CloseWindowOf(kSampleCoinsId));
    ASSERT_FALSE(Function(kSampleCoinsId).CompressedContents.isEmpty());
    const qsizetype before = FunctionContent::Shown(Function(kSampleCoinsId)).Paragraphs.size();
    data.naturalSentence.Output = 0;
    data.naturalSentence.Scope = 2;
    {
        ModalScript script;
        script.Then([](QWidget *dialog) {
            ASSERT_NE(qobject_cast<CNaturalSentencePage *>(dialog), nullptr);
            qobject_cast<QDialog *>(dialog)->accept();
        });
        m_app->MainFrame()->OnCommand(MainCommand::GenerateNaturalLanguage);
        ASSERT_TRUE(script.Done());
    }
    const stRtfContent appended = FunctionContent::Shown(Function(kSampleCoinsId));
    ASSERT_GT(appended.Paragraphs.size(), before);
    for (qsizetype p = before; p < appended.Paragraphs.size(); ++p) {
        for (const stRtfRun &run : appended.Paragraphs[p].Runs) {
            EXPECT_EQ(run.Format.Size, 160) << run.Text.toStdString();
            EXPECT_EQ(run.Format.Color, 0x0000FFu) << run.Text.toStdString();
        }
    }
    m_app->m_bModified = false;
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
