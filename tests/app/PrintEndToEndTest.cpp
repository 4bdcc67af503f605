// Printing as a user meets it in the real program: the print-items sheet on
// the sample, then every target printed to a PDF file and previewed.

#include "app/CCommandTable.h"
#include "app/CMyMFCPropertySheet.h"
#include "app/CPrintRouting.h"
#include "app/CZUPView.h"
#include "app/PrinterSetup.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentRun.h"
#include "output/CPrintEngine.h"
#include "output/PdfTextMap.h"
#include "panes/CDocumentPrintRun.h"
#include "panes/CImportProgressDlg.h"
#include "panes/CPainterPrintCanvas.h"
#include "platform/core/CodePage.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CPSOther.h"
#include "settings/CPSTitle.h"
#include "support/LongOutputRun.h"
#include "support/ShellSession.h"
#include "ui/CPreviewPageView.h"
#include "ui/CPrintPreviewWindow.h"
#include "ui/CommandIds.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QSpinBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <bit>
#include <utility>
#include <vector>

namespace {

constexpr int kAllTargets = 0x3F;
constexpr int kOtherPage = 7;
constexpr int kTitlePage = 4;

class PrintEndToEndTest : public ShellSessionTest
{
  protected:
    static QString Run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000))
            return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static void PreparePdfPrinter(QPrinter &printer, const QString &file)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
    }

    // Runs the print-items sheet; the handler gets the sheet.
    void RunSheet(const std::function<void(CMyMFCPropertySheet &, ModalScript &)> &handler)
    {
        ModalScript script;
        script.Then([&](QWidget *modal) {
            auto *sheet = qobject_cast<CMyMFCPropertySheet *>(modal);
            ASSERT_NE(sheet, nullptr);
            handler(*sheet, script);
        });
        m_app->MainFrame()->OnCommand(MainCommand::SelectPrintingItems);
        EXPECT_TRUE(script.Done());
    }
};

} // namespace

TEST_F(PrintEndToEndTest, SheetRefusesABadMarginCancelKeepsAndOkStoresAndMarksModified)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    data.printSettings.targets[stPrintSettings::Memo].Zoom = 90;
    const stPrintSettings before = data.printSettings;
    const QString title = data.header.Title;
    m_app->m_bModified = 0;

    RunSheet([&](CMyMFCPropertySheet &sheet, ModalScript &script) {
        sheet.SetActivePage(kTitlePage);
        FindControl<QLineEdit>(sheet.GetPage(kTitlePage), CPSTitle::TitleEdit)
            ->setText(QStringLiteral("Changed"));
        sheet.SetActivePage(kOtherPage);
        QLineEdit *left = FindControl<QLineEdit>(sheet.GetPage(kOtherPage), CPSOther::LeftEdit);
        left->setText(QStringLiteral("51"));
        script.Press(QMessageBox::Ok);
        sheet.accept();
        EXPECT_TRUE(sheet.isVisible()) << "the refusal keeps the sheet open";
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0], GetMessageCatalog().PrintLeftMarginOutOfRange());
        EXPECT_EQ(sheet.focusWidget(), left);
        sheet.reject();
    });
    EXPECT_EQ(data.printSettings, before);
    EXPECT_EQ(data.header.Title, title);
    EXPECT_EQ(m_app->m_bModified, 0);

    RunSheet([&](CMyMFCPropertySheet &sheet, ModalScript &) {
        sheet.SetActivePage(kOtherPage);
        FindControl<QLineEdit>(sheet.GetPage(kOtherPage), CPSOther::LeftEdit)->setText(QStringLiteral("7"));
        sheet.accept();
    });
    EXPECT_EQ(data.printSettings.marginLeft, 7);
    EXPECT_EQ(data.printSettings.targets[stPrintSettings::Memo].Zoom, 90)
        << "the notes page was never opened";
    EXPECT_EQ(m_app->m_bModified, 1);
}

