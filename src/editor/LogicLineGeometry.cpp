/*
 * Relates the columns of a logic line to its parts and widens line ranges to whole constructs.
 * InitLineRecord lays out the columns of an empty line; the part range and the moves to the next
 * and previous part work from PartStart and the text lengths. The two range functions take the
 * smallest Top of the selected lines and scan outwards for lines at that same Top, because the
 * opening, middle and closing lines of a construct share it.
 */
#include "editor/LogicLineGeometry.h"

#include "editor/ConstructCloser.h"
#include "editor/LogicAvailability.h"
#include "model/CZupFunction.h"
#include "model/ConstructionTable.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace {

// Kinds that can be the first line of a statement: openers and one-line statements, but no else,
// case, elsw or closing line.
bool CanBeginStatement(int kind)
{
    return LineKind::IsOneOf(kind,
                             {LineKind::Fn, LineKind::If, LineKind::Do, LineKind::Switch, LineKind::DoNothing,
                              LineKind::Comment, LineKind::Loop, LineKind::ExitLp, LineKind::Blank,
                              LineKind::TransitState, LineKind::Attribute, LineKind::While, LineKind::For});
}

// The counterpart for the last line: closing kinds take the place of the openers, and one-line
// statements are in both lists.
bool CanEndStatement(int kind)
{
    return LineKind::IsOneOf(kind, {LineKind::Fn, LineKind::EndIf, LineKind::Do, LineKind::EndSw,
                                    LineKind::DoNothing, LineKind::Comment, LineKind::EndLp, LineKind::ExitLp,
                                    LineKind::Blank, LineKind::TransitState, LineKind::Attribute,
                                    LineKind::EndWhile, LineKind::EndFor});
}

// The opener that an intermediate or closing kind belongs to; -1 for others.
int OpenerOf(int kind)
{
    switch (kind) {
    case LineKind::Else:
    case LineKind::EndIf:
        return LineKind::If;
    case LineKind::Case:
    case LineKind::Elsw:
    case LineKind::EndSw:
        return LineKind::Switch;
    case LineKind::EndLp:
        return LineKind::Loop;
    case LineKind::EndWhile:
        return LineKind::While;
    case LineKind::EndFor:
        return LineKind::For;
    default:
        return -1;
    }
}

// The closer that an opening or intermediate kind runs to; -1 for others.
int EnclosingCloserOf(int kind)
{
    switch (kind) {
    case LineKind::Else:
        return LineKind::EndIf;
    case LineKind::Case:
    case LineKind::Elsw:
        return LineKind::EndSw;
    default:
        return ConstructCloser(kind);
    }
}

template <typename Predicate>
qsizetype SearchUp(const CZupFunction &function, qsizetype from, Predicate accepts)
{
    // The start line itself is tested first, here and in SearchDown; -1 means that no line was
    // accepted.
    for (qsizetype i = from; i >= 0; --i) {
        if (accepts(function.Lines[i]))
            return i;
    }
    return -1;
}

template <typename Predicate>
qsizetype SearchDown(const CZupFunction &function, qsizetype from, Predicate accepts)
{
    for (qsizetype i = from; i < function.Lines.size(); ++i) {
        if (accepts(function.Lines[i]))
            return i;
    }
    return -1;
}

int64_t PartEnd(const stLogicLine &line, int part)
{
    // The column just behind the part's last character; for an empty part it equals the start.
    return line.PartStart(part) + line.Parts[part].Text.size();
}

stPartRange RangeOf(const stLogicLine &line, int part)
{
    // Part numbers in a range count from 1, which leaves 0 for "no part".
    return {part + 1, line.PartStart(part), PartEnd(line, part)};
}

bool InPart(const stLogicLine &line, int part, int64_t column)
{
    // Both ends count, so a caret directly behind the last character still belongs to the part.
    return column >= line.PartStart(part) && column <= PartEnd(line, part);
}

} // namespace

void InitLineRecord(stLogicLine &line, int kind, int64_t indent, const ConstructionTable &constructs)
{
    line.ConstNo = static_cast<uint8_t>(kind);
    // A blank line keeps these values, with its five columns at the indent.
    line.Top = line.Next = line.Home = line.Home2 = line.End = indent;
    line.AuVerbFlg = 0;
    line.AuVerbID = 0;
    line.DataNum = 0;
    if (kind != LineKind::Blank) {
        line.Next = indent + constructs.GetIndentWidth(kind);
        line.Home = indent + constructs.GetFirstPartOffset(kind);
    }
    int parts = 0;
    switch (kind) {
    case LineKind::Fn:
        parts = 3;
        line.Home2 = line.End = line.Home;
        break;
    case LineKind::If:
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
        parts = 4;
        // The texts are empty here, so these offsets are just the gaps: with Home 7, part 2 starts
        // at 9 and part 3 at 10.
        line.Home2 = line.Home + 2;
        line.End = line.Home + 3;
        break;
    case LineKind::Switch:
    case LineKind::Case:
        parts = 2;
        line.Home2 = line.Home;
        line.End = line.Home + 1;
        break;
    case LineKind::Comment:
        parts = 1;
        line.Home2 = line.End = line.Home;
        break;
    case LineKind::For:
        parts = LineLimits::PartCount;
        line.Home2 = line.Home + 2;
        line.End = line.Home + 15;
        break;
    default:
        if (kind < LineKind::Blank)
            line.Home2 = line.End = line.Home;
        break;
    }
    // DataNum records how many parts the kind uses, and just those texts are cleared. Formats and
    // the texts of later parts keep what the record held before.
    line.DataNum = static_cast<uint8_t>(parts);
    for (int part = 0; part < parts; ++part)
        line.Parts[part].Text.clear();
}

