/*
 * Plays recorded results-pane operations back onto a sink, one sink call for each entry. The batch
 * is left unchanged, so a second replay repeats every operation.
 */
#include "panes/stResultBatch.h"

#include "panes/CTextSearchEngine.h"

void stResultBatch::Replay(CResultLineSink &sink) const
{
    for (const stEntry &entry : entries) {
        switch (entry.op) {
        case Op::Clear:
            sink.Clear();
            break;
        case Op::AddLine:
            sink.AddLine(entry.text, entry.functionId, entry.value);
            break;
        case Op::AddSearchHitLine:
            sink.AddSearchHitLine(entry.text, entry.hit);
            break;
        case Op::InsertLineAt:
            // Here the value is a position, so it depends on the entries before it having been
            // replayed already.
            sink.InsertLineAt(entry.value, entry.text);
            break;
        case Op::MarkSearch:
            sink.MarkSearchResults();
            break;
        case Op::MarkWordUsage:
            sink.MarkWordUsageResults();
            break;
        case Op::AddFunctionLine:
            sink.AddFunctionLine(entry.text, entry.functionId);
            break;
        case Op::AddRuleProposalLine:
            // QList::value gives an empty string for a missing index, so a short proposal list
            // does not fail.
            sink.AddRuleProposalLine(entry.text, entry.proposal.value(0), entry.proposal.value(1),
                                     entry.proposal.value(2));
            break;
        }
    }
}
