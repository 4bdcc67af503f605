/*
 * Turns the combined change mask into as few refresh calls as possible. Only the index settings
 * bit acts independently; the others compete in one chain.
 */
#include "ui/EnvironmentRefresh.h"

void RefreshAfterEnvironmentChange(int mask, CEnvironmentRefreshTargets &targets)
{
    using namespace EnvironmentChange;
    // Applied first, so that a refresh below already draws with the new settings.
    if (mask & IndexSettings)
        targets.ApplyIndexSettings();
    const bool indexViews = mask & IndexViews;
    const bool documents = mask & Documents;
    // The widest refresh wins: mask 35 (1 + 2 + 32) updates all panes once and makes no separate
    // state table call.
    if (indexViews && documents) {
        targets.UpdateAllPanes();
    } else if (indexViews) {
        if (targets.HasIndexViews())
            targets.UpdateIndexViews();
        else
            targets.UpdateAllPanes();
    } else if (documents) {
        targets.UpdateAllDocuments();
    } else if (mask & StateTable) {
        targets.RedrawStateTable();
    }
}