stPartRange GetPartRangeAtColumn(const stLogicLine &line, int64_t column)
{
    const int kind = line.ConstNo;
    if (kind == LineKind::Fn)
        return {1, line.Home, line.Home + line.Parts[0].Text.size()};
    if (kind == LineKind::Comment)
        return {1, line.Home, line.End};
    if (kind == LineKind::Blank)
        return {0, 0, 0};
    if (IsFourPartKind(kind) || kind == LineKind::Switch || kind == LineKind::Case) {
        const int last = IsFourPartKind(kind) ? 3 : 1;
        // The first part that does not end before the column wins, so a column left of Home
        // belongs to part 0 and one in a gap to the part after it. With part 0 at 10 to 13 and
        // part 1 from 15, column 13 gives number 1 and column 14 number 2.
        for (int part = 0; part < last; ++part) {
            if (column <= PartEnd(line, part))
                return part == 0 ? stPartRange{1, line.Home, PartEnd(line, 0)} : RangeOf(line, part);
        }
        return RangeOf(line, last);
    }
    if (kind == LineKind::For) {
        // Here the column must lie within a part; one that hits none is given to the last part.
        for (int part = 0; part < LineLimits::PartCount; ++part) {
            if (InPart(line, part, column))
                return RangeOf(line, part);
        }
        return RangeOf(line, LineLimits::PartCount - 1);
    }
    return {0, line.Home, line.Home};
}

stLinePosition GetNextPartPosition(const CZupFunction &function, qsizetype index, int64_t column)
{
    const stLogicLine &line = function.Lines.at(index);
    const int kind = line.ConstNo;
    int lastFrom = -1; // the part from which Tab still moves within the line
    if (IsFourPartKind(kind))
        lastFrom = 2;
    else if (kind == LineKind::Switch || kind == LineKind::Case)
        lastFrom = 0;
    else if (kind == LineKind::For)
        lastFrom = LineLimits::PartCount - 2;
    // Covers the columns left of Home as well, so Tab from the indent or keyword goes to part 1.
    if (lastFrom >= 0 && column <= PartEnd(line, 0))
        return {index, line.PartStart(1)};
    for (int part = 1; part <= lastFrom; ++part) {
        if (InPart(line, part, column))
            return {index, line.PartStart(part + 1)};
    }
    // From the last part, or on a line without a further part, the move goes to the next line; on
    // the last line the caret stays.
    if (index + 1 < function.Lines.size())
        return {index + 1, function.Lines[index + 1].Home};
    return {index, column};
}

stLinePosition GetPreviousPartPosition(const CZupFunction &function, qsizetype index, int64_t column)
{
    const stLogicLine &line = function.Lines.at(index);
    const int kind = line.ConstNo;
    if (IsFourPartKind(kind)) {
        if (InPart(line, 1, column))
            return {index, line.PartStart(0)};
        if (InPart(line, 2, column))
            return {index, line.PartStart(1)};
        // Whatever lies behind part 2 counts as part 3. A caret in part 0 matches none of these
        // tests and goes on to the previous line below.
        if (column > PartEnd(line, 2))
            return {index, line.PartStart(2)};
    } else if (kind == LineKind::Switch || kind == LineKind::Case) {
        if (column > PartEnd(line, 0))
            return {index, line.PartStart(0)};
    } else if (kind == LineKind::For) {
        for (int part = 1; part <= LineLimits::PartCount - 2; ++part) {
            if (InPart(line, part, column))
                return {index, line.PartStart(part - 1)};
        }
        // Takes the columns the loop did not match, above all those of the last part.
        if (column > PartEnd(line, 0))
            return {index, line.PartStart(LineLimits::PartCount - 2)};
    }
    if (index == 0)
        return {index, column};
    const stLogicLine &previous = function.Lines[index - 1];
    // Enters the previous line at its End, but an Fn line at Home, where its name starts.
    return {index - 1, previous.ConstNo == LineKind::Fn ? previous.Home : previous.End};
}

