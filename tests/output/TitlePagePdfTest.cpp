// The title page printed to a PDF file with the printer's own fonts and read back
// with pdftotext: the longest title the settings take stays on the page, whole and
// clear of the file name and the version, at every position.

#include "output/CPrintEngine.h"
#include "output/PdfTextMap.h"
#include "panes/CPainterPrintCanvas.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// One word of the printed page. The text is kept as it stands in the XHTML, with entities left
// undecoded.
struct stWord
{
    QRectF box;
    QString text;
};

class TitlePagePdfTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // A skip in SetUp also keeps the test body from running, so the body can rely on the
        // program being there.
        if (m_pdftotext.isEmpty())
            GTEST_SKIP() << "pdftotext (Debian package poppler-utils, scripts/setup.sh) is not installed";
        services.documentPath = QStringLiteral("/home/user/自動販売機.zup");
        // Major 2 and minor 7 are printed as 2.07, the text looked for on the page; the minor
        // number is padded to two digits.
        Data().header.Major = 2;
        Data().header.Minor = 7;
    }

    // The title page as an A4 PDF file of the folder.
    QString Print(const QString &name)
    {
        const QString pdf = m_folder.filePath(name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        // The painter's origin is the corner of the printable area, so the title page gets a
        // rectangle from 0, 0 with the size of that area in printer pixels.
        const QSize paint = printer.pageLayout().paintRectPixels(printer.resolution()).size();
        CPrintEngine engine(Data());
        EXPECT_TRUE(engine.PrepareTitleJob(false));
        {
            // The block ends the painter, and with it the PDF file, before RepairPrintedPdf works
            // on the file. The canvas points to the painter and therefore is declared after it and
            // goes first.
            QPainter painter(&printer);
            CPainterPrintCanvas canvas(printer, &painter);
            engine.PrintTitlePage(canvas, {0, 0, paint.width(), paint.height()}, 1, true);
        }
        RepairPrintedPdf(printer);
        return pdf;
    }

    // The words pdftotext finds on the page in the order they were printed, with their
    // boxes in points, and the page's size.
    std::vector<stWord> Words(const QString &pdf, QSizeF &page) const
    {
        QProcess process;
        // -raw keeps the printing order, -bbox writes XHTML with a box for each word, and the
        // final dash sends it to standard output.
        process.start(m_pdftotext,
                      {QStringLiteral("-raw"), QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(60000));
        const QString xml = QString::fromUtf8(process.readAllStandardOutput());
        static const QRegularExpression kPage(
            QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
        const QRegularExpressionMatch size = kPage.match(xml);
        page = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
        // The coordinates may carry a minus sign, so a word that runs over the left or top edge is
        // still read and can fail the test instead of being missed.
        static const QRegularExpression kWord(
            QStringLiteral("<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" "
                           "xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
        std::vector<stWord> words;
        for (QRegularExpressionMatchIterator it = kWord.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            words.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                    QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                             m.captured(5)});
        }
        return words;
    }

    CRecordingServices services;
    // Removes the printed files together with the fixture.
    QTemporaryDir m_folder;
    QString m_pdftotext;
};

TEST_F(TitlePagePdfTest, LongestTitleStaysWholeOnThePageAtEveryPosition)
{
    // 22 characters six times make 132 and 46 characters three times make 138; both are cut to
    // 128. The first title has no spaces to break at, the second does.
    const QString titles[] = {
        QString(QStringLiteral("自動販売機の硬貨選別と釣銭払出しの機能仕様書")).repeated(6).left(128),
        QString(QStringLiteral("Functional specification of the coin selector ")).repeated(3).left(128)};
    for (const QString &title : titles) {
        Data().header.Title = title;
        for (int position = 1; position <= 9; ++position) {
            SCOPED_TRACE(testing::Message() << title.left(3).toStdString() << " at " << position);
            Data().printSettings.titleItems[stPrintSettings::Title].Point = uint16_t(position);
            QSizeF page;
            // The file name depends on the position only, so the second title overwrites the files
            // of the first. Each file is read before the next is printed.
            const std::vector<stWord> words = Words(Print(QStringLiteral("title%1.pdf").arg(position)), page);
            ASSERT_FALSE(words.empty());
            QString read;
            for (size_t i = 0; i < words.size(); ++i) {
                read += words[i].text;
                // Both boxes are in points from the page's top left corner, so they compare
                // directly.
                EXPECT_TRUE(QRectF(QPointF(0, 0), page).contains(words[i].box))
                    << words[i].text.toStdString() << " lies outside the page";
                // Starting at i + 1 checks each pair once and no word against itself. Boxes that
                // merely touch do not count as intersecting.
                for (size_t j = i + 1; j < words.size(); ++j)
                    EXPECT_FALSE(words[i].box.intersects(words[j].box))
                        << words[i].text.toStdString() << " over " << words[j].text.toStdString();
            }
            // The words are joined without spaces, so the title loses its own before the
            // comparison. A title wrapped over several lines still matches because the words come
            // in printing order.
            EXPECT_TRUE(read.contains(QString(title).remove(u' '))) << read.toStdString();
            EXPECT_TRUE(read.contains(QStringLiteral("2.07"))) << "the version below the title";
        }
    }
}

} // namespace
