#pragma once

// The views the environment settings refresh after OK, by the bits of the
// pages' combined change mask.
namespace EnvironmentChange {
inline constexpr int IndexViews = 1;
inline constexpr int Documents = 2;
inline constexpr int IndexSettings = 4;
inline constexpr int StateTable = 32;
} // namespace EnvironmentChange

class CEnvironmentRefreshTargets
{
  public:
    virtual ~CEnvironmentRefreshTargets() = default;
    // The hierarchical and index-ordered views take the index settings again.
    virtual void ApplyIndexSettings() = 0;
    // Both index views exist.
    virtual bool HasIndexViews() const = 0;
    virtual void UpdateIndexViews() = 0;
    virtual void UpdateAllPanes() = 0;
    virtual void UpdateAllDocuments() = 0;
    // Nothing when the state-transition view does not exist.
    virtual void RedrawStateTable() = 0;
};

// Bit 4 first, then the first refresh that applies: bits 1 and 2 refresh
// every pane once; bit 1 the index views; bit 2 the function windows; bit 32
// the state-transition table.
void RefreshAfterEnvironmentChange(int mask, CEnvironmentRefreshTargets &targets);