TEST_F(PrintEndToEndTest, PrintWarnsAboutTheTargetsItPrints)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    GetDocumentData().memoText.clear();
    stPrintTargetChoice &choice = GetPrintTargetChoice();
    const stPrintTargetChoice saved = choice;
    // The single target has something to print; the run's only target has not.
    choice = {CPrintRouting::Functions, 1 << CPrintRouting::Notes};
    {
        ModalScript script;
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::Print);
        ASSERT_TRUE(script.Done());
        EXPECT_EQ(script.messages, QStringList{GetMessageCatalog().NoNotesToPrint()});
    }
    choice = {CPrintRouting::Notes, 1 << CPrintRouting::Functions};
    {
        ModalScript script;
        script.CloseDialog(QDialog::Rejected);
        m_app->MainFrame()->OnCommand(MainCommand::Print);
        EXPECT_TRUE(script.Done()) << "the print dialog, no warning";
        EXPECT_TRUE(script.messages.isEmpty());
    }
    choice = saved;
}

// Printing into a PDF file proposes the document's folder and name, and says where it wrote.
TEST_F(PrintEndToEndTest, PrintToPdfProposesTheDocumentsNameBesideItAndSaysWhereItWrote)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    stPrintTargetChoice &choice = GetPrintTargetChoice();
    const stPrintTargetChoice saved = choice;
    choice = {CPrintRouting::Notes, 1 << CPrintRouting::Functions};
    // The dialog then offers printing into a file first, also where printers are installed.
    ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
    const QString expected = QFileInfo(m_path).dir().filePath(QStringLiteral("vending-machine.pdf"));
    ModalScript script;
    script.Then([&](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        QStringList fields;
        for (const QLineEdit *field : dialog->findChildren<QLineEdit *>())
            fields.append(field->text());
        EXPECT_TRUE(fields.contains(expected)) << fields.join(QStringLiteral(" | ")).toStdString();
        dialog->accept();
    });
    script.Press(QMessageBox::Ok);
    m_app->MainFrame()->OnCommand(MainCommand::Print);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.messages, QStringList{GetMessageCatalog().PrintedToFile(expected)});
    EXPECT_GT(QFileInfo(expected).size(), 0);
    ApplicationPrinter().setOutputFileName(QString());
    choice = saved;
}

TEST_F(PrintEndToEndTest, EveryTargetToPdfHasThePreviewsPagesAndTheFooter)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP()
            << "pdfinfo and pdftotext (Debian package poppler-utils, scripts/setup.sh) are not installed";
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    if (data.header.Title.isEmpty())
        data.header.Title = QStringLiteral("自動販売機");
    data.memoText = QStringLiteral("note one\r\nnote two");
    m_app->MainFrame()->AddResultLine(QStringLiteral("result line"), 0, 0);
    CPrintEngine &engine = IndexView()->PrintEngine();

    const QString pdf = m_home.filePath(QStringLiteral("all.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    PreparePdfPrinter(printer, pdf);
    CDocumentPrintRun run(data, engine, printer, kAllTargets, nullptr);
    const int pages = run.CountPages();
    ASSERT_TRUE(run.Print());
    for (int section = 0; section < CPrintPageDistribution::SectionCount; ++section)
        EXPECT_GT(run.PageCount(CPrintPageDistribution::Section(section)), 0) << "section " << section;

    QPrinter previewPrinter(QPrinter::HighResolution);
    previewPrinter.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_EQ(CDocumentPrintRun(data, engine, previewPrinter, kAllTargets, nullptr).Paginate(), pages)
        << "the preview counts the pages the print prints";

    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(pdfinfo, {pdf}));
    ASSERT_TRUE(count.hasMatch());
    EXPECT_EQ(count.captured(1).toInt(), pages);

    // Page 3 of the run and its own number within its target, as the footer prints it.
    int first = 1;
    int own = 0;
    int ownCount = 0;
    for (int section = 0; section < CPrintPageDistribution::SectionCount && own == 0; ++section) {
        const int sectionPages = run.PageCount(CPrintPageDistribution::Section(section));
        if (3 < first + sectionPages) {
            own = 3 - first + 1;
            ownCount = sectionPages;
        }
        first += sectionPages;
    }
    ASSERT_GT(own, 0);
    QString text = Run(pdftotext, {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"),
                                   QStringLiteral("3"), pdf, QStringLiteral("-")});
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(text.contains(QStringLiteral("%1/%2").arg(own).arg(ownCount))) << text.toStdString();

    // The printed text reads back as the characters printed, not as the radicals sharing their glyphs.
    QString whole = Run(pdftotext, {pdf, QStringLiteral("-")});
    whole.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(whole.contains(QString(data.header.Title).remove(QRegularExpression(QStringLiteral("\\s")))))
        << data.header.Title.toStdString();
    EXPECT_FALSE(whole.contains(QRegularExpression(QStringLiteral("[\\x{2E80}-\\x{2FDF}]"))))
        << whole.toStdString();
}

