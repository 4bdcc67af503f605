// Pictures and objects in the content column of the running program: shown at
// their stored size or as boxes that name them, pasted from other programs and
// kept as they show, and the content font in the outputs of contents no window
// changed.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CPrintRouting.h"
#include "app/CZUPApp.h"
#include "app/CZup2RtfView.h"
#include "app/PrinterSetup.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfReader.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/FunctionContent.h"
#include "docfile/RtfEmbeddedObject.h"
#include "editor/CFunctionContentView.h"
#include "editor/CPictureCache.h"
#include "editor/OutsidePictures.h"
#include "editor/RtfTextDocument.h"
#include "model/CDocumentData.h"
#include "model/stPrintSettings.h"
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
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>

#include <cmath>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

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

// A photo-like picture: noise, which JPEG keeps small and PNG does not.
QByteArray NoiseJpegOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 20);
    return buffer.data();
}

// A valid PNG of many pixels in few bytes: one bit a pixel, all of them black.
QByteArray LargeMonoPngOf(QSize size)
{
    QImage image(size, QImage::Format_Mono);
    image.fill(1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

QString RunProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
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

    // The Print command into a PDF file beside the document, unit functions only; the file's text.
    QString PrintFunctionsToPdf()
    {
        stPrintTargetChoice &choice = GetPrintTargetChoice();
        const stPrintTargetChoice saved = choice;
        choice = {CPrintRouting::Notes, 1 << CPrintRouting::Functions};
        ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = QFileInfo(m_path).dir().filePath(QStringLiteral("vending-machine.pdf"));
        ModalScript script;
        script.Then([](QWidget *modal) {
            auto *dialog = qobject_cast<QPrintDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->accept();
        });
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::Print);
        EXPECT_TRUE(script.Done());
        ApplicationPrinter().setOutputFileName(QString());
        choice = saved;
        return RunProgram(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                          {pdf, QStringLiteral("-")});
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
    // A picture that decodes is named by its key; what does not is drawn as its box.
    const auto decodes = [](const QTextCharFormat &f) {
        return !f.property(RtfText::kObjectPictureKeyProperty).toByteArray().isEmpty();
    };
    const auto label = [](const QTextCharFormat &f) {
        return f.property(RtfText::kObjectLabelProperty).toString();
    };
    EXPECT_TRUE(decodes(formats[0])) << "PNG";
    EXPECT_TRUE(decodes(formats[1])) << "JPEG";
    EXPECT_FALSE(decodes(formats[2])) << "WMF";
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
    const double dpi = content->viewport()->logicalDpiX();
    const int expected = int(80 * dpi / 96 * 60 * dpi / 96);
    // The picture's top-left pixel is red; its gradient runs into yellow. It is decoded on a worker.
    EXPECT_TRUE(WaitFor([content, expected] {
        const QImage screen = content->viewport()->grab().toImage();
        return PixelsOfColour(screen, QColor(255, 0, 0)) + PixelsOfColour(screen, QColor(255, 128, 0)) +
                   PixelsOfColour(screen, QColor(255, 255, 0)) >
               expected / 2;
    }));

    // Stored whole: the file holds each group as it came, and the window opened again shows the pictures.
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    const QList<QByteArray> saved = Groups(SavedContent(kSampleCoinsId));
    EXPECT_EQ(saved, Groups(*CRtfReader().Read(rtf)));
    ASSERT_TRUE(CloseWindowOf(kSampleCoinsId));
    content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    const QList<QTextCharFormat> reopened = ObjectFormats(*content->document());
    ASSERT_EQ(reopened.size(), 8);
    EXPECT_TRUE(decodes(reopened[0]));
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

// The clipboards browsers and picture programs leave: the picture's own bytes are kept, a page's
// pictures come with its text, and what is refused says its own reason in the user's language;
// the pictures stay through a save, a new window, the print and the content export.
TEST_F(ContentPicturesEndToEndTest, PicturesAsOtherProgramsCopyThemKeepTheirBytesOrSayTheirOwnReason)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils, scripts/setup.sh) is not installed";
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    content->moveCursor(QTextCursor::End);

    // A photo as an image program copies it: JPEG bytes only, which as PNG would be far beyond the limit.
    const QByteArray jpeg = NoiseJpegOf(QSize(1600, 1200));
    ASSERT_LT(jpeg.size(), OutsidePictures::kMaxPictureBytes);
    auto *photo = new QMimeData;
    photo->setData(QStringLiteral("image/jpeg"), jpeg);
    PasteByKeys(*content, photo);
    ASSERT_EQ(ObjectFormats(*content->document()).size(), 1);

    // A browser's "copy image": the picture's bytes, and HTML that names it on the network.
    auto *image = new QMimeData;
    image->setData(QStringLiteral("image/png"), PngOf(QSize(5, 5), Qt::red));
    image->setHtml(QStringLiteral("<img src=\"https://example.org/red.png\">"));
    PasteByKeys(*content, image);
    ASSERT_EQ(ObjectFormats(*content->document()).size(), 2);

    // A picture copied from a web page as browsers copy it: the HTML beside its plain text.
    auto *page = new QMimeData;
    page->setHtml(QStringLiteral("<p>web <img src=\"data:image/png;base64,%1\"> page</p>")
                      .arg(QString::fromLatin1(PngOf(QSize(6, 4), Qt::blue).toBase64())));
    page->setText(QStringLiteral("web page"));
    PasteByKeys(*content, page);
    ASSERT_EQ(ObjectFormats(*content->document()).size(), 3);
    EXPECT_TRUE(content->toPlainText().endsWith(QStringLiteral("\uFFFC\uFFFCweb \uFFFC page")))
        << content->toPlainText().toStdString();

    // Refused, each for what it is: too many pixels, a folder where a file was named, and the
    // program's own clipboard whose rich text does not read.
    const QString folder = m_home.filePath(QStringLiteral("folder.png"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::vector<std::pair<QMimeData *, QStringList>> refused = [&] {
        auto *huge = new QMimeData;
        huge->setData(QStringLiteral("image/png"), LargeMonoPngOf(QSize(10000, 10000)));
        auto *inFolder = new QMimeData;
        inFolder->setHtml(QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(folder).toString()));
        auto *deep = new QMimeData;
        deep->setData(QStringLiteral("text/rtf"),
                      "{\\rtf1 " + QByteArray(300, '{') + "x" + QByteArray(300, '}') + "}");
        deep->setData(CFunctionContentView::ExplanationMarkerFormat(), "1");
        const CMessageCatalog &catalogue = GetMessageCatalog();
        return std::vector<std::pair<QMimeData *, QStringList>>{
            {huge, {QStringLiteral("image/png"), QStringLiteral("10000 × 10000")}},
            {inFolder, {folder, catalogue.NotRegularFile(folder)}},
            {deep, {catalogue.ClipboardRichTextNotRead(catalogue.RtfNestedTooDeeply(200))}}};
    }();
    for (const auto &[data, expected] : refused) {
        ModalScript script;
        script.Press(QMessageBox::Ok);
        PasteByKeys(*content, data);
        ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
        for (const QString &part : expected)
            EXPECT_TRUE(script.messages.value(0).contains(part))
                << script.messages.value(0).toStdString() << " lacks " << part.toStdString();
        m_app->MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
        content->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([content] { return QApplication::focusWidget() == content; }));
    }
    // The user's language throughout (the suite runs in Japanese).
    EXPECT_FALSE(GetMessageCatalog().RtfNestedTooDeeply(200).contains(QStringLiteral("nested")));
    EXPECT_EQ(ObjectFormats(*content->document()).size(), 3);

    // Saved as they came: the photo as its very JPEG bytes.
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    const QList<QByteArray> saved = Groups(SavedContent(kSampleCoinsId));
    ASSERT_EQ(saved.size(), 3);
    EXPECT_TRUE(saved[0].startsWith("{\\pict\\jpegblip")) << saved[0].left(40).toStdString();
    EXPECT_EQ(ReadRtfEmbedded(saved[0]).picture.data, jpeg);
    ASSERT_TRUE(CloseWindowOf(kSampleCoinsId));
    content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(ObjectFormats(*content->document()).size(), 3);

    // The print names each picture where it stands, as its box does.
    const QRegularExpression blanks(QStringLiteral("[\\s\\x{00A0}]"));
    const QString printed = PrintFunctionsToPdf().remove(blanks);
    for (const QTextCharFormat &format : ObjectFormats(*content->document())) {
        const QString label = format.property(RtfText::kObjectLabelProperty).toString();
        EXPECT_TRUE(printed.contains(u'[' + QString(label).remove(blanks) + u']'))
            << label.toStdString() << " not in " << printed.toStdString();
    }

    // The content export keeps the groups as they are.
    const QString rtf = m_home.filePath(QStringLiteral("content.rtf"));
    ModalScript script;
    script.Then([rtf](QWidget *dialog) {
        ASSERT_NE(qobject_cast<CExportContentDialog *>(dialog), nullptr);
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            edit->setText(rtf);
        dialog->findChildren<QRadioButton *>().value(2)->click();
        qobject_cast<QDialog *>(dialog)->accept();
    });
    script.Press(QMessageBox::Ok);
    m_app->MainFrame()->OnCommand(MainCommand::ExportExplanations);
    ASSERT_TRUE(script.Done());
    const std::optional<stRtfContent> exported = CRtfReader().Read(FileBytes(rtf));
    ASSERT_TRUE(exported);
    EXPECT_TRUE(Groups(*exported).contains(saved[0]));
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A pasted page opens no path itself: backgrounds and pictures that name a FIFO, a device or a
// huge file are read only through the guarded read, in the content column and in the bottom pane.
TEST_F(ContentPicturesEndToEndTest, APastedPageReadsNothingButThroughTheGuardedRead)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString fifo = m_home.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = m_home.filePath(QStringLiteral("huge.png"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(3) << 30));
    }
    const QString backgrounds =
        QStringLiteral(
            "<body background=\"%1\"><p style=\"background-image: url(%2)\">wall</p>"
            "<table background=\"/dev/zero\"><tr><td style=\"background-image: url('%3')\">cell</td>"
            "</tr></table>")
            .arg(fifo, QUrl::fromLocalFile(fifo).toString(), huge);
    const QString picture = QStringLiteral("<img src=\"data:image/png;base64,%1\"><img src=\"%2\"></body>")
                                .arg(QString::fromLatin1(PngOf(QSize(6, 4), Qt::blue).toBase64()), fifo);

    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    content->moveCursor(QTextCursor::End);
    auto *page = new QMimeData;
    page->setHtml(backgrounds + picture);
    page->setText(QStringLiteral("wall cell"));
    ModalScript script;
    script.Press(QMessageBox::Ok);
    PasteByKeys(*content, page);
    ASSERT_TRUE(WaitFor([&script] { return script.Done(); }));
    EXPECT_TRUE(script.messages.value(0).contains(GetMessageCatalog().NotRegularFile(fifo)))
        << script.messages.value(0).toStdString();
    EXPECT_EQ(ObjectFormats(*content->document()).size(), 1);

    // The bottom pane takes a page as the text control does, and lays it out and draws it.
    CChildFrame *window = m_app->MainFrame()->FindFunctionWindow(&Function(kSampleCoinsId));
    ASSERT_NE(window, nullptr);
    auto *pane = window->findChild<CZup2RtfView *>();
    ASSERT_NE(pane, nullptr);
    auto *again = new QMimeData;
    again->setHtml(backgrounds + picture);
    QApplication::clipboard()->setMimeData(again);
    pane->resize(400, 300);
    pane->paste();
    EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("wall"))) << pane->toPlainText().toStdString();
    EXPECT_GT(pane->document()->documentLayout()->documentSize().height(), 0);
    EXPECT_FALSE(pane->grab().isNull());
    m_app->m_bModified = false;
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A large picture is decoded on a worker at the size it is shown: the column takes keys and
// clicks meanwhile, then draws it, and keeps no more of it than it shows.
TEST_F(ContentPicturesEndToEndTest, ALargePictureIsDecodedAtItsShownSizeWhileTheColumnTakesInput)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionContentView *content = FocusContent(kSampleCoinsId);
    ASSERT_NE(content, nullptr);
    content->resize(800, 600);
    content->moveCursor(QTextCursor::End);
    QTest::keyClick(content, Qt::Key_Return);
    const qint64 keptBefore = CPictureCache::Instance().KeptBytes();
    // A picture of its own each run: the decoded pictures are kept for the whole program.
    static int runs = 0;
    const QColor colour(0, 160, 2 * (++runs % 64));
    auto *large = new QMimeData;
    large->setData(QStringLiteral("image/png"), PngOf(QSize(3000, 3000), colour));
    PasteByKeys(*content, large);
    ASSERT_EQ(ObjectFormats(*content->document()).size(), 1);
    QTest::keyClicks(content, QStringLiteral("typed"));
    QTest::mouseClick(content->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(content->toPlainText().endsWith(QStringLiteral("\uFFFCtyped")))
        << content->toPlainText().toStdString();
    content->moveCursor(QTextCursor::End);
    content->ensureCursorVisible();
    ASSERT_TRUE(WaitFor([content, colour] {
        return PixelsOfColour(content->viewport()->grab().toImage(), colour) > 100 * 100;
    }));
    // Shown at 22 inches at most: 2,112 pixels a side on a screen of 96 per inch, not 3,000.
    const double dpi = content->viewport()->logicalDpiX() * content->viewport()->devicePixelRatioF();
    const qint64 side = qint64(std::ceil(22 * dpi));
    EXPECT_LE(CPictureCache::Instance().KeptBytes() - keptBefore, side * side * 4);
    EXPECT_GT(CPictureCache::Instance().KeptBytes(), keptBefore);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
