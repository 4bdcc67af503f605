// The exchange files as LibreOffice Calc reads them: each golden file is
// converted headless from CP932 to UTF-8 and must give the same cells.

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

TEST(ExchangeCsvCalcTest, CalcReadsEveryGoldenFileAsCp932WithTheSameCells)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP()
            << "LibreOffice Calc is not installed: install the Debian package libreoffice-calc-nogui "
               "(scripts/setup.sh does) to check the CSV files as Calc reads them";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QDir golden(ZupTestData("/exchange"));
    const QStringList files = golden.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 7);
    QStringList arguments{QStringLiteral("-env:UserInstallation=file://") +
                              work.filePath(QStringLiteral("profile")),
                          QStringLiteral("--headless"),
                          QStringLiteral("--infilter=CSV:44,34,60,1"),
                          QStringLiteral("--convert-to"),
                          QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                          QStringLiteral("--outdir"),
                          work.filePath(QStringLiteral("out"))};
    for (const QString &file : files) {
        // Calc decides the filter by the extension; a copy named .txt would not be read as CSV.
        QFile::copy(golden.filePath(file), work.filePath(file));
        arguments.append(work.filePath(file));
    }
    QProcess process;
    process.start(soffice, arguments);
    ASSERT_TRUE(process.waitForFinished(kConversionTimeoutMs)) << "soffice did not finish";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    for (const QString &file : files) {
        const QByteArray converted = ReadAll(work.filePath(QStringLiteral("out/") + file));
        ASSERT_FALSE(converted.isEmpty()) << file.toStdString();
        const QList<QStringList> expected =
            Normalised(ParseCsvText(CodePage::FromCp932(ReadAll(golden.filePath(file)))));
        const QList<QStringList> calc = Normalised(ParseCsvText(QString::fromUtf8(converted)));
        EXPECT_EQ(calc, expected) << file.toStdString();
    }
}

} // namespace
