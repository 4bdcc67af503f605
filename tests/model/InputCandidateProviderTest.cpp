/*
 * Tests how member and state names are ranked and offered as input candidates. For a member, the
 * score adds its share of the words in the whole document, its share in the active function and
 * twice its weight in the history of recent entries; registered names take part even with a score
 * of 0. Small tests check single shares, weights and limits against numbers worked out by hand.
 * The random ones compare the provider with a slow reference ranking written here, and the weights
 * kept during a session with a full walk of the history.
 */
#include "model/CInputCandidateProvider.h"
#include "model/CZupFunction.h"
#include "model/WordUses.h"
#include "support/DocumentFixture.h"

#include <QRandomGenerator>

#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

using ScoreMap = CInputCandidateProvider::ScoreMap;

class InputCandidateProviderTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_function = &Create(QStringLiteral("F"));
    }

    // Each call gives a separate provider, so a limit changed on one does not carry over to the
    // next.
    CInputCandidateProvider Provider() const { return CInputCandidateProvider(Data(), m_function, m_uses); }
    void Register(const QString &member, const QStringList &states = {})
    {
        stMemberEntry entry{member, QString(), {}};
        for (const QString &state : states)
            entry.states.push_back({state, QString()});
        // The name goes straight into the vocabulary and no line uses it, so it is registered
        // without gaining any share.
        Data().memberNames.push_back(entry);
    }
    // Adds one written member at part 0, one state at part 2, and with them one pair of the two.
    void If(const QString &member, const QString &state)
    {
        AppendLine(*m_function, LineKind::If, {member, QStringLiteral("が"), state, QString()});
    }

    // Points to a function held by the document, which owns it; the random test sets it anew in
    // each round.
    CZupFunction *m_function = nullptr;
    CWordUses m_uses;
};

TEST_F(InputCandidateProviderTest, ANewDocumentOffersTheGreatestRegisteredMembersAlphabetically)
{
    for (const char *name : {"a", "b", "c", "d"})
        Register(QString::fromLatin1(name));
    CInputCandidateProvider provider = Provider();
    provider.RegisteredLimit = 3;
    // The limit cuts the ranking first and the rest is sorted afterwards: d, c and b are kept, a
    // is dropped, and the list reads b, c, d.
    EXPECT_EQ(provider.GetRegisteredMemberNames(), (QStringList{"b", "c", "d"}));
    // Every registered name scores 0: equal scores rank the greater word first.
    EXPECT_EQ(provider.RankedWords, (QStringList{"d", "c", "b", "a"}));
    EXPECT_TRUE(Provider().GetNotRegisteredMemberNames().isEmpty());
    EXPECT_TRUE(Provider().GetNotRegisteredStateNames(QString()).isEmpty());
}

TEST_F(InputCandidateProviderTest, LimitsOfZeroEmptyOnlyTheirOwnLists)
{
    Register(QStringLiteral("door"));
    If(QStringLiteral("lamp"), QStringLiteral("on"));
    CInputCandidateProvider none = Provider();
    // With both limits at 0 nothing is left in RankedWords either. Further down, a limit of 0 for
    // registered names must not keep lamp, an unregistered one, from being offered.
    none.RegisteredLimit = none.NotRegisteredLimit = 0;
    EXPECT_TRUE(none.GetNotRegisteredMemberNames().isEmpty());
    EXPECT_TRUE(none.RankedWords.isEmpty());

    CInputCandidateProvider one = Provider();
    one.RegisteredLimit = 0;
    EXPECT_TRUE(one.GetRegisteredMemberNames().isEmpty());
    EXPECT_EQ(one.GetNotRegisteredMemberNames(), QStringList{"lamp"});
}

TEST_F(InputCandidateProviderTest, AStateScoresItsSharesAndItsMemberPair)
{
    // A single line means a single written state, so each share is 1 of 1. The shares differ in
    // what they look at: the document, the active function, or the lines naming the member, which
    // is why lamp has none.
    If(QStringLiteral("door"), QStringLiteral("open"));
    CInputCandidateProvider provider = Provider();
    provider.RankStateNames(QString());
    // Document share 1 plus function share 1.
    EXPECT_EQ(provider.CollectDocumentStateShares().value("open"), 1.0);
    EXPECT_EQ(provider.CollectFunctionStateShares().value("open"), 1.0);
    EXPECT_EQ(provider.CollectMemberStateShares("door").value("open"), 1.0);
    EXPECT_TRUE(provider.CollectMemberStateShares("lamp").isEmpty());
}

