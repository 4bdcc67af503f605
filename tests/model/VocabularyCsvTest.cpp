/*
 * Checks the exchange of member and state names as CSV: building the support list and the logic
 * vocabulary, telling their layouts apart, reading files and importing rows into the document. The
 * helpers follow the way of a real file, from a writer to CP932 bytes, back to text, then to rows
 * and into the vocabulary. Several tests clear the vocabulary between export and import, so that
 * what they find afterwards can only come from the file. Refused names come back as report lines,
 * and an empty list means that nothing was refused.
 */
#include "model/VocabularyCsv.h"

#include "ExchangeFixture.h"
#include "model/CsvUtilities.h"
#include "model/ExchangeCsv.h"
#include "model/VocabularyList.h"
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

namespace {

class VocabularyCsvTest : public ExchangeFixture
{
  protected:
    QList<QStringList> Rows(const QByteArray &bytes) { return ParseCsvText(CodePage::FromCp932(bytes)); }

    QStringList Import(const QList<QStringList> &rows, bool supportList)
    {
        QStringList reports;
        // The callback writes into a local list by reference, so it is valid only during this
        // call.
        const auto report = [&reports](const QString &line) { reports.append(line); };
        if (supportList)
            ImportSupportListRows(Data(), rows, report);
        else
            ImportVocabularyRows(Data(), rows, report);
        return reports;
    }

    // Lists the names registered in the document, not those merely used in its logic lines.
    CCp932CsvWriter SupportList()
    {
        CListedSettings members;
        AppendDocumentVocabulary(members, Data().memberNames);
        CCp932CsvWriter writer;
        BuildSupportListCsv(members, writer);
        return writer;
    }
};

TEST_F(VocabularyCsvTest, ExportsWriteTheGoldenFilesOfBothLayouts)
{
    ExpectGolden("support-list.csv", Written(SupportList()));
    for (const bool definitions : {true, false}) {
        CCp932CsvWriter writer;
        ASSERT_TRUE(BuildLogicVocabularyCsv(Data(), definitions, writer));
        ExpectGolden(definitions ? "logic-vocabulary-definitions.csv" : "logic-vocabulary.csv",
                     Written(writer));
    }
}

TEST_F(VocabularyCsvTest, UsageCountsMembersAndPairsInNameOrderAndSwitchCasesUnderTheirMember)
{
    // This case stands before the switches below, so it has no member to belong to.
    AppendLine(*m_display, LineKind::Case, {"迷子"});
    AppendLine(*m_display, LineKind::Switch, {"外"});
    AppendLine(*m_display, LineKind::Switch, {"内"});
    AppendLine(*m_display, LineKind::EndSw, {});
    // The first endsw closed only the inner switch 内, so 外 is the open one again and 後 counts as
    // its state. Keeping just the latest switch instead of a stack would lose it.
    AppendLine(*m_display, LineKind::Case, {"後"});
    AppendLine(*m_display, LineKind::EndSw, {});
    AppendLine(*m_display, LineKind::EndSw, {});
    AppendLine(*m_display, LineKind::If, {"硬貨", "が", "", ""});
    const VocabularyUsage usage = CollectVocabularyUsage(Data());
    EXPECT_EQ(usage.at("硬貨").count, 2u);
    EXPECT_EQ(usage.at("硬貨").states.at("¬投入済み").memberDefinition, "投入された硬貨");
    EXPECT_EQ(usage.at("外").states.count("後"), 1u)
        << "a case after the inner endsw belongs to the outer switch";
    EXPECT_EQ(usage.at("状態").count, 1u);
    EXPECT_EQ(usage.at("状態").states.at("待機").count, 1u);
    for (const auto &[name, member] : usage)
        EXPECT_EQ(member.states.count("迷子"), 0u) << "a case outside a switch records nothing";
}

TEST_F(VocabularyCsvTest, TheLayoutIsToldByTheHeaderAndRaggedRowsAreFound)
{
    CCp932CsvWriter plain;
    ASSERT_TRUE(BuildLogicVocabularyCsv(Data(), false, plain));
    CCp932CsvWriter definitions;
    ASSERT_TRUE(BuildLogicVocabularyCsv(Data(), true, definitions));
    const struct
    {
        QString text;
        VocabularyLayout layout;
    } cases[] = {{SupportList().Text(), VocabularyLayout::SupportList},
                 {plain.Text(), VocabularyLayout::LogicVocabulary},
                 {definitions.Text(), VocabularyLayout::LogicVocabularyWithDefinitions},
                 {"a,b,c\r\n", VocabularyLayout::Unknown},
                 {"", VocabularyLayout::Unknown}};
    for (const auto &c : cases) {
        const QList<QStringList> rows = ParseCsvText(c.text);
        EXPECT_EQ(DetectVocabularyLayout(rows), c.layout) << c.text.toStdString();
        if (c.layout != VocabularyLayout::Unknown) {
            // Zero stands for no ragged row, which is free to use because rows are numbered from
            // 1.
            EXPECT_EQ(FindRaggedVocabularyRow(rows, c.layout), 0);
        }
    }
    // A spreadsheet saving the list again drops the closing empty cell; a row with a cell too many is ragged.
    const QList<QStringList> resaved = ParseCsvText("m,d,s,sd\r\na,b,c,d\r\na,b,c,d,\r\na,b,c,d,e,\r\n");
    EXPECT_EQ(DetectVocabularyLayout(resaved), VocabularyLayout::SupportList);
    // The header is row 1. Row 2 has four cells and row 3 a fifth, empty one, and both pass; row 4
    // has six and is the one reported.
    EXPECT_EQ(FindRaggedVocabularyRow(resaved, VocabularyLayout::SupportList), 4);
}

TEST_F(VocabularyCsvTest, ExportThenImportChangesNothingAndANegatedStateComesBackAsItself)
{
    const std::vector<stMemberEntry> before = Data().memberNames;
    const QByteArray support = Written(SupportList());
    EXPECT_TRUE(support.contains("\x81\xCA")) << "¬ is written as the CP932 negation mark";
    EXPECT_TRUE(Import(Rows(support), true).isEmpty());
    CCp932CsvWriter writer;
    ASSERT_TRUE(BuildLogicVocabularyCsv(Data(), true, writer));
    EXPECT_TRUE(Import(Rows(Written(writer)), false).isEmpty());
    ASSERT_EQ(Data().memberNames.size(), before.size() + 1) << "only the unregistered member 状態 is new";
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Data().memberNames[i].name, before[i].name);
        // Known entries keep their place and their states keep their order. Only the entry at
        // index 1 gains a state, and the loop below compares just the states that were there
        // before.
        ASSERT_EQ(Data().memberNames[i].states.size(), before[i].states.size() + (i == 1 ? 1 : 0));
        for (size_t s = 0; s < before[i].states.size(); ++s)
            EXPECT_EQ(Data().memberNames[i].states[s].name, before[i].states[s].name);
    }
}

