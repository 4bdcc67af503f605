/*
 * Checks the repair of the text maps in a printed PDF, which turns radical code points into the
 * ideographs they look like so that the text can be searched and copied. It goes from the mapping
 * of one character, through hand-made PDF bytes compared as a whole, to a page that is really
 * printed, repaired and read back with pdftotext.
 */
#include "output/PdfTextMap.h"

#include "platform/ui/FontMapping.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PdfTextMapTest, RadicalsBecomeTheirIdeographs)
{
    // The last three stand for characters that come back unchanged: an ideograph, a Latin letter
    // and a radical without a replacement.
    const std::pair<char16_t, char16_t> cases[] = {
        {u'⾃', u'自'}, {u'⼊', u'入'}, {u'⼀', u'一'}, {u'⻑', u'長'},
        {u'自', u'自'}, {u'a', u'a'},   {u'⺀', u'⺀'},
    };
    for (const auto &[character, ideograph] : cases)
        EXPECT_EQ(IdeographForRadical(character), ideograph) << int(character);
}

// The dictionary text is set right after the length, so it must begin with a blank. The length
// counts the content alone, without the line break before endstream.
QByteArray StreamObject(const char *number, const QByteArray &dictionary, const QByteArray &content)
{
    return number + QByteArray(" 0 obj\n<< /Length ") + QByteArray::number(content.size()) + dictionary +
           " >>\nstream\n" + content + "\nendstream\nendobj\n";
}

TEST(PdfTextMapTest, OnlyDestinationsOfPlainMapsChangeAndTheLengthStays)
{
    // Glyph 2F83 as a source code stays; the linear range counts up from its
    // destination and stays; the compressed map is not touched.
    const QByteArray map = "2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<2F83> <52D5> <2ED1>]\n"
                           "<0004> <0004> <2F0A>\n<0010> <0019> <2F00>\n<0005> <0005> <0009>\nendbfrange\n"
                           "1 beginbfchar\n<2F83> <2F12>\nendbfchar\n";
    const QByteArray pdf = "%PDF-1.4\n"
                           "7 0 obj\n<< /Type /Font /ToUnicode 16 0 R >>\nendobj\n"
                           "8 0 obj\n<< /Type /Font /ToUnicode 17 0 R >>\nendobj\n" +
                           StreamObject("16", "", map) + StreamObject("17", " /Filter /FlateDecode", map);
    // Each replacement swaps four hex digits for four, so the stream length and the offsets of all
    // later objects stay valid. In the range <0010> to <0019> the second code stands for 2F01;
    // moving the start to 4E00 would make it 4E01, which is not the ideograph of that radical.
    QByteArray repairedMap = map;
    repairedMap.replace("[<2F83> <52D5> <2ED1>]", "[<81EA> <52D5> <9577>]");
    repairedMap.replace("<0004> <0004> <2F0A>", "<0004> <0004> <5165>");
    repairedMap.replace("<0005> <0005> <0009>", "<0005> <0005> <0020>");
    repairedMap.replace("<2F83> <2F12>", "<2F83> <529B>");
    const QByteArray expected = "%PDF-1.4\n"
                                "7 0 obj\n<< /Type /Font /ToUnicode 16 0 R >>\nendobj\n"
                                "8 0 obj\n<< /Type /Font /ToUnicode 17 0 R >>\nendobj\n" +
                                StreamObject("16", "", repairedMap) +
                                StreamObject("17", " /Filter /FlateDecode", map);
    EXPECT_EQ(WithIdeographTextMaps(pdf), expected);
    // Cutting before the first endbfrange leaves a stream whose stated length runs past the end of
    // the data.
    const QByteArray cut = pdf.left(pdf.indexOf("endbfrange"));
    EXPECT_EQ(WithIdeographTextMaps(cut), cut) << "a map longer than the file is left alone";
}

TEST(PdfTextMapTest, PrintedCjkTextReadsBackAsPrinted)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (Debian package poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    // Radicals, and characters whose glyphs other code points show as well ("‧", "〜", "戶").
    const QString text = QStringLiteral("自動販売機の入力一覧 長い言語 江戸・1～10／｀‘〈〉");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    {
        // The painter must be gone before the repair, because the PDF is completed when painting
        // ends.
        QPainter painter(&printer);
        // The stored face is not installed: the face that shows it, as printing maps it.
        painter.setFont(QFont(DisplayFontFamily(QStringLiteral("MS Gothic")), 12));
        painter.drawText(100, 300, text);
    }
    RepairPrintedPdf(printer);
    QProcess process;
    process.start(pdftotext, {path, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    // pdftotext adds line and page breaks after the text, which trimming removes.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(), text);
}

} // namespace
