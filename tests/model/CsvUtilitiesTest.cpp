/*
 * Checks the CSV helpers in both directions: QuoteCsvField and QuoteCsvTextCell build cells, while
 * SplitCsvLine, ParseCsvRecords and ReadCsvFile take them apart. A cell brings its own closing
 * comma, so a row is made by joining cells. Writer and readers must agree on the leading
 * apostrophe, which is why the quoting tests read their own cells back. The readers differ at the
 * end of a row: ReadCsvFile keeps the empty field after the last comma, the other two drop it.
 */
#include "model/CsvUtilities.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CsvFiles : public ::testing::Test
{
  protected:
    // Each call overwrites the same path. Leaving the function closes the file, which puts the
    // bytes on disk before ReadTable opens it.
    QString Write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("table.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QList<QStringList> ReadTable(const QByteArray &bytes)
    {
        QFile file(Write(bytes));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        // The stale row shows that ReadCsvFile replaces the contents of the table, where
        // SplitCsvLine and ReadAllLines append.
        QList<QStringList> table = {{"stale"}};
        ReadCsvFile(file, table);
        EXPECT_FALSE(file.isOpen());
        return table;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(CsvUtilities, QuoteDoublesInnerQuotesAndEndsWithComma)
{
    EXPECT_EQ(QuoteCsvField("a\"b"), "\"a\"\"b\",");
    EXPECT_EQ(QuoteCsvField(""), "\"\",");
    EXPECT_EQ(QuoteCsvField("x,y\nz"), "\"x,y\nz\",");
}

// A cell a spreadsheet would take as a formula gets a leading apostrophe inside its
// quotes; numbers it shows as written, hyphens alone and other texts stay as they are.
TEST(CsvUtilities, CellsThatWouldStartAFormulaAreGuarded)
{
    // A text that has an apostrophe before something guarded gets a second one: '=x is written
    // ''=x and the reader takes one off. '- stays as it is, since a hyphen alone needs no guard
    // and the reader then leaves its apostrophe in place.
    const std::pair<QString, QString> cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\","},
        {"=1+2 @SUM(A1)", "\"'=1+2 @SUM(A1)\","},
        {"+cmd", "\"'+cmd\","},
        {"-1+2", "\"'-1+2\","},
        {"-\nU2", "\"'-\nU2\","},
        {"@SUM(A1)", "\"'@SUM(A1)\","},
        {"\t=x", "\"'\t=x\","},
        {"\r=x", "\"'\r=x\","},
        {"'=x", "\"''=x\","},
        {"''+x", "\"'''+x\","},
        {"-5", "\"-5\","},
        {"+3.2", "\"'+3.2\","},
        {"-.5e3", "\"'-.5e3\","},
        {"-", "\"-\","},
        {"-----", "\"-----\","},
        {"--1", "\"'--1\","},
        {"'-", "\"'-\","},
        {"'1.10", "\"''1.10\","},
        {"a=b", "\"a=b\","},
        {" =x", "\" =x\","},
        {"", "\"\","},
    };
    QString line;
    QStringList texts;
    for (const auto &[text, cell] : cases) {
        EXPECT_EQ(QuoteCsvField(text), cell) << text.toStdString();
        line += cell;
        texts.append(text);
    }
    // The program's readers take the apostrophe back off: export then import loses nothing.
    QStringList fields;
    SplitCsvLine(fields, line);
    EXPECT_EQ(fields, texts);
    EXPECT_EQ(ParseCsvRecords(line + QStringLiteral("\n")), QList<QStringList>{texts});
    // A spreadsheet that saved the cell without the apostrophe gives the same text.
    EXPECT_EQ(ParseCsvRecords(QStringLiteral("=x,'=x,''=x\n")), (QList<QStringList>{{"=x", "=x", "'=x"}}));
}

// A text a spreadsheet would turn into a value it shows otherwise (an id 1.10 as 1.1, 001
// as 1, 1/2 as a date) is guarded like a formula, and read back as it was written.
TEST(CsvUtilities, TextsASpreadsheetWouldTurnIntoOtherValuesAreGuarded)
{
    // 1.10 would lose its last zero, while 1.5 stays as it is. A whole number of 15 digits is
    // plain, one of 17 is not. Full-width digits are treated like ordinary ones.
    const QStringList guarded = {"1.10", "001", "1/2", "1E3", "1e3", ".5", "+3", "-0", "1,000", "10%",
                                 "12:30", "1:2:3", "true", "False", "$5", "(5)", "1.", "00", "-1.10",
                                 " 12", "12 ", "１２", "１．１０", "1/2/3", "Jan 2", "1.2.3", "1-2",
                                 "2024-01-02", "1月2日", "12345678901234567", "0.1000000000000001"};
    const QStringList plain = {"1", "12", "1.5", "0.5", "-5", "-1.25", "123456789012345", "R-1", "A1",
                               "1d", "0x10", "5円", "NaN", "TRUE1", "1.1a", "-", "", "要求 1.10"};
    QString line;
    for (const QString &text : guarded) {
        EXPECT_EQ(QuoteCsvField(text), u"\"'"_qs + text + u"\","_qs) << text.toStdString();
        line += QuoteCsvField(text);
    }
    for (const QString &text : plain) {
        EXPECT_EQ(QuoteCsvField(text), u'"' + text + u"\","_qs) << text.toStdString();
        line += QuoteCsvField(text);
    }
    QStringList fields;
    SplitCsvLine(fields, line);
    EXPECT_EQ(fields, guarded + plain);
    // A label keeps its one apostrophe whether or not the guard gives it.
    EXPECT_EQ(QuoteCsvTextCell("1.10"), "\"'1.10\",");
    // QuoteCsvField leaves 1 plain, so this apostrophe comes from the text cell itself; +2 is
    // guarded anyway and must not get two.
    EXPECT_EQ(QuoteCsvTextCell("1"), "\"'1\",");
    EXPECT_EQ(QuoteCsvTextCell("+2"), "\"'+2\",");
}

TEST(CsvUtilities, UnclosedQuoteIsFoundOnTheLineWhereItOpens)
{
    const std::pair<QString, qsizetype> cases[] = {
        {"", 0},
        {"\"a\",\"b\"\"c\",\n\"d\nstill d\",\n", 0},
        {"\"a\",\n\"'1.1,\"x\",\n\"y\",\n", 2},
        {"\"two\nlines\",\n\"open,\n", 3},
        {"a,b\"c\n", 1},
        {"\"\"\"\n", 1},
        {"\"\"\"\"\n", 0},
    };
    for (const auto &[text, line] : cases)
        EXPECT_EQ(UnclosedQuoteLine(text), line) << text.toStdString();
}

TEST(CsvUtilities, EachRowIsPlacedOnTheFileLineWhereItBegins)
{
    const QString text = "h1,h2\r\n\"a\r\nb\",c\r\n\"x\"\"\ny\nz\",w\nlast\n";
    const std::pair<qsizetype, qsizetype> rowLines[] = {{1, 1}, {2, 2}, {3, 4}, {4, 7}, {5, 8}};
    for (const auto &[row, line] : rowLines)
        EXPECT_EQ(CsvRowFirstLine(text, row), line) << "row " << row;
}

TEST(CsvUtilities, SplitLineCases)
{
    struct Case
    {
        const char *line;
        QStringList fields;
    };
    // A comma ends a field without opening another, so a,b, gives two fields and a lone comma one
    // empty field. A quote may open in the middle of a field, which makes the comma in a"b,c"d
    // part of the text.
    const Case cases[] = {
        {"", {}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {"\"x,y\",z", {"x,y", "z"}},
        {",", {""}},
        {"\"\",", {""}},
        {"a\"b,c\"d", {"ab,cd"}},
        {"\"open, never closed", {"open, never closed"}},
    };
    for (const Case &c : cases) {
        QStringList fields = {"kept"};
        SplitCsvLine(fields, c.line);
        EXPECT_EQ(fields, QStringList{"kept"} + c.fields) << c.line;
    }
}

// Reading a quoted cell used to drop both quotes of a doubled quote.
TEST(CsvUtilities, SplitReadsBackWhatQuoteWrites)
{
    const QStringList texts = {"plain", "", "say \"hi\"", "\"", "\"\"", "a,b", "¬member{state}"};
    QString line;
    for (const QString &text : texts)
        line += QuoteCsvField(text);
    QStringList fields;
    SplitCsvLine(fields, line);
    EXPECT_EQ(fields, texts);
}

TEST_F(CsvFiles, ReadFileGivesRowsWithTheTrailingEmptyFieldAndRow)
{
    const QString line1 = QuoteCsvField("a\"b") + QuoteCsvField("c,d");
    const QString line2 = QuoteCsvField("two\nlines") + QuoteCsvField("");
    const QList<QStringList> table = ReadTable((line1 + "\r\n" + line2 + "\n").toUtf8());
    // The comma at the end of each row leaves an empty field, and the line end of the file a last
    // row with one empty field.
    const QList<QStringList> expected = {{"a\"b", "c,d", ""}, {"two\nlines", "", ""}, {""}};
    EXPECT_EQ(table, expected);
}

TEST_F(CsvFiles, ReadFileCases)
{
    struct Case
    {
        QByteArray bytes;
        QList<QStringList> table;
    };
    // The extra row appears even without a final line end. An open quote takes in the rest of the
    // file, line ends included, and then no extra row follows. The BOM does not become part of the
    // first field.
    const Case cases[] = {
        {"", {{""}}},
        {"a,b", {{"a", "b"}, {""}}},
        {"a,\"b\"x\n", {{"a", "bx"}, {""}}},
        {"\"unterminated,\nstill\n", {{"unterminated,\nstill\n"}}},
        {"\xEF\xBB\xBF\xE3\x81\x82,\"\xE2\x88\x80\"\n", {{"あ", "∀"}, {""}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadTable(c.bytes), c.table) << c.bytes.toStdString();
}

TEST_F(CsvFiles, AllLinesWrittenAndReadBack)
{
    const QString path = m_dir.filePath(QStringLiteral("lines.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Text));
    // WriteAllLines adds no line ends: each text brings its own, and the last has none.
    WriteAllLines(out, {"first\n", "zweite ∃\n", "no end"});
    out.close();

    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text));
    // This moves past the first line, yet first is in the result: ReadAllLines goes back to the
    // beginning of the file.
    in.readLine();
    QStringList lines = {"kept"};
    ReadAllLines(in, lines);
    EXPECT_EQ(lines, (QStringList{"kept", "first", "zweite ∃", "no end"}));
    EXPECT_FALSE(in.isOpen());
}