// A name cell that holds a tab, a line break or a control character (another program's
// file) is read as one line, as every single-line field takes its text.
TEST_F(VocabularyCsvTest, NameCellsAreReadAsOneLine)
{
    Data().memberNames.clear();
    const QList<QStringList> rows = {
        {QStringLiteral("member"), QStringLiteral("definition"), QStringLiteral("state"), QStringLiteral("definition")},
        {QStringLiteral("温\t度\u0007"), QString(), QStringLiteral("高\r\nい"), QString()}};
    EXPECT_TRUE(Import(rows, true).isEmpty());
    ASSERT_EQ(Data().memberNames.size(), 1u);
    // The tab turns into a blank, and the control character at the end leaves nothing behind.
    EXPECT_EQ(Data().memberNames[0].name, QStringLiteral("温 度"));
    ASSERT_EQ(Data().memberNames[0].states.size(), 1u);
    // The carriage return and line feed together give one blank, not two.
    EXPECT_EQ(Data().memberNames[0].states[0].name, QStringLiteral("高 い"));
}

// Names a spreadsheet would read as numbers or dates reach it as text (a leading apostrophe
// inside the quotes, which a spreadsheet keeps when it saves the file again) and come back
// as they were, so that an import does not add them as other names.
TEST_F(VocabularyCsvTest, NamesThatLookLikeNumbersOrDatesComeBackUnchanged)
{
    const std::vector<stMemberEntry> vocabulary = {
        {QStringLiteral("1.10"), QStringLiteral("001"), {{QStringLiteral("1/2"), QString()}}},
        {QStringLiteral("001"), QString(), {}}};
    Data().memberNames = vocabulary;
    // The logic vocabulary lists what the lines use, so the names need lines of their own. 1E3
    // appears only here and is never registered, which is why only the second file is searched for
    // it.
    AppendLine(*m_display, LineKind::Do, {QStringLiteral("1.10"), QString(), QStringLiteral("1/2"), QString()});
    AppendLine(*m_display, LineKind::Do, {QStringLiteral("001"), QString(), QStringLiteral("1E3"), QString()});
    CCp932CsvWriter logic;
    ASSERT_TRUE(BuildLogicVocabularyCsv(Data(), true, logic));
    const QByteArray files[] = {Written(SupportList()), Written(logic)};
    for (const QByteArray &bytes : files) {
        for (const char *cell : {"\"'1.10\",", "\"'001\",", "\"'1/2\","})
            EXPECT_TRUE(bytes.contains(cell)) << cell << "\n" << bytes.toStdString();
    }
    EXPECT_TRUE(files[1].contains("\"'1E3\","));
    // As a spreadsheet saves them: text cells without their quotes, the apostrophe kept.
    QByteArray support = files[0];
    Data().memberNames.clear();
    // None of these names holds a comma or a line break, so their cells split the same way without
    // quotes. The apostrophe must go on import, or '1.10 would be added as a name of its own.
    EXPECT_TRUE(Import(Rows(support.replace('"', QByteArray())), true).isEmpty());
    ASSERT_EQ(Data().memberNames.size(), 2u);
    EXPECT_EQ(Data().memberNames[0].name, "1.10");
    EXPECT_EQ(Data().memberNames[0].explanation, "001");
    EXPECT_EQ(Data().memberNames[0].states[0].name, "1/2");
    EXPECT_EQ(Data().memberNames[1].name, "001");
    QByteArray usage = files[1];
    Data().memberNames.clear();
    EXPECT_TRUE(Import(Rows(usage.replace('"', QByteArray())), false).isEmpty());
    EXPECT_TRUE(Data().FindMemberState(QStringLiteral("1.10"), QStringLiteral("1/2")));
    EXPECT_TRUE(Data().FindMemberState(QStringLiteral("001"), QStringLiteral("1E3")));
}

