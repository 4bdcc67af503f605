/*
 * Carries out the structural edits of the logic column on a list of line records: inserting,
 * replacing, wrapping, deleting and pasting. Each edit checks its position, changes the list and
 * returns a stLineEdit telling which rows went and came and where the caret or selection belongs;
 * a refused edit returns a default stLineEdit. New lines come from ConstructLines, and most
 * changes of the list go through Splice. Blocks are recognised by comparing the Top indents of
 * lines, so edits that move lines must leave Top and Next consistent for the next command.
 */
#include "editor/LogicStructure.h"

#include "editor/ConstructCloser.h"
#include "editor/LogicLineGeometry.h"
#include "model/CDocumentData.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool IsLoopOpener(int kind)
{
    return LineKind::IsOneOf(kind, {LineKind::Loop, LineKind::While, LineKind::For});
}

bool IsLoopCloser(int kind)
{
    return LineKind::IsOneOf(kind, {LineKind::EndLp, LineKind::EndWhile, LineKind::EndFor});
}

// A following line of these kinds closes or continues the block of the line before it.
bool EndsBlockAbove(int kind)
{
    return LineKind::IsOneOf(kind, {LineKind::Else, LineKind::EndIf, LineKind::Case, LineKind::Elsw,
                                    LineKind::EndSw, LineKind::EndLp, LineKind::EndWhile, LineKind::EndFor});
}

// Each offset is clamped at 0 by itself, so a shift to the left cannot be undone by the same shift
// to the right: 2 moved by -4 gives 0, and by 4 again gives 4.
void ShiftOffsets(stLogicLine &line, int64_t by)
{
    for (int64_t *offset : {&line.Top, &line.Next, &line.Home, &line.Home2, &line.End})
        *offset = std::max<int64_t>(*offset + by, 0);
}

bool HasFnLine(const QList<stLogicLine> &lines, qsizetype first, qsizetype count)
{
    for (qsizetype i = first; i < first + count; ++i) {
        if (lines[i].ConstNo == LineKind::Fn)
            return true;
    }
    return false;
}

// Lines first..first + removed - 1 give way to the replacement, in one pass:
// the list is shared with the undo snapshot, so every record is copied once
// instead of being moved for each inserted line.
void Splice(QList<stLogicLine> &lines, qsizetype first, qsizetype removed,
            const QList<stLogicLine> &replacement)
{
    QList<stLogicLine> result;
    result.reserve(lines.size() - removed + replacement.size());
    for (qsizetype i = 0; i < first; ++i)
        result.append(lines[i]);
    for (const stLogicLine &line : replacement)
        result.append(line);
    for (qsizetype i = first + removed; i < lines.size(); ++i)
        result.append(lines[i]);
    lines.swap(result);
}

} // namespace

CLogicStructure::CLogicStructure(const CDocumentData &data) : m_data(data) {}

// The indent width of an if line serves as one nesting level for all kinds of construct.
int64_t CLogicStructure::IndentStep() const
{
    return m_data.constructionTable.GetIndentWidth(LineKind::If);
}

// Returns the opening line first and the closing line last, all at the same indent. Callers depend
// on this order: Replace and the blank line of InsertBelow take the first record, and Wrap cuts
// the list after one or two lines.
QList<stLogicLine> CLogicStructure::ConstructLines(int kind, int64_t indent) const
{
    const ConstructionTable &constructs = m_data.constructionTable;
    const stParticleSettings &words = m_data.particles;
    const auto make = [&](int lineKind) {
        stLogicLine line;
        InitLineRecord(line, lineKind, indent, constructs);
        line.EditState = EditStateBits::Inserted;
        return line;
    };
    stLogicLine first = make(kind);
    QList<stLogicLine> lines;
    switch (kind) {
    case LineKind::If:
        // The words go into fixed part positions, so InitLineRecord must already have given the
        // record its parts; a For line is written up to Parts[11].
        first.Parts[1].Text = words.If;
        return {first, make(LineKind::Else), make(LineKind::EndIf)};
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
        first.Parts[1].Text = words.DoInfix;
        first.Parts[3].Text = words.DoSuffix;
        return {first};
    case LineKind::Switch:
        first.Parts[1].Text = words.Switch;
        return {first,
                make(LineKind::Case),
                make(LineKind::Case),
                make(LineKind::Case),
                make(LineKind::Elsw),
                make(LineKind::EndSw)};
    case LineKind::Loop:
        return {first, make(LineKind::EndLp)};
    case LineKind::While:
        first.Parts[1].Text = words.While;
        return {first, make(LineKind::EndWhile)};
    case LineKind::For:
        first.Parts[1].Text = words.ForInfix;
        first.Parts[3].Text = words.ForSuffix;
        first.Parts[5].Text = words.For;
        first.Parts[9].Text = words.ForInfix;
        first.Parts[11].Text = words.ForSuffix;
        return {first, make(LineKind::EndFor)};
    case LineKind::Comment:
        first.Parts[0].Format = m_data.AuVerbFont1;
        return {first};
    default:
        return {first};
    }
}

