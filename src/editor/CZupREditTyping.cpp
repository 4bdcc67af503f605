// Typing into the parts of a line: keys, characters, input methods, the mouse,
// and the text commands inside one part.

#include "catalogue/CMessageCatalog.h"
#include "editor/CFunctionView.h"
#include "editor/CLogicUpdateLock.h"
#include "editor/CZupREdit.h"
#include "editor/FnLineCommit.h"
#include "editor/LogicLineGeometry.h"
#include "editor/LogicTyping.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/LineUtilities.h"
#include "model/TextUtilities.h"
#include "model/WordUses.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

// Lines of this many records are what Page Up and Page Down move by.
constexpr qsizetype kPageLines = 10;

// Reduces a Qt key event to the few cases DecideKey tells apart. The order of the tests matters:
// Ctrl+E lies within the letter range of the second test and would end up as a plain shortcut if
// it were not taken first.
TypingKey ClassifyKey(const QKeyEvent &event)
{
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const int key = event.key();
    if (ctrl && key == Qt::Key_E)
        return TypingKey::SelectPart;
    // The ranges cover the printable ASCII keys except Space. Keys such as Left or Home lie
    // outside them, so with Ctrl held they still reach the switch, and DecideKey receives the Ctrl
    // state separately.
    if (ctrl && ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ||
                 (key >= Qt::Key_Exclam && key <= Qt::Key_At) ||
                 (key >= Qt::Key_BracketLeft && key <= Qt::Key_QuoteLeft) ||
                 (key >= Qt::Key_BraceLeft && key <= Qt::Key_AsciiTilde)))
        return TypingKey::CtrlShortcut;
    switch (key) {
    case Qt::Key_Backspace:
        return TypingKey::Backspace;
    case Qt::Key_Delete:
        return TypingKey::Delete;
    case Qt::Key_Tab:
        // Shift+Tab can arrive as Tab with the Shift modifier or as Key_Backtab; both give
        // Backtab.
        return (event.modifiers() & Qt::ShiftModifier) ? TypingKey::Backtab : TypingKey::Tab;
    case Qt::Key_Backtab:
        return TypingKey::Backtab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TypingKey::Enter;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return TypingKey::Modifier;
    case Qt::Key_Insert:
        return TypingKey::Insert;
    case Qt::Key_PageUp:
        return TypingKey::PageUp;
    case Qt::Key_PageDown:
        return TypingKey::PageDown;
    case Qt::Key_End:
        return TypingKey::End;
    case Qt::Key_Home:
        return TypingKey::Home;
    case Qt::Key_Left:
        return TypingKey::Left;
    case Qt::Key_Right:
        return TypingKey::Right;
    case Qt::Key_Up:
        return TypingKey::Up;
    case Qt::Key_Down:
        return TypingKey::Down;
    default:
        return TypingKey::Other;
    }
}

// Tells keyPressEvent whether a key closes the change in progress. Characters, Backspace, Delete,
// Insert and bare modifier keys keep it open, so pressing Shift for a capital letter does not
// break up a run of typing; moving the caret or using a Ctrl shortcut does.
bool EndsTypingRun(TypingKey key)
{
    switch (key) {
    case TypingKey::Backspace:
    case TypingKey::Delete:
    case TypingKey::Modifier:
    case TypingKey::Insert:
    case TypingKey::Other:
        return false;
    default:
        return true;
    }
}

// A part of a line holds one line: no control character, tab or line separator.
bool IsPrintable(QChar character)
{
    // A character is accepted if cleaning a string made of it alone leaves that string unchanged,
    // so the rule stays the one CleanSingleLine applies.
    const QString alone(character);
    return CleanSingleLine(alone) == alone;
}

} // namespace

// ---- Where typing stands --------------------------------------------------------

stTypingState CZupREdit::TypingState() const
{
    // Takes a snapshot of the caret, the selection and the record under them. It does not follow
    // later edits, which is why TypeText takes a new one for each character.
    stTypingState state;
    state.hasFunction = bool(m_function);
    state.caretLine = GetCaretLineIndex();
    state.lineCount = m_function ? m_function->Lines.size() : 0;
    // Below the last record the index equals lineCount and no record is set, so users of the state
    // test line before they read it.
    if (m_function && state.caretLine >= 0 && state.caretLine < state.lineCount)
        state.line = &m_function->Lines[state.caretLine];
    qsizetype first = 0;
    qsizetype last = 0;
    state.wholeLines = GetSelectedLineRange(first, last) > 0;
    const QTextCursor cursor = textCursor();
    // Columns count from the start of the block that holds the caret: with the block at 120, a
    // selection from 124 to 130 gives 4 and 10. If the selection begins in an earlier block, start
    // is negative.
    const int blockStart = cursor.block().position();
    state.start = cursor.selectionStart() - blockStart;
    state.end = cursor.selectionEnd() - blockStart;
    return state;
}

