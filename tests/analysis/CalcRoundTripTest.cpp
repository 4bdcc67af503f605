#include "model/CCp932CsvWriter.h"
#include "model/CsvUtilities.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The decision-table and test-specification files are read by LibreOffice Calc as users
// open them: as CP932 (MS-932) comma-separated values. Calc writes them back as UTF-8.

namespace {

const QString kFixtures = ZupTestData("/tablemaker");
// Below the run's two-minute limit; a busy machine needs a minute for the conversion.
constexpr int kCalcWaitMs = 110000;

// Rows without the empty cells Calc pads them with, and without trailing empty rows.
QList<QStringList> Trimmed(QList<QStringList> table)
{
    for (QStringList &row : table) {
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
    }
    while (!table.isEmpty() && table.last().isEmpty())
        table.removeLast();
    return table;
}

QList<QStringList> ReadUtf8Csv(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Trimmed(ParseCsvText(QString::fromUtf8(file.readAll())));
}

// Calc's import reads a cell of digits as a number ("001" shows as 1): such cells count
// as equal when their values are.
bool SameCells(const QList<QStringList> &calc, const QList<QStringList> &written)
{
    if (calc.size() != written.size())
        return false;
    for (qsizetype row = 0; row < calc.size(); ++row) {
        if (calc[row].size() != written[row].size())
            return false;
        for (qsizetype column = 0; column < calc[row].size(); ++column) {
            const QString &a = calc[row][column];
            const QString &b = written[row][column];
            bool numberA = false, numberB = false;
            if (a != b && !(a.toDouble(&numberA) == b.toDouble(&numberB) && numberA && numberB))
                return false;
        }
    }
    return true;
}

} // namespace

TEST(CalcRoundTrip, EveryTableMakerFileReadsBackCellForCell)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice not found: install libreoffice-calc-nogui (scripts/setup.sh) to check the "
                        "CSV files in LibreOffice Calc";
    const QStringList names = QDir(kFixtures).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 10);
    QTemporaryDir work;
    const QString out = work.filePath(QStringLiteral("out"));
    const QString profile = work.filePath(QStringLiteral("profile"));
    QStringList arguments{QStringLiteral("-env:UserInstallation=file://") + profile,
                          QStringLiteral("--headless"),
                          QStringLiteral("--infilter=CSV:44,34,60,1"),
                          QStringLiteral("--convert-to"),
                          QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                          QStringLiteral("--outdir"),
                          out};
    for (const QString &name : names)
        arguments.append(kFixtures + u'/' + name);
    QProcess calc;
    calc.start(soffice, arguments);
    if (!calc.waitForFinished(kCalcWaitMs)) {
        calc.kill();
        calc.waitForFinished();
        FAIL() << "soffice did not finish";
    }
    ASSERT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();

    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QList<QStringList> written = Trimmed(ReadCp932CsvFile(kFixtures + u'/' + name).table);
        EXPECT_TRUE(SameCells(ReadUtf8Csv(out + u'/' + name), written));
    }
    // The texts themselves: "¬" comes back as "￢", line breaks stay inside their cells.
    EXPECT_EQ(
        ReadUtf8Csv(out + QStringLiteral("/dt-traceability.csv")),
        QList<QStringList>({{"項番", "単位機能名", "ユニークラベル", "原要求項目識別子", "●Lamp", "Sensor"},
                            {"1\n2", "F1\nF2", "-\nU2", "REQ-1, REQ-2", "on", "(ok) ∨ (￢ok)"}}));
    EXPECT_EQ(ReadUtf8Csv(out + QStringLiteral("/dt-two-tables.csv")).mid(4),
              QList<QStringList>({{}, {"●Buzzer", "Lamp"}, {"\"beep\"", "[off]"}}));
    EXPECT_EQ(ReadUtf8Csv(out + QStringLiteral("/ts-switch.csv")).value(3).value(5),
              QStringLiteral("<ある信号> {￢赤}\n<ある信号> {青}"));
}
