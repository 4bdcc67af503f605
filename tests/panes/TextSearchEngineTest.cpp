/*
 * Checks the text search of the find dialog and the report on obscure words, both run by
 * CTextSearchEngine over a small document built in each test. Whole runs write their lines to a
 * list sink, whose texts and hits are then compared in order; single steps run with a null sink
 * and hand back their hits alone. Expected lines are put together from the message catalogue and
 * the construction table, so they follow the wording in use. Many checks address lines by index,
 * which depends on how many heading lines the chosen options produce.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/OutlineOrder.h"
#include "model/TextUtilities.h"
#include "panes/CTextSearchEngine.h"
#include "support/CListResultSink.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

class TextSearchEngineTest : public DocumentFixture
{
  protected:
    // Everything ticked over all unit functions, as a fresh find dialog starts.
    static stSearchOptions AllTargets(const QString &text)
    {
        // The four logic details are left at their defaults. These are all on, as the heading
        // expected in the first test lists all four of them.
        stSearchOptions options;
        options.header = options.content = options.logic = 1;
        options.outlineLabel = options.name = options.uniqueLabel = options.requirements =
            options.codeSymbol = 1;
        options.searchText = text;
        return options;
    }
    static stSearchOptions LogicOnly(const QString &text)
    {
        stSearchOptions options;
        options.logic = 1;
        options.searchText = text;
        return options;
    }

    void Find(const stSearchOptions &options)
    {
        CTextSearchEngine engine(Data(), &sink);
        engine.RunSearch(options);
    }
    // With a null sink the engine writes no list lines, so the hits can be checked apart from the
    // report.
    SearchHits LogicHits(const CZupFunction &function, const stSearchOptions &options) const
    {
        SearchHits hits;
        CTextSearchEngine(Data(), nullptr).SearchLogic(function, options, hits);
        return hits;
    }

    QString Usage(int count) const
    {
        return FillPlaceholders(catalog.UsageCount(), {QString::number(count)});
    }
    QString LogicLine(int line, const QString &shown) const
    {
        return FillPlaceholders(catalog.LogicLineReport(), {QString::number(line), shown});
    }
    QString Occurrence(int n) const
    {
        return FillPlaceholders(catalog.OccurrenceNumber(), {QString::number(n)});
    }
    QString Keyword(uint8_t kind) const { return Data().constructionTable.GetKeyword(kind); }

    CListResultSink sink;
    const CMessageCatalog &catalog = GetMessageCatalog();
};

TEST_F(TextSearchEngineTest, FindWritesHeadingUsageAndOneBlockPerFunctionInOutlineOrder)
{
    CZupFunction &heater = Create(QStringLiteral("ヒーター制御"));
    CZupFunction &display = Create(QStringLiteral("温度表示"));
    Call(Root(), heater);
    Call(Root(), display);
    heater.UniqueLabel = QStringLiteral("温度-01");
    heater.Requirements = {QStringLiteral("R2"), QStringLiteral("温度R1")};
    // The first line lacks the search text and the second has it twice, which tells line numbers
    // apart from occurrence numbers.
    heater.Contents = QStringLiteral("室温を保つ\r\n温度が低いとき温度を上げる");
    AppendLine(heater, LineKind::If, {"温度", "が", "低い", ""});
    AppendLine(display, LineKind::Comment, {"温度を表示"});
    Holder().Update();
    Find(AllTargets(QStringLiteral("温度")));

    const QString all = catalog.AllFunctions();
    EXPECT_TRUE(sink.searchMarked);
    EXPECT_EQ(
        sink.Texts(),
        (QStringList{
            FillPlaceholders(catalog.FindWhatValue(), {"温度"}),
            catalog.TargetLabel() + ": " + catalog.Function() + ", " + catalog.ExplanationUI() + ", " +
                catalog.LogicUI(),
            catalog.TargetInFunction() + ": " + catalog.OutlineNumberPlural() + ", " +
                catalog.FunctionNamePlural() + ", " + catalog.UniqueLabelPlural() + ", " +
                catalog.RequirementPlural() + ", " + catalog.CodeSymbol(),
            catalog.TargetInLogic() + ": " + catalog.MemberNamePlural() + ", " + catalog.StateNamePlural() +
                ", " + catalog.FunctionNamePlural() + ", " + catalog.ParticlesAuxVerbsAndComments(),
            catalog.Range() + ": " + all,
            QString(),
            Usage(7),
            QString(),
            heater.GetLabel() + " [ヒーター制御]",
            catalog.UniqueLabel() + ": 温度-01",
            catalog.RequirementPlural() + ": R2, 温度R1",
            FillPlaceholders(catalog.ExplanationLineReport(), {"2", "温度が低いとき温度を上げる"}),
            FillPlaceholders(catalog.ExplanationLineReport(), {"2", Occurrence(2)}),
            LogicLine(1, Keyword(LineKind::If) + " <温度>が{低い}"),
            QString(),
            display.GetLabel() + " [温度表示]",
            catalog.FunctionName() + ": 温度表示",
            LogicLine(1, Keyword(LineKind::Comment) + "温度を表示"),
        }));
    const QList<stSearchHit> hits = sink.Hits();
    ASSERT_EQ(hits.size(), 7);
    EXPECT_EQ(hits[2].kind, stSearchHit::ContentLine);
    EXPECT_EQ(hits[2].line, 2);
    // In the second explanation line the text stands at offsets 0 and 7, so the second hit starts
    // at 7 and has ordinal 2. The list shows it as an occurrence number instead of repeating the
    // line.
    EXPECT_EQ(hits[3].start, 7);
    EXPECT_EQ(hits[3].ordinal, 2);
    EXPECT_EQ(hits[4].kind, stSearchHit::LogicPart);
    EXPECT_EQ(hits[4].line, 0);
    EXPECT_EQ(hits[4].function, &heater);
}

TEST_F(TextSearchEngineTest, OccurrencesDoNotOverlapAndTwoHitsOfOneLineShareItsText)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    // The search for "aa" goes on behind each hit: "aaaa" gives offsets 0 and 2 but not 1, and
    // "xaa" in part 2 gives offset 1. Ordinals run on through the whole line, so the last hit is
    // number 3 even though it lies in another part.
    AppendLine(f, LineKind::If, {"aaaa", "が", "xaa", ""});
    const SearchHits hits = LogicHits(f, LogicOnly(QStringLiteral("aa")));

    ASSERT_EQ(hits.size(), 3);
    EXPECT_EQ(std::make_pair(hits[0].start, hits[0].ordinal), std::make_pair(0, 1));
    EXPECT_EQ(std::make_pair(hits[1].start, hits[1].ordinal), std::make_pair(2, 2));
    // The end offset is exclusive: two characters from offset 2 end at 4.
    EXPECT_EQ(hits[1].end, 4);
    EXPECT_EQ(std::make_pair(hits[2].part, hits[2].start), std::make_pair(2, 1));
    EXPECT_EQ(hits[0].text, LogicLine(1, Keyword(LineKind::If) + " <aaaa>が{xaa}"));
    EXPECT_EQ(hits[1].text, LogicLine(1, Occurrence(2)));
    EXPECT_EQ(hits[2].text, LogicLine(1, Occurrence(3)));
    for (const stSearchHit &hit : hits)
        EXPECT_EQ(std::make_tuple(hit.kind, hit.line, hit.searchText),
                  std::make_tuple(int(stSearchHit::LogicPart), 0, QStringLiteral("aa")));
}

TEST_F(TextSearchEngineTest, EachLogicDetailSelectsItsPartsOfEachKind)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    AppendLine(f, LineKind::Fn, {"x"});
    AppendLine(f, LineKind::Comment, {"x"});
    AppendLine(f, LineKind::Case, {"x", "x"});
    // The twelve parts repeat in fours: 0, 4 and 8 are member names, 2, 6 and 10 state names, and
    // the odd ones particles. Together the four cases below find every part of the lines except
    // that of the Else line, which no detail selects.
    AppendLine(f, LineKind::For, {"x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x"});
    AppendLine(f, LineKind::Else, {"x"});
    struct stCase
    {
        int detail;
        std::vector<std::pair<int, int>> linesAndParts;
    };
    const stCase cases[] = {
        {0, {{3, 0}, {3, 4}, {3, 8}}},
        {1, {{2, 0}, {3, 2}, {3, 6}, {3, 10}}},
        {2, {{0, 0}}},
        {3, {{1, 0}, {2, 1}, {3, 1}, {3, 3}, {3, 5}, {3, 7}, {3, 9}, {3, 11}}},
    };
    for (const stCase &c : cases) {
        stSearchOptions options = LogicOnly(QStringLiteral("x"));
        // The order of these pointers must match the detail numbers used in the cases. All four
        // flags are written on each pass, as those left alone would keep their default of on.
        int32_t *details[] = {&options.memberNames, &options.stateNames, &options.functionNames,
                              &options.particlesAndComments};
        for (int i = 0; i < 4; ++i)
            *details[i] = i == c.detail ? 1 : 0;
        std::vector<std::pair<int, int>> found;
        for (const stSearchHit &hit : LogicHits(f, options))
            found.emplace_back(hit.line, hit.part);
        EXPECT_EQ(found, c.linesAndParts) << "detail " << c.detail;
    }
}

TEST_F(TextSearchEngineTest, ContentIsCutAtCrLfFirstAndALoneBreakIsShownShortened)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    f.Contents = QStringLiteral("a\rb\r\nc");
    stSearchOptions options;
    options.content = 1;
    for (const auto &[text, line] : {std::pair{QStringLiteral("b"), 1}, std::pair{QStringLiteral("c"), 2}}) {
        options.searchText = text;
        SearchHits hits;
        ASSERT_TRUE(CTextSearchEngine(Data(), nullptr).SearchContentText(f, options, hits));
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].line, line);
    }
    options.searchText = QStringLiteral("a");
    SearchHits hits;
    CTextSearchEngine(Data(), nullptr).SearchContentText(f, options, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].text, FillPlaceholders(catalog.ExplanationLineReport(), {"1", "a..."}));
}

TEST_F(TextSearchEngineTest, CurrentFunctionRangesNameItAndSearchOnlyTheirFunctions)
{
    CZupFunction &parent = Create(QStringLiteral("親"));
    CZupFunction &child = Create(QStringLiteral("子"));
    CZupFunction &other = Create(QStringLiteral("他"));
    Call(Root(), parent);
    Call(parent, child);
    Call(Root(), other);
    // Every function gets the same line with one hit, so the usage count tells how many functions
    // were searched: 1 for the parent alone, 2 with its child.
    for (CZupFunction *f : {&parent, &child, &other})
        AppendLine(*f, LineKind::Do, {"key", "を", "押す", ""});
    Holder().Update();
    const QString current = FillPlaceholders(
        QStringLiteral("%s: %s [%s]"), {catalog.CurrentFunction(), parent.GetLabel(), QStringLiteral("親")});

    stSearchOptions options = LogicOnly(QStringLiteral("key"));
    options.currentFunction = &parent;
    options.range = stSearchOptions::CurrentOnly;
    Find(options);
    // With logic as the sole target there is one heading line fewer than with all targets, which
    // puts the range at index 3. The line naming the current function follows it and moves the
    // usage count to index 6.
    EXPECT_EQ(sink.Texts().mid(3, 4), (QStringList{catalog.Range() + ": " + catalog.CurrentFunction(),
                                                   current, QString(), Usage(1)}));

    options.range = stSearchOptions::CurrentAndDescendants;
    Find(options);
    EXPECT_EQ(sink.Texts().at(6), Usage(2));
    EXPECT_TRUE(sink.Texts().contains(child.GetLabel() + " [子]"));
    EXPECT_FALSE(sink.Texts().contains(other.GetLabel() + " [他]"));

    // Without an active function window there is nothing to search.
    options.currentFunction = nullptr;
    Find(options);
    // The line naming the function is gone, so the blank line moves up to index 4, and nothing may
    // follow the zero count.
    EXPECT_EQ(sink.Texts().mid(4), (QStringList{QString(), Usage(0)}));
}

TEST_F(TextSearchEngineTest, UsageCountsOccurrencesAndARunWithoutHitsEndsWithZero)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    Call(Root(), f);
    AppendLine(f, LineKind::Comment, {"ok ok ok"});
    Find(LogicOnly(QStringLiteral("ok")));
    // One comment line with three matches counts as 3, since occurrences are counted and not
    // lines. Without a line for the current function the count stands at index 5.
    EXPECT_EQ(sink.Texts().at(5), Usage(3));
    EXPECT_EQ(sink.Hits().size(), 3);

    Find(LogicOnly(QString()));
    EXPECT_EQ(sink.Texts().mid(4), (QStringList{QString(), Usage(0)}));
}

TEST_F(TextSearchEngineTest, ManyFunctionsSearchedSideBySideKeepTheirBlocksInOutlineOrder)
{
    // Enough unit functions for several workers, placed in the reverse of their creation.
    constexpr int kFunctions = 400;
    std::vector<CZupFunction *> created;
    for (int i = 0; i < kFunctions; ++i) {
        CZupFunction &f = Create(QStringLiteral("F%1").arg(i));
        // The 134 functions whose number divides by 3 have no match and the other 266 have two
        // each, so workers get uneven results to put together.
        AppendLine(f, LineKind::Comment,
                   {i % 3 ? QStringLiteral("mark %1 mark").arg(i) : QStringLiteral("none")});
        created.push_back(&f);
    }
    // Calling them backwards makes the outline order the opposite of the creation order, so blocks
    // joined in creation order would fail the comparison.
    for (auto f = created.rbegin(); f != created.rend(); ++f)
        Call(Root(), **f);
    Holder().Update();
    const stSearchOptions options = AllTargets(QStringLiteral("mark"));
    Find(options);

    // The same blocks, searched one function at a time in outline order.
    std::vector<const CZupFunction *> ordered;
    for (const auto &[id, function] : Holder().Functions())
        ordered.push_back(&function);
    SortInOutlineOrder(ordered);
    CListResultSink expected;
    CTextSearchEngine engine(Data(), &expected);
    SearchHits hits;
    // Each call appends to the same hits and writes its block to the expected sink, which makes
    // this serial pass the reference for the full run.
    for (const CZupFunction *function : ordered)
        engine.SearchInFunction(*function, options, hits);
    const QStringList texts = sink.Texts();
    // The seven lines are the five of the heading, a blank one and the usage count, which
    // SearchInFunction does not write. The size is asserted first so that a missing block shows up
    // as a wrong count.
    ASSERT_EQ(texts.size(), 7 + expected.Texts().size());
    EXPECT_EQ(texts.mid(7), expected.Texts());
    EXPECT_EQ(texts.at(6), Usage(int(hits.size())));
    const QList<stSearchHit> found = sink.Hits();
    ASSERT_EQ(found.size(), qsizetype(hits.size()));
    for (qsizetype i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].function, hits[size_t(i)].function);
        EXPECT_EQ(found[i].start, hits[size_t(i)].start);
    }
}

class WordUsageTest : public TextSearchEngineTest
{
  protected:
    // The engine keeps a pointer to the stop flag, so the flag has to outlive this call; null runs
    // the report without one.
    void Report(bool content, bool logic, const std::atomic<int32_t> *stop = nullptr)
    {
        CTextSearchEngine engine(Data(), &sink, stop);
        engine.ReportWordUsage(content, logic);
    }
    QString Heading(const QString &word) const { return catalog.ObscureWord() + ": " + word; }
    QString Total(int count) const
    {
        return FillPlaceholders(catalog.TotalUsageCount(), {QString::number(count)});
    }
};

TEST_F(WordUsageTest, ListsEachWordWithItsCountContentHitsFirst)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    Call(Root(), f);
    Holder().Update();
    f.Contents = QStringLiteral("適宜");
    // The word fills the first three parts, giving three logic hits, and the explanation adds one,
    // hence the total of 4. The total stands above the first word, so all words must be searched
    // before any is listed. A word without hits still gets its heading and a zero count.
    AppendLine(f, LineKind::Do, {"適宜", "適宜", "適宜", ""});
    Data().fuzzwords.words = {QStringLiteral("なるべく"), QStringLiteral("適宜")};
    Report(true, true);

    const QString label = f.GetLabel();
    EXPECT_TRUE(sink.wordUsageMarked);
    EXPECT_EQ(sink.Texts(),
              (QStringList{
                  catalog.TargetExplanationAndLogic(),
                  Total(4),
                  QString(),
                  Heading("なるべく"),
                  Usage(0),
                  QString(),
                  Heading("適宜"),
                  Usage(4),
                  label + " " + FillPlaceholders(catalog.ExplanationLineReport(), {"1", "適宜"}),
                  label + " " + LogicLine(1, Keyword(LineKind::Do) + "<適宜>適宜{適宜}"),
                  label + " " + LogicLine(1, Occurrence(2)),
                  label + " " + LogicLine(1, Occurrence(3)),
                  QString(),
              }));
}

TEST_F(WordUsageTest, TargetsChooseTheHeadingAndNoTargetSearchesNothing)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    f.Contents = QStringLiteral("適宜");
    AppendLine(f, LineKind::Comment, {"適宜"});
    Data().fuzzwords.words = {QStringLiteral("適宜")};

    Report(true, false);
    EXPECT_EQ(sink.Texts().mid(0, 2), (QStringList{catalog.TargetExplanation(), Total(1)}));
    Report(false, true);
    EXPECT_EQ(sink.Texts().mid(0, 2), (QStringList{catalog.TargetLogic(), Total(1)}));
    Report(false, false);
    // The whole list is compared here: with no target the heading is empty, and not even the
    // headings of the words follow the total.
    EXPECT_EQ(sink.Texts(), (QStringList{QString(), Total(0)}));
}

TEST_F(WordUsageTest, AStopDuringCollectionEndsTheOutputAtItsFirstWord)
{
    Data().fuzzwords.words = {QStringLiteral("a"), QStringLiteral("b")};
    // The flag is already set when the report starts. Heading, zero total and blank line still
    // come out, but the output ends before the heading of the first word.
    const std::atomic<int32_t> stop{CTextSearchEngine::kStop};
    Report(true, true, &stop);
    EXPECT_EQ(sink.Texts(), (QStringList{catalog.TargetExplanationAndLogic(), Total(0), QString()}));
}

TEST_F(WordUsageTest, AWordLongerThanTheFindFieldIsSearchedWhole)
{
    const QString word = QString(70, QLatin1Char('w'));
    CZupFunction &f = Create(QStringLiteral("F"));
    // The text is six characters shorter than the word. If the word were cut to 64 characters it
    // would match here, so a total of 0 shows that it was searched in full.
    f.Contents = QString(64, QLatin1Char('w'));
    Data().fuzzwords.words = {word};
    Report(true, false);
    EXPECT_EQ(sink.Texts().at(1), Total(0));
}

} // namespace
