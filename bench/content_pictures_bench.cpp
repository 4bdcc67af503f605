// Large pictures in a unit function's content, in the real program, each run in a child
// process of its own (median of three):
// 1. a paste of 1, 4 and 16 pictures of 4,224 by 4,224 pixels (PNG, a few tens of KB each)
//    as a browser copies them (HTML beside its plain text), from Ctrl+V until every picture in
//    view is drawn;
// 2. the open of a document whose unit function's content holds 1, 4 and 16 such pictures,
//    from the command until its window is painted and every picture in view is drawn.
// It prints the seconds, the longest stretch without an event (goal: half a second) and the
// peak memory, and never fails. Run with QT_QPA_PLATFORM=offscreen where there is no display;
// measure in a release build. "content_pictures_bench --show" instead opens a document with one
// picture, pastes a page with another, and a while later one whose picture is a FIFO, and stays
// with the refusal shown, to be looked at.

#include "BenchSummary.h"
#include "ProgramStart.h"
#include "RunHome.h"
#include "WatchedRun.h"
#include "WindowPaintWatch.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "docfile/CRtfWriter.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/ContentCompression.h"
#include "docfile/RtfEmbeddedObject.h"
#include "editor/CFunctionContentView.h"
#include "editor/CPictureCache.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr int kSide = 4224;
constexpr int kCounts[] = {1, 4, 16};

// Bands of colour: small as PNG, large once decoded.
QByteArray LargePng(int n)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int band = 0; band < 16; ++band)
        painter.fillRect(0, band * kSide / 16, kSide, kSide / 16,
                         QColor::fromHsv((band * 23 + n * 40) % 360, 200, 220));
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// A document whose root's content holds `count` of the pictures, each after a line of text.
bool WriteDocument(const QString &path, int count)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.Name = QStringLiteral("pictures");
    stRtfContent content;
    QString plain;
    for (int n = 0; n < count; ++n) {
        stRtfParagraph paragraph;
        const QString text = QStringLiteral("picture %1 ").arg(n + 1);
        paragraph.Runs.append(stRtfRun{text, data.ExplanationFont, {}});
        paragraph.Runs.append(stRtfRun{QString(), data.ExplanationFont,
                                       MakeRtfPictureGroup(LargePng(n), stRtfPicture::Format::Png,
                                                           QSize(kSide, kSide), QSize(kSide, kSide))});
        content.Paragraphs.append(paragraph);
        plain += (n > 0 ? QStringLiteral("\r\n") : QString()) + text;
    }
    const QByteArray rtf = CRtfWriter().Write(content);
    root.Contents = plain;
    root.CompressedContents = CompressContent(rtf);
    root.OriginalSize = rtf.size();
    data.documentExists = 1;
    data.functionHolder.Update();
    return CXmlSerializer(data).WriteDocument(path);
}

// The page a browser leaves on the clipboard for `count` pictures, at their own size unless a width is given.
QMimeData *BrowserClipboard(int count, int width = 0)
{
    QString html;
    QString text;
    for (int n = 0; n < count; ++n) {
        html += QStringLiteral("<p>picture %1 <img src=\"data:image/png;base64,%2\"%3></p>")
                    .arg(n + 1)
                    .arg(QString::fromLatin1(LargePng(n).toBase64()),
                         width > 0 ? QStringLiteral(" width=\"%1\"").arg(width) : QString());
        text += QStringLiteral("picture %1\n").arg(n + 1);
    }
    auto *data = new QMimeData;
    data->setHtml(html);
    data->setText(text);
    return data;
}

// Waits for the pictures in view to be drawn; a message box ends the run as failed.
bool SettlePictures(const bool &told)
{
    QApplication::processEvents();
    while (CPictureCache::Instance().HasPending() && !told)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    return !told;
}

// Any message box is accepted and marks the run as failed.
void WatchBoxes(QTimer &boxes, bool &told)
{
    QObject::connect(&boxes, &QTimer::timeout, [&told] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told = true;
            box->accept();
        }
    });
    boxes.start(5);
}

double OpenDocument(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!app.InitInstance({QStringLiteral("zup")}))
        return -1;
    while (!app.IsStartedUp())
        QApplication::processEvents();
    app.MainFrame()->resize(1280, 900);
    app.MainFrame()->show();
    QApplication::processEvents();
    CWindowPaintWatch watch;
    qApp->installEventFilter(&watch);
    bool told = false;
    QTimer boxes;
    WatchBoxes(boxes, told);
    QElapsedTimer clock;
    clock.start();
    stretch.Start();
    app.OpenDocumentFile(path);
    while (!watch.painted && !told)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const bool settled = SettlePictures(told);
    const double seconds = SecondsSince(clock);
    stretch.Stop();
    qApp->removeEventFilter(&watch);
    app.m_bModified = 0;
    return settled ? seconds : -1;
}