stLineEdit::Caret CLogicStructure::CaretFor(int kind)
{
    switch (kind) {
    case LineKind::Comment:
    case LineKind::Loop:
    case LineKind::ExitLp:
    case LineKind::DoNothing:
        return stLineEdit::Caret::End;
    case LineKind::Blank:
        return stLineEdit::Caret::LineStart;
    default:
        return stLineEdit::Caret::Home;
    }
}

stLineEdit CLogicStructure::Insert(QList<stLogicLine> &lines, qsizetype at, int kind, int64_t indent) const
{
    if (at < 0 || at > lines.size())
        return {};
    const QList<stLogicLine> construct = ConstructLines(kind, indent);
    Splice(lines, at, 0, construct);
    stLineEdit edit;
    edit.changed = true;
    edit.first = at;
    edit.inserted = construct.size();
    edit.caretLine = at;
    edit.caret = CaretFor(kind);
    edit.insertedRows = {{at, construct.size()}};
    edit.fnLineAdded = kind == LineKind::Fn;
    return edit;
}

// The indent for a new case is that of the switch around the line, found by walking up. Without
// such a switch the result is 0.
int64_t CLogicStructure::CaseIndent(const QList<stLogicLine> &lines, qsizetype from)
{
    if (from >= lines.size())
        return 0;
    int nested = 0;
    for (qsizetype i = from; i >= 0; --i) {
        const int kind = lines[i].ConstNo;
        // An endsw on the way up hides one switch. Starting on the endsw of an inner switch,
        // nested becomes 1, the inner switch brings it back to 0, and the next switch above
        // supplies the indent.
        if (kind == LineKind::EndSw)
            ++nested;
        else if (kind == LineKind::Switch && nested-- == 0)
            return lines[i].Top;
    }
    return 0;
}

stLineEdit CLogicStructure::InsertBelow(QList<stLogicLine> &lines, qsizetype caret, int kind) const
{
    if (caret < 0 || caret > lines.size())
        return {};
    if (caret < lines.size()) {
        // Next is the indent the line gives to its follower, one level in after an opener for
        // example; a case has to line up with its switch instead.
        const int64_t indent = kind == LineKind::Case ? CaseIndent(lines, caret) : lines[caret].Next;
        return Insert(lines, caret + 1, kind, indent);
    }
    // Below the last line the empty caret line gets a blank record of its own first.
    lines.append(ConstructLines(LineKind::Blank, 0).first());
    stLineEdit edit = Insert(lines, caret + 1, kind, 0);
    edit.first = caret;
    ++edit.inserted;
    edit.insertedRows = {{caret, edit.inserted}};
    return edit;
}

// Exchanges one record for the opening line of the kind; no else or closing lines are added.
stLineEdit CLogicStructure::Replace(QList<stLogicLine> &lines, qsizetype line, int kind) const
{
    if (line < 0 || line >= lines.size())
        return {};
    const int64_t indent = line > 0 ? lines[line - 1].Next : 0;
    stLineEdit edit;
    edit.changed = true;
    // Has to be read before the record is overwritten below. Replacing one Fn line with another
    // sets both flags.
    edit.fnLinesRemoved = lines[line].ConstNo == LineKind::Fn;
    lines[line] = ConstructLines(kind, indent).first();
    edit.first = line;
    edit.removed = 1;
    edit.inserted = 1;
    edit.caretLine = line;
    edit.caret = CaretFor(kind);
    edit.deletedRows = {{line, 1}};
    edit.insertedRows = {{line, 1}};
    edit.fnLineAdded = kind == LineKind::Fn;
    return edit;
}