namespace {

// Passes everything on to the printer's canvas and keeps the texts in the order drawn.
class CRecordingCanvas : public CPrintCanvas
{
  public:
    explicit CRecordingCanvas(CPrintCanvas &inner) : m_inner(inner) {}

    int Resolution() const override { return m_inner.Resolution(); }
    QSize TextExtent(const QString &text, const stCharFormat &format) override
    {
        return m_inner.TextExtent(text, format);
    }
    void DrawText(int x, int top, const QString &text, const stCharFormat &format) override
    {
        texts += text;
        m_inner.DrawText(x, top, text, format);
    }
    void DrawLine(QPoint from, QPoint to, uint32_t colorRef, int width) override
    {
        m_inner.DrawLine(from, to, colorRef, width);
    }
    void FillRect(const stPrintRect &rect, uint32_t colorRef) override { m_inner.FillRect(rect, colorRef); }
    void DrawPicture(int pictureId, const QRect &source, const stPrintRect &target) override
    {
        m_inner.DrawPicture(pictureId, source, target);
    }

    QString texts;

  private:
    CPrintCanvas &m_inner;
};

// Without any blank, the ideographic one included.
QString WithoutSpaces(QString text)
{
    return text.remove(
        QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
}

struct stWordBox
{
    int page = 0;
    QRectF box;
    QString text;
};

// The words of a PDF file with their boxes, as "pdftotext -bbox" finds them.
std::vector<stWordBox> WordBoxes(const QString &pdftotext, const QString &pdf)
{
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return {};
    static const QRegularExpression kWord(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<stWordBox> words;
    int page = 0;
    const QString xml = QString::fromUtf8(process.readAllStandardOutput());
    for (QRegularExpressionMatchIterator it = kWord.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({page, QRectF(from, to), m.captured(5)});
    }
    return words;
}

// Two words printed over each other: they share more than half the height of the lower one.
bool Overprinted(const stWordBox &a, const stWordBox &b)
{
    const QRectF common = a.box.intersected(b.box);
    return a.page == b.page && !common.isEmpty() &&
           common.height() > 0.5 * std::min(a.box.height(), b.box.height());
}

} // namespace

TEST_F(PrintEndToEndTest, EveryPrintedCharacterReadsBackFromThePdfAsItself)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils, scripts/setup.sh) is not installed";
    ASSERT_NO_FATAL_FAILURE(Start());
    // Every character of the Japanese code page once, in one paragraph that runs over several
    // pages, and a reason longer than a page, in the unit function that every scope prints.
    CZUPView *active = m_app->GetActiveZupView();
    CZupFunction *current =
        active && active->GetFunction() ? active->GetFunction() : GetDocumentData().functionHolder.GetRoot();
    ASSERT_NE(current, nullptr);
    const QString codePage = CodePage::Cp932Characters();
    current->Contents = codePage;
    current->Reasoning = QString(4000 / 8, u'x').replace(u'x', QStringLiteral("長い理由の一文。"));
    current->UnNecessaryReasoning = 0;
    CPrintEngine &engine = IndexView()->PrintEngine();
    const QString pdf = m_home.filePath(QStringLiteral("functions.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    PreparePdfPrinter(printer, pdf);
    const QSize paint = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const stPrintRect drawing{0, 0, paint.width(), paint.height()};
    QString printed;
    {
        QPainter painter(&printer);
        CPainterPrintCanvas device(printer, &painter);
        CRecordingCanvas canvas(device);
        bool firstPage = true;
        for (const int job : {IndentIndexJob, FunctionsJob}) {
            ASSERT_TRUE(engine.PrepareJob(job, false));
            const int pages = engine.PrintPage(canvas, drawing, 1, false);
            ASSERT_GT(pages, 0);
            for (int page = 1; page <= pages; ++page) {
                if (!std::exchange(firstPage, false))
                    printer.newPage();
                engine.PrintPage(canvas, drawing, page, true);
            }
        }
        printed = canvas.texts;
    }
    RepairPrintedPdf(printer);
    for (const QString &sample : {u"VM001"_qs, u"REQ-001"_qs})
        ASSERT_TRUE(printed.contains(sample)) << sample.toStdString();
    // In the order of the content stream the page texts are the printed texts one after another.
    const QString expected = WithoutSpaces(printed);
    const QString read = WithoutSpaces(Run(pdftotext, {QStringLiteral("-raw"), pdf, QStringLiteral("-")}));
    qsizetype same = 0;
    while (same < std::min(expected.size(), read.size()) && expected[same] == read[same])
        ++same;
    EXPECT_EQ(read, expected) << "first difference at " << same << ": printed \""
                              << expected.mid(same, 30).toStdString() << "\", read back \""
                              << read.mid(same, 30).toStdString() << "\"";
    // Each character of the code page reads back as itself.
    QStringList changed;
    if (read.size() == expected.size()) {
        for (qsizetype i = 0; i < read.size(); ++i)
            if (read[i] != expected[i] && codePage.contains(expected[i]))
                changed.append(QStringLiteral("%1 -> %2 (U+%3)")
                                   .arg(expected[i])
                                   .arg(read[i])
                                   .arg(int(read[i].unicode()), 4, 16, QLatin1Char('0')));
    }
    EXPECT_TRUE(changed.isEmpty()) << changed.join(u' ').toStdString();
    // Nothing is printed over the footer or anything else.
    const std::vector<stWordBox> words = WordBoxes(pdftotext, pdf);
    ASSERT_FALSE(words.empty());
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size() && words[j].page == words[i].page; ++j)
            EXPECT_FALSE(Overprinted(words[i], words[j]))
                << "page " << words[i].page << ": \"" << words[i].text.toStdString() << "\" and \""
                << words[j].text.toStdString() << "\"";
}

TEST_F(PrintEndToEndTest, PrintInAFunctionWindowRepeatsTheLastKindOfJob)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(m_app->GetActiveZupView(), nullptr);
    EXPECT_EQ(CCommandTable::Shortcut(MainCommand::FilePrint), QKeySequence(QKeySequence::Print));
    CDocumentData &data = GetDocumentData();
    data.memoText.clear();
    stPrintTargetChoice &choice = GetPrintTargetChoice();
    const stPrintTargetChoice saved = choice;
    // The chosen targets have something to print; only the job of the last kind is run.
    choice = {CPrintRouting::Functions, 1 << CPrintRouting::Functions};
    data.printSettings.PrintType = NotesJob;
    {
        ModalScript script;
        script.Press(QMessageBox::Ok);
        m_app->MainFrame()->OnCommand(MainCommand::FilePrint);
        ASSERT_TRUE(script.Done());
        EXPECT_EQ(script.messages, QStringList{GetMessageCatalog().NoNotesToPrint()});
    }
    data.printSettings.PrintType = FunctionsJob;
    {
        ModalScript script;
        script.CloseDialog(QDialog::Rejected);
        m_app->MainFrame()->OnCommand(MainCommand::FilePrint);
        EXPECT_TRUE(script.Done()) << "the print dialog of the unit functions";
        EXPECT_TRUE(script.messages.isEmpty());
    }
    // Before any job nothing is printed and nothing is asked.
    data.printSettings.PrintType = NoPrintJob;
    {
        ModalScript none;
        m_app->MainFrame()->OnCommand(MainCommand::FilePrint);
        QApplication::processEvents();
    }
    choice = saved;
}

