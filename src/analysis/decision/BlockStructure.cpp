/*
 * Checks that the blocks of a function's logic open, divide and close in the right order before
 * other code walks them. FindBlockFaultLine feeds the lines one by one to Advance, which keeps a
 * stack of open blocks and the part each has reached; the first line it refuses ends the check.
 * FindBlockFault repeats this for a function and, on request, for the functions reached through
 * its Fn lines.
 */
#include "analysis/decision/BlockStructure.h"

#include "model/CFunctionHolder.h"
#include "model/stLogicLine.h"

#include <unordered_set>
#include <vector>

namespace {

// The part of its block an open block has reached.
enum class Stage { Body, Else, BeforeArms, Arms, Elsw };

// The opening line is kept so that a block left open, or one lacking its else or elsw, can be
// reported where it starts.
struct stOpenBlock
{
    uint8_t kind;
    Stage stage;
    qsizetype line;
};

// A switch begins before its arms, where a case or an elsw may follow; the other blocks begin in
// their body, which only an if can leave, through its else.
Stage FirstStage(uint8_t kind)
{
    return kind == LineKind::Switch ? Stage::BeforeArms : Stage::Body;
}

// The opening kind a closing line ends, or Empty for lines that close nothing.
uint8_t OpenerOf(uint8_t closing)
{
    switch (closing) {
    case LineKind::EndIf:
        return LineKind::If;
    case LineKind::EndSw:
        return LineKind::Switch;
    case LineKind::EndLp:
        return LineKind::Loop;
    case LineKind::EndWhile:
        return LineKind::While;
    case LineKind::EndFor:
        return LineKind::For;
    default:
        return LineKind::Empty;
    }
}

// True when the line may stand in the innermost open block (or, with none, at the top).
bool Advance(std::vector<stOpenBlock> &open, uint8_t kind, qsizetype index, qsizetype &faultLine)
{
    // Points into the vector, so it must not be used after the push_back below, which may move the
    // elements; that branch returns at once.
    stOpenBlock *top = open.empty() ? nullptr : &open.back();
    faultLine = index;
    if (OpensBlockKind(kind)) {
        open.push_back({kind, FirstStage(kind), index});
        return true;
    }
    switch (kind) {
    case LineKind::Else:
        if (!top || top->kind != LineKind::If || top->stage != Stage::Body)
            return false;
        top->stage = Stage::Else;
        return true;
    case LineKind::Case:
        // Cases may follow one another, but none may follow the elsw.
        if (!top || top->kind != LineKind::Switch || top->stage == Stage::Elsw)
            return false;
        top->stage = Stage::Arms;
        return true;
    case LineKind::Elsw:
        if (!top || top->kind != LineKind::Switch || top->stage == Stage::Elsw)
            return false;
        top->stage = Stage::Elsw;
        return true;
    default:
        break;
    }
    const uint8_t opener = OpenerOf(kind);
    // Lines that neither open, divide nor close a block are accepted anywhere, even between a
    // switch and its first case.
    if (opener == LineKind::Empty)
        return true;
    // Only the innermost block can be closed: in If, Loop, EndIf the EndIf meets the open loop and
    // is itself the faulty line.
    if (!top || top->kind != opener)
        return false;
    // An if without its else and a switch without its elsw are named by their opening line.
    if ((opener == LineKind::If && top->stage != Stage::Else) ||
        (opener == LineKind::Switch && top->stage != Stage::Elsw)) {
        faultLine = top->line;
        return false;
    }
    open.pop_back();
    return true;
}

} // namespace

bool EndsWalk(uint8_t kind)
{
    switch (kind) {
    case LineKind::Else:
    case LineKind::EndIf:
    case LineKind::Case:
    case LineKind::Elsw:
    case LineKind::EndSw:
    case LineKind::EndLp:
    case LineKind::EndWhile:
    case LineKind::EndFor:
        return true;
    default:
        return false;
    }
}

// Neither index nor part is checked here. The reference points into the function's line and lasts
// only as long as that line is unchanged.
const QString &PartText(const CZupFunction &function, qsizetype index, int part)
{
    return function.Lines[index].Parts[size_t(part)].Text;
}

// For If, Else, Switch, EndSw the result is 2: the EndSw at index 3 finds no elsw, so the switch's
// opening line is named.
std::optional<qsizetype> FindBlockFaultLine(const QList<stLogicLine> &lines)
{
    std::vector<stOpenBlock> open;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        qsizetype faultLine = index;
        if (!Advance(open, lines[index].ConstNo, index, faultLine))
            return faultLine;
    }
    // With several blocks left open, the innermost one is reported.
    if (!open.empty())
        return open.back().line;
    return std::nullopt;
}

std::optional<stBlockFault> FindBlockFault(const CFunctionHolder &holder, const CZupFunction &start,
                                           bool followFn)
{
    // Functions are marked when they are queued, not when they are checked, so one called from
    // several Fn lines enters the list once.
    std::unordered_set<const CZupFunction *> seen{&start};
    std::vector<const CZupFunction *> pending{&start};
    while (!pending.empty()) {
        const CZupFunction *function = pending.back();
        pending.pop_back();
        // The first fault found ends the search. The last queued function is taken first, so this
        // need not be the first fault in reading order.
        if (const std::optional<qsizetype> line = FindBlockFaultLine(function->Lines))
            return stBlockFault{function, *line};
        if (!followFn)
            continue;
        for (const stLogicLine &line : function->Lines) {
            if (line.ConstNo != LineKind::Fn)
                continue;
            const CZupFunction *callee = holder.FindById(line.FunctionDescriptor);
            // An Fn line whose descriptor finds no function is passed over and is no block fault.
            if (callee && seen.insert(callee).second)
                pending.push_back(callee);
        }
    }
    return std::nullopt;
}
