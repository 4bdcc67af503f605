/*
 * Turns the part texts of a logic line into rendered columns and back. Columns count from Home,
 * with fixed delimiter widths between the parts: UpdateLineOffsets stores the resulting Home2 and
 * End, and GetPartIndexAtOffset walks the same layout to find the part at a column. A changed
 * delimiter width therefore has to change in both. LinesDiffer looks at kinds and texts and
 * ignores the offsets.
 */
#include "model/LineUtilities.h"

namespace {

// Delimiters of the rendered line: one of ">", "{", "}" between the parts of a group,
// "; <" between the groups of a for line.
constexpr int64_t kPartGap = 1;
constexpr int64_t kForGroupGap = 3;
constexpr int64_t kBeforeState = 2;    // ">" and "{"
constexpr int64_t kAfterState = 1;     // "}"
// Four parts in a group have three one-column delimiters between them, so 3 * 3 + 2 * 3 = 15.
constexpr int64_t kForDelimiters = 15; // three groups of three plus two "; <"

bool EndsForGroup(int kind, int part)
{
    return kind == LineKind::For && (part == 3 || part == 7);
}

int64_t PartLength(const stLogicLine &line, int part)
{
    return line.Parts[part].Text.size();
}

} // namespace

int GetPartIndexAtOffset(const stLogicLine &line, int64_t offset)
{
    const int count = UsedPartCount(line.ConstNo);
    if (offset < line.Home)
        return -1;
    int64_t start = line.Home;
    for (int part = 0; part < count; ++part) {
        const int64_t length = PartLength(line, part);
        if (offset < start)
            return -1;
        // The column right after a part's text still counts as that part. From Home 10 with
        // lengths 3 and 2, part 0 takes 10 to 13 and part 1 takes 14 to 16; only the wider gap
        // between for groups leaves columns that give -1.
        if (offset <= start + length)
            return part;
        start += length + (EndsForGroup(line.ConstNo, part) ? kForGroupGap : kPartGap);
    }
    return -1;
}

void UpdateLineOffsets(stLogicLine &line)
{
    const int kind = line.ConstNo;
    if (kind == LineKind::Fn || kind == LineKind::Comment) {
        line.End = line.Home + PartLength(line, 0);
    } else if (IsFourPartKind(kind)) {
        // With Home 4 and lengths 3, 2, 1 and 0, Home2 is 4 + 3 + 2 + 2 = 11 and End is 11 + 1 + 0
        // + 1 = 13.
        line.Home2 = line.Home + PartLength(line, 0) + PartLength(line, 1) + kBeforeState;
        line.End = line.Home2 + PartLength(line, 2) + PartLength(line, 3) + kAfterState;
    } else if (kind == LineKind::Switch || kind == LineKind::Case) {
        line.End = line.Home + PartLength(line, 0) + PartLength(line, 1) + kPartGap;
    } else if (kind == LineKind::For) {
        line.Home2 = line.Home + PartLength(line, 0) + PartLength(line, 1) + kBeforeState;
        int64_t total = 0;
        for (int part = 0; part < LineLimits::PartCount; ++part)
            total += PartLength(line, part);
        line.End = line.Home + total + kForDelimiters;
    }
}

int LinesDiffer(const stLogicLine &a, const stLogicLine &b)
{
    // Once the kinds agree, one part count serves both lines.
    if (a.ConstNo != b.ConstNo)
        return 1;
    for (int part = 0; part < UsedPartCount(a.ConstNo); ++part) {
        if (a.Parts[part].Text != b.Parts[part].Text)
            return 1;
    }
    return 0;
}
