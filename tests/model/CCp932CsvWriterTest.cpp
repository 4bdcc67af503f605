/*
 * Checks CCp932CsvWriter and the functions that put its rows on disk and read them back. Rows are
 * collected in the writer first; WriteCsvFile then encodes them and returns the number of losses,
 * their rows and a warning in stWriteResult. Writing does not use the rows up, so one writer can
 * go to several files. The catalogue language and the CCoreServices instance are global, so a test
 * that changes them affects those that run after it.
 */
#include "model/CCp932CsvWriter.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CsvFileWriting.h"
#include "support/CRecordingServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Cp932CsvWriter, WritesQuotedCellsInCp932WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.csv");
    CCp932CsvWriter writer;
    writer.AddRow({"¬A", "say \"hi\""});
    writer.AddCell("x\ny");
    writer.EndRow();
    writer.AddEmptyLine();
    writer.AddRow({"€"});
    const CCp932CsvWriter::stWriteResult result = WriteCsvFile(writer, path);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.replaced, 1);
    // The literal is split after \xCA because a following A would be read as another hex digit.
    // The line feed inside the cell is written as CR LF, the empty line has no comma, and € turns
    // into a question mark, the one replacement counted above.
    EXPECT_EQ(FileBytes(path), QByteArray("\"\x81\xCA"
                                          "A\",\"say \"\"hi\"\"\",\r\n\"x\r\ny\",\r\n\r\n\"?\",\r\n"));

    // Not every text returns as it was: ¬ comes back in its full-width form, and the CR LF inside
    // the cell as a line feed.
    const stCsvReadResult back = ReadCp932CsvFile(path);
    ASSERT_EQ(back.status, FileReadStatus::Read);
    ASSERT_GE(back.table.size(), 2);
    // The comma after the last cell leaves one empty field.
    EXPECT_EQ(back.table[0], QStringList({"￢A", "say \"hi\"", ""}));
    EXPECT_EQ(back.table[1], QStringList({"x\ny", ""}));
}

TEST(Cp932CsvWriter, NamesTheRowsOfLackingCharactersAndWritesItsOwnCopiesWhole)
{
    QTemporaryDir dir;
    CCp932CsvWriter writer;
    writer.AddRow({"Café", "x\n€"}); // the line feed inside the cell stays in row 1
    writer.AddRow({"ok"});
    writer.AddEmptyLine();
    writer.AddRow({"SYS–001", "€"});
    const CCp932CsvWriter::stWriteResult lossy = WriteCsvFile(writer, dir.filePath("a.csv"));
    // Row 1 loses é and €, row 4 the dash and €. The empty line counts as row 3, and a row with
    // several losses is named once.
    EXPECT_EQ(lossy.replaced, 4);
    EXPECT_EQ(lossy.replacedRows, (QList<int>{1, 4}));

    const QString copy = dir.filePath("copy.csv");
    // UTF-8 can hold all of these characters, so nothing is replaced. The text proper begins after
    // the three bytes of the BOM.
    const CCp932CsvWriter::stWriteResult whole =
        WriteCsvFile(writer, copy, CCp932CsvWriter::Encoding::Utf8WithBom);
    EXPECT_TRUE(whole.written);
    EXPECT_EQ(whole.replaced, 0);
    const QByteArray bytes = FileBytes(copy);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), writer.Text());
}

// Cells that differ only in characters CP932 writes alike cannot both come back: the later
// ones are counted and their rows named in the warning, in both languages.
TEST(Cp932CsvWriter, CellsThatReadBackAlikeAreCountedAndTold)
{
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    QTemporaryDir dir;
    CCp932CsvWriter writer;
    writer.AddRow({"1〜2", "¥100"});
    writer.AddRow({"1〜2", "R−1"});
    writer.AddRow({"1～2", "\\100"});
    writer.AddRow({"R－1"});
    const CCp932CsvWriter::stWriteResult result = WriteCsvFile(writer, dir.filePath("a.csv"));
    EXPECT_TRUE(result.written);
    EXPECT_EQ(result.replaced, 0);
    // The cell 1〜2 in row 2 equals the one in row 1 and does not count. Both cells of row 3 clash
    // with row 1, and row 4 clashes with R−1 in row 2, which makes three. Such cells are not
    // counted as replaced.
    EXPECT_EQ(result.readBackAlike, 3);
    EXPECT_EQ(result.lossWarning, GetMessageCatalog().TextsReadBackAlikeInCp932(3, QStringLiteral("3, 4")));
    EXPECT_TRUE(result.lossWarning.contains(QStringLiteral("3 個")));
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
    const QString english = WriteCsvFile(writer, dir.filePath("b.csv")).lossWarning;
    // Set back before the check, so that the shared catalogue is Japanese again for later tests.
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    EXPECT_TRUE(english.startsWith(QStringLiteral("Shift_JIS (CP932) writes"))) << english.toStdString();

    // These characters have look-alikes in CP932, but no look-alike stands in the same table, so
    // there is nothing to confuse.
    CCp932CsvWriter plain;
    plain.AddRow({"1〜2", "¥100", "¬開"});
    EXPECT_EQ(WriteCsvFile(plain, dir.filePath("c.csv")).readBackAlike, 0);
}

TEST(Cp932CsvWriter, AFailedWriteIsReportedAndLeavesWhatWasThere)
{
    // A directory in the file's place cannot be replaced, whatever the user's rights.
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.csv");
    ASSERT_TRUE(QDir(dir.path()).mkdir("keep.csv"));
    {
        // The file must be closed at the end of this block, or its bytes might not be on disk when
        // they are compared below.
        QFile inside(path + "/inside");
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("old");
    }
    CCp932CsvWriter writer;
    writer.AddRow({"new"});
    // Installs itself as the current services, so it must exist before the write that reports to
    // it.
    CRecordingServices services;
    const CCp932CsvWriter::stWriteResult result = WriteCsvFile(writer, path);
    EXPECT_FALSE(result.written);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.contains(path)) << services.messages[0].text.toStdString();
    EXPECT_EQ(FileBytes(path + "/inside"), QByteArray("old"));
    // A failed write must not leave a temporary file beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"keep.csv"}));
}

TEST(Cp932CsvWriter, CsvExtensionRule)
{
    // Only .csv and .CSV count as the extension. Mixed case gets a second one, and an empty name
    // becomes just .csv.
    const std::pair<QString, QString> cases[] = {
        {"table", "table.csv"},         {"table.CSV", "table.CSV"}, {"abc", "abc.csv"},
        {"table.Csv", "table.Csv.csv"}, {"a.csv", "a.csv"},         {"", ".csv"},
    };
    for (const auto &[typed, written] : cases)
        EXPECT_EQ(EnsureCsvExtension(typed), written) << typed.toStdString();
}

TEST(Cp932CsvWriter, ReadingRefusesWhatIsNotARegularFile)
{
    // A directory exists but is not a regular file; a missing path has a status of its own.
    EXPECT_EQ(ReadCp932CsvFile(QDir::tempPath()).status, FileReadStatus::NotRegularFile);
    EXPECT_EQ(ReadCp932CsvFile("/nonexistent/x.csv").status, FileReadStatus::CannotOpen);
}
