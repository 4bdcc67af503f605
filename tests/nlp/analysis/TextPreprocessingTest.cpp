/*
 * Runs PreprocessText over small CSV rule tables and compares the rewritten text with the expected
 * string. The CSV goes through ParseCsvText first. The call also fills a report of the patterns
 * that were applied, a table of pieces set aside under temporary keys and, where passed, lists of
 * refused patterns, and the tests check these beside the text. A pattern begins on the row after
 * the previous pattern's last output row. The report counts that row from zero, while the refusal
 * lists count it from one.
 */
#include "nlp/analysis/TextPreprocessing.h"

#include "model/CsvUtilities.h"

#include <gtest/gtest.h>

namespace {

QList<QStringList> Rows(const QString &csv)
{
    return ParseCsvText(csv);
}

struct stPreprocessCase
{
    const char *name;
    QString csv;
    QString text;
    QString expected;
    // Zero-based first rows of the patterns that matched. In the last case the output on row 1
    // ends the first pattern, so the second begins at the comment on row 2, though its 必須 stands
    // on row 3: {0, 2}.
    std::set<uint64_t> report;
};

TEST(TextPreprocessingTest, RewritesTextAsTheTemplateSays)
{
    // In the line-start case 改行 in the output becomes a line break, so "X1" turns into "X" and "1"
    // on two lines, while the X in "AX" stays because it does not begin its line.
    const stPreprocessCase cases[] = {
        {"comments only",
         QStringLiteral("コメント,x\nコメント,y\n"),
         QStringLiteral("XとY"),
         QStringLiteral("XとY"),
         {}},
        {"empty template", QString(), QStringLiteral("XとY"), QStringLiteral("XとY"), {}},
        {"required alternatives",
         QStringLiteral("必須,a,X,Y\n出力,[,a,]\n"),
         QStringLiteral("XとY"),
         QStringLiteral("[X]と[Y]"),
         {0}},
        {"line start only",
         QStringLiteral("コメント\n行頭\n必須,a,X\n出力,a,改行\n"),
         QStringLiteral("X1\nAX\nX"),
         QStringLiteral("X\n1\nAX\nX\n"),
         {0}},
        {"free up to the first required",
         QStringLiteral("自由,f\n必須,b,場合\n出力,<,f,>,b\n"),
         QStringLiteral("温度が高い場合、回す場合"),
         QStringLiteral("<温度が高い>場合<、回す>場合"),
         {0}},
        {"full stop ends a free element",
         QStringLiteral("自由,f\n必須,b,場合\n出力,<,f,>,b\n"),
         QStringLiteral("A。B場合"),
         QStringLiteral("A。<B>場合"),
         {0}},
        {"optional that does not occur",
         QStringLiteral("必須,a,X\n任意,o,Q\n出力,a,(,o,),固定句\n"),
         QStringLiteral("X"),
         QStringLiteral("X()固定句"),
         {0}},
        {"shorter alternative wins",
         QStringLiteral("必須,a,場合は,場合\n出力,<,a,>\n"),
         QStringLiteral("場合は"),
         QStringLiteral("<場合>は"),
         {0}},
        {"rows after the last output",
         QStringLiteral("必須,a,X\n出力,Z\n必須,b,Y\n"),
         QStringLiteral("XY"),
         QStringLiteral("ZY"),
         {0}},
        {"later patterns see earlier output",
         QStringLiteral("必須,a,X\n出力,Y\nコメント\n必須,b,Y\n出力,Z\n"),
         QStringLiteral("X"),
         QStringLiteral("Z"),
         {0, 2}},
    };
    for (const stPreprocessCase &c : cases) {
        // The 99 proves that the call empties the report first, since no case expects it.
        std::set<uint64_t> report{99};
        TemporarySaveTable saves;
        EXPECT_EQ(PreprocessText(c.text, Rows(c.csv), report, saves), c.expected) << c.name;
        EXPECT_EQ(report, c.report) << c.name;
        EXPECT_TRUE(saves.empty()) << c.name;
    }
}

TEST(TextPreprocessingTest, SetAsideMatchesGetTheirOwnKeys)
{
    SeedTemporaryKeys(7);
    const QString first = MakeTemporaryKey();
    const QString second = MakeTemporaryKey();
    // Seeding again makes PreprocessText draw the same two keys in the same order. Without it the
    // call would go on from the state that the two draws above left behind.
    SeedTemporaryKeys(7);
    std::set<uint64_t> report;
    TemporarySaveTable saves;
    const QString text =
        PreprocessText(QStringLiteral("A/B と A/B"),
                       Rows(QStringLiteral("一時退避\n必須,x,A/B\n出力,[,x,]\n")), report, saves);
    EXPECT_EQ(text, first + QStringLiteral(" と ") + second);
    ASSERT_EQ(saves.size(), 2u);
    // The output is what gets stored, brackets included, and the text keeps only the key. Equal
    // matches do not share a key.
    EXPECT_EQ(saves.at(first), u"[A/B]");
    EXPECT_EQ(saves.at(second), u"[A/B]");
    EXPECT_NE(first, second);
    for (const QChar c : first)
        EXPECT_TRUE(c >= u'a' && c <= u'z');
    EXPECT_EQ(first.size(), 8);
}

TEST(TextPreprocessingTest, PatternThatMatchesEmptyTextIsRefusedByItsRow)
{
    std::set<uint64_t> report;
    TemporarySaveTable saves;
    stPreprocessRefusals refusals;
    // The patterns begin at rows 0, 2 and 5. The second has only optional and free elements and
    // the third has none, so both could match nothing; they are refused as 3 and 6, and the first
    // still turns "XX" into "YY".
    const QString csv = QStringLiteral("必須,a,X\n出力,Y\n任意,o,Q\n自由,f\n出力,!\n出力,?\n");
    EXPECT_EQ(PreprocessText(QStringLiteral("XX"), Rows(csv), report, saves, &refusals), u"YY");
    EXPECT_EQ(refusals.EmptyMatchRows, (std::vector<int64_t>{3, 6}));
    EXPECT_TRUE(refusals.RunawayRows.empty());
}

TEST(TextPreprocessingTest, LineEndPatternThatFeedsItselfIsStoppedAndUndone)
{
    std::set<uint64_t> report;
    TemporarySaveTable saves;
    stPreprocessRefusals refusals;
    // Replacing X by X leaves an X at the line end, so the pattern would match without end. Its
    // row 0 is refused as 1 and missing from the report, and the pattern from row 3 still runs.
    const QString csv = QStringLiteral("行末\n必須,a,X\n出力,a,X\n必須,b,Z\n出力,z\n");
    EXPECT_EQ(PreprocessText(QStringLiteral("AX\nZ"), Rows(csv), report, saves, &refusals), u"AX\nz");
    EXPECT_EQ(refusals.RunawayRows, (std::vector<int64_t>{1}));
    EXPECT_EQ(report, (std::set<uint64_t>{3}));
}

// A line-end pattern whose output holds the line twice doubles the line at
// each match: it is refused, and the text stays as it was.
TEST(TextPreprocessingTest, PatternThatKeepsDoublingALineIsRefused)
{
    std::set<uint64_t> report;
    TemporarySaveTable saves;
    stPreprocessRefusals refusals;
    // The free part would grow from 300 to 600 to 1200 letters and so on, with X still at the line
    // end.
    const QString csv = QStringLiteral("行末\n自由,a\n必須,b,X\n出力,a,a,b\n");
    const QString text = QString(300, u'a') + u'X';
    EXPECT_EQ(PreprocessText(text, Rows(csv), report, saves, &refusals), text);
    EXPECT_EQ(refusals.RunawayRows, (std::vector<int64_t>{1}));
    EXPECT_TRUE(report.empty());
}

TEST(TextPreprocessingTest, LineEndMatchCountsOnlyAtTheEndOfALine)
{
    std::set<uint64_t> report;
    TemporarySaveTable saves;
    // The added 。 takes する away from the line end, so the pattern matches once and stops.
    const QString csv = QStringLiteral("行末\n必須,a,する\n出力,a,。\n");
    EXPECT_EQ(PreprocessText(QStringLiteral("点灯する\nするとき"), Rows(csv), report, saves),
              u"点灯する。\nするとき");
}

} // namespace
