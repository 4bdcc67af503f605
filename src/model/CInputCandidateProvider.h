#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class CDocumentData;
class CWordUses;
class CZupFunction;
struct stMemberEntry;

// Ranks the member and state names the document, the unit function being
// edited and the session's input histories suggest, and splits the ranking
// into registered names (alphabetical) and names the vocabulary lacks (best
// first). Built for one request and dropped.
class CInputCandidateProvider
{
  public:
    using ScoreMap = QMap<QString, double>;

    // The active unit function may be null: the root then stands in.
    CInputCandidateProvider(const CDocumentData &data, const CZupFunction *active, const CWordUses &uses);

    QStringList GetNotRegisteredStateNames(const QString &member);
    QStringList GetRegisteredStateNames(const QString &member);
    QStringList GetNotRegisteredMemberNames();
    QStringList GetRegisteredMemberNames();

    void RankStateNames(const QString &member);
    void RankMemberNames();
    bool IsRegisteredState(const QString &member, const QString &state) const;

    // The share of each word among the occurrences counted.
    ScoreMap CollectDocumentStateShares() const;
    ScoreMap CollectMemberStateShares(const QString &member) const;
    ScoreMap CollectFunctionStateShares() const;
    ScoreMap CollectDocumentMemberShares() const;
    ScoreMap CollectFunctionMemberShares() const;
    // Newest non-empty entry weighs 1, the next 1/2 and so on, over their sum.
    static ScoreMap CollectHistoryWeights(const QStringList &history);

    int RegisteredLimit = 0;
    int NotRegisteredLimit = 0;
    QStringList RankedWords;

  private:
    const stMemberEntry *FindMember(const QString &name) const;
    void Rank(const QList<const ScoreMap *> &maps, const QList<double> &factors, const QStringList &extra);
    QStringList Select(int limit, bool registered, bool sorted,
                       const std::function<bool(const QString &)> &isRegistered) const;

    const CDocumentData &m_data;
    const CZupFunction *m_active;
    const CWordUses &m_uses;
    mutable QHash<QString, const stMemberEntry *> m_members;
};
