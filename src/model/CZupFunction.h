#pragma once

#include "model/stLogicLine.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

class CZupFunction;

// 1-based child positions from the root; empty for the root itself.
using OutlinePath = std::vector<uint32_t>;

namespace FunctionDefaults {
inline constexpr int32_t FunctionHeight = 72;
inline constexpr int32_t InputWidth = 250;
inline constexpr int32_t FunctionWidth = 350;
inline constexpr int32_t OutputWidth = 250;
inline constexpr int TypeLength = 20;
inline constexpr int SignLength = 31;
inline constexpr int WorkItemCount = 16;
} // namespace FunctionDefaults

// Effort figures of one process of the document's process list.
struct stWorkItem
{
    float Current = 0;
    float Under = 0;
    float Total = 0;
    float ShowCurrent = 0;

    bool operator==(const stWorkItem &other) const = default;
};

// Function attribute and effort figures of a unit function.
struct stWorkNum
{
    uint8_t Unit = 1;
    uint8_t TypeNo = 0; // number in the document's function-attribute table, 0 for none
    QString Type;       // at most FunctionDefaults::TypeLength units
    QString Sign;       // at most FunctionDefaults::SignLength units
    float Child = 0;    // sum of the children's Total
    float Work = 0;
    float Total = 0; // Child + Work
    float ShowWork = 0;
    std::array<stWorkItem, FunctionDefaults::WorkItemCount> Items;

    bool operator==(const stWorkNum &other) const = default;
};

// One unit function: header, content, logic lines and its place in the tree. The
// function holder keeps the records by value; everything else points into it.
class CZupFunction
{
  public:
    CZupFunction() = default;

    // Content
    QString Contents; // plain text of the content column
    uint16_t LineNum = 0;
    stCharFormat ContentsFont;
    // The content's rich text compressed with zlib; empty when never stored.
    QByteArray CompressedContents;
    int64_t OriginalSize = 0; // byte count of the rich text before compression
    uint8_t ModifiedWhenZoom = 0;

    // Header
    stWorkNum WorkNum;
    std::set<QString> Requirements;          // own requirement ids
    std::set<QString> EffectiveRequirements; // own ids plus the inherited ones
    QString UniqueLabel;
    QString Reasoning;
    uint8_t UnNecessaryReasoning = 0;
    int32_t FunctionHeight = FunctionDefaults::FunctionHeight;
    int32_t InputWidth = FunctionDefaults::InputWidth;
    int32_t FunctionWidth = FunctionDefaults::FunctionWidth;
    int32_t OutputWidth = FunctionDefaults::OutputWidth;

    // Logic
    int64_t LineCount = 0; // the file's line count; kept in step with Lines
    QList<stLogicLine> Lines;

    // Tree
    QString Name;
    uint64_t InternalID = 0;
    QList<CZupFunction *> Children;
    CZupFunction *PrimaryParent = nullptr;
    QString CodeSymbol;
    uint8_t CloseInLexicographical = 0;
    uint8_t CloseInHierarchicalIndex = 0;
    uint8_t CloseInStructureDiagram = 0;
    int32_t FunctionCheckMark = 0;
    // Places in the tree walked from the root; -1 when met again on its own path.
    int32_t PlacementCount = 0;
    int32_t CallCount = 0; // Fn lines of the document that call it
    std::set<OutlinePath> OutlinePositions;
    OutlinePath PrimaryOutlinePosition;
    int32_t UnplacedNumber = 0;

    // Byte count of the compressed content.
    int64_t CompressedSize() const { return CompressedContents.size(); }
};
