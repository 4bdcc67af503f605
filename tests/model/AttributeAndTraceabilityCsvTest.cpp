/*
 * Drives the attribute and requirement CSV exports and imports, and the process matrix export,
 * against one fixture document. An export goes through a CCp932CsvWriter, is decoded from CP932
 * and split into lines; a test edits those lines, Records joins and parses them, and Import
 * applies the rows to Data(). Outcomes are read from the document and from m_services, whose
 * messages, results and modifiedCount add up over a whole test unless it clears them. Golden files
 * pin down the exported bytes, while the line edits rely on the fixed positions of header and unit
 * function rows.
 */
#include "ExchangeFixture.h"
#include "model/CAttributeCsv.h"
#include "model/CTraceabilityMatrix.h"
#include "model/CsvUtilities.h"
#include "model/ExchangeCsv.h"
#include "model/ProcessMatrix.h"
#include "model/TextUtilities.h"
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

namespace {

// The last line gets a line end too, so the parser sees text shaped like a whole file and not a
// loose row.
QList<QStringList> Records(const QStringList &lines)
{
    return ParseCsvRecords(lines.join(u'\n') + u'\n');
}

class AttributeCsvTest : public ExchangeFixture
{
  protected:
    // Decoding the written bytes means the lines hold what survived the file encoding, not the
    // text handed to the writer.
    QStringList ExportLines()
    {
        CCp932CsvWriter writer;
        CAttributeCsv(Data()).BuildExport(writer);
        return SplitTextLines(CodePage::FromCp932(Written(writer)));
    }

    bool Import(const QStringList &lines) { return CAttributeCsv(Data()).Import(Records(lines)); }

