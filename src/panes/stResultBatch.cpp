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
            sink.InsertLineAt(entry.value, entry.text);
            break;
        case Op::MarkSearch:
            sink.MarkSearchResults();
            break;
        case Op::MarkWordUsage:
            sink.MarkWordUsageResults();
            break;
        }
    }
}
