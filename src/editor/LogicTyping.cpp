#include "editor/LogicTyping.h"

#include "editor/LogicLineGeometry.h"
#include "model/LineUtilities.h"

#include <algorithm>

namespace {

// Kinds whose parts take typed text.
bool HasTypedParts(int kind)
{
    return LineKind::IsOneOf(kind, {LineKind::Fn, LineKind::If, LineKind::Do, LineKind::Switch,
                                    LineKind::Case, LineKind::Comment, LineKind::TransitState,
                                    LineKind::Attribute, LineKind::While, LineKind::For});
}

bool IsNotationBracket(char16_t character)
{
    return QStringView(u"<>[]{}").contains(QChar(character));
}

// Backspace and Delete take characters of one part only: outside the parts
// (indentation, keywords, the line end) they would join lines or break records.
bool EditsInsidePart(const stPartRange &range, const stTypingState &state, bool backspace)
{
    if (range.number == 0 || state.start < range.start || state.end > range.end)
        return false;
    if (state.start != state.end)
        return true;
    return backspace ? state.start > range.start : state.start < range.end;
}

} // namespace

int TypingPartNumber(const stTypingState &state)
{
    if (!state.line || !HasTypedParts(state.line->ConstNo))
        return 0;
    if (state.line->ConstNo == LineKind::Comment)
        return 1;
    return GetPartRangeAtColumn(*state.line, state.start).number;
}

bool IsSelectionInOnePart(const stTypingState &state)
{
    if (!state.hasFunction || !state.line)
        return false;
    const int part = GetPartIndexAtOffset(*state.line, state.start);
    if (part < 0)
        return false;
    return state.start == state.end || part == GetPartIndexAtOffset(*state.line, state.end);
}

bool CanEditTextInPart(const stTypingState &state, bool needsSelection)
{
    if (!state.hasFunction || !state.line || state.wholeLines || !HasTypedParts(state.line->ConstNo))
        return false;
    if (needsSelection && state.start == state.end)
        return false;
    const stPartRange range = GetPartRangeAtColumn(*state.line, state.start);
    return range.number > 0 && state.start >= range.start && state.end <= range.end;
}

qsizetype RoomInPart(const stTypingState &state)
{
    const int number = TypingPartNumber(state);
    if (!state.line || number < 1 || number > LineLimits::PartCount)
        return 0;
    const qsizetype held = state.line->Parts[number - 1].Text.size();
    return std::max<qsizetype>(LineLimits::PartLength - held + (state.end - state.start), 0);
}

bool AcceptsCharacter(const stTypingState &state, char16_t character)
{
    if (!state.hasFunction || state.caretLine < 0 || state.caretLine >= state.lineCount)
        return false;
    if (!IsSelectionInOnePart(state))
        return false;
    const int kind = state.line->ConstNo;
    if (kind != LineKind::Comment && IsNotationBracket(character))
        return false;
    if (state.wholeLines || character == u'\r' || character == u'\n')
        return false;
    if (!HasTypedParts(kind))
        return false;
    // Particles and auxiliary verbs are the even part numbers.
    if (kind != LineKind::Fn && kind != LineKind::Comment && character == u';' &&
        TypingPartNumber(state) % 2 == 0)
        return false;
    return true;
}

char16_t FilterPastedCharacter(int kind, int partIndex, char16_t character, stPasteFilter &filter)
{
    if (kind != LineKind::Comment && IsNotationBracket(character)) {
        filter.bracketReplaced = true;
        return u' ';
    }
    if (kind != LineKind::Comment && kind != LineKind::Fn && partIndex % 2 == 1 && character == u';') {
        filter.semicolonReplaced = true;
        return u' ';
    }
    return character;
}

KeyAction DecideKey(const stTypingState &state, TypingKey key, bool shift, bool ctrl)
{
    if (key == TypingKey::CtrlShortcut)
        return KeyAction::Ignore;
    const bool arrow =
        key == TypingKey::Left || key == TypingKey::Right || key == TypingKey::Up || key == TypingKey::Down;
    if (state.wholeLines)
        return arrow ? KeyAction::Default : KeyAction::Ignore;
    if (key == TypingKey::SelectPart)
        return state.line ? KeyAction::SelectPart : KeyAction::Ignore;
    if (state.caretLine >= state.lineCount || !state.line) {
        if (key == TypingKey::Up)
            return shift ? KeyAction::Default : KeyAction::LineUp;
        if (key == TypingKey::PageUp)
            return KeyAction::PageUp;
        if (key == TypingKey::Modifier || key == TypingKey::Enter)
            return KeyAction::Ignore;
        return KeyAction::AddStatementHint;
    }
    const stPartRange range = GetPartRangeAtColumn(*state.line, state.start);
    const int kind = state.line->ConstNo;
    switch (key) {
    case TypingKey::Backspace:
    case TypingKey::Delete:
        return EditsInsidePart(range, state, key == TypingKey::Backspace) ? KeyAction::EditText
                                                                          : KeyAction::Ignore;
    case TypingKey::Tab:
        return KeyAction::NextPart;
    case TypingKey::Backtab:
        return KeyAction::PreviousPart;
    case TypingKey::Enter:
        return kind == LineKind::Comment || kind == LineKind::Blank ? KeyAction::NewLineBelow
                                                                    : KeyAction::Ignore;
    case TypingKey::Modifier:
    case TypingKey::Insert:
        return KeyAction::Ignore;
    case TypingKey::PageUp:
        return KeyAction::PageUp;
    case TypingKey::PageDown:
        return KeyAction::PageDown;
    case TypingKey::End:
        return KeyAction::LineEnd;
    case TypingKey::Home:
        return KeyAction::LineHome;
    case TypingKey::Left:
        if (ctrl)
            return KeyAction::CtrlLeft;
        if (shift)
            return KeyAction::Default;
        return state.start != range.start ? KeyAction::ReadBackThenDefault : KeyAction::Ignore;
    case TypingKey::Right:
        if (ctrl)
            return KeyAction::CtrlRight;
        if (shift)
            return KeyAction::Default;
        return state.start != range.end ? KeyAction::ReadBackThenDefault : KeyAction::Ignore;
    case TypingKey::Up:
        return shift ? KeyAction::Default : KeyAction::LineUp;
    case TypingKey::Down:
        return shift ? KeyAction::Default : KeyAction::LineDown;
    default:
        return KeyAction::Typing;
    }
}

std::optional<stColumnSelection> KeepWordMoveInPart(bool left, const stPartRange &part, int64_t oldStart,
                                                    int64_t newStart, int64_t newEnd)
{
    if (left) {
        if (newStart >= part.start)
            return std::nullopt;
        return stColumnSelection{std::max(part.start, newEnd), oldStart};
    }
    if (newEnd <= part.end)
        return std::nullopt;
    return stColumnSelection{std::min(newStart, part.end), part.end};
}