namespace {

constexpr int kFunctionsBit = 1 << CPrintRouting::Functions;
constexpr int kMostAddedFunctions = 1 << 14;

// Every unit function of the document is printed, placed or not.
void PrintEveryUnitFunction(CDocumentData &data)
{
    stPrintTargetSettings &single = data.printSettings.targets[stPrintSettings::Single];
    single.Scope = 0;
    single.NonEmbodiment = 1;
    single.NonWrited = 1;
}

} // namespace

// A run tells its progress once through, from the counting to the last page, and one that
// is stopped prints nothing: its file is not written.
TEST_F(PrintEndToEndTest, ARunReportsOnceThroughAndAStoppedRunWritesNoFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    CPrintEngine &engine = IndexView()->PrintEngine();
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = m_home.filePath(QStringLiteral("Documents/run.pdf"));
    PreparePdfPrinter(printer, pdf);
    const int pages = CDocumentPrintRun(data, engine, printer, kAllTargets, nullptr).CountPages();

    std::vector<std::pair<qint64, qint64>> reports;
    CDocumentPrintRun whole(data, engine, printer, kAllTargets, nullptr);
    whole.SetProgress([&reports](qint64 done, qint64 total) {
        reports.emplace_back(done, total);
        return true;
    });
    EXPECT_EQ(whole.CountPages(), pages);
    {
        ModalScript told;
        told.Press(QMessageBox::Ok);
        ASSERT_TRUE(PrintOnPrinter(printer, [&whole] { return whole.Print(); }));
        EXPECT_TRUE(told.Done()) << "the print says where it went";
    }
    EXPECT_FALSE(whole.Stopped());
    ASSERT_GT(reports.size(), size_t(pages));
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GE(reports[i].first, reports[i - 1].first) << "report " << i;
        EXPECT_EQ(reports[i].second, reports[0].second);
    }
    EXPECT_LE(reports.back().first, reports.back().second);
    EXPECT_GE(reports.back().first, reports.back().second / 2) << "the pages run through the second half";
    ASSERT_TRUE(QFile::remove(pdf));

    // Stopped at the report half-way through.
    const size_t stopAt = reports.size() / 2;
    size_t told = 0;
    CDocumentPrintRun stopped(data, engine, printer, kAllTargets, nullptr);
    stopped.SetProgress([&](qint64, qint64) { return ++told < stopAt; });
    ModalScript none;
    EXPECT_FALSE(PrintOnPrinter(printer, [&stopped] { return stopped.Print(); }));
    EXPECT_TRUE(stopped.Stopped());
    EXPECT_EQ(told, stopAt) << "nothing is reported after the stop";
    const QDir folder = QFileInfo(pdf).dir();
    EXPECT_EQ(
        folder.entryList({QStringLiteral("*.pdf"), QStringLiteral(".~zup*")}, QDir::Files | QDir::Hidden),
        QStringList())
        << "no file, and nothing left beside it";
}

