#pragma once

#include "model/CRecordSerial.h"
#include "model/stLogicLine.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

class CFunctionHolder;
class CZupFunction;
struct stQuantifier;

// 1-based child positions from the root; empty for the root itself.
using OutlinePath = std::vector<uint32_t>;

namespace FunctionDefaults {
inline constexpr int32_t FunctionHeight = 72;
inline constexpr int32_t InputWidth = 250;
inline constexpr int32_t FunctionWidth = 350;
inline constexpr int32_t OutputWidth = 250;
inline constexpr int TypeLength = 20;
inline constexpr int SignLength = 31;
// The code symbol is one line, as long as a name may be.
inline constexpr int CodeSymbolLength = 256;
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

    // Labels and order. Placed functions are labelled by their outline numbers, the
    // others by "+" and their unplaced number.
    QString GetLabel() const;
    // Every outline position as its outline number, joined by "/".
    QString FormatOutlinePositions() const;
    bool PrecedesInOutline(const CZupFunction &other) const;

    // Callees and children. The n-th child is the callee of the n-th Fn line when the
    // two agree. Callees are looked up in the given holder, the open document's when
    // none is given.
    void GetCalledFunctions(QList<CZupFunction *> &callees, CFunctionHolder *holder = nullptr) const;
    bool ChildrenMatchFnLines(CFunctionHolder *holder = nullptr) const;
    // Makes the Fn lines call the children in order. Lines that already call a child in
    // order stay where they are; other Fn lines go; a child without a line gets a
    // provisional Fn line beside the line of its neighbour in the children list.
    void SyncFnLinesWithChildren();
    void SyncChildrenWithFnLines(CFunctionHolder *holder = nullptr);
    void RemoveDuplicateChildren();
    // Inserts at the index (appends at the end); the function becomes the child's
    // primary parent when it has none.
    void InsertChild(CZupFunction *child, qsizetype index);

    // Text before and after this callee's name in the Fn line at the index of the caller.
    // Calls are followed in the holder of the caller's document, the open document's
    // when none is given.
    QString FormatFnOpening(const CZupFunction &caller, qsizetype lineIndex,
                            const CFunctionHolder *holder = nullptr) const;
    QString FormatFnClosing(const CZupFunction &caller, qsizetype lineIndex) const;

    // The member of the innermost switch still open after the last line, or empty.
    QString GetEnclosingSwitchMember() const;

    // Refreshes the quantifier explanation of a condition or action line: its
    // quantifier flag and, when the memo is empty or holds the explanation last
    // written, its memo. The user's marks stay as they are; those an older file
    // left unsorted are sorted out. Other kinds carry no flag.
    // The words are those of the given list, the open document's when none is given.
    static void ExplainQuantifiers(stLogicLine &line);
    static void ExplainQuantifiers(stLogicLine &line, const QList<stQuantifier> &quantifiers);
    // True when the refresh would change the line.
    static bool QuantifierExplanationDiffers(const stLogicLine &line, const QList<stQuantifier> &quantifiers);

    // Keeps the function attribute of a unit function taken from another file
    // only when the document's attribute table knows its text; an unknown one is
    // reported in the results pane and removed.
    void ValidateAttribute();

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
    // Which record holds the id: what keeps a unit function by id checks it too.
    CRecordSerial Serial;
    QList<CZupFunction *> Children;
    CZupFunction *PrimaryParent = nullptr;
    QString CodeSymbol;
    uint8_t CloseInLexicographical = 0;
    uint8_t CloseInHierarchicalIndex = 0;
    uint8_t CloseInStructureDiagram = 0;
    int32_t FunctionCheckMark = 0;
    // Places in the tree walked from the root (2 or more: shared). Meeting the
    // function again on its own path is no further place; it sets OnCycle.
    int32_t PlacementCount = 0;
    // 1 when the walk from the root meets the function again on its own path:
    // it lies on a cycle of children links and closes it there.
    uint8_t OnCycle = 0;
    int32_t CallCount = 0; // Fn lines of the document that call it
    std::set<OutlinePath> OutlinePositions;
    OutlinePath PrimaryOutlinePosition;
    int32_t UnplacedNumber = 0;

    // Byte count of the compressed content.
    int64_t CompressedSize() const { return CompressedContents.size(); }
    // Placed more than once in the tree.
    bool IsShared() const;
    // The placement count as the function list shows it: "∞" for a function on a cycle.
    QString FormatPlacementCount() const;

  private:
    bool IsRepeatedSharedCall(const CZupFunction &caller, qsizetype lineIndex) const;
};

// True when b is a or can be reached from a through Fn lines.
bool IsFunctionReachable(const CZupFunction *a, const CZupFunction *b,
                         const CFunctionHolder *holder = nullptr);
// Inserts the function and every function reachable from its children.
void CollectDescendants(CZupFunction *function, std::set<CZupFunction *> &functions);
// Inserts the function and, when it was not there yet, walks its children and callees.
void CollectReachableFunctions(CZupFunction *function, std::set<CZupFunction *> &functions,
                               CFunctionHolder *holder = nullptr);

// Fills an initialised line as an Fn line that calls the callee, at the column.
void MakeFnLine(stLogicLine &line, int64_t column, const CZupFunction &callee, uint8_t provisional);
// The plain keyword and brackets of an Fn line, for a callee that cannot be found.
QString FormatFnLineOpening();
QString FormatFnLineClosing();
