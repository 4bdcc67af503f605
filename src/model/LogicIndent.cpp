/*
 * Reads and changes the indent width shared by the block constructs, keeping the stored line
 * offsets in step with the construction table. The if construct stands for all of them when the
 * current width is read. Rescale checks the range, then looks for a construct that differs, then
 * moves the lines and last writes the table, because the old width comes from that table.
 */
#include "model/LogicIndent.h"

#include "model/CDocumentData.h"

namespace {

constexpr uint8_t kBlockKinds[] = {LineKind::If,   LineKind::Else, LineKind::Switch, LineKind::Case,
                                   LineKind::Elsw, LineKind::Loop, LineKind::While,  LineKind::For};

// Offsets are whole nesting levels of the old width; one that is not (an
// older file's) is rounded the same way as every other, half up.
int64_t Scale(int64_t offset, int64_t oldIndent, int64_t newIndent)
{
    // Adding half the divisor rounds half up: offset 6 from width 4 to 3 gives (18 + 2) / 4 = 5.
    // The old width must not be 0; Rescale checks that.
    return (offset * newIndent + oldIndent / 2) / oldIndent;
}

bool RescaleLines(CFunctionHolder &holder, int64_t oldIndent, int64_t newIndent)
{
    bool changed = false;
    for (auto &[id, function] : holder.Functions()) {
        for (stLogicLine &line : function.Lines) {
            const int64_t top = Scale(line.Top, oldIndent, newIndent);
            const int64_t next = Scale(line.Next, oldIndent, newIndent);
            const int64_t shift = top - line.Top;
            changed = changed || shift != 0 || next != line.Next;
            line.Top = top;
            line.Next = next;
            // Text lengths do not depend on the indent, so these columns move by the same distance
            // as Top instead of being scaled.
            line.Home += shift;
            line.Home2 += shift;
            line.End += shift;
        }
    }
    return changed;
}

} // namespace

namespace LogicIndent {

int Current(const CDocumentData &data)
{
    return data.constructionTable.GetIndentWidth(LineKind::If);
}

int Offered(const CDocumentData &data)
{
    const int indent = Current(data);
    return indent >= kMinimum && indent <= kMaximum ? indent : kDefault;
}

bool Rescale(CDocumentData &data, int newIndent)
{
    if (newIndent < kMinimum || newIndent > kMaximum)
        return false;
    ConstructionTable &table = data.constructionTable;
    bool changed = false;
    // Every block kind is compared, so a table with mixed widths is evened out even when the if
    // construct already has the new width; the lines then stay as they are.
    for (uint8_t kind : kBlockKinds)
        changed = changed || table.GetIndentWidth(kind) != newIndent;
    if (!changed)
        return false;
    const int oldIndent = Current(data);
    if (oldIndent > 0 && oldIndent != newIndent)
        RescaleLines(data.functionHolder, oldIndent, newIndent);
    // The range check above makes the cast to uint8_t lossless.
    for (uint8_t kind : kBlockKinds)
        table.SetIndentWidth(kind, uint8_t(newIndent));
    return true;
}

} // namespace LogicIndent
