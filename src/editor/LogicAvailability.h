#pragma once

#include "model/stLogicLine.h"

#include <QHash>
#include <QList>

#include <array>
#include <cstdint>

// Where a statement may go, by the structural rules of the notation: which
// commands the logic column's context menus offer and whether a block of
// copied lines may be pasted. Pure functions over the records.

// The line is a comment or blank line between a switch and its first case.
bool IsBeforeFirstCase(const QList<stLogicLine> &lines, qsizetype line);
// A loop, while or for line comes before any line with Top 0, going up from the line.
bool IsInsideLoop(const QList<stLogicLine> &lines, qsizetype line);

// The kind of place below a line: code 0 free, 1/2 a "Do nothing" above/below
// in the branch, 3/4 an exitlp above/below, 5 before the first case, 6 at the
// top level or right inside a loop, -1 no line; bits say what else the branch holds.
struct stInsertionPoint
{
    int code = -1;
    int bits = 0;

    bool operator==(const stInsertionPoint &other) const = default;
};
stInsertionPoint ClassifyInsertionPoint(const QList<stLogicLine> &lines, qsizetype line, bool insideLoop,
                                        int64_t step);

// The case lines of the switch that a case line belongs to, nested switches left out.
int CountSwitchCases(const QList<stLogicLine> &lines, qsizetype line);
// Every construct in first..last whole, read from the lines' kinds: each opened
// construct closed with its own middle and closing lines in their order. Whole
// cases of a switch around the range count when the range begins with a case,
// ends before the next case, elsw or endsw, and leaves the switch a case.
bool IsBalancedSelection(const QList<stLogicLine> &lines, qsizetype first, qsizetype last);
// Whole statements that may stand anywhere a statement may: balanced, without cases of a switch around them.
bool HoldsWholeStatements(const QList<stLogicLine> &lines, qsizetype first, qsizetype last);

// The summary of a block of copied lines: the kinds it holds in the low byte,
// the depth its if lines reach beyond its shallowest line above it; 0 for no block.
int ClipboardBlockKinds(const QList<stLogicLine> &block, int maxNest);

// What the logic column knows when it builds a context menu.
struct stMenuState
{
    const QList<stLogicLine> *lines = nullptr; // null: no unit function
    qsizetype caret = 0;
    qsizetype selectionFirst = 0;
    qsizetype selectionLast = 0;
    bool selectionSpansLines = false;
    bool selectionEmpty = true;
    // The caret or the selection lies outside one part that takes typed text:
    // no text command acts there.
    bool textOutsidePart = false;
    bool fnLinesChanged = false;
    int maxNest = 12;
    int64_t step = 4;
    bool clipboardHasText = false;
    int clipboardBlockKinds = 0;
    bool undoAvailable = false;
    bool redoAvailable = false;
    bool canEditFont = false;
    bool wrappable = false;
    // The selection widened to whole constructs may be copied and cut.
    bool copyable = false;
    // Set by the candidate collection of the caret; empty until it exists.
    bool hasCandidates = false;
    bool negationMarkAllowed = false;
    bool sameNameSelectable = false;
    bool canRegisterMemberName = false;
};

// The line paste at the caret keeps the structure whole.
bool CanPasteLines(const stMenuState &state);

// Enabled (true) or grayed (false) items by command id, and the submenus by position.
struct stMenuEnabling
{
    QHash<int, bool> items;
    std::array<bool, 5> submenus{true, true, true, true, true};

    bool IsEnabled(int command) const { return items.value(command, true); }
};
// The menu of a line, or of the empty line below the last one.
stMenuEnabling EnableLineMenu(const stMenuState &state, bool belowLastLine);
// The menu of a selection over several lines.
stMenuEnabling EnableSelectionMenu(const stMenuState &state);