namespace {

// Every window on screen painted now, as a window moved over them brings; the count of paints.
int RepaintEveryWindow()
{
    int painted = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // Painted into a picture of the window, whether or not the screen shows it yet.
        window->grab();
        ++painted;
    }
    return painted;
}

// How many of the pixels the widget paints are dark (text and lines).
int DarkPixels(QWidget &widget)
{
    const QImage image = widget.grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

} // namespace

// However fast the machine, the preview must last past the moment before its progress window
// comes up: unit functions are added until the window is seen. Every window is painted on every
// turn of the events the counting lets through. Cancel there shows no preview and leaves the
// document as it was; a run left to its end shows every page of the run.
TEST_F(PrintEndToEndTest, ALongPreviewShowsItsProgressAndCancelShowsNoPreview)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    PrintEveryUnitFunction(data);
    CMainFrame *frame = m_app->MainFrame();
    CZupFunction *caller = data.functionHolder.FindById(kSampleDisplayId);
    ASSERT_NE(caller, nullptr);
    int previews = 0;
    int paintsDuringRun = 0;
    bool seen = false;
    bool othersDisabled = false;
    QString title;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (CDocumentRun::IsAnyRunning())
            paintsDuringRun += RepaintEveryWindow();
        if (auto *preview = qobject_cast<CPrintPreviewWindow *>(QApplication::activeModalWidget())) {
            ++previews;
            preview->reject();
            return;
        }
        CImportProgressDlg *progress = RunProgressWindow();
        if (!progress || seen)
            return;
        seen = true;
        othersDisabled = !frame->isEnabled() && progress->isEnabled();
        title = progress->windowTitle();
        FindControl<QPushButton>(progress, StandardControl::Cancel)->click();
    });
    watch.start(5);
    size_t functions = 0;
    qsizetype callerLines = 0;
    for (int added = 0, wanted = 250; !seen && wanted <= kMostAddedFunctions; wanted *= 2) {
        AddUnitFunctionsCalledBy(data.functionHolder, *caller, wanted - added, 30);
        added = wanted;
        functions = data.functionHolder.Functions().size();
        callerLines = caller->Lines.size();
        m_app->m_bModified = 0;
        previews = 0;
        frame->OnCommand(MainCommand::PreviewFunctions);
        if (!seen) {
            EXPECT_EQ(previews, 1) << "a short run shows its preview without a progress window";
        }
    }
    ASSERT_TRUE(seen) << "every run ended before its progress window came up";
    EXPECT_TRUE(othersDisabled);
    EXPECT_EQ(title, GetMessageCatalog().PrintPreview());
    EXPECT_EQ(previews, 0) << "a cancelled preview shows nothing";
    EXPECT_GT(paintsDuringRun, 0);
    EXPECT_EQ(RunProgressWindow(), nullptr);
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(data.functionHolder.Functions().size(), functions) << "the document is as it was";
    EXPECT_EQ(caller->Lines.size(), callerLines);
    EXPECT_FALSE(m_app->m_bModified);

    // Left to its end, a run shows every page it counts.
    watch.stop();
    const int pages =
        CDocumentPrintRun(data, IndexView()->PrintEngine(), ApplicationPrinter(), kFunctionsBit, nullptr)
            .CountPages();
    int shownPages = -1;
    QObject::disconnect(&watch, nullptr, nullptr, nullptr);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *preview = qobject_cast<CPrintPreviewWindow *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        shownPages = preview->View().PageCount();
        preview->reject();
    });
    watch.start(5);
    frame->OnCommand(MainCommand::PreviewFunctions);
    EXPECT_EQ(shownPages, pages);
}