qsizetype ExtendSelectionToConstructs(const CZupFunction &function, qsizetype &first, qsizetype &last)
{
    if (first > last)
        return 0;
    int64_t top = std::numeric_limits<int64_t>::max();
    qsizetype lowest = first;
    // The strict comparison keeps the first of several equally shallow lines, so `lowest == first`
    // means that the selection does not begin deeper than its shallowest line.
    for (qsizetype i = first; i <= last; ++i) {
        if (function.Lines[i].Top < top) {
            top = function.Lines[i].Top;
            lowest = i;
        }
    }
    const auto atTop = [top](int kind) {
        return [top, kind](const stLogicLine &line) { return line.Top == top && line.ConstNo == kind; };
    };
    qsizetype newFirst = -1;
    // If the selection begins at the shallowest level, just a middle or closing line such as else
    // needs its opener. If it begins deeper, it started inside a block: from a Do at Top 4 down to
    // an endif at Top 0, the search goes up to the opener at Top 0.
    if (lowest == first) {
        const int opener = OpenerOf(function.Lines[first].ConstNo);
        if (opener >= 0)
            newFirst = SearchUp(function, first, atTop(opener));
    } else {
        newFirst = SearchUp(function, first, [top](const stLogicLine &line) {
            return line.Top == top && OpensBlockKind(line.ConstNo);
        });
    }
    qsizetype newLast = -1;
    const stLogicLine &lastLine = function.Lines[last];
    // The same for the end: an opening or middle line at the shallowest level runs to its closing
    // line, and a deeper last line to the next closing line at that level.
    if (lastLine.Top == top) {
        const int closer = EnclosingCloserOf(lastLine.ConstNo);
        if (closer >= 0)
            newLast = SearchDown(function, last, atTop(closer));
    } else {
        newLast = SearchDown(function, last, [top](const stLogicLine &line) {
            return line.Top == top && ClosesBlockKind(line.ConstNo);
        });
    }
    // An end whose search found nothing stays where it was.
    if (newFirst >= 0)
        first = newFirst;
    if (newLast >= 0)
        last = newLast;
    return last - first + 1;
}

qsizetype GetWrappableRange(const CZupFunction &function, const ConstructionTable &constructs, int maxNest,
                            qsizetype &first, qsizetype &last, bool store)
{
    const qsizetype count = function.Lines.size();
    if (count == 0)
        return 0;
    // The caller's values are clamped in place whatever `store` says; `store` decides just whether
    // the widened range is written back.
    first = std::clamp<qsizetype>(first, 0, count - 1);
    last = std::clamp<qsizetype>(last, 0, count - 1);
    const int64_t step = constructs.GetIndentWidth(LineKind::If);
    int64_t limit = maxNest * step;
    // The nearest line above with Top 0 tells whether the selection stands under a top-level loop,
    // which has a limit of its own. With maxNest 12 and step 2 the limit goes from 24 to 26.
    const qsizetype outer = SearchUp(function, first, [](const stLogicLine &line) { return line.Top == 0; });
    if (outer >= 0 && function.Lines[outer].ConstNo == LineKind::Loop)
        limit = int64_t(maxNest) * 2 + 2;
    int64_t top = std::numeric_limits<int64_t>::max();
    int64_t widest = 0;
    for (qsizetype i = first; i <= last; ++i) {
        const stLogicLine &line = function.Lines[i];
        // Lines deeper than maxNest levels do not set the level; if there are no others, `top`
        // keeps its start value and nothing can be wrapped.
        if (line.Top < (maxNest + 1) * step)
            top = std::min(top, line.Top);
        widest = std::max(widest, line.Next);
    }
    if (top == std::numeric_limits<int64_t>::max())
        return 0;
    qsizetype newFirst = first;
    // Widens upwards to the nearest line at that level that can begin a statement. The lines
    // passed on the way count for `widest` too, since they would be wrapped along. Without such a
    // line the start stays, and the check below decides.
    for (qsizetype i = first; i >= 0; --i) {
        const stLogicLine &line = function.Lines[i];
        widest = std::max(widest, line.Next);
        if (line.Top == top && CanBeginStatement(line.ConstNo)) {
            newFirst = i;
            break;
        }
    }
    qsizetype newLast = last;
    // Likewise downwards, to a line that can end a statement: a range that stops inside an if runs
    // on to its endif.
    for (qsizetype i = last; i < count; ++i) {
        const stLogicLine &line = function.Lines[i];
        widest = std::max(widest, line.Next);
        if (line.Top == top && CanEndStatement(line.ConstNo)) {
            newLast = i;
            break;
        }
    }
    // A construct goes around whole statements only.
    if (widest >= limit || !HoldsWholeStatements(function.Lines, newFirst, newLast))
        return 0;
    // Without `store` the caller learns from the count whether wrapping is possible, and its range
    // is not widened.
    if (store) {
        first = newFirst;
        last = newLast;
    }
    return newLast - newFirst + 1;
}
