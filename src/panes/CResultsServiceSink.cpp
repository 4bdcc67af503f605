/*
 * Forwards each call to the CCoreServices instance, which is looked up anew every time, so the
 * sink holds no state of its own and a batch can be replayed into a short-lived one.
 */
#include "panes/CResultsServiceSink.h"

#include "model/CCoreServices.h"

void CResultsServiceSink::Deliver(const stResultBatch &batch)
{
    // A local sink is enough, as it has no fields to outlive the replay.
    CResultsServiceSink sink;
    batch.Replay(sink);
}

void CResultsServiceSink::Clear()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->ClearResults();
}

void CResultsServiceSink::AddLine(const QString &text, uint64_t functionId, int64_t value)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->AddResultLine(text, functionId, value);
}

void CResultsServiceSink::AddSearchHitLine(const QString &text, const stSearchHit &hit)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->AddSearchHitLine(text, hit);
}

// The position n is passed on unchanged; no range check happens here.
void CResultsServiceSink::InsertLineAt(int64_t n, const QString &text)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->InsertResultLineAt(n, text);
}

void CResultsServiceSink::MarkSearchResults()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MarkResults(CCoreServices::ResultsKind::Search);
}

void CResultsServiceSink::MarkWordUsageResults()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MarkResults(CCoreServices::ResultsKind::WordUsage);
}
