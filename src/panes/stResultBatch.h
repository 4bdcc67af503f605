#pragma once

#include "model/stSearchHit.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>

class CResultLineSink;

// Results-pane operations written on a worker thread, kept in order so that
// the interface thread can carry them out as one delivery.
struct stResultBatch
{
    enum class Op : uint8_t {
        Clear,
        AddLine,
        AddSearchHitLine,
        InsertLineAt,
        MarkSearch,
        MarkWordUsage,
        AddFunctionLine,
        AddRuleProposalLine
    };
    struct stEntry
    {
        Op op = Op::AddLine;
        QString text;
        uint64_t functionId = 0;
        int64_t value = 0; // AddLine: the line value; InsertLineAt: the line index
        stSearchHit hit;
        QStringList proposal; // AddRuleProposalLine: member, first state, second state
    };

    // Carries the operations out on the sink, in the order they were written.
    void Replay(CResultLineSink &sink) const;

    QList<stEntry> entries;
};

Q_DECLARE_METATYPE(stResultBatch)
