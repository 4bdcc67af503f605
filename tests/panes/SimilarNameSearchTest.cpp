/*
 * Checks the report of similar names that the text search engine writes to a results list. A test
 * fills functions with lines that name members and states, adjusts the shared settings and runs
 * the report; the lines caught by the sink and the pair count are then compared with texts built
 * from the message catalogue. A report has a start and an end banner, and a listed pair stands
 * between them with a blank line on either side. Within a test the settings keep their values from
 * one run to the next, while the engine is built anew.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/TextUtilities.h"
#include "panes/CTextSearchEngine.h"
#include "support/CListResultSink.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

class SimilarNameSearchTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // The values are the agreement in percent, the scope, the shortest name length, the pair
        // limit and the flag that leaves out equal names. Scope 0 compares member names, 1 state
        // names, and 2 both, member names first.
        Settings() = {80, 0, 3, stSimilarNameSettings::kShowLimit, 1};
    }

    static stSimilarNameSettings &Settings() { return Data().similar; }

    void Run(const std::atomic<int32_t> *stop = nullptr)
    {
        // A fresh engine counts from zero and the report clears the sink, so a test can call Run
        // repeatedly and check each report by itself. The engine is gone on return, hence the
        // count is copied out.
        CTextSearchEngine engine(Data(), &sink, stop);
        engine.ReportSimilarNames();
        count = engine.Count();
    }

    QString Start() const { return catalog.SimilarWordsStartBanner(); }
    QString End(int pairs) const
    {
        return FillPlaceholders(catalog.SimilarWordsEndBanner(), {QString::number(pairs)});
    }
    QString Label(const CZupFunction &function) const { return function.GetLabel(); }

    CListResultSink sink;
    int32_t count = 0;
    const CMessageCatalog &catalog = GetMessageCatalog();
};

TEST_F(SimilarNameSearchTest, AlikeMemberNamesAreListedWithTheirLines)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    Call(Root(), f);
    // This name and the one on the third line differ by one trailing letter, 11 of 12 agreeing,
    // which clears the 80 percent of SetUp. The two equal states stay out because scope 0 looks at
    // member names.
    AppendLine(f, LineKind::Do, {"temperature", "を", "測る", ""});
    AppendLine(f, LineKind::If, {"pressure", "が", "高い", ""});
    AppendLine(f, LineKind::If, {"temperatures", "が", "高い", ""});
    Holder().Update();
    Run();

    EXPECT_EQ(count, 1);
    ASSERT_EQ(sink.lines.size(), 6);
    EXPECT_EQ(sink.clears, 1);
    EXPECT_EQ(sink.lines[0].text, Start());
    EXPECT_EQ(sink.lines[1].text, QString());
    EXPECT_EQ(sink.lines[2].text,
              FillPlaceholders(catalog.SimilarMemberNameAnd(), {"temperature", Label(f), "1"}));
    EXPECT_EQ(sink.lines[2].functionId, f.InternalID);
    // The sink gets the line index from zero while the text counts from 1: index 0 appears as "1",
    // and index 2 below as "3".
    EXPECT_EQ(sink.lines[2].value, 0);
    EXPECT_EQ(sink.lines[3].text,
              FillPlaceholders(catalog.MemberNamesAreSimilar(), {"temperatures", Label(f), "3"}));
    EXPECT_EQ(sink.lines[3].value, 2);
    EXPECT_EQ(sink.lines[4].text, QString());
    EXPECT_EQ(sink.lines[5].text, End(1));
    // Id 0 marks a line that belongs to no function. The stop test relies on it to tell banners
    // from name lines.
    EXPECT_EQ(sink.lines[5].functionId, 0u);
}

TEST_F(SimilarNameSearchTest, StateNamesAreComparedWithinOneMemberOnly)
{
    Settings().Scope = 1;
    CZupFunction &f = Create(QStringLiteral("F"));
    AppendLine(f, LineKind::If, {"mode", "が", "running", ""});
    AppendLine(f, LineKind::If, {"other", "が", "running", ""});
    AppendLine(f, LineKind::Switch, {"mode", "は"});
    AppendLine(f, LineKind::Case, {"runnings", ""});
    Run();

    EXPECT_EQ(count, 1);
    const QStringList texts = sink.Texts();
    EXPECT_EQ(
        texts,
        (QStringList{
            Start(),
            QString(),
            FillPlaceholders(catalog.SimilarMemberStateNameAnd(), {"mode", "running", Label(f), "1"}),
            FillPlaceholders(catalog.SameMemberStateNamesAreSimilar(), {"mode", "runnings", Label(f), "4"}),
            QString(),
            End(1),
        }));
}

TEST_F(SimilarNameSearchTest, CaseTakesTheMemberOfItsEnclosingSwitch)
{
    Settings().Scope = 1;
    CZupFunction &f = Create(QStringLiteral("F"));
    AppendLine(f, LineKind::If, {"mode", "が", "running", ""});
    AppendLine(f, LineKind::Switch, {"mode", "は"});
    AppendLine(f, LineKind::Case, {"idle", ""});
    AppendLine(f, LineKind::Switch, {"door", "は"});
    AppendLine(f, LineKind::Case, {"open", ""});
    AppendLine(f, LineKind::EndSw, {});
    // Below the nested endsw the case belongs to "mode" again, not to "door".
    AppendLine(f, LineKind::Case, {"runnings", ""});
    Run();

    EXPECT_EQ(count, 1);
    EXPECT_EQ(
        sink.Texts().mid(2, 2),
        (QStringList{
            FillPlaceholders(catalog.SimilarMemberStateNameAnd(), {"mode", "running", Label(f), "1"}),
            FillPlaceholders(catalog.SameMemberStateNamesAreSimilar(), {"mode", "runnings", Label(f), "7"}),
        }));
}

TEST_F(SimilarNameSearchTest, ExactMatchesAndShortNames)
{
    // "valve" has 5 characters and "ab" has 2, so with the minimum of 3 the two "ab" stay out even
    // when equal names are wanted.
    CZupFunction &f = Create(QStringLiteral("F"));
    AppendLine(f, LineKind::Do, {"valve", "を", "開く", ""});
    AppendLine(f, LineKind::Do, {"valve", "を", "閉じる", ""});
    AppendLine(f, LineKind::Do, {"ab", "を", "開く", ""});
    AppendLine(f, LineKind::Do, {"ab", "を", "閉じる", ""});

    // Full agreement without exact matches can match nothing.
    Settings().Agreement = 100;
    Run();
    EXPECT_EQ(sink.Texts(), (QStringList{Start(), End(0)}));

    // Full agreement with exact matches lists the equal names of the minimum length.
    Settings().Complete = 0;
    Run();
    EXPECT_EQ(count, 1);
    // Six lines are exactly one pair: start, blank, the two names, blank, end.
    EXPECT_EQ(sink.lines.size(), 6);
    EXPECT_TRUE(sink.lines[2].text.contains(QStringLiteral("valve")));

    // A scope that names no pass compares nothing.
    Settings().Scope = 7;
    Run();
    EXPECT_EQ(sink.Texts(), (QStringList{Start(), End(0)}));
}

// Names of kanji beyond the basic plane are as long as their characters, and two that
// share no character are no pair, however alike their UTF-16 forms are.
TEST_F(SimilarNameSearchTest, NamesBeyondTheBasicPlaneAreMeasuredInCharacters)
{
    // Each of these characters takes two UTF-16 units: 0x20B80 is D842 DF80 and 0x20B90 is D842
    // DF90. All ten characters of the first two names share the first unit, so a comparison by
    // units would find five of ten alike and reach the 50 percent set below, though no character
    // agrees.
    const auto name = [](char32_t first) {
        QString text;
        for (char32_t c = first; c < first + 5; ++c)
            text += QString::fromUcs4(&c, 1);
        return text;
    };
    CZupFunction &f = Create(QStringLiteral("F"));
    AppendLine(f, LineKind::Do, {name(0x20B80), "を", "開く", ""});
    AppendLine(f, LineKind::Do, {name(0x20B90), "を", "開く", ""});
    Settings() = {50, 0, 5, stSimilarNameSettings::kShowLimit, 1};
    Run();
    EXPECT_EQ(sink.Texts(), (QStringList{Start(), End(0)}));

    // Eight units are four whole characters, so the cut splits no surrogate pair. With the x the
    // name has five characters in nine units, and it pairs with the first name but not with the
    // second.
    AppendLine(f, LineKind::Do, {name(0x20B80).left(8) + QStringLiteral("x"), "を", "開く", ""});
    Run();
    EXPECT_EQ(count, 1) << "five characters, four of them shared";
    Settings().Length = 6;
    Run();
    EXPECT_EQ(sink.Texts(), (QStringList{Start(), End(0)})) << "five characters are fewer than six";
}

TEST_F(SimilarNameSearchTest, LimitStopsAfterThePairThatExceedsIt)
{
    // 246 equal names make 30135 pairs; the member-name pass alone exceeds the limit.
    Settings() = {100, 2, 3, stSimilarNameSettings::kShowLimit, 0};
    CZupFunction &f = Create(QStringLiteral("F"));
    // 245 names would give 29890 pairs and stay under the limit of 30000, so 246 is the smallest
    // number that exceeds it in one pass. The equal states of the one member would pair up too in
    // the second pass, which scope 2 asks for.
    for (int i = 0; i < 246; ++i)
        AppendLine(f, LineKind::Do, {"same", "を", "state", ""});
    Run();

    // The pair that goes over the limit is still counted, hence one more than the limit. The
    // report then closes with the warning in place of the end banner.
    EXPECT_EQ(count, stSimilarNameSettings::kShowLimit + 1);
    ASSERT_GE(sink.lines.size(), 2);
    EXPECT_EQ(sink.lines.last().text, FillPlaceholders(catalog.TooManySimilarWords(), {"30000"}));
    EXPECT_EQ(sink.lines[sink.lines.size() - 2].text, QString());
    const QString stateLine = catalog.SameMemberStateNamesAreSimilar().left(6);
    for (const CListResultSink::stLine &line : std::as_const(sink.lines))
        ASSERT_FALSE(line.text.startsWith(stateLine)) << "no state-name pair after the limit";
}

TEST_F(SimilarNameSearchTest, StopEndsThePassAfterTheCurrentNameAndStillCounts)
{
    Settings().Scope = 2;
    CZupFunction &f = Create(QStringLiteral("F"));
    // The names share 5 of 6 characters, about 83 percent, so 1-2, 1-3 and 2-3 would all be pairs
    // in a run that nothing stops.
    AppendLine(f, LineKind::Do, {"alpha1", "を", "stateA", ""});
    AppendLine(f, LineKind::Do, {"alpha2", "を", "stateA", ""});
    AppendLine(f, LineKind::Do, {"alpha3", "を", "stateA", ""});
    Settings().Agreement = 80;
    std::atomic<int32_t> stop{0};

    // Stopped before the start: nothing compared in either pass.
    stop = CTextSearchEngine::kStop;
    Run(&stop);
    EXPECT_EQ(sink.Texts(), (QStringList{Start(), End(0)}));

    // Stopped at the first listed pair: the first name's comparisons finish, the
    // state-name pass sees the stop before its first name.
    stop = 0;
    // The callback runs while the report is being written, so the flag changes in the middle of
    // the first name's comparisons: 1-2 and 1-3 still count, 2-3 is not begun. It refers to the
    // local flag, so no report may reach this sink after the test body ends.
    sink.onLine = [&stop](const CListResultSink::stLine &line) {
        if (line.functionId != 0)
            stop = CTextSearchEngine::kStop;
    };
    Run(&stop);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(sink.lines.last().text, End(2));
}

TEST_F(SimilarNameSearchTest, WithoutResultsPaneNothingIsWritten)
{
    CZupFunction &f = Create(QStringLiteral("F"));
    AppendLine(f, LineKind::Do, {"valve", "を", "開く", ""});
    // Run passes the fixture's sink, so the engine is built by hand here with a null one, which
    // the report has to accept.
    CTextSearchEngine engine(Data(), nullptr);
    engine.ReportSimilarNames();
    EXPECT_EQ(engine.Count(), 0);
}

} // namespace