TEST_F(InputCandidateProviderTest, HistoryWeightsHalveByAgeAndSkipEmptyEntries)
{
    EXPECT_EQ(CInputCandidateProvider::CollectHistoryWeights({"x"}).value("x"), 1.0);
    // The newest entry comes first. The empty one uses up no step: had it taken the 1/2, old would
    // weigh 1/4 and the second new 1/8.
    const ScoreMap weights = CInputCandidateProvider::CollectHistoryWeights({"new", "", "old", "new"});
    // Weights 1 + 1/4 and 1/2 over 7/4.
    EXPECT_DOUBLE_EQ(weights.value("new"), 1.25 / 1.75);
    EXPECT_DOUBLE_EQ(weights.value("old"), 0.5 / 1.75);
    EXPECT_TRUE(CInputCandidateProvider::CollectHistoryWeights({"", ""}).isEmpty());
    // n distinct names: the newest holds 1 / (2 - 2^(1-n)) of the whole.
    const ScoreMap three = CInputCandidateProvider::CollectHistoryWeights({"c", "b", "a"});
    // Here n is 3: the weights 1, 1/2 and 1/4 add up to 1.75, so c holds about 0.571.
    EXPECT_DOUBLE_EQ(three.value("c"), 1 / (2 - std::pow(2.0, -2)));
}

TEST_F(InputCandidateProviderTest, RegisteredAndUnregisteredStatesSplitAtTheVocabulary)
{
    Register(QStringLiteral("door"), {"open", "shut"});
    If(QStringLiteral("door"), QStringLiteral("ajar"));
    If(QStringLiteral("door"), QStringLiteral("\u00ACopen"));
    If(QStringLiteral("door"), QStringLiteral("shut"));
    // A registered state is offered even if no line uses it: open is written only in its negated
    // form and is listed all the same.
    EXPECT_EQ(Provider().GetRegisteredStateNames("door"), (QStringList{"open", "shut"}));
    // The negated form is a word of its own and never the registered state.
    const QStringList unregistered = Provider().GetNotRegisteredStateNames("door");
    // The two are ajar and the negated open; shut is written as well, but it is registered for
    // door.
    EXPECT_EQ(unregistered.size(), 2);
    EXPECT_TRUE(unregistered.contains(QStringLiteral("\u00ACopen")));
    // Without a member every state written counts as unregistered.
    EXPECT_EQ(Provider().GetNotRegisteredStateNames(QString()).size(), 3);
}

TEST_F(InputCandidateProviderTest, ACaseBeforeAnySwitchCountsAsAStateWithoutAPair)
{
    AppendLine(*m_function, LineKind::Case, {"idle"});
    AppendLine(*m_function, LineKind::Switch, {"mode"});
    AppendLine(*m_function, LineKind::Case, {"busy"});
    AppendLine(*m_function, LineKind::EndSw, {});
    const CInputCandidateProvider provider = Provider();
    // Two states are written, idle and busy, so each has half of the document share. The pair
    // needs a Switch before the Case, which idle lacks, so busy holds the whole share of mode.
    EXPECT_EQ(provider.CollectDocumentStateShares().value("idle"), 0.5);
    EXPECT_EQ(provider.CollectMemberStateShares("mode"), (ScoreMap{{"busy", 1.0}}));
}

// ---- The rankings against the formulas, on random documents ------------------------