// Puts a new construct around first..last. Just the bounds are checked here, so the caller must
// pass whole statements, such as GetWrappableRange determines.
stLineEdit CLogicStructure::Wrap(QList<stLogicLine> &lines, qsizetype first, qsizetype last, int kind) const
{
    if (first < 0 || last < first || last >= lines.size())
        return {};
    const int64_t step = IndentStep();
    const int64_t indent = first > 0 ? lines[first - 1].Next : 0;
    QList<stLogicLine> opening;
    QList<stLogicLine> closing;
    if (kind == LineKind::If || kind == LineKind::Else) {
        const QList<stLogicLine> ifLines = ConstructLines(LineKind::If, indent);
        // If puts the lines into the if branch, with else and endif after them. Else puts them
        // into the else branch, with if and else before them and endif after.
        opening = kind == LineKind::If ? ifLines.first(1) : ifLines.first(2);
        closing = kind == LineKind::If ? ifLines.sliced(1) : ifLines.sliced(2);
    } else {
        const QList<stLogicLine> construct = ConstructLines(kind, indent);
        opening = construct.first(1);
        closing = construct.sliced(1);
    }
    QList<stLogicLine> replacement = opening;
    // Blank lines move too, as the next render would move them: the commands
    // after this one read the constructs from the indents.
    for (qsizetype i = first; i <= last; ++i) {
        stLogicLine line = lines[i];
        ShiftOffsets(line, step);
        replacement.append(line);
    }
    replacement.append(closing);
    const qsizetype count = last - first + 1;
    Splice(lines, first, count, replacement);

    stLineEdit edit;
    edit.changed = true;
    edit.first = first;
    edit.removed = count;
    edit.inserted = replacement.size();
    edit.caretLine = first;
    edit.selectFirst = first + opening.size();
    edit.selectLast = edit.selectFirst + count - 1;
    edit.insertedRows = {{first, opening.size()}, {edit.selectLast + 1, closing.size()}};
    return edit;
}

// Shared end of the deleting commands; the caller has checked that the range lies within the
// lines.
stLineEdit CLogicStructure::Removed(QList<stLogicLine> &lines, qsizetype first, qsizetype count) const
{
    stLineEdit edit;
    edit.changed = true;
    // Must look before Splice takes the lines away.
    edit.fnLinesRemoved = HasFnLine(lines, first, count);
    Splice(lines, first, count, {});
    edit.first = first;
    edit.removed = count;
    edit.caretLine = std::clamp<qsizetype>(first, 0, std::max<qsizetype>(lines.size() - 1, 0));
    edit.deletedRows = {{first, count}};
    return edit;
}

stLineEdit CLogicStructure::DeleteLine(QList<stLogicLine> &lines, qsizetype line) const
{
    if (line < 0 || line >= lines.size())
        return {};
    const int kind = lines[line].ConstNo;
    // Only lines that stand alone may go. Removing an opening, middle or closing line by itself
    // would leave the rest of its construct without a partner.
    if (!LineKind::IsOneOf(kind,
                           {LineKind::Fn, LineKind::Do, LineKind::DoNothing, LineKind::Comment,
                            LineKind::ExitLp, LineKind::Blank, LineKind::TransitState, LineKind::Attribute}))
        return {};
    return Removed(lines, line, 1);
}

