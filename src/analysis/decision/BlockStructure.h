#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class CFunctionHolder;
class CZupFunction;
struct stLogicLine;

// The walks of the makers step from a block's opening line to its middle and closing
// lines and trust them to be there; a missing else or elsw would make them read past the
// lines or collect under the wrong conditions. They check the structure first.

// The 0-based index of the first line that breaks the block structure: an if without
// its else, a switch without its elsw, a case after the elsw, a middle or closing line
// that does not match the open block, or a block left open (its opening line).
std::optional<qsizetype> FindBlockFaultLine(const QList<stLogicLine> &lines);

// The middle and closing lines, at which a walk of a block's part stops.
bool EndsWalk(uint8_t kind);

// Where the walks read a condition: member and state of an if, while or case line,
// and of a for line's loop condition.
namespace WalkPart {
inline constexpr int Member = 0;
inline constexpr int State = 2;
inline constexpr int LoopMember = 4;
inline constexpr int LoopState = 6;
} // namespace WalkPart

const QString &PartText(const CZupFunction &function, qsizetype index, int part);

struct stBlockFault
{
    const CZupFunction *function = nullptr;
    qsizetype line = 0; // 0-based
};
// Checks the function and, with followFn, every unit function its Fn lines reach, each
// once. The Fn lines must form no loop.
std::optional<stBlockFault> FindBlockFault(const CFunctionHolder &holder, const CZupFunction &start,
                                           bool followFn);
