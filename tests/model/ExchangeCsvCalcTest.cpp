// The exchange files as LibreOffice Calc reads them: each golden file is
// converted headless from CP932 to UTF-8 and must give the same cells.

#include "docfile/CsvFileWriting.h"
#include "model/CCp932CsvWriter.h"
#include "model/CsvUtilities.h"
#include "platform/core/CodePage.h"
#include "support/FileBytes.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kConversionTimeoutMs = 110000;

// Calc leaves out the empty cells that end a row; numbers may come back without their blanks.
QList<QStringList> Normalised(QList<QStringList> rows)
{
    for (QStringList &row : rows) {
        for (QString &cell : row)
            cell = cell.trimmed();
        while (!row.isEmpty() && row.back().isEmpty())
            row.removeLast();
    }
    while (!rows.isEmpty() && rows.back().isEmpty())
        rows.removeLast();
    return rows;
}

class ExchangeCsvCalcTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_soffice.isEmpty())
            GTEST_SKIP()
                << "LibreOffice Calc is not installed: install the Debian package libreoffice-calc-nogui "
                   "(scripts/setup.sh does) to check the CSV files as Calc reads them";
        ASSERT_TRUE(m_work.isValid());
    }

    // Calc reads each CP932 file of the work folder and writes it as UTF-8 into out/.
    void Convert(const QStringList &files)
    {
        QStringList arguments{QStringLiteral("-env:UserInstallation=file://") +
                                  m_work.filePath(QStringLiteral("profile")),
                              QStringLiteral("--headless"),
                              QStringLiteral("--infilter=CSV:44,34,60,1"),
                              QStringLiteral("--convert-to"),
                              QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                              QStringLiteral("--outdir"),
                              m_work.filePath(QStringLiteral("out"))};
        for (const QString &file : files)
            arguments.append(m_work.filePath(file));
        QProcess process;
        process.start(m_soffice, arguments);
        ASSERT_TRUE(process.waitForFinished(kConversionTimeoutMs)) << "soffice did not finish";
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    QList<QStringList> Converted(const QString &file) const
    {
        const QByteArray converted = ReadAll(m_work.filePath(QStringLiteral("out/") + file));
        EXPECT_FALSE(converted.isEmpty()) << file.toStdString();
        return Normalised(ParseCsvText(QString::fromUtf8(converted)));
    }

    QString m_soffice;
    QTemporaryDir m_work;
};

TEST_F(ExchangeCsvCalcTest, CalcReadsEveryGoldenFileAsCp932WithTheSameCells)
{
    const QDir golden(ZupTestData("/exchange"));
    const QStringList files = golden.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 7);
    // Calc decides the filter by the extension; a copy named .txt would not be read as CSV.
    for (const QString &file : files)
        QFile::copy(golden.filePath(file), m_work.filePath(file));
    ASSERT_NO_FATAL_FAILURE(Convert(files));
    for (const QString &file : files) {
        const QList<QStringList> expected =
            Normalised(ParseCsvText(CodePage::FromCp932(ReadAll(golden.filePath(file)))));
        EXPECT_EQ(Converted(file), expected) << file.toStdString();
    }
}

// Cells that would run as formulas reach Calc as text: an evaluated cell would come
// back as its result ("y", "Err:509") in place of the text. Ids that Calc would read as
// numbers or dates come back as written (not 1.1, 1, a date or 1.00E+03).
TEST_F(ExchangeCsvCalcTest, CalcReadsFormulaAndValueLikeCellsAsText)
{
    const QStringList texts = {QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"),
                               QStringLiteral("=1+2 @SUM(A1)"),
                               QStringLiteral("+A1"),
                               QStringLiteral("-A1*2"),
                               QStringLiteral("@SUM(A1)"),
                               QStringLiteral("-5"),
                               QStringLiteral("-"),
                               QStringLiteral("1.10"),
                               QStringLiteral("001"),
                               QStringLiteral("1/2"),
                               QStringLiteral("1E3"),
                               QStringLiteral("+3"),
                               QStringLiteral("12:30"),
                               QStringLiteral("10%"),
                               QStringLiteral("true"),
                               QStringLiteral("12"),
                               QStringLiteral("0.5")};
    CCp932CsvWriter writer;
    writer.AddRow(texts);
    ASSERT_TRUE(WriteCsvFile(writer, m_work.filePath(QStringLiteral("formulas.csv"))).written);
    ASSERT_NO_FATAL_FAILURE(Convert({QStringLiteral("formulas.csv")}));
    // The program's readers take the apostrophe off that Calc keeps.
    EXPECT_EQ(Converted(QStringLiteral("formulas.csv")), QList<QStringList>{texts});
}

} // namespace
