#pragma once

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

    QList<stUse> UnregisteredMemberUses;
    QList<stUse> UnregisteredStateUses;
    QStringList MemberNameHistory;
    QStringList StateNameHistory;
};

// The process's one record, beside its one document.
CWordUses &GetWordUses();