// Finds the last line of the block that an opener or a case begins, or -1 when the line begins
// none or its end is not found. Lines with a greater Top are nested and passed over.
qsizetype CLogicStructure::BlockEnd(const QList<stLogicLine> &lines, qsizetype line) const
{
    if (line < 0 || line >= lines.size())
        return -1;
    const int kind = lines[line].ConstNo;
    const int64_t top = lines[line].Top;
    const int closer = ConstructCloser(kind);
    if (closer < 0 && kind != LineKind::Case)
        return -1;
    for (qsizetype i = line + 1; i < lines.size(); ++i) {
        const stLogicLine &next = lines[i];
        // The construct around this one ends: the closing line is missing.
        if (next.Top < top)
            return -1;
        if (next.Top != top)
            continue;
        // A case has no closing line; it ends just before the next case, elsw or endsw at its own
        // indent. With a case at 1 and the next at 3 the result is 2.
        if (kind == LineKind::Case &&
            LineKind::IsOneOf(next.ConstNo, {LineKind::Case, LineKind::Elsw, LineKind::EndSw}))
            return i - 1;
        if (next.ConstNo == closer)
            return i;
    }
    return -1;
}

stLineEdit CLogicStructure::DeleteBlock(QList<stLogicLine> &lines, qsizetype line) const
{
    const qsizetype end = BlockEnd(lines, line);
    if (end < 0)
        return {};
    return Removed(lines, line, end - line + 1);
}

// Takes away the lines that form a construct and keeps its body, moved one level out. The list is
// not touched until the closing line has been found, so an early return leaves it as it was.
stLineEdit CLogicStructure::DeleteFrame(QList<stLogicLine> &lines, qsizetype line) const
{
    if (line < 0 || line >= lines.size())
        return {};
    const int kind = lines[line].ConstNo;
    if (kind == LineKind::ExitLp)
        return Removed(lines, line, 1);
    const int64_t top = lines[line].Top;
    const int64_t step = IndentStep();
    const int closer = ConstructCloser(kind);
    if (closer < 0 && kind != LineKind::Case)
        return {};
    QList<qsizetype> removed{line};
    bool closed = false;
    int loops = 1;
    for (qsizetype i = line + 1; i < lines.size() && !closed; ++i) {
        const stLogicLine &next = lines[i];
        const int nextKind = next.ConstNo;
        if (next.Top < top)
            return {};
        if (IsLoopOpener(kind) && next.Top > top) {
            // Counts the loops open at this line, starting with the one being removed. An exitlp
            // at depth 1 leaves this loop and must go with it; one inside a nested loop, at depth
            // 2, stays.
            loops += IsLoopOpener(nextKind) ? 1 : IsLoopCloser(nextKind) ? -1 : 0;
            if (nextKind == LineKind::ExitLp && loops == 1)
                removed.append(i);
            continue;
        }
        // A "Do nothing" directly in a branch goes too, as it could otherwise end up beside other
        // statements, which the notation rules forbid.
        if (next.Top == top + step && nextKind == LineKind::DoNothing && !IsLoopOpener(kind)) {
            removed.append(i);
            continue;
        }
        if (next.Top != top)
            continue;
        // A removed case leaves its body to the branch above, so the next sibling marks the end
        // but is not itself removed.
        if (kind == LineKind::Case) {
            closed = LineKind::IsOneOf(nextKind, {LineKind::Case, LineKind::Elsw, LineKind::EndSw});
            continue;
        }
        const bool middle =
            (kind == LineKind::If && nextKind == LineKind::Else) ||
            (kind == LineKind::Switch && LineKind::IsOneOf(nextKind, {LineKind::Case, LineKind::Elsw}));
        closed = nextKind == closer;
        if (middle || closed)
            removed.append(i);
    }
    if (!closed)
        return {};

    const qsizetype first = removed.first();
    const qsizetype last = removed.last();
    QList<stLogicLine> kept;
    for (qsizetype i = first; i <= last; ++i) {
        if (!removed.contains(i))
            kept.append(lines[i]);
    }
    // A case's body keeps its depth, since the switch around it remains.
    if (kind != LineKind::Case) {
        // Runs from the bottom up because each Next is taken from the Top of the line after it,
        // which must already have its new value.
        for (qsizetype i = kept.size() - 1; i >= 0; --i) {
            const stLogicLine *following = i + 1 < kept.size()       ? &kept[i + 1]
                                           : last + 1 < lines.size() ? &lines[last + 1]
                                                                     : nullptr;
            // A line that ends or continues a block stands one step left of the body above it.
            // With an endif at 4 and a step of 2, the body line gets Next 6.
            const int64_t next =
                following ? following->Top + (EndsBlockAbove(following->ConstNo) ? step : 0) : 0;
            stLogicLine &body = kept[i];
            ShiftOffsets(body, -step);
            body.Next = next;
        }
    }
    const qsizetype count = last - first + 1;
    Splice(lines, first, count, kept);
    stLineEdit edit;
    edit.changed = true;
    edit.first = first;
    edit.removed = count;
    edit.inserted = kept.size();
    edit.caretLine = std::clamp<qsizetype>(first, 0, std::max<qsizetype>(lines.size() - 1, 0));
    edit.deletedRows = {{first, count}};
    if (!kept.isEmpty())
        edit.insertedRows = {{first, kept.size()}};
    return edit;
}