TEST_F(VocabularyCsvTest, RowsAreRegisteredWithinTheLimitsAndRefusalsReportedByRow)
{
    Data().memberNames.clear();
    const QString name256(256, u'名');
    const QString name257(257, u'名');
    // Reports number the rows from 1 with the header counted, so the name of 257 characters is in
    // row 5. The row without a member name and the one with too few cells are passed over without
    // a report.
    const QList<QStringList> rows = {
        {"header"},
        {"m", "first", "s", "", ""},
        {"m", "second", "t", QString(129, u'x'), ""},
        {name256, "", "", "", ""},
        {name257, "", "", "", ""},
        {"n", "nd", "a[b]", "", ""},
        {"o\r\np", "", "q", "", ""},
        {"", "ignored", "", "", ""},
        {"short", "row"},
    };
    const QStringList reports = Import(rows, true);
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reports[0],
              "3: 状態名の定義 \"" + QString(129, u'x') + "\" は128字を超えるため登録できません。");
    EXPECT_EQ(reports[1], "5: メンバー名 \"" + name257 + "\" は256字を超えるため登録できません。");
    EXPECT_EQ(reports[2], "6: 状態名 \"a[b]\" は禁止文字を含むため登録できません。");
    ASSERT_EQ(Data().memberNames.size(), 4u);
    EXPECT_EQ(Data().memberNames[0].explanation, "first") << "a set definition is never replaced";
    // The state t is kept although its definition of 129 characters was refused: a refusal drops
    // the one text, not the row. In the same way n stays without its state a[b].
    EXPECT_EQ(Data().memberNames[0].states.size(), 2u);
    EXPECT_EQ(Data().memberNames[1].name, name256);
    EXPECT_EQ(Data().memberNames[2].explanation, "nd");
    EXPECT_EQ(Data().memberNames[3].name, "o p") << "a line break inside a name reads as a blank, as in every name";
    EXPECT_TRUE(Import({{"header only"}}, false).isEmpty());
}

TEST_F(VocabularyCsvTest, TheRowLimitRefusesTheWholeExport)
{
    // The bound is inclusive, so this adds one distinct member more than the limit allows.
    for (int i = 0; i <= kMaxVocabularyRows; ++i)
        AppendLine(*m_display, LineKind::Do, {QString::number(i), "を", "", ""});
    CCp932CsvWriter writer;
    EXPECT_FALSE(BuildLogicVocabularyCsv(Data(), false, writer));
    // A refused export leaves the writer empty, so no shortened list can be taken for a whole one.
    EXPECT_TRUE(writer.Text().isEmpty());
}

TEST_F(VocabularyCsvTest, TheReaderRefusesOversizedAndMisEncodedFilesAndTakesUtf8WithBom)
{
    // Without a byte order mark the bytes are read as CP932, where 81 CA gives the full-width sign
    // ￢ and not ¬. With the mark they are read as UTF-8 and the mark is left out of the text. FF
    // never occurs in UTF-8, and 82 at the end is a lead byte without its second byte, so both are
    // bad encodings.
    const struct
    {
        QByteArray bytes;
        ExchangeCsvStatus status;
        QString text;
    } cases[] = {
        {QByteArray("\x81\xCA\x82\xA0,\r\n"), ExchangeCsvStatus::Read, QStringLiteral("￢あ,\r\n")},
        {QByteArray("\xEF\xBB\xBF¬あ"), ExchangeCsvStatus::Read, QStringLiteral("¬あ")},
        {QByteArray("\xEF\xBB\xBF\xFF"), ExchangeCsvStatus::BadEncoding, QString()},
        {QByteArray("a\x82"), ExchangeCsvStatus::BadEncoding, QString()},
        {QByteArray(kMaxExchangeCsvBytes + 1, 'a'), ExchangeCsvStatus::TooLarge, QString()},
    };
    for (const auto &c : cases) {
        const stExchangeCsvText read = ReadExchangeCsvText(WriteFile("in.csv", c.bytes));
        EXPECT_EQ(read.status, c.status);
        if (c.status == ExchangeCsvStatus::Read) {
            EXPECT_EQ(read.text, c.text);
        }
    }
    EXPECT_EQ(ReadExchangeCsvText(m_folder.filePath("missing.csv")).status, ExchangeCsvStatus::CannotOpen);
    // The closing line end adds no empty third line.
    EXPECT_EQ(SplitTextLines("a\r\nb\r\n"), (QStringList{"a", "b"}));
}

} // namespace