// Decides whether a composition may start at the caret. inputMethodEvent relies on it: a true
// result means that state.line is set.
bool CZupREdit::AcceptsInputMethod() const
{
    const stTypingState state = TypingState();
    if (!state.line || state.wholeLines || TypingPartNumber(state) == 0)
        return false;
    // A composition replaces the selection as soon as it starts: only a selection
    // inside one part may go, as a typed character would replace it.
    if (state.start != state.end)
        return IsSelectionInOnePart(state);
    // Without a selection the caret has to stand in a part; a comment line is accepted at every
    // offset.
    return GetPartIndexAtOffset(*state.line, state.start) >= 0 || state.line->ConstNo == LineKind::Comment;
}

// To be called after CaretLine has been set to the line just edited, since that index is compared
// with m_typedLine and then stored in it.
void CZupREdit::MarkLineChanged()
{
    SetModified();
    // An arrow that ends a selection of whole lines moves the caret off the line typed
    // into without leaving it: typing on another line leaves that line now, as a click
    // would, so that its words are recorded and its rows show what it holds.
    const bool typedElsewhere = LineTextChanged && m_function && m_typedLine >= 0 &&
                                m_typedLine < m_function->Lines.size() && m_typedLine != CaretLine;
    if (typedElsewhere) {
        RegisterLineWords(GetDocumentData(), *m_function, m_typedLine, GetWordUses());
        RefreshColumnRow(m_typedLine);
    }
    LineTextChanged = true;
    m_typedLine = CaretLine;
}

// Gives the line that was typed into, which can differ from CaretLine after an arrow key. The
// range check falls back to CaretLine when nothing was typed or the stored index no longer fits
// the function.
qsizetype CZupREdit::LineLeft() const
{
    const bool typed = m_function && m_typedLine >= 0 && m_typedLine < m_function->Lines.size();
    return typed ? m_typedLine : CaretLine;
}

// Sets the font for text about to be inserted, so it has to run before the insertion. With
// storeEmptyFormat it also writes the default font into an empty part, so that the record agrees
// with what the text will look like.
void CZupREdit::ApplyInsertionFormat(const stTypingState &state, bool storeEmptyFormat)
{
    if (!m_function || !state.line)
        return;
    const int number = TypingPartNumber(state);
    // Part numbers count from 1 here; 0 means the caret is at no place for typing.
    if (number < 1)
        return;
    stLogicLine &line = m_function->Lines[state.caretLine];
    const int kind = line.ConstNo;
    // These two parts take the verb font whatever format they hold. PasteText makes the same
    // choice with indexes from 0, so number 4 here is part 3 there, and 2 is 1.
    const bool verb = (kind == LineKind::If && number == 4) || (kind == LineKind::Case && number == 2);
    if (verb) {
        ApplyPartFont(GetDocumentData().AuVerbFont1);
        return;
    }
    // The number becomes an index from 0, held at the last part if it is larger.
    stLinePart &part = line.Parts[std::min(number - 1, LineLimits::PartCount - 1)];
    if (!part.Text.isEmpty()) {
        ApplyPartFont(part.Format);
        return;
    }
    ApplyPartFont(GetDocumentData().LogicFont);
    if (storeEmptyFormat)
        part.Format = GetDocumentData().LogicFont;
}

// Saves pending changes before a key moves the caret. Typed text is first read from the document
// into the record, since the commit works on the record; a change to Fn lines alone needs no
// reading. On false the callers return and leave the caret where it is.
bool CZupREdit::CommitForKey()
{
    if (LineTextChanged) {
        ReadCaretLineBack(false);
        return CommitLine(false);
    }
    if (FnLinesChanged)
        return CommitLine(false);
    return true;
}

