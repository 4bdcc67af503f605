#include "docfile/ONPList.h"
#include "docfile/ONPStrlist.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

using Type = ONP::EditType;

QStringList Letters(const QString &letters)
{
    QStringList list;
    for (QChar letter : letters)
        list.append(QString(letter));
    return list;
}

QString Joined(const QStringList &list)
{
    return list.join(QString());
}

// A hunk written as "first/second", e.g. "b/x".
QStringList HunkTexts(const QList<stHunk<QString>> &hunks)
{
    QStringList texts;
    for (const stHunk<QString> &hunk : hunks)
        texts.append(Joined(hunk.first) + '/' + Joined(hunk.second));
    return texts;
}

// The script written one entry per letter: '=' common, '-' deleted, '+' added.
QString ScriptText(const ONP &onp)
{
    QString text;
    for (const ONP::stEdit &edit : onp.GetEditScript())
        text.append(edit.type == Type::Common ? '=' : edit.type == Type::Deleted ? '-' : '+');
    return text;
}

struct Case
{
    const char *name;
    QString first;
    QString second;
    QStringList hunks;
    QString script;
    int32_t distance;
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class ONPCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(ONPCases, HunksScriptAndDistance)
{
    const Case &c = GetParam();
    ONPStrlist onp;
    const QList<stHunk<QString>> hunks = onp.Compare(Letters(c.first), Letters(c.second));
    EXPECT_EQ(HunkTexts(hunks), c.hunks);
    EXPECT_EQ(ScriptText(onp), c.script);
    EXPECT_EQ(onp.GetEditDistance(), c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ONPCases,
    ::testing::Values(Case{"BothEmpty", "", "", {}, "", 0}, Case{"FirstEmpty", "", "xy", {"/xy"}, "++", 2},
                      Case{"SecondEmpty", "xy", "", {"xy/"}, "--", 2},
                      Case{"Identical", "abc", "abc", {}, "===", 0},
                      Case{"OneReplaced", "abc", "axc", {"b/x"}, "=-+=", 2},
                      // A tie between diagonals takes k-1: a is reported deleted and added, b common.
                      Case{"SwapTie", "ab", "ba", {"a/", "/a"}, "-=+", 2},
                      Case{"FirstLonger", "abcd", "ac", {"b/", "d/"}, "=-=-", 2},
                      Case{"SecondLonger", "ac", "abcd", {"/b", "/d"}, "=+=+", 2},
                      Case{"NothingInCommon", "ab", "xyz", {"ab/xyz"}, "--+++", 5},
                      Case{"InsertAtBothEnds", "b", "abc", {"/a", "/c"}, "+=+", 2}),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(ONPStrlist, ScriptIndexesShorterAsAAndLongerAsB)
{
    ONPStrlist onp;
    onp.Compare(Letters("abc"), Letters("b"));
    ASSERT_TRUE(onp.IsSwapped());
    const std::vector<ONP::stEdit> &script = onp.GetEditScript();
    ASSERT_EQ(script.size(), 3u);
    // A is the second input "b"; the first input's a and c are B's alone, hence deleted.
    EXPECT_EQ(script[0].x, -1);
    EXPECT_EQ(script[0].y, 0);
    EXPECT_EQ(script[0].type, Type::Deleted);
    EXPECT_EQ(script[1].x, 0);
    EXPECT_EQ(script[1].y, 1);
    EXPECT_EQ(script[1].type, Type::Common);
    EXPECT_EQ(script[2].x, -1);
    EXPECT_EQ(script[2].y, 2);
}

TEST(ONPStrlist, ReverseComparisonExchangesEachHunksLists)
{
    const QStringList first = Letters("abxcdey");
    const QStringList second = Letters("zabdq");
    ONPStrlist forward;
    ONPStrlist backward;
    const QList<stHunk<QString>> there = forward.Compare(first, second);
    const QList<stHunk<QString>> back = backward.Compare(second, first);
    ASSERT_EQ(there.size(), back.size());
    for (qsizetype i = 0; i < there.size(); ++i) {
        EXPECT_EQ(there[i].first, back[i].second);
        EXPECT_EQ(there[i].second, back[i].first);
    }
}

TEST(ONPStrlist, TextsDifferingInCaseOrTrailingSpaceAreDifferent)
{
    ONPStrlist onp;
    const QList<stHunk<QString>> hunks = onp.Compare({"Fn 開始", "if A", "B"}, {"Fn 開始", "if a", "B "});
    ASSERT_EQ(hunks.size(), 1);
    EXPECT_EQ(hunks[0].first, QStringList({"if A", "B"}));
    EXPECT_EQ(hunks[0].second, QStringList({"if a", "B "}));
}

struct stRecord
{
    QString key;
    int revision;
};

TEST(ONPList, ComparesRecordsThroughThePredicate)
{
    const auto sameKey = [](const stRecord &a, const stRecord &b) { return a.key == b.key; };
    ONPList<stRecord, decltype(sameKey)> onp(sameKey);
    const QList<stHunk<stRecord>> hunks =
        onp.Compare({{"a", 1}, {"b", 1}, {"c", 1}}, {{"a", 2}, {"x", 2}, {"c", 2}});
    EXPECT_EQ(onp.GetEditDistance(), 2);
    ASSERT_EQ(hunks.size(), 1);
    ASSERT_EQ(hunks[0].first.size(), 1);
    ASSERT_EQ(hunks[0].second.size(), 1);
    EXPECT_EQ(hunks[0].first[0].key, "b");
    EXPECT_EQ(hunks[0].first[0].revision, 1);
    EXPECT_EQ(hunks[0].second[0].key, "x");
    EXPECT_EQ(hunks[0].second[0].revision, 2);
}

TEST(ONPList, AgreesWithTheTextComparisonOnTheTie)
{
    ONPList<QString> onp;
    EXPECT_EQ(HunkTexts(onp.Compare(Letters("ab"), Letters("ba"))), QStringList({"a/", "/a"}));
    EXPECT_EQ(ScriptText(onp), "-=+");
}

// The comparison in its textbook form: every furthest point is kept with the
// index of its predecessor, and the path is followed back through them. The
// engine keeps one direction bit per snake instead and must report the same script.
QString ScriptFromFurthestPointList(const QStringList &first, const QStringList &second)
{
    struct stPoint
    {
        int x;
        int y;
        int predecessor;
    };
    const bool swapped = first.size() > second.size();
    const QStringList &a = swapped ? second : first;
    const QStringList &b = swapped ? first : second;
    const int M = static_cast<int>(a.size());
    const int N = static_cast<int>(b.size());
    const int offset = M + 1;
    const int delta = N - M;
    std::vector<int> fp(M + N + 4, -1);
    std::vector<int> path(M + N + 4, -1);
    std::vector<stPoint> points;
    const auto snake = [&](int k) {
        const int above = fp[k - 1 + offset] + 1;
        const int below = fp[k + 1 + offset];
        int y = std::max(above, below);
        int x = y - k;
        while (x < M && y < N && a[x] == b[y]) {
            ++x;
            ++y;
        }
        points.push_back({x, y, above < below ? path[k + 1 + offset] : path[k - 1 + offset]});
        path[k + offset] = static_cast<int>(points.size()) - 1;
        fp[k + offset] = y;
    };
    for (int p = 0; fp[delta + offset] != N; ++p) {
        for (int k = -p; k < delta; ++k)
            snake(k);
        for (int k = delta + p; k > delta; --k)
            snake(k);
        snake(delta);
    }
    std::vector<stPoint> route;
    for (int i = path[delta + offset]; i != -1; i = points[i].predecessor)
        route.insert(route.begin(), points[i]);
    QString script;
    int px = 0;
    int py = 0;
    for (const stPoint &point : route) {
        while (px < point.x || py < point.y) {
            if (point.y - point.x > py - px)
                script += QStringLiteral("(-1,%1,%2)").arg(py++).arg(swapped ? -1 : 1);
            else if (point.y - point.x < py - px)
                script += QStringLiteral("(%1,-1,%2)").arg(px++).arg(swapped ? 1 : -1);
            else
                script += QStringLiteral("(%1,%2,0)").arg(px++).arg(py++);
        }
    }
    return script;
}

QString FullScriptText(const ONP &onp)
{
    QString script;
    for (const ONP::stEdit &edit : onp.GetEditScript())
        script += QStringLiteral("(%1,%2,%3)").arg(edit.x).arg(edit.y).arg(static_cast<int>(edit.type));
    return script;
}

int LongestCommonSubsequence(const QStringList &a, const QStringList &b)
{
    std::vector<std::vector<int>> table(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            table[i][j] =
                a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
        }
    }
    return table[a.size()][b.size()];
}

QStringList RandomLetters(std::mt19937 &random, int maxLength, int alphabet)
{
    QStringList list;
    const int length = static_cast<int>(random() % (maxLength + 1));
    for (int i = 0; i < length; ++i)
        list.append(QString(QChar('a' + static_cast<int>(random() % alphabet))));
    return list;
}

// Walks the script in terms of the inputs: the first input's indexes of the
// common and deleted entries and the second's of the common and added ones must
// each run through their list once in order; what is kept and added is the second input.
void ExpectScriptTurnsFirstIntoSecond(const ONP &onp, const QStringList &first, const QStringList &second)
{
    qsizetype nextOfFirst = 0;
    qsizetype nextOfSecond = 0;
    QStringList result;
    for (const ONP::stEdit &edit : onp.GetEditScript()) {
        const int32_t inFirst = onp.IsSwapped() ? edit.y : edit.x;
        const int32_t inSecond = onp.IsSwapped() ? edit.x : edit.y;
        if (edit.type != Type::Added) {
            ASSERT_EQ(inFirst, nextOfFirst++);
        }
        if (edit.type == Type::Deleted)
            continue;
        ASSERT_EQ(inSecond, nextOfSecond++);
        if (edit.type == Type::Common) {
            ASSERT_EQ(first[inFirst], second[inSecond]);
        }
        result.append(second[inSecond]);
    }
    EXPECT_EQ(nextOfFirst, first.size());
    EXPECT_EQ(result, second);
}

// Checks each comparison against the longest common subsequence, the script
// against the inputs and against the textbook furthest-point list.
void ExpectShortestAgainstDynamicProgramming(std::mt19937 &random, int runs, int maxLength, int alphabet)
{
    for (int run = 0; run < runs; ++run) {
        const QStringList first = RandomLetters(random, maxLength, alphabet);
        const QStringList second = RandomLetters(random, maxLength, alphabet);
        SCOPED_TRACE(Joined(first).toStdString() + " -> " + Joined(second).toStdString());
        ONPStrlist onp;
        const QList<stHunk<QString>> hunks = onp.Compare(first, second);
        const int lcs = LongestCommonSubsequence(first, second);
        ASSERT_EQ(onp.GetEditDistance(), first.size() + second.size() - 2 * lcs);
        ExpectScriptTurnsFirstIntoSecond(onp, first, second);
        EXPECT_EQ(FullScriptText(onp), ScriptFromFurthestPointList(first, second));
        qsizetype inHunks = 0;
        for (const stHunk<QString> &hunk : hunks)
            inHunks += hunk.first.size() + hunk.second.size();
        EXPECT_EQ(inHunks, onp.GetEditDistance());
    }
}

// Lines that no line of the other list equals are set aside once they show that
// the search would take more than its linear limit: the script is still a
// shortest one, and it comes without the quadratic search.
TEST(ONPStrlist, LargelyRewrittenListsStillGetAShortestScript)
{
    std::mt19937 random(11);
    const QStringList keptFirst = RandomLetters(random, 40, 3);
    const QStringList keptSecond = RandomLetters(random, 40, 3);
    QStringList first;
    QStringList second;
    for (int i = 0; i < 3000; ++i) {
        first.append(QStringLiteral("old %1").arg(i));
        second.append(QStringLiteral("new %1").arg(i));
        if (i % 75 == 0 && i / 75 < keptFirst.size())
            first.append(keptFirst[i / 75]);
        if (i % 75 == 0 && i / 75 < keptSecond.size())
            second.append(keptSecond[i / 75]);
    }
    ONPStrlist onp;
    onp.Compare(first, second);
    const qsizetype kept = keptFirst.size() + keptSecond.size();
    EXPECT_EQ(onp.GetEditDistance(), 6000 + kept - 2 * LongestCommonSubsequence(keptFirst, keptSecond));
    ExpectScriptTurnsFirstIntoSecond(onp, first, second);
}

// Where even the lines with partners are too far apart, the lines between the
// common start and the common end form one block: still a script that turns
// the first list into the second.
TEST(ONPStrlist, PastEveryLimitTheMiddleBecomesOneBlock)
{
    std::mt19937 random(5);
    QStringList first;
    QStringList second;
    for (int i = 0; i < 8000; ++i) {
        first.append(QString(QChar('a' + static_cast<int>(random() % 20))));
        second.append(QString(QChar('a' + static_cast<int>(random() % 20))));
    }
    first.prepend(QStringLiteral("same start"));
    second.prepend(QStringLiteral("same start"));
    first.append(QStringLiteral("same end"));
    second.append(QStringLiteral("same end"));
    ONPStrlist onp;
    const QList<stHunk<QString>> hunks = onp.Compare(first, second);
    ExpectScriptTurnsFirstIntoSecond(onp, first, second);
    ASSERT_EQ(hunks.size(), 1);
    EXPECT_EQ(hunks[0].first.size() + hunks[0].second.size(), onp.GetEditDistance());
    EXPECT_FALSE(hunks[0].first.contains(QStringLiteral("same start")));
}

TEST(ONPStrlist, AComparisonStopsWhenToldAndLeavesNothing)
{
    int questions = 0;
    ONPStrlist onp;
    onp.SetKeepGoing([&questions] {
        ++questions;
        return false;
    });
    EXPECT_TRUE(onp.Compare(Letters("abc"), Letters("axc")).isEmpty());
    EXPECT_TRUE(onp.WasCancelled());
    EXPECT_TRUE(onp.GetEditScript().empty());
    EXPECT_EQ(questions, 1);
}

TEST(ONPProperty, ShortRandomSequencesMatchTheLongestCommonSubsequence)
{
    std::mt19937 random(20240611);
    ExpectShortestAgainstDynamicProgramming(random, 3000, 9, 3);
}

// Long enough that the direction bits of many passes span many words.
TEST(ONPProperty, LongRandomSequencesMatchTheLongestCommonSubsequence)
{
    std::mt19937 random(7);
    ExpectShortestAgainstDynamicProgramming(random, 40, 300, 12);
}

} // namespace
