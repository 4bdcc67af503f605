#pragma once

#include "editor/LogicLineGeometry.h"
#include "model/stLogicLine.h"

#include <QtGlobal>

#include <cstdint>
#include <optional>

// The typing rules of the logic column as one table: which characters a part
// takes and what each key does, from the caret's line, part and selection.
// The control's event handlers ask and then act; nothing here touches a widget.

// Where typing stands when a key or character arrives.
struct stTypingState
{
    bool hasFunction = false;
    qsizetype caretLine = 0;
    qsizetype lineCount = 0;
    // The caret line's record; null below the last line.
    const stLogicLine *line = nullptr;
    // The selection covers whole lines.
    bool wholeLines = false;
    // Selection start and end columns on the caret line.
    int64_t start = 0;
    int64_t end = 0;
};

// The 1-based part typing writes into at the selection start (1 on a comment
// line), 0 where nothing can be typed.
int TypingPartNumber(const stTypingState &state);
// The selection lies in one part of the caret line.
bool IsSelectionInOnePart(const stTypingState &state);

// Cut and Delete take a selection, Paste writes at the caret or over a selection,
// inside one part of the caret line that takes typed text; nowhere else.
bool CanEditTextInPart(const stTypingState &state, bool needsSelection);

// Whether a typed character goes into the line.
bool AcceptsCharacter(const stTypingState &state, char16_t character);
// How many characters the part that typing writes into takes more, the selection
// in it replaced: what goes beyond is refused before anything changes. 0 where
// nothing can be typed.
qsizetype RoomInPart(const stTypingState &state);
// The character as pasted or committed by an input method into the part: the
// notation's brackets (outside comments) and ";" (in particles and auxiliary
// verbs) become spaces; `replaced` tells which kind was met.
struct stPasteFilter
{
    bool bracketReplaced = false;
    bool semicolonReplaced = false;
};
char16_t FilterPastedCharacter(int kind, int partIndex, char16_t character, stPasteFilter &filter);

// What a key does.
enum class KeyAction {
    Default,          // the control's own handling
    Ignore,           // nothing at all
    AddStatementHint, // below the last line: the hint to add lines by right click
    EditText,         // Backspace, Delete: snapshot, default, read back
    NextPart,
    PreviousPart,
    PageUp,
    PageDown,
    LineHome,
    LineEnd,
    ReadBackThenDefault, // plain Left or Right inside a part
    CtrlLeft,
    CtrlRight,
    LineUp,
    LineDown,
    NewLineBelow, // Enter on a comment or blank line
    SelectPart,   // Ctrl+E
    Typing,       // any other key: snapshot and the part's format, then default
};

enum class TypingKey {
    Backspace,
    Delete,
    Tab,
    Backtab,
    Enter,
    Modifier, // Shift, Ctrl, Alt
    Insert,
    PageUp,
    PageDown,
    End,
    Home,
    Left,
    Right,
    Up,
    Down,
    CtrlShortcut, // Ctrl with a digit, a letter or a punctuation key
    SelectPart,   // Ctrl+E
    Other,
};

KeyAction DecideKey(const stTypingState &state, TypingKey key, bool shift, bool ctrl);

// Ctrl+Left and Ctrl+Right move by words, but not out of the part the
// selection ended in. Columns are on the caret line before the move (a column
// on an earlier line is negative); `part` is the range at the old selection
// end. The selection to set instead of the control's own, or nothing when the
// word move stayed in the part.
struct stColumnSelection
{
    int64_t anchor = 0;
    int64_t position = 0;
    bool operator==(const stColumnSelection &other) const = default;
};
std::optional<stColumnSelection> KeepWordMoveInPart(bool left, const stPartRange &part, int64_t oldStart,
                                                    int64_t newStart, int64_t newEnd);
