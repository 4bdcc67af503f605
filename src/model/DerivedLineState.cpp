/*
 * Recomputes what a logic line takes from elsewhere: the callee's name, the indentation columns
 * and the quantifier explanation. RefreshLineState for one function runs the three steps in turn,
 * and the overload for a holder spreads that work over several threads. Each step compares first,
 * through a const view of the line list, and writes only the lines that differ, so a repeated
 * refresh of unchanged names and columns writes nothing.
 */
#include "model/DerivedLineState.h"

#include "model/CDocumentData.h"
#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"
#include "model/ConstructionTable.h"
#include "model/FunctionWorkers.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// These kinds stand one level further out than the lines around them but leave the depth as it is,
// since the block goes on after them.
bool ContinuesBlock(int kind)
{
    return kind == LineKind::Else || kind == LineKind::Case || kind == LineKind::Elsw;
}

// The braces in OffsetsOf and IndentedOffsets fill the members by position, so their order must
// stay the same in all three places.
struct stLineOffsets
{
    int64_t top = 0;
    int64_t next = 0;
    int64_t home = 0;
    int64_t home2 = 0;
    int64_t end = 0;

    bool operator==(const stLineOffsets &other) const = default;
};

stLineOffsets OffsetsOf(const stLogicLine &line)
{
    return {line.Top, line.Next, line.Home, line.Home2, line.End};
}

// Every column moves by the same shift as Top: with Top 4, End 20 and an indent of 8, End becomes
// 24. Next and Home are then taken from the construct table, except on blank and empty lines. A
// line already in place has shift 0, so a second run moves nothing.
stLineOffsets IndentedOffsets(const stLogicLine &line, int kind, int64_t indent,
                              const ConstructionTable &constructs)
{
    const int64_t shift = indent - line.Top;
    stLineOffsets offsets{indent, line.Next + shift, line.Home + shift, line.Home2 + shift, line.End + shift};
    if (kind == LineKind::Blank || kind == LineKind::Empty)
        return offsets;
    offsets.next = indent + constructs.GetIndentWidth(kind);
    offsets.home = indent + constructs.GetFirstPartOffset(kind);
    return offsets;
}

void ApplyOffsets(stLogicLine &line, const stLineOffsets &offsets)
{
    line.Top = offsets.top;
    line.Next = offsets.next;
    line.Home = offsets.home;
    line.Home2 = offsets.home2;
    line.End = offsets.end;
}

void NameCallees(CZupFunction &function, const CFunctionHolder &holder)
{
    const QList<stLogicLine> &lines = std::as_const(function.Lines);
    // The loop goes by index because a write through function.Lines may detach the list and move
    // its storage, which would invalidate iterators.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsCallLine(lines[i]))
            continue;
        const CZupFunction *callee = holder.FindById(lines[i].FunctionDescriptor);
        // A line whose callee is not in the holder keeps the name it has.
        if (callee && lines[i].Parts[0].Text != callee->Name)
            SetCalleeName(function.Lines[i], callee->Name);
    }
}

} // namespace

void IndentLines(CZupFunction &function, const ConstructionTable &constructs)
{
    const int64_t step = constructs.GetIndentWidth(LineKind::If);
    int64_t depth = 0;
    // Read through the shared list and written only where a line moves: a list
    // left as it was keeps sharing its storage with the copies of the refresh and undo.
    const QList<stLogicLine> &lines = std::as_const(function.Lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int kind = lines[i].ConstNo;
        int64_t level = depth;
        // An opener takes its level before the depth rises, so only the lines after it move in.
        // With a step of 4, opener, action, Else, action and closer get 0, 4, 0, 4, 0.
        if (OpensBlockKind(kind)) {
            ++depth;
        } else if (ContinuesBlock(kind)) {
            level = std::max<int64_t>(depth - 1, 0);
        } else if (ClosesBlockKind(kind)) {
            // The floor of 0 keeps a closer without an opener from pushing the following lines to
            // a negative level.
            level = std::max<int64_t>(depth - 1, 0);
            depth = level;
        }
        // The indent is a byte of the record.
        const stLineOffsets offsets = IndentedOffsets(lines[i], kind, (step * level) % 256, constructs);
        // The remainder wraps deep nesting: a step of 4 at level 65 gives 260, stored as 4.
        if (offsets != OffsetsOf(lines[i]))
            ApplyOffsets(function.Lines[i], offsets);
    }
}

void SetCalleeName(stLogicLine &line, const QString &name)
{
    // The old length must be read before the text is replaced: a change from 4 to 9 characters
    // moves End by 5.
    line.End += name.size() - line.Parts[0].Text.size();
    line.Parts[0].Text = name;
}

void ExplainQuantifiers(CZupFunction &function, const QList<stQuantifier> &quantifiers)
{
    // As the indentation: a list left as it was keeps sharing its storage.
    const QList<stLogicLine> &lines = std::as_const(function.Lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (CZupFunction::QuantifierExplanationDiffers(lines[i], quantifiers))
            CZupFunction::ExplainQuantifiers(function.Lines[i], quantifiers);
    }
}

void RefreshLineState(CZupFunction &function, const CFunctionHolder &holder,
                      const ConstructionTable &constructs, const QList<stQuantifier> &quantifiers)
{
    // Naming and indenting both change End by a difference, so neither undoes the other's share.
    NameCallees(function, holder);
    IndentLines(function, constructs);
    ExplainQuantifiers(function, quantifiers);
}

void RefreshLineState(CZupFunction &function, const CDocumentData &data)
{
    RefreshLineState(function, data.functionHolder, data.constructionTable, data.quantifiers);
}

void RefreshLineState(CFunctionHolder &holder, const ConstructionTable &constructs,
                      const QList<stQuantifier> &quantifiers)
{
    // The pointers give every function an index for the workers; no function may be added or
    // removed while they are in use.
    std::vector<CZupFunction *> functions;
    functions.reserve(holder.Functions().size());
    for (auto &[id, function] : holder.Functions())
        functions.push_back(&function);
    // Each function's lines are its own; the names of the callees, the tables
    // and the catalogue are only read.
    const CFunctionHolder &callees = holder;
    WorkOnFunctionsInTurns(0, functions.size(), FunctionWorkerCount(functions.size()), [&](size_t i, size_t) {
        RefreshLineState(*functions[i], callees, constructs, quantifiers);
    });
}