// Places the caret at the wanted column, held between the line's Home and End: with Home 4 and End
// 20, column 30 becomes 20 and column 1 becomes 4. The caller must pass the index of an existing
// record.
void CZupREdit::PutCaretInLine(qsizetype line, int64_t column)
{
    const stLogicLine &record = m_function->Lines[line];
    // std::clamp needs an upper bound that is not below the lower one, so Home stands in when End
    // is smaller.
    SetCaretAt(line, std::clamp<int64_t>(column, record.Home, std::max(record.Home, record.End)));
    ClearStatusText();
}

// ---- Keys and characters ------------------------------------------------------------

void CZupREdit::keyPressEvent(QKeyEvent *event)
{
    // Undo and redo are taken out before the keys are classified; Ctrl+Z would otherwise count as
    // an ordinary Ctrl shortcut. They also run outside the COwnWrite scope opened below.
    if (event->matches(QKeySequence::Undo)) {
        RequestUndo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        RequestRedo();
        return;
    }
    const CLogicUndoHistory::COwnWrite own(m_history);
    const TypingKey key = ClassifyKey(*event);
    // The state is read before the key has any effect, so the actions know the line and column the
    // caret came from.
    const stTypingState state = TypingState();
    CaretLine = state.caretLine;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const KeyAction action = DecideKey(state, key, shift, ctrl);
    // The running change is closed before the action runs, so an edit made by the action does not
    // join the typing before it.
    if (EndsTypingRun(key))
        EndChange();
    RunKeyAction(action, state, event);
}

void CZupREdit::RunKeyAction(KeyAction action, const stTypingState &state, QKeyEvent *event)
{
    const auto base = [this, event] { QPlainTextEdit::keyPressEvent(event); };
    switch (action) {
    case KeyAction::Default:
        base();
        return;
    case KeyAction::Ignore:
        return;
    case KeyAction::AddStatementHint:
        ShowError(GetMessageCatalog().RightClickLogicToAddStatement());
        return;
    case KeyAction::EditText:
        // The order is fixed: the snapshot has to hold the text before the edit, the base class
        // then edits the document, and the record is read from the result before the line is
        // marked.
        TakeUndoSnapshot();
        base();
        ReadCaretLineBack(false);
        MarkLineChanged();
        return;
    case KeyAction::NextPart:
    case KeyAction::PreviousPart: {
        if (!CommitForKey())
            return;
        // Line and column are read again because the commit may have rewritten the line; the
        // values in state date from before it.
        const qsizetype line = GetCaretLineIndex();
        if (line >= m_function->Lines.size())
            return;
        const int64_t column = TypingState().start;
        const stLinePosition to = action == KeyAction::NextPart
                                      ? GetNextPartPosition(*m_function, line, column)
                                      : GetPreviousPartPosition(*m_function, line, column);
        SetCaretAt(to.line, to.column);
        ClearStatusText();
        return;
    }
    case KeyAction::PageUp:
        PageUp(state);
        return;
    case KeyAction::PageDown:
        PageDown(state, event);
        return;
    case KeyAction::LineHome:
    case KeyAction::LineEnd: {
        if (!CommitForKey())
            return;
        const qsizetype line = GetCaretLineIndex();
        if (line < m_function->Lines.size()) {
            const stLogicLine &record = m_function->Lines[line];
            SetCaretAt(line, action == KeyAction::LineHome ? record.Home : record.End);
        }
        return;
    }
    case KeyAction::ReadBackThenDefault:
        // The typed text goes into the record without a commit, and LineTextChanged stays as it
        // is, so the commit is still due later.
        ReadCaretLineBack(false);
        base();
        return;
    case KeyAction::CtrlLeft:
    case KeyAction::CtrlRight:
        MoveWordInPart(action == KeyAction::CtrlLeft, state, event);
        return;
    case KeyAction::LineUp:
    case KeyAction::LineDown:
        MoveLine(action == KeyAction::LineUp ? -1 : 1, state, event);
        return;
    case KeyAction::NewLineBelow:
        // Enter on a comment continues with another comment line, on other kinds of line with a
        // blank one. This needs a record in state.line.
        InsertConstructBelow(state.line->ConstNo == LineKind::Comment ? LineKind::Comment : LineKind::Blank);
        return;
    case KeyAction::SelectPart:
        SelectCaretPart();
        return;
    case KeyAction::Typing:
        // Keys without text are for the frame's accelerators.
        if (event->text().isEmpty() || !IsPrintable(event->text().front())) {
            event->ignore();
            return;
        }
        TypeText(event->text());
        return;
    }
}