// The formulas written out the long way: every share counted afresh.
QStringList ReferenceMemberRanking(const CDocumentData &data, const CZupFunction &active,
                                   const QStringList &history)
{
    // Counts the non-empty member words of the given functions and divides by their total. If
    // there are none, the map is empty and the division is never reached.
    const auto shares = [](const QList<const CZupFunction *> &functions) {
        std::map<QString, double> counts;
        double total = 0;
        for (const CZupFunction *function : functions) {
            for (const stLogicLine &line : function->Lines) {
                QList<int> parts;
                // The parts that can hold a member: the first one of a four-part line or a Switch,
                // and parts 0, 4 and 8 of a For.
                if (IsFourPartKind(line.ConstNo) || line.ConstNo == LineKind::Switch)
                    parts = {0};
                else if (line.ConstNo == LineKind::For)
                    parts = {0, 4, 8};
                for (int part : parts) {
                    if (!line.Parts[part].Text.isEmpty()) {
                        counts[line.Parts[part].Text] += 1;
                        total += 1;
                    }
                }
            }
        }
        for (auto &[word, count] : counts)
            count /= total;
        return counts;
    };
    QList<const CZupFunction *> all;
    for (const auto &[id, function] : data.functionHolder.Functions())
        all.append(&function);
    auto m1 = shares(all);
    // The active function is counted in both maps, so its words gain twice.
    auto m2 = shares({&active});
    std::map<QString, double> m3;
    double weight = 1;
    double total = 0;
    for (const QString &text : history) {
        if (text.isEmpty())
            continue;
        m3[text] += weight;
        total += weight;
        weight /= 2;
    }
    // Registered names are entered as well as used ones, so that a name no line contains is still
    // ranked, with a score of 0.
    std::map<QString, double> scores;
    for (const stMemberEntry &entry : data.memberNames)
        scores[entry.name] = 0;
    for (const auto *map : {&m1, &m2, &m3}) {
        for (const auto &[word, value] : *map)
            scores[word] = 0;
    }
    QList<std::pair<double, QString>> ranked;
    for (auto &[word, score] : scores) {
        // The total is either 0 or at least 1, so the guard only keeps an empty history from being
        // divided by 0. A word that alone fills document, function and history reaches the highest
        // score, 1 + 1 + 2 = 4.
        const double history3 = total > 0.01 && m3.count(word) ? m3[word] / total : 0;
        score = (m1.count(word) ? m1[word] : 0) + (m2.count(word) ? m2[word] : 0) + 2 * history3;
        ranked.append({score, word});
    }
    // Sorting the pairs upwards and reversing them puts the highest score first and, among equal
    // scores, the greater word first, the order the provider has to match.
    std::sort(ranked.begin(), ranked.end());
    std::reverse(ranked.begin(), ranked.end());
    QStringList words;
    for (const auto &[score, word] : ranked)
        words.append(word);
    return words;
}

TEST_F(InputCandidateProviderTest, MemberRankingsMatchTheFormulasOnRandomDocuments)
{
    // The fixed seed makes each run produce the same documents, so a failing round can be
    // repeated.
    QRandomGenerator random(19);
    const QStringList words = {"a", "b", "c", "d", "e", "f", "g", ""};
    const auto word = [&] { return words[random.bounded(int(words.size()))]; };
    QList<CZupFunction *> functions;
    for (int round = 0; round < 20; ++round) {
        // Erasing destroys the functions of the previous round, among them the one m_function
        // points to. It must not be used until it is set to a new function below.
        for (const CZupFunction *function : functions)
            Holder().Functions().erase(function->InternalID);
        functions.clear();
        Data().memberNames.clear();
        m_uses = CWordUses();
        for (int f = 0; f < 4; ++f)
            functions.append(&Create(QString::number(f)));
        for (int i = 0; i < 40; ++i) {
            CZupFunction &function = *functions[random.bounded(int(functions.size()))];
            switch (random.bounded(3)) {
            case 0:
                AppendLine(function, LineKind::If, {word(), "が", word(), ""});
                break;
            case 1:
                AppendLine(function, LineKind::Switch, {word()});
                break;
            default:
                // Words are put into the even parts, but only 0, 4 and 8 hold members. Those at 2,
                // 6 and 10 must not enter the member counts.
                AppendLine(function, LineKind::For,
                           {word(), "", word(), "", word(), "", word(), "", word(), "", word(), ""});
            }
        }
        for (int i = 0; i < 2; ++i)
            Data().memberNames.push_back({word(), QString(), {}});
        // The history grows through the session's calls, its weights kept on the way.
        for (int i = 0; i < 12; ++i)
            m_uses.AddMemberName(word());
        m_function = functions[0];
        CInputCandidateProvider provider = Provider();
        provider.RankMemberNames();
        EXPECT_EQ(provider.RankedWords, ReferenceMemberRanking(Data(), *m_function, m_uses.MemberNameHistory))
            << "round " << round;
    }
}

TEST_F(InputCandidateProviderTest, KeptHistoryWeightsEqualAWalkOfTheHistory)
{
    QRandomGenerator random(7);
    CWordUses uses;
    for (int i = 0; i < 60; ++i) {
        uses.AddStateName(QString::number(random.bounded(9)));
        const ScoreMap walked = CInputCandidateProvider::CollectHistoryWeights(uses.StateNameHistory);
        // The kept weights are not normalised, so they are divided by their total before the
        // comparison. The walk returns shares that already add up to 1.
        const CWordUses::stWeights &kept = uses.StateWeights();
        ASSERT_EQ(kept.entries, uses.StateNameHistory.size());
        // Both sides reach the same shares by different sums, so a tiny rounding difference is
        // allowed.
        for (auto it = walked.cbegin(); it != walked.cend(); ++it)
            EXPECT_NEAR(kept.weights.value(it.key()) / kept.total, it.value(), 1e-12)
                << it.key().toStdString();
    }
}

} // namespace