double PastePictures(const QString &emptyDocument, int count, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, emptyDocument))
        return -1;
    app.MainFrame()->resize(1280, 900);
    QApplication::processEvents();
    auto *content = app.MainFrame()->findChild<CFunctionContentView *>();
    if (!content)
        return -1;
    content->setFocus();
    QApplication::clipboard()->setMimeData(BrowserClipboard(count));
    QApplication::processEvents();
    bool told = false;
    QTimer boxes;
    WatchBoxes(boxes, told);
    QElapsedTimer clock;
    clock.start();
    stretch.Start();
    content->paste();
    const bool settled = SettlePictures(told);
    const double seconds = SecondsSince(clock);
    stretch.Stop();
    const bool kept = content->toPlainText().count(QChar::ObjectReplacementCharacter) == count;
    app.m_bModified = 0;
    return settled && kept ? seconds : -1;
}

// Opens the document, pastes a page with a picture, leaves it shown a while, then pastes one whose
// picture is refused and leaves the refusal open.
int ShowPasteAndRefusal(const QString &document, const QString &fifo)
{
    constexpr int kShownMs = 12000;
    CZUPApp app;
    if (!StartProgramOn(app, document))
        return 1;
    app.MainFrame()->resize(1280, 900);
    QApplication::processEvents();
    auto *content = app.MainFrame()->findChild<CFunctionContentView *>();
    if (!content)
        return 1;
    content->setMinimumHeight(420);
    content->setFocus();
    content->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setMimeData(BrowserClipboard(1, 320));
    content->paste();
    content->ensureCursorVisible();
    content->horizontalScrollBar()->setValue(0);
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < kShownMs)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    auto *refused = new QMimeData;
    refused->setHtml(QStringLiteral("<p>pipe <img src=\"%1\"></p>").arg(fifo));
    refused->setText(QStringLiteral("pipe"));
    QApplication::clipboard()->setMimeData(refused);
    content->paste();
    app.m_bModified = 0;
    return 0;
}

void PrintRun(const char *what, int count, const stWatchedRun &run)
{
    std::printf("%-28s %2d pictures: %7.3f s, longest stretch %7.1f ms, peak %6.0f MB\n", what, count,
                run.seconds, run.longestStretchMs, run.peakMb);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    UseRunHome(home);
    std::printf("Large pictures (%d x %d PNG) in a content (each run in a child process, median of three)\n",
                kSide, kSide);
    const auto written = [&](int count) {
        const QString path = home.filePath(QStringLiteral("pictures-%1.zup").arg(count));
        // Written in a child, so that the measuring children keep none of its memory.
        const stWatchedRun run = RunWatchedInChild([&](CEventStretch &) {
            QApplication application(argc, argv);
            return WriteDocument(path, count) ? 0.0 : -1.0;
        });
        return run.seconds < 0 ? QString() : path;
    };
    if (argc == 2 && QByteArray(argv[1]) == "--show") {
        const QString document = written(1);
        const QString fifo = home.filePath(QStringLiteral("pipe.png"));
        QApplication application(argc, argv);
        if (document.isEmpty() || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            return 1;
        return ShowPasteAndRefusal(document, fifo);
    }
    const QString empty = written(0);
    for (int count : kCounts) {
        const stWatchedRun paste = MedianOfThreeRuns([&] {
            return RunWatchedInChild([&](CEventStretch &stretch) {
                QApplication application(argc, argv);
                return PastePictures(empty, count, stretch);
            });
        });
        PrintRun("paste from a browser", count, paste);
        PrintFigure(QStringLiteral("paste, %1 pictures: longest stretch").arg(count).toUtf8().constData(),
                    paste.longestStretchMs, GoalKind::AtMost, 500, "ms");
    }
    for (int count : kCounts) {
        const QString path = written(count);
        const stWatchedRun open = MedianOfThreeRuns([&] {
            return RunWatchedInChild([&](CEventStretch &stretch) {
                QApplication application(argc, argv);
                return OpenDocument(path, stretch);
            });
        });
        PrintRun("open the document", count, open);
        PrintFigure(QStringLiteral("open, %1 pictures: longest stretch").arg(count).toUtf8().constData(),
                    open.longestStretchMs, GoalKind::AtMost, 500, "ms");
    }
    return 0;
}
