/*
 * Carries out the edit commands of a function window on whichever part has the focus: the logic
 * column, the content column, a side edit or a header field. RouteCommand is the entry point. It
 * checks that the focus lies in this window, asks CommandEnabled, and only then runs the handler.
 * Handlers and their Can methods look for the target in the same order, so a command acts on the
 * part that enabled it. Nothing about the focus is stored; each call looks it up afresh.
 */
#include "app/CFunctionWindowEditCommands.h"

#include "app/CChildFrame.h"
#include "app/CEditEx.h"
#include "app/CEditFocus.h"
#include "app/CHeaderEffortFields.h"
#include "app/CHeaderFormControls.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "editor/CFunctionContentView.h"
#include "editor/CLogicColumnEdit.h"
#include "model/stLogicLine.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextEdit>

namespace Cmd = MainCommand;

namespace {

// True for the ancestor itself as well as for its descendants, and false when either pointer is
// null. Text widgets may give the focus to an inner child, so comparing pointers alone would not
// do.
bool IsWithin(const QWidget *widget, const QWidget *ancestor)
{
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

bool HasSelection(const QLineEdit *edit)
{
    return edit && edit->hasSelectedText();
}

// Where a field lets the user cut, it lets the user copy, select and undo too, so
// that a cut can be taken back. The read-only fields offer copying alone.
const std::initializer_list<int> kCopyFields = {
    HeaderForm::OwnEffort,   HeaderForm::Subtotal,      HeaderForm::Total,
    HeaderForm::Requirement, HeaderForm::OutlineNumber, HeaderForm::Name,
    HeaderForm::Reason,      HeaderForm::CodeSymbol,    HeaderForm::UniqueLabel};
// The copy fields without Subtotal, Total and UniqueLabel. Cut and Paste both use this list.
const std::initializer_list<int> kEditableFields = {HeaderForm::OwnEffort,     HeaderForm::Requirement,
                                                    HeaderForm::OutlineNumber, HeaderForm::Name,
                                                    HeaderForm::Reason,        HeaderForm::CodeSymbol};
// OwnEffort is left out because its undo goes through CHeaderEffortFields and not through the line
// edit.
const std::initializer_list<int> kUndoFields = {HeaderForm::Requirement, HeaderForm::OutlineNumber,
                                                HeaderForm::Name, HeaderForm::Reason, HeaderForm::CodeSymbol};
// Neither Reason nor CodeSymbol is here, though both can be cut.
const std::initializer_list<int> kDeleteFields = {HeaderForm::OwnEffort, HeaderForm::Requirement,
                                                  HeaderForm::OutlineNumber, HeaderForm::Name};

} // namespace

// Only references are kept, so the view and both helpers must outlive this object.
CFunctionWindowEditCommands::CFunctionWindowEditCommands(CZUPView &view, CHeaderFormControls &controls,
                                                         CHeaderEffortFields &effort)
    : m_view(view), m_controls(controls), m_effort(effort)
{
}

// May be null. LogicHasFocus tests for that, so the other methods use the column only after it has
// returned true.
CLogicColumnEdit *CFunctionWindowEditCommands::Logic() const
{
    return m_view.m_pLogicEdit;
}

bool CFunctionWindowEditCommands::FocusIs(std::initializer_list<int> ids) const
{
    return FocusedField(ids) != nullptr;
}

// Null when the focus is elsewhere, and also when the matching control is not a line edit.
QLineEdit *CFunctionWindowEditCommands::FocusedField(std::initializer_list<int> ids) const
{
    QWidget *focus = CEditFocus::Widget();
    for (int id : ids) {
        // The test of focus keeps a control that does not exist from matching a missing focus,
        // since both would be null.
        if (focus && focus == m_controls.Control(id))
            return qobject_cast<QLineEdit *>(focus);
    }
    return nullptr;
}

// Checks the read-only state at the time of the call, so a field in the editable lists is still
// refused while it is locked.
QLineEdit *CFunctionWindowEditCommands::FocusedWritableField(std::initializer_list<int> ids) const
{
    QLineEdit *field = FocusedField(ids);
    return field && !field->isReadOnly() ? field : nullptr;
}

// Any of the four edits may be null and is then passed over.
QTextEdit *CFunctionWindowEditCommands::FocusedSideEdit() const
{
    QWidget *focus = CEditFocus::Widget();
    for (QTextEdit *edit :
         {m_view.m_pInputEdit1, m_view.m_pInputEdit2, m_view.m_pOutputEdit1, m_view.m_pOutputEdit2}) {
        if (edit && IsWithin(focus, edit))
            return edit;
    }
    return nullptr;
}

// Null if the content widget is of another class or the focus is outside it.
CFunctionContentView *CFunctionWindowEditCommands::FocusedContent() const
{
    auto *content = qobject_cast<CFunctionContentView *>(m_view.m_pContentView);
    return content && IsWithin(CEditFocus::Widget(), content) ? content : nullptr;
}

bool CFunctionWindowEditCommands::LogicHasFocus() const
{
    return Logic() && IsWithin(CEditFocus::Widget(), Logic()->EditWidget());
}

// Needs a non-negative start that differs from the end: 2 to 5 is usable, 4 to 4 is empty, and -1
// to 5 is refused. The caller must have made sure that the logic column exists.
bool CFunctionWindowEditCommands::LogicSelectionUsable() const
{
    return Logic()->SelectionStart() != Logic()->SelectionEnd() && Logic()->SelectionStart() >= 0;
}

// The whole child frame counts, not just the view; without a frame the view itself is the limit.
bool CFunctionWindowEditCommands::FocusInWindow() const
{
    const CChildFrame *frame = m_view.GetParentFrame();
    QWidget *focus = CEditFocus::Widget();
    return frame ? IsWithin(focus, frame) : IsWithin(focus, &m_view);
}

bool CFunctionWindowEditCommands::CanCopy() const
{
    if (LogicHasFocus())
        return LogicSelectionUsable();
    if (const CFunctionContentView *content = FocusedContent())
        return content->IsEditCommandEnabled(Cmd::EditCopy);
    if (const QTextEdit *side = FocusedSideEdit())
        return side->textCursor().hasSelection();
    return HasSelection(FocusedField(kCopyFields));
}

// The side edits are not asked here: with the focus in one of them no header field matches, and
// the answer is false. They take part in copying and selecting only.
bool CFunctionWindowEditCommands::CanCut() const
{
    if (LogicHasFocus())
        return Logic()->CanCutText();
    if (const CFunctionContentView *content = FocusedContent())
        return content->IsEditCommandEnabled(Cmd::EditCut);
    return HasSelection(FocusedWritableField(kEditableFields));
}

bool CFunctionWindowEditCommands::CanDelete() const
{
    // Deleting has the same condition as cutting in the logic column.
    if (LogicHasFocus())
        return Logic()->CanCutText();
    if (const CFunctionContentView *content = FocusedContent())
        return content->IsEditCommandEnabled(Cmd::EditClear);
    // The reason field is not cleared by Delete, so Delete is not offered there.
    return HasSelection(FocusedWritableField(kDeleteFields));
}

bool CFunctionWindowEditCommands::CanPaste() const
{
    // The content takes pictures and web pages as well as text: it says what it can paste.
    if (const CFunctionContentView *content = FocusedContent())
        return content->IsEditCommandEnabled(Cmd::EditPaste);
    // From here on only text can be pasted. The content column had to be asked earlier, or a
    // clipboard holding just a picture would have been turned down for it.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return false;
    if (LogicHasFocus())
        return Logic()->CanPasteText();
    return FocusedWritableField(kEditableFields) != nullptr;
}

// Offered only where there is something to select, so an empty part disables the command.
bool CFunctionWindowEditCommands::CanSelectAll() const
{
    if (LogicHasFocus())
        return !Logic()->IsTextEmpty();
    if (const CFunctionContentView *content = FocusedContent())
        return content->IsEditCommandEnabled(Cmd::EditSelectAll);
    if (const QTextEdit *side = FocusedSideEdit())
        return !side->document()->isEmpty();
    const QLineEdit *field = FocusedField(kCopyFields);
    return field && !field->text().isEmpty();
}

bool CFunctionWindowEditCommands::CanUndo() const
{
    if (LogicHasFocus())
        return Logic()->CanUndoEdit();
    if (const CFunctionContentView *content = FocusedContent())
        return content->IsEditCommandEnabled(Cmd::EditUndo);
    // Must come before the general field test, because OwnEffort is not in kUndoFields and would
    // be reported as having nothing to undo.
    if (FocusIs({HeaderForm::OwnEffort}))
        return m_effort.CanUndoOwnEffort();
    const QLineEdit *field = FocusedWritableField(kUndoFields);
    return field && field->isUndoAvailable();
}

// The handlers do not repeat the checks of their Can methods; RouteCommand makes them beforehand.
void CFunctionWindowEditCommands::Copy()
{
    if (LogicHasFocus()) {
        Logic()->CopyLines();
        return;
    }
    if (CFunctionContentView *content = FocusedContent()) {
        content->RunEditCommand(Cmd::EditCopy);
        return;
    }
    if (QTextEdit *side = FocusedSideEdit()) {
        side->copy();
        return;
    }
    if (QLineEdit *field = FocusedField(kCopyFields))
        field->copy();
}

void CFunctionWindowEditCommands::Cut()
{
    if (LogicHasFocus()) {
        Logic()->CutText();
        return;
    }
    if (CFunctionContentView *content = FocusedContent()) {
        content->RunEditCommand(Cmd::EditCut);
        return;
    }
    // The read-only state is checked here as well, so a locked field stays unchanged even on a
    // direct call.
    if (QLineEdit *field = FocusedWritableField(kEditableFields))
        field->cut();
}

void CFunctionWindowEditCommands::Paste()
{
    if (LogicHasFocus()) {
        Logic()->PasteText();
        return;
    }
    if (CFunctionContentView *content = FocusedContent()) {
        content->RunEditCommand(Cmd::EditPaste);
        return;
    }
    if (QLineEdit *field = FocusedWritableField(kEditableFields))
        field->paste();
}

// Works on read-only fields too, since selecting is what makes their text available for copying.
void CFunctionWindowEditCommands::SelectAll()
{
    if (LogicHasFocus()) {
        Logic()->SelectAllText();
        return;
    }
    if (CFunctionContentView *content = FocusedContent()) {
        content->RunEditCommand(Cmd::EditSelectAll);
        return;
    }
    if (QTextEdit *side = FocusedSideEdit()) {
        side->selectAll();
        return;
    }
    if (QLineEdit *field = FocusedField(kCopyFields)) {
        // The caret goes to the end, so the field scrolls it into view.
        field->setSelection(0, field->text().size());
    }
}

void CFunctionWindowEditCommands::Undo()
{
    // While the last import or replace pass is the newest change, it is the step
    // to go back on, before the older steps of the logic column. Going back
    // closes this window, so it runs once this command is over.
    if (!CanUndo() || (LogicHasFocus() && HasApp() && theApp().CanUndoImport())) {
        // Through RouteCommand, a failed CanUndo leads here only if an import can be undone,
        // because CommandEnabled demands one of the two. With the focus outside the logic column,
        // a part that has its own undo step goes first and the import waits.
        if (HasApp())
            QMetaObject::invokeMethod(
                &theApp(), [] { theApp().UndoImport(); }, Qt::QueuedConnection);
        return;
    }
    if (LogicHasFocus()) {
        Logic()->UndoEdit();
        return;
    }
    if (CFunctionContentView *content = FocusedContent()) {
        content->RunEditCommand(Cmd::EditUndo);
        return;
    }
    if (FocusIs({HeaderForm::OwnEffort})) {
        m_effort.UndoOwnEffort();
        return;
    }
    if (QLineEdit *field = FocusedWritableField(kUndoFields))
        field->undo();
}

// Header fields and side edits have no redo here; with the focus there nothing happens.
void CFunctionWindowEditCommands::Redo()
{
    if (LogicHasFocus())
        Logic()->RedoEdit();
    else if (CFunctionContentView *content = FocusedContent())
        content->RunEditCommand(Cmd::EditRedo);
}

void CFunctionWindowEditCommands::Delete()
{
    if (LogicHasFocus()) {
        Logic()->DeleteText();
        return;
    }
    if (CFunctionContentView *content = FocusedContent()) {
        content->RunEditCommand(Cmd::EditClear);
        return;
    }
    // del() without a selection would remove the character after the caret. CanDelete asks for a
    // selection, so a routed command removes just the selected text.
    if (QLineEdit *field = FocusedWritableField(kDeleteFields))
        field->del();
}

// Gives at most the first line of the selection, cut to kSelectedTextLimit. The buffer is cleared
// only when nothing has the focus. If the logic selection spans lines, or the focus is in a part
// not handled below, the caller's text stays, though it is still cut at its first line break.
void CFunctionWindowEditCommands::GetSelectedText(QString &buffer) const
{
    QWidget *focus = CEditFocus::Widget();
    if (!focus) {
        buffer.clear();
        return;
    }
    // Reading a selection needs no more of the content column than its text widget.
    const auto *content = qobject_cast<const QTextEdit *>(m_view.m_pContentView);
    // A side edit takes precedence; the content column is considered only when none of them has
    // the focus.
    const QTextEdit *richText = FocusedSideEdit();
    if (!richText && content && IsWithin(focus, content))
        richText = content;
    if (LogicHasFocus()) {
        if (!Logic()->SelectionSpansLines())
            buffer = Logic()->SelectedText().left(kSelectedTextLimit);
    } else if (richText) {
        // A rich-text selection separates its paragraphs by U+2029.
        buffer = richText->textCursor()
                     .selectedText()
                     .replace(QChar::ParagraphSeparator, u'\n')
                     .left(kSelectedTextLimit);
    } else if (const QLineEdit *field =
                   FocusedField({HeaderForm::OutlineNumber, HeaderForm::Name, HeaderForm::Requirement,
                                 HeaderForm::OwnEffort, HeaderForm::Subtotal, HeaderForm::Total})) {
        GetSelectedTextOfEdit(*field, buffer);
    }
    // Paragraph marks were turned into \n above so that this search finds them: "abc\ndef" is cut
    // to "abc".
    const qsizetype lineEnd = buffer.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineEnd >= 0)
        buffer.truncate(lineEnd);
}