// The preview of a long document draws only the pages in view, whatever its page count: it
// opens on the first page, and its last-page command shows the last page. Its Print prints
// through the print dialog into the file; the preview, painted on every turn of the events the
// print lets through and scrolled to pages it has not drawn yet, draws them whole, and it
// closes once the print is done.
TEST_F(PrintEndToEndTest, ThePreviewDrawsOnlyThePagesInViewAndPrintsWhilePainted)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    PrintEveryUnitFunction(data);
    CZupFunction *caller = data.functionHolder.FindById(kSampleDisplayId);
    ASSERT_NE(caller, nullptr);
    AddUnitFunctionsCalledBy(data.functionHolder, *caller, 150, 30);
    m_app->m_bModified = 0;
    const QString pdf = m_home.filePath(QStringLiteral("Documents/preview.pdf"));
    ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);
    ApplicationPrinter().setOutputFileName(pdf);
    const int pages =
        CDocumentPrintRun(data, IndexView()->PrintEngine(), ApplicationPrinter(), kFunctionsBit, nullptr)
            .CountPages();
    ASSERT_GT(pages, 50);

    CPrintPreviewWindow *preview = nullptr;
    int drawnAtOpen = -1;
    std::pair<int, int> inViewAtOpen;
    int shownLast = 0;
    int fieldAtLast = 0;
    bool lastDrawn = false;
    int drawnAtLast = 0;
    int paintsDuringRun = 0;
    int drawnDuringRun = 0;
    bool printAsked = false;
    bool told = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (CDocumentRun::IsAnyRunning()) {
            if (!preview)
                return;
            // On turns 1, 2, 4, 8 and so on, a page not drawn before, drawn while the print runs:
            // pages from its start to its end, as many on a slow machine as the log of the turns
            // it lets through. The pages in view are painted on every turn.
            const int before = preview->View().Cache().DrawnPages();
            ++paintsDuringRun;
            if (std::has_single_bit(unsigned(paintsDuringRun)))
                preview->View().ShowPage(1 + (paintsDuringRun * 7) % pages);
            preview->View().viewport()->grab();
            drawnDuringRun += preview->View().Cache().DrawnPages() - before;
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QPrintDialog *>(modal)) {
            printAsked = true;
            dialog->accept();
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            told = box->text().contains(QFileInfo(pdf).fileName());
            box->button(QMessageBox::Ok)->click();
            return;
        }
        auto *shown = qobject_cast<CPrintPreviewWindow *>(modal);
        if (!shown || preview)
            return;
        preview = shown;
        CPreviewPageView &view = preview->View();
        view.viewport()->grab();
        drawnAtOpen = view.Cache().DrawnPages();
        inViewAtOpen = view.PagesInView();
        preview->Command(QStringLiteral("lastPageAction"))->trigger();
        const int dark = DarkPixels(*view.viewport());
        shownLast = view.CurrentPage();
        fieldAtLast = preview->findChild<QSpinBox *>(QStringLiteral("pageNumber"))->value();
        lastDrawn = view.PagesInView().second == pages && view.Cache().DrawnPages() > drawnAtOpen && dark > 0;
        drawnAtLast = view.Cache().DrawnPages();
        QTimer::singleShot(0, preview->Command(QStringLiteral("printAction")), &QAction::trigger);
    });
    watch.start(5);
    m_app->MainFrame()->OnCommand(MainCommand::PreviewFunctions);
    watch.stop();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(inViewAtOpen.first, 1) << "the preview opens on the first page";
    EXPECT_GE(drawnAtOpen, 1);
    EXPECT_EQ(shownLast, pages);
    EXPECT_EQ(fieldAtLast, pages);
    EXPECT_TRUE(lastDrawn) << "the last page is drawn once in view";
    // The pages in view at the first and at the last page: two each at most, of a hundred and more.
    EXPECT_LE(drawnAtLast, 4) << "only the pages in view are drawn";
    EXPECT_TRUE(printAsked);
    EXPECT_TRUE(told) << "the print says where it went";
    EXPECT_GT(paintsDuringRun, 0);
    EXPECT_GT(drawnDuringRun, 0) << "pages were drawn while the print ran";
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(m_app->m_bModified);
    ApplicationPrinter().setOutputFileName(QString());
}

