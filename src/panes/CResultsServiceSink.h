#pragma once

#include "panes/CTextSearchEngine.h"
#include "panes/stResultBatch.h"

// Writes a search's lines into the results pane through the application's
// services, on the interface thread; with no services installed it drops them.
class CResultsServiceSink : public CResultLineSink
{
  public:
    // Carries a worker's delivery out on the results pane.
    static void Deliver(const stResultBatch &batch);

    void Clear() override;
    void AddLine(const QString &text, uint64_t functionId, int64_t value) override;
    void AddSearchHitLine(const QString &text, const stSearchHit &hit) override;
    void InsertLineAt(int64_t n, const QString &text) override;
    void MarkSearchResults() override;
    void MarkWordUsageResults() override;
};