// True means that the command belongs to this window, not that it did something: a disabled edit
// command is also taken, and goes no further. False leaves it to the caller.
bool CFunctionWindowEditCommands::RouteCommand(int commandId)
{
    if (!FocusInWindow())
        return false;
    // A command added here also needs a case in CommandEnabled, or value_or(false) would keep its
    // handler from ever running.
    const std::pair<int, void (CFunctionWindowEditCommands::*)()> commands[] = {
        {Cmd::EditCopy, &CFunctionWindowEditCommands::Copy},
        {Cmd::EditCut, &CFunctionWindowEditCommands::Cut},
        {Cmd::EditPaste, &CFunctionWindowEditCommands::Paste},
        {Cmd::EditSelectAll, &CFunctionWindowEditCommands::SelectAll},
        {Cmd::EditUndo, &CFunctionWindowEditCommands::Undo},
        {Cmd::EditRedo, &CFunctionWindowEditCommands::Redo},
        {Cmd::EditClear, &CFunctionWindowEditCommands::Delete},
    };
    for (const auto &[id, handler] : commands) {
        if (id == commandId) {
            if (CommandEnabled(commandId).value_or(false))
                (this->*handler)();
            return true;
        }
    }
    return false;
}

// An empty result means that this window has no say, because the focus is elsewhere or the command
// is unknown; false means that the command is known but disabled at present.
std::optional<bool> CFunctionWindowEditCommands::CommandEnabled(int commandId) const
{
    if (!FocusInWindow())
        return std::nullopt;
    switch (commandId) {
    case Cmd::EditCopy:
        return CanCopy();
    case Cmd::EditCut:
        return CanCut();
    case Cmd::EditPaste:
        return CanPaste();
    case Cmd::EditSelectAll:
        return CanSelectAll();
    case Cmd::EditUndo:
        // An import that can be undone keeps Undo enabled even where the focused part has no step
        // of its own.
        return CanUndo() || (HasApp() && theApp().CanUndoImport());
    case Cmd::EditRedo:
        // With the focus in the content column, that column decides; otherwise Redo is enabled
        // exactly while the logic column has the focus.
        if (const CFunctionContentView *content = FocusedContent())
            return content->IsEditCommandEnabled(Cmd::EditRedo);
        return LogicHasFocus();
    case Cmd::EditClear:
        return CanDelete();
    default:
        return std::nullopt;
    }
}