// The print preview of the hierarchical index lays the diagram out under its progress window:
// unit functions are added until the window is seen, painted and clicked while the run goes
// on. Its Cancel shows no preview and leaves the document as it was.
TEST_F(PrintEndToEndTest, ALongHierarchicalIndexPreviewShowsItsProgressAndCancelLeavesTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    data.printSettings.targets[stPrintSettings::Hierarchical].Scope = 0;
    CMainFrame *frame = m_app->MainFrame();
    CZupFunction *caller = data.functionHolder.FindById(kSampleDisplayId);
    ASSERT_NE(caller, nullptr);
    int previews = 0;
    bool seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *preview = qobject_cast<CPrintPreviewWindow *>(QApplication::activeModalWidget())) {
            ++previews;
            preview->reject();
            return;
        }
        CImportProgressDlg *progress = RunProgressWindow();
        if (!progress || seen)
            return;
        seen = true;
        progress->repaint();
        QTest::mouseClick(FindControl<QPushButton>(progress, StandardControl::Cancel), Qt::LeftButton);
    });
    watch.start(5);
    size_t functions = 0;
    for (int added = 0, wanted = 1000; !seen && wanted <= 4 * kMostAddedFunctions; wanted *= 2) {
        AddUnitFunctionsCalledBy(data.functionHolder, *caller, wanted - added, 0);
        data.functionHolder.Update();
        added = wanted;
        functions = data.functionHolder.Functions().size();
        m_app->m_bModified = 0;
        previews = 0;
        frame->OnCommand(MainCommand::PreviewHierarchicalIndex);
        if (!seen) {
            EXPECT_EQ(previews, 1) << "a short run shows its preview without a progress window";
        }
    }
    ASSERT_TRUE(seen) << "every run ended before its progress window came up";
    EXPECT_EQ(previews, 0) << "a cancelled preview shows nothing";
    EXPECT_EQ(RunProgressWindow(), nullptr);
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(data.functionHolder.Functions().size(), functions);
    EXPECT_FALSE(m_app->m_bModified);
}