// Deletes the range as given, without checking that constructs stay whole, and asks for a full
// redraw in place of the row list that Removed filled in.
stLineEdit CLogicStructure::DeleteRange(QList<stLogicLine> &lines, qsizetype first, qsizetype last) const
{
    if (first < 0 || last < first || last >= lines.size())
        return {};
    stLineEdit edit = Removed(lines, first, last - first + 1);
    edit.redrawAll = true;
    edit.deletedRows.clear();
    return edit;
}

// Inserts the block below the caret line, or at 0 when there are no lines, where the caret is
// ignored. The block is taken by value, so the caller's records keep their indents.
stLineEdit CLogicStructure::Paste(QList<stLogicLine> &lines, qsizetype caret, QList<stLogicLine> block) const
{
    if (block.isEmpty() || (!lines.isEmpty() && (caret < 0 || caret >= lines.size())))
        return {};
    const qsizetype at = lines.isEmpty() ? 0 : caret + 1;
    const int64_t base = lines.isEmpty() ? 0 : lines[caret].Next;
    const int64_t step = IndentStep();
    // When no line of the block leads to another indent, the lines all go to the base indent,
    // whatever their old Top was.
    const bool flat = std::all_of(block.cbegin(), block.cend(),
                                  [](const stLogicLine &line) { return line.Next == line.Top; });
    int64_t previousOld = 0;
    int64_t previousNew = base;
    stLineEdit edit;
    for (qsizetype i = 0; i < block.size(); ++i) {
        stLogicLine &line = block[i];
        const int64_t oldTop = line.Top;
        const int64_t oldNext = line.Next;
        int64_t top = base;
        // Only the direction of each old indent change counts, not its width, so a block made with
        // another step fits in. With base 4 and step 2, old Tops 0, 8, 0 become 4, 6, 4.
        if (!flat && i > 0)
            top = previousNew + (oldTop > previousOld ? step : oldTop < previousOld ? -step : 0);
        top = std::max<int64_t>(top, 0);
        ShiftOffsets(line, top - oldTop);
        // Next is rebuilt the same way: old Top 0 and Next 8 with a new top of 4 and a step of 2
        // give Next 6.
        line.Top = top;
        line.Next =
            flat || oldNext == oldTop ? top : std::max<int64_t>(top + (oldNext > oldTop ? step : -step), 0);
        line.EditState = EditStateBits::Inserted;
        if (line.ConstNo == LineKind::Fn) {
            // A pasted Fn line starts with 0 here, whatever the copied line carried.
            line.ProvisionalPlacement = 0;
            edit.fnLineAdded = true;
        }
        previousOld = oldTop;
        previousNew = top;
    }
    Splice(lines, at, 0, block);
    edit.changed = true;
    edit.first = at;
    edit.inserted = block.size();
    // Three lines pasted with the caret on 4 become 5 to 7; the selection covers them and the
    // caret goes to the start of 7.
    edit.caretLine = at + block.size() - 1;
    edit.caret = stLineEdit::Caret::LineStart;
    edit.selectFirst = at;
    edit.selectLast = at + block.size() - 1;
    edit.insertedRows = {{at, block.size()}};
    return edit;
}