// Lets the base class do the word move and then corrects the result, so that the caret does not
// leave the part it started in.
void CZupREdit::MoveWordInPart(bool left, const stTypingState &state, QKeyEvent *event)
{
    if (!state.line) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // The part has to be determined before the key is passed on, as the caret may be in another
    // part afterwards.
    const stPartRange part = GetPartRangeAtColumn(*state.line, state.end);
    const int lineStart = BlockStart(state.caretLine);
    QPlainTextEdit::keyPressEvent(event);
    const QTextCursor moved = textCursor();
    const std::optional<stColumnSelection> kept = KeepWordMoveInPart(
        left, part, state.start, moved.selectionStart() - lineStart, moved.selectionEnd() - lineStart);
    // An empty result means that the move needs no correction.
    if (!kept)
        return;
    QTextCursor cursor(document());
    // Setting the anchor first and then the position with KeepAnchor keeps the direction of the
    // selection, so a further Shift+Ctrl+arrow extends it from the right end.
    cursor.setPosition(lineStart + int(kept->anchor));
    cursor.setPosition(lineStart + int(kept->position), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// Inserts the text one character at a time, each as a complete edit. Characters that are not
// printable or not accepted at the caret are skipped and the rest goes on, while a full part stops
// the loop, so the warning appears once.
void CZupREdit::TypeText(const QString &text)
{
    for (const QChar character : text) {
        if (!IsPrintable(character))
            continue;
        // Each insertion moves the caret and uses up room, so the state of the previous round is
        // out of date.
        const stTypingState now = TypingState();
        if (!AcceptsCharacter(now, character.unicode()))
            continue;
        if (!TakesTypedText(now, 1))
            return;
        TakeUndoSnapshot();
        ApplyInsertionFormat(now, true);
        insertPlainText(QString(character));
        // MarkLineChanged and the reading back work with CaretLine, so it is updated right after
        // the insertion.
        CaretLine = GetCaretLineIndex();
        ReadCaretLineBack(true);
        MarkLineChanged();
    }
}

// Checks the length against the room left in the part and warns when it does not fit: 4 characters
// with room for 3 give false. Callers must ask before they change the text.
bool CZupREdit::TakesTypedText(const stTypingState &state, qsizetype length)
{
    if (length <= RoomInPart(state))
        return true;
    ShowWarning(GetMessageCatalog().TooManyCharacters());
    return false;
}

void CZupREdit::PageUp(const stTypingState &state)
{
    if ((LineTextChanged || FnLinesChanged) && !CommitForKey())
        return;
    if (state.caretLine == 0 || m_function->Lines.isEmpty())
        return;
    const qsizetype target =
        std::min(std::max<qsizetype>(state.caretLine - kPageLines, 0), m_function->Lines.size() - 1);
    CaretLine = target;
    PutCaretInLine(target, state.start);
}

void CZupREdit::PageDown(const stTypingState &state, QKeyEvent *event)
{
    if (!CommitForKey())
        return;
    const qsizetype last = m_function->Lines.size() - 1;
    const auto blank = [this](qsizetype line) { return m_function->Lines[line].ConstNo == LineKind::Blank; };
    // From the last record the caret can go further down only if that record is blank; the base
    // class then moves it to the position below the records, whose index is last + 1.
    if (state.caretLine == last) {
        if (blank(last)) {
            CaretLine = last + 1;
            QPlainTextEdit::keyPressEvent(event);
        }
        return;
    }
    qsizetype target = state.caretLine + kPageLines;
    if (target == last && blank(last)) {
        CaretLine = state.caretLine + kPageLines + 1;
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    target = std::min(target, last);
    CaretLine = target;
    PutCaretInLine(target, state.start);
}

// Moves one line up (step -1) or down (step 1) after pending changes are committed. The column is
// kept where the new line has text there, otherwise the caret goes to the nearer end of that line.
void CZupREdit::MoveLine(int step, const stTypingState &state, QKeyEvent *event)
{
    if (!CommitForKey())
        return;
    const qsizetype count = m_function->Lines.size();
    qsizetype target = state.caretLine + step;
    if (step > 0) {
        if (state.caretLine >= count)
            return;
        // As in PageDown, the caret leaves the last record downwards only when that record is
        // blank.
        if (state.caretLine == count - 1) {
            if (m_function->Lines[state.caretLine].ConstNo == LineKind::Blank)
                QPlainTextEdit::keyPressEvent(event);
            return;
        }
    } else if (state.caretLine == 0 || count == 0) {
        return;
    }
    target = std::clamp<qsizetype>(target, 0, count - 1);
    CaretLine = target;
    const stLogicLine &record = m_function->Lines[target];
    // Strictly between Home and End the base class makes the move. With Home 4 and End 20, column
    // 10 goes that way, while column 2 is set to 4 and column 25 to 20.
    if (record.Home < state.start && state.start < record.End) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    SetCaretAt(target, state.start <= record.Home ? record.Home : record.End);
    ClearStatusText();
}

void CZupREdit::SelectCaretPart()
{
    const stTypingState state = TypingState();
    if (!state.line)
        return;
    const stPartRange range = GetPartRangeAtColumn(*state.line, state.start);
    // If the part is already selected exactly, the cursor is left alone, including the direction
    // of its selection.
    if (state.start == range.start && state.end == range.end)
        return;
    const int blockStart = textCursor().block().position();
    QTextCursor cursor(document());
    cursor.setPosition(blockStart + int(range.start));
    cursor.setPosition(blockStart + int(range.end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// Cuts a selection within one line down to the part where its left end lies. With a part from 6 to
// 12, a selection from 8 to 20 becomes 8 to 12. Selections over several lines are left as they
// are.
void CZupREdit::SnapSelectionToPart()
{
    CandidateKind = 0;
    CaretLine = GetCaretLineIndex();
    const QTextCursor current = textCursor();
    const QTextBlock block = document()->findBlock(current.selectionStart());
    if (!m_function || CaretLine >= m_function->Lines.size() ||
        block != document()->findBlock(current.selectionEnd()))
        return;
    const stLogicLine &line = m_function->Lines[CaretLine];
    const int blockStart = block.position();
    const int64_t anchor = current.anchor() - blockStart;
    const int64_t position = current.position() - blockStart;
    // The smaller of the two columns picks the part, so dragging to the left or to the right over
    // the same text gives the same result.
    const stPartRange range = GetPartRangeAtColumn(line, std::min(anchor, position));
    const auto clamp = [&range](int64_t column) { return std::clamp(column, range.start, range.end); };
    QTextCursor cursor(document());
    // Anchor and position are limited separately, which keeps the direction of the selection.
    cursor.setPosition(blockStart + int(clamp(anchor)));
    cursor.setPosition(blockStart + int(clamp(position)), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// ---- Input methods ----------------------------------------------------------------------

void CZupREdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Past this test state.line is set and a selection, if there is one, lies inside one part; the
    // code below depends on both.
    if (!AcceptsInputMethod()) {
        event->ignore();
        return;
    }
    const CLogicUndoHistory::COwnWrite own(m_history);
    const stTypingState state = TypingState();
    CaretLine = state.caretLine;
    QString commit;
    for (const QChar character : event->commitString()) {
        if (IsPrintable(character) && AcceptsCharacter(state, character.unicode()))
            commit.append(character);
    }
    // A reconversion replaces text of the caret part only.
    const stPartRange range = GetPartRangeAtColumn(*state.line, state.start);
    const int64_t caret = textCursor().position() - textCursor().block().position();
    // The replacement offsets count from the caret and are limited to the part. With the caret at
    // 10 in a part from 5 to 12, a start of -8 and a length of 8 give 5 to 10 instead of 2 to 10.
    int64_t from = std::clamp<int64_t>(caret + event->replacementStart(), range.start, range.end);
    int64_t to =
        std::clamp<int64_t>(caret + event->replacementStart() + event->replacementLength(), from, range.end);
    // Without a length nothing is replaced, so a start offset is dropped and the text goes in at
    // the caret.
    if (event->replacementLength() == 0)
        from = to = caret;
    // The control removes the selection once text or a new composition comes, even
    // when nothing of it is committed: the line then no longer holds that text either.
    const QTextCursor cursor = textCursor();
    // A commit the part has no room for, the text it replaces given back, is refused
    // whole: that text stays.
    stTypingState replacing = state;
    replacing.end += to - from;
    if (!commit.isEmpty() && !TakesTypedText(replacing, commit.size())) {
        commit.clear();
        from = to = caret;
    }
    const bool removesSelection =
        cursor.hasSelection() && (!commit.isEmpty() || to > from ||
                                  event->preeditString() != cursor.block().layout()->preeditAreaText());
    const bool changes = !commit.isEmpty() || to > from || removesSelection;
    // Snapshot and font have to come before the base class changes the text. A step that only
    // alters the composition makes no undo step and leaves the record alone.
    if (changes) {
        TakeUndoSnapshot();
        ApplyInsertionFormat(state, true);
    }
    // The base class gets a copy with the filtered text and the limited range, converted back to
    // offsets from the caret: 5 to 10 with the caret at 10 becomes start -5 and length 5.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(commit, int(from - caret), int(to - from));
    QPlainTextEdit::inputMethodEvent(&filtered);
    // The base class has seen only the copy, so the original event has to be accepted here.
    event->accept();
    if (changes) {
        CaretLine = GetCaretLineIndex();
        ReadCaretLineBack(true);
        MarkLineChanged();
    }
}

QVariant CZupREdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Uses the same test as inputMethodEvent, so what is announced to the input method matches
    // what will be accepted.
    if (query == Qt::ImEnabled)
        return AcceptsInputMethod();
    if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition && query != Qt::ImAnchorPosition &&
        query != Qt::ImTextBeforeCursor && query != Qt::ImTextAfterCursor)
        return QPlainTextEdit::inputMethodQuery(query);
    const stTypingState state = TypingState();
    if (!state.line)
        return QVariant();
    // Only the caret part is offered, so a reconversion never reaches keywords or brackets.
    const QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const stPartRange range = GetPartRangeAtColumn(*state.line, state.start);
    const QString text = block.text().mid(range.start, range.end - range.start);
    const auto inPart = [&](int position) {
        // Turns a document position into an offset within the part: with the block at 100 and the
        // part starting at 5, position 108 gives 3. Positions outside the part are held at its
        // ends.
        return int(std::clamp<int64_t>(position - block.position() - range.start, 0, text.size()));
    };
    switch (query) {
    case Qt::ImSurroundingText:
        return text;
    case Qt::ImCursorPosition:
        return inPart(cursor.position());
    case Qt::ImAnchorPosition:
        return inPart(cursor.anchor());
    case Qt::ImTextBeforeCursor:
        return text.left(inPart(cursor.position()));
    case Qt::ImTextAfterCursor:
        return text.mid(inPart(cursor.position()));
    default:
        return QVariant();
    }
}

// ---- The mouse ------------------------------------------------------------------------

void CZupREdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base class is not called for a double click, so its own selection of a word does not
    // take place.
    if (event->button() != Qt::LeftButton)
        return;
    CaretLine = GetCaretLineIndex();
    ClearStatusText();
    // Pending changes are committed before another window can open or the selection changes; a
    // commit that fails ends the handling here.
    if (!CommitLine(false) || !m_function || CaretLine >= m_function->Lines.size())
        return;
    const stLogicLine &line = m_function->Lines[CaretLine];
    if (line.ConstNo == LineKind::Fn) {
        CZupFunction *callee = GetDocumentData().functionHolder.FindById(line.FunctionDescriptor);
        CCoreServices *services = CCoreServices::Instance();
        if (callee && services)
            services->ShowFunctionWindow(callee);
        return;
    }
    if (TypingPartNumber(TypingState()) > 0) {
        SelectCaretPart();
        // Stored after SelectCaretPart, so that the copy holds the selection of the part and not
        // the bare caret.
        m_partSelectedByDoubleClick = textCursor();
    }
}

// ---- Text commands inside one part ----------------------------------------------------

bool CZupREdit::CanCutText() const
{
    return CanEditTextInPart(TypingState(), true);
}

bool CZupREdit::CanPasteText() const
{
    // The clipboard may have no data object at all, so the pointer is tested before its text is
    // asked for.
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasText() && CanEditTextInPart(TypingState(), false);
}

void CZupREdit::CutText()
{
    EditSelectedText(true);
}

void CZupREdit::DeleteText()
{
    EditSelectedText(false);
}

// Common path of cutting and deleting: both remove the selection inside one part, and only cutting
// puts it on the clipboard. The snapshot comes first, while the text is still there.
void CZupREdit::EditSelectedText(bool toClipboard)
{
    if (!CanCutText())
        return;
    CaretLine = GetCaretLineIndex();
    const CLogicUndoHistory::COwnWrite own(m_history);
    TakeUndoSnapshot();
    if (toClipboard)
        cut();
    else
        textCursor().removeSelectedText();
    // The whole line is read, however long its parts make it.
    ReadLineBack(CaretLine, BlockText(CaretLine), false);
    // Closing the change makes the removal a step of its own, so that typing right after it is not
    // joined to it.
    EndChange();
    MarkLineChanged();
    RefreshColumnRow(CaretLine);
}

// Filters the clipboard text, cuts it to the room left in the part and inserts it as one change.
// Warnings about replaced or cut characters wait until the text is in place.
void CZupREdit::PasteText()
{
    CLogicUpdateLock lock(m_view);
    const CLogicUndoHistory::COwnWrite own(m_history);
    qsizetype first = 0;
    qsizetype last = 0;
    if (!m_function || GetSelectedLineRange(first, last) > 0)
        return;
    CaretLine = GetCaretLineIndex();
    if (CaretLine > m_function->Lines.size())
        return;
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Below the last record there is no part to paste into, so the user gets a warning; this has
    // to come before state.line is used.
    if (CaretLine == m_function->Lines.size()) {
        ShowWarning(catalog.CannotPasteHere());
        return;
    }
    const stTypingState state = TypingState();
    if (!CanPasteText())
        return;
    const QString clip = QGuiApplication::clipboard()->mimeData()->text();
    const stLogicLine &line = *state.line;
    const int part = GetPartIndexAtOffset(line, state.start);
    if (part < 0)
        return;
    // Taken from the state before the paste. It limits both the collecting loop and the final cut.
    const qsizetype room = RoomInPart(state);
    // A refused paste changes nothing and is no undo step.
    if (room <= 0) {
        ShowError(catalog.CannotPasteAtLengthLimit());
        return;
    }
    TakeUndoSnapshot();
    // One character more than fits tells whether the text was cut.
    QString taken;
    // Collecting stops at one character over the limit: with room for 5 and nine printable
    // characters on the clipboard, six are taken, which is enough to set truncated without walking
    // through a long text.
    for (const QChar character : clip) {
        if (!IsPrintable(character))
            continue;
        taken.append(character);
        if (taken.size() > room)
            break;
    }
    const bool truncated = taken.size() > room;
    // The cut never splits a character that takes two units.
    QString text = CutToField(taken, int(room));
    // One filter object serves all characters, so its flags add up and a single warning covers the
    // whole paste.
    stPasteFilter filter;
    for (QChar &character : text)
        character = QChar(FilterPastedCharacter(line.ConstNo, part, character.unicode(), filter));
    const int kind = line.ConstNo;
    const bool verb = (kind == LineKind::If && part == 3) || (kind == LineKind::Case && part == 1);
    stLinePart &target = m_function->Lines[CaretLine].Parts[part];
    if (verb) {
        // Same choice of font as in ApplyInsertionFormat: verb parts take the verb font, a part
        // with text keeps its own format, and an empty part takes the default font and stores it.
        ApplyPartFont(GetDocumentData().AuVerbFont1);
    } else if (!target.Text.isEmpty()) {
        ApplyPartFont(target.Format);
    } else {
        ApplyPartFont(GetDocumentData().LogicFont);
        target.Format = GetDocumentData().LogicFont;
    }
    insertPlainText(text);
    // After the line is rewritten the caret has to be set again, to the end of the pasted text: a
    // paste of 3 characters at column 4 leaves it at 7.
    if (ReadCaretLineBack(true)) {
        RewriteLine(CaretLine);
        SetCaretAt(CaretLine, state.start + text.size());
    }
    EndChange();
    MarkLineChanged();
    RefreshColumnRow(CaretLine);
    // The semicolon message also names the other special characters, so it takes precedence and at
    // most one of the two is shown. The message about the length limit is independent and can
    // follow either.
    if (filter.semicolonReplaced)
        ShowWarning(catalog.SpecialCharactersAndSemicolonReplacedBySpace());
    else if (filter.bracketReplaced)
        ShowWarning(catalog.SpecialCharactersReplacedBySpace());
    if (truncated)
        ShowWarning(catalog.PasteAdjustedToLengthLimit());
}

void CZupREdit::ShowError(const QString &text)
{
    // Other handlers can run while the message box is open and may move CaretLine, so its value is
    // saved and put back afterwards.
    const qsizetype caretLine = CaretLine;
    MessageBoxShown = true;
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Error, CCoreServices::Buttons::Ok);
    MessageBoxShown = false;
    CaretLine = caretLine;
}
