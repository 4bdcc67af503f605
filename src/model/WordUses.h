#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The member and state texts written in logic lines: the document's two lists
// of recent uses that the vocabulary lacks, and the session's two histories,
// newest first, that the input candidates offer.
class CWordUses
{
  public:
    struct stUse
    {
        uint64_t functionId = 0;
        int64_t line = 0;
        QString text;
    };
    static constexpr int kMaxUses = 30;

    // An equal text moves to the end, the oldest beyond 30 drops out. An empty
    // text is ignored (-1); else the index of the new entry.
    int AddUnregisteredMemberUse(uint64_t functionId, int64_t line, const QString &text);
    int AddUnregisteredStateUse(uint64_t functionId, int64_t line, const QString &text);
    // The document's lists go with the document; the histories stay for the session.
    void ClearDocumentLists();

    // A name written in a line goes to the front of its history; its weight
    // for the input candidates follows without a walk of the history.
    void AddMemberName(const QString &text);
    void AddStateName(const QString &text);

    // The weights of a history's texts (newest entry 1, the next 1/2, ...) and
    // their sum, kept in step while the history grows through the calls above.
    struct stWeights
    {
        QHash<QString, double> weights;
        double total = 0;
        qsizetype entries = 0; // history entries the weights stand for
    };
    const stWeights &MemberWeights() const { return m_memberWeights; }
    const stWeights &StateWeights() const { return m_stateWeights; }

    QList<stUse> UnregisteredMemberUses;
    QList<stUse> UnregisteredStateUses;
    QStringList MemberNameHistory;
    QStringList StateNameHistory;

  private:
    stWeights m_memberWeights;
    stWeights m_stateWeights;
};

// The process's one record, beside its one document.
CWordUses &GetWordUses();