    QString Last() const { return m_services.results.isEmpty() ? QString() : m_services.results.back().text; }
    // Looks for the exact text among all result lines, so a test need not know where in the output
    // it stands.
    bool Logged(const QString &text) const
    {
        return std::any_of(m_services.results.begin(), m_services.results.end(),
                           [&text](const auto &line) { return line.text == text; });
    }
};

TEST_F(AttributeCsvTest, ExportWritesTheGoldenFileAndImportingItBackChangesNothing)
{
    CCp932CsvWriter writer;
    CAttributeCsv(Data()).BuildExport(writer);
    ExpectGolden("attributes.csv", Written(writer));
    // A copy, since Import works on Data() itself and a reference would compare the list with
    // itself.
    const auto types = Data().functionTypes;
    EXPECT_TRUE(Import(ExportLines()));
    EXPECT_EQ(m_services.results.back().text, GetMessageCatalog().ImportAttributesEndBanner());
    EXPECT_EQ(Data().functionTypes, types);
    EXPECT_EQ(m_services.modifiedCount, 0) << "nothing changed, nothing to save";
    EXPECT_TRUE(m_services.messages.isEmpty());
}

TEST_F(AttributeCsvTest, RowsSetTheAttributeOfTheirFirstMarkAndDefinitionsAreAddedOrChanged)
{
    // Label and name come first, then one cell for each attribute column. The prefix goes in front
    // of the label, so that an apostrophe can be tried there.
    const auto row = [](const CZupFunction &function, const QString &prefix, const QStringList &marks) {
        QString line = QuoteCsvField(prefix + function.GetLabel()) + QuoteCsvField(function.Name);
        for (const QString &mark : marks)
            line += QuoteCsvField(mark);
        return line;
    };
    QStringList lines = ExportLines().mid(0, 6);
    lines[3] = R"("","記号","SE","NEW","FS",)";
    lines[4] = R"("","内容","変更",")" + QString(100, u'x') + R"(","機能安全",)";
    lines.append(row(Root(), "", {}));
    // The first mark wins: this row has marks under NEW and FS and takes NEW, the next one has
    // them under SE and FS and takes SE.
    lines.append(row(*m_coins, "", {"", "○", "○"}));
    lines.append(row(*m_display, "", {"○", "", "○"}));
    lines.append(row(*m_display, "'", {"", "○", ""}));
    ASSERT_TRUE(Import(lines));
    ASSERT_EQ(Data().functionTypes.size(), 3u);
    // Known symbols keep their place in the list whatever column they have in the file, and a new
    // one is appended with the next ID. TypeNo follows this list: SE is in the first attribute
    // column but has number 2.
    EXPECT_EQ(Data().functionTypes[0].Details, "機能安全");
    EXPECT_EQ(Data().functionTypes[1].Details, "変更");
    EXPECT_EQ(Data().functionTypes[2].mark, "NEW");
    EXPECT_EQ(Data().functionTypes[2].ID, 3);
    // The 100 characters given for the new attribute are cut to 64.
    EXPECT_EQ(Data().functionTypes[2].Details, QString(64, u'x'));
    EXPECT_EQ(m_coins->WorkNum.TypeNo, 3);
    EXPECT_EQ(m_coins->WorkNum.Type, "NEW");
    EXPECT_EQ(m_display->WorkNum.TypeNo, 2) << "a second row of a unit function is reported, not read";
    EXPECT_TRUE(
        Logged("10 行目: 項番 \"2\" の単位機能は 9 行目で読み込み済みのため、この行は読み込みませんでした"
               "（表計算ソフトが 1.10 を 1.1 と読んだときなど）。"));
    EXPECT_EQ(Root().WorkNum.TypeNo, 0);
    // One import counts as one modification, however many definitions and unit functions it
    // changes.
    EXPECT_EQ(m_services.modifiedCount, 1);

    lines[7] = row(*m_coins, "", {"", "", ""});
    ASSERT_TRUE(Import(lines));
    EXPECT_EQ(m_coins->WorkNum.TypeNo, 0) << "a row without a mark removes the attribute";
    EXPECT_TRUE(m_coins->WorkNum.Type.isEmpty());
}

TEST_F(AttributeCsvTest, FilesThatDoNotFitAreRefusedWithTheDocumentUnchanged)
{
    const QStringList good = ExportLines();
    const auto withLine = [&good](int index, const QString &line) {
        QStringList lines = good;
        lines[index] = line;
        return lines;
    };
    QStringList sixteenNew = good;
    // The closing comma is left off so that the loop can add each of N0 to N14 with a comma in
    // front.
    sixteenNew[3] = R"("","記号")";
    for (int i = 0; i < 15; ++i)
        sixteenNew[3] += QStringLiteral(R"(,"N%1")").arg(i);
    // In order: a file cut off inside its header, a foreign title, a symbol given twice, a symbol
    // of five characters, too many symbols and a malformed unit function row.
    const struct
    {
        QStringList lines;
        QString message;
    } cases[] = {
        {good.mid(0, 4), GetMessageCatalog().BadFormat()},
        {withLine(1, "\"Something else\","), GetMessageCatalog().IncorrectFunctionAttributeFile()},
        {withLine(3, R"("","記号","AB","AB",)"), GetMessageCatalog().BadAttributeSymbolsInFile()},
        {withLine(3, R"("","記号","ABCDE",)"), GetMessageCatalog().BadAttributeSymbolsInFile()},
        {sixteenNew, FillPlaceholders(GetMessageCatalog().TooManyAttributeSymbols(), {"16"})},
        {withLine(6, R"("1","x","","","",)"), GetMessageCatalog().BadFormat()},
    };
    const auto types = Data().functionTypes;
    for (const auto &c : cases) {
        // Cleared in each round, so that the count of one below belongs to this case alone.
        m_services.messages.clear();
        EXPECT_FALSE(Import(c.lines));
        ASSERT_EQ(m_services.messages.size(), 1);
        EXPECT_EQ(m_services.messages[0].text, c.message);
        EXPECT_EQ(Data().functionTypes, types);
        EXPECT_EQ(m_coins->WorkNum.TypeNo, 1);
    }
    m_services.answers = {CCoreServices::Answer::No};
    EXPECT_FALSE(Import(withLine(0, R"("other.zup",)")));
    EXPECT_EQ(m_services.messages.back().icon, CCoreServices::Icon::Question);
}

TEST_F(AttributeCsvTest, TheListTitleIsAcceptedInEitherLanguage)
{
    QStringList lines = ExportLines();
    lines[1] = "\"List of function attributes\",";
    EXPECT_TRUE(Import(lines));
    EXPECT_TRUE(m_services.messages.isEmpty());
}

TEST_F(AttributeCsvTest, TheListGroupsUnitFunctionsByAttributeWithJumps)
{
    CAttributeCsv(Data()).List();
    const auto &lines = m_services.results;
    ASSERT_GE(lines.size(), 8);
    // The heading of a group comes before its unit functions. The line of a unit function carries
    // its InternalID, which is what a jump needs to find it.
    EXPECT_EQ(lines[1].text, "単位機能属性: FS (機能安全)");
    EXPECT_EQ(lines[2].text, "    1 [硬貨を受け取る]");
    EXPECT_EQ(lines[2].functionId, m_coins->InternalID);
    EXPECT_EQ(lines[2].value, -1);
}

class TraceabilityTest : public ExchangeFixture
{
  protected:
    QStringList ExportLines()
    {
        CCp932CsvWriter writer;
        CTraceabilityMatrix(Data()).BuildExport(writer);
        return SplitTextLines(CodePage::FromCp932(Written(writer)));
    }
};

TEST_F(TraceabilityTest, ExportWritesTheGoldenFileWithOwnAndInheritedMarks)
{
    CCp932CsvWriter writer;
    CTraceabilityMatrix(Data()).BuildExport(writer);
    ExpectGolden("traceability.csv", Written(writer));
    const QStringList lines = ExportLines();
    // Capitals sort before small letters, so A and REQ-1 stand before a and b. In the row of
    // m_coins ○ is a requirement of its own and △ an inherited one, here REQ-1.
    EXPECT_EQ(lines[1], R"("","原要求項目識別子","A","REQ-1","a","b",)");
    EXPECT_EQ(lines[4], R"("'1","硬貨を受け取る","○","△","○","○",)");
}

TEST_F(TraceabilityTest, ImportingTheExportChangesNothingAndOnlyIdColumnsCount)
{
    const auto own = m_coins->Requirements;
    ASSERT_TRUE(CTraceabilityMatrix(Data()).Import(Records(ExportLines())));
    EXPECT_EQ(m_coins->Requirements, own) << "inherited marks add nothing";
    // Three unit functions were read and none was modified.
    const QString unchanged =
        FillPlaceholders(GetMessageCatalog().FunctionsImportedModifiedCount(), {"3", "0"});
    EXPECT_TRUE(std::any_of(m_services.results.begin(), m_services.results.end(),
                            [&unchanged](const auto &line) { return line.text == unchanged; }));
    EXPECT_EQ(m_services.modifiedCount, 0);

    QStringList lines = ExportLines();
    // The second cell is the name column. The ○ there must be passed over, which leaves the mark
    // in the fifth cell, under a.
    lines[4] = R"("1","○","","","○","",)";
    ASSERT_TRUE(CTraceabilityMatrix(Data()).Import(Records(lines)));
    EXPECT_EQ(m_coins->Requirements, std::set<QString>{"a"}) << "the name column is no requirement id";
    EXPECT_EQ(m_services.modifiedCount, 1);
    // Index 3 is the row of the root. It may be shorter than the header: the missing cells count
    // as no mark.
    lines[3] = R"("'0","x",)";
    ASSERT_TRUE(CTraceabilityMatrix(Data()).Import(Records(lines)));
    EXPECT_TRUE(Root().Requirements.empty()) << "a named unit function without marks loses its ids";
}

// Ids a spreadsheet would read as numbers or dates are written as text, labels with their one
// apostrophe; saved again by the spreadsheet (quotes gone, apostrophes kept) the file gives
// every id back as it was.
TEST_F(TraceabilityTest, IdsThatLookLikeNumbersOrDatesSurviveASpreadsheet)
{
    m_coins->Requirements = {QStringLiteral("1.10"), QStringLiteral("001"), QStringLiteral("1/2"),
                             QStringLiteral("1E3"), QStringLiteral("12")};
    Holder().RecomputeOutline();
    const QStringList lines = ExportLines();
    // The order follows the ids and not the cells: with their apostrophes sorted in, '1E3 would
    // stand before 12. The id 12 needs no guard, as a spreadsheet shows it unchanged.
    EXPECT_EQ(lines[1], R"("","原要求項目識別子","'001","'1.10","'1/2","12","'1E3","REQ-1",)");
    EXPECT_TRUE(lines[4].startsWith(R"("'1","硬貨を受け取る",)")) << lines[4].toStdString();
    // Dropping the quotes keeps the columns in place only where no cell holds a comma or a line
    // end.
    QStringList saved = lines;
    for (QString &line : saved)
        line.remove(u'"');
    const auto own = m_coins->Requirements;
    ASSERT_TRUE(CTraceabilityMatrix(Data()).Import(Records(saved)));
    EXPECT_EQ(m_coins->Requirements, own);
    EXPECT_EQ(m_services.modifiedCount, 0);
}

TEST_F(TraceabilityTest, FilesWithoutARequirementHeaderOrWithRaggedRowsAreRefused)
{
    const auto own = m_coins->Requirements;
    QStringList ragged = ExportLines();
    // The header has six cells; this makes seven in the row of m_coins.
    ragged[4] += R"("○",)";
    for (const QStringList &lines :
         {QStringList{R"("自動販売機.zup",)"}, QStringList{R"("自動販売機.zup",)", ""}, ragged}) {
        m_services.messages.clear();
        EXPECT_FALSE(CTraceabilityMatrix(Data()).Import(Records(lines)));
        ASSERT_EQ(m_services.messages.size(), 1);
        EXPECT_EQ(m_services.messages[0].text, GetMessageCatalog().CannotParseRequirements());
    }
    // A table with no rows at all has no header to look at and must be refused as well.
    EXPECT_FALSE(CTraceabilityMatrix(Data()).Import({}));
    EXPECT_EQ(m_coins->Requirements, own);
}

TEST_F(TraceabilityTest, TheProcessMatrixWritesTheGoldenFileOfEachRowMode)
{
    for (const auto &[rows, name] : {std::pair{ProcessMatrixRows::Requirements, "process-requirements.csv"},
                                     std::pair{ProcessMatrixRows::Functions, "process-functions.csv"},
                                     std::pair{ProcessMatrixRows::Both, "process-both.csv"}}) {
        // Rows pile up in a writer, so each mode needs a new one.
        CCp932CsvWriter writer;
        BuildProcessMatrix(Data(), rows, writer);
        ExpectGolden(name, Written(writer));
    }
    QStringList defaults;
    SetDefaultProcessNames(defaults);
    EXPECT_EQ(defaults.size(), 9);
    EXPECT_EQ(defaults[8], "妥当性確認");
}

} // namespace
