#pragma once

#include <QString>

class QWidget;

// What the header form's edit commands, searches and jumps need of the
// logic-column control of its window. The control registers itself with the
// header form; the form decides from these answers which command applies.
class CLogicColumnEdit
{
  public:
    virtual ~CLogicColumnEdit() = default;

    // The control's widget, compared with the window that has the focus.
    virtual QWidget *EditWidget() = 0;
    // Index of the logic line that holds the caret; may lie outside the lines.
    virtual qsizetype CaretLine() const = 0;
    virtual bool SelectionSpansLines() const = 0;
    // Start and end of the selection in the rendered text; the start may be negative.
    virtual qsizetype SelectionStart() const = 0;
    virtual qsizetype SelectionEnd() const = 0;
    virtual bool IsTextEmpty() const = 0;
    // The undo flag is set and the undo list holds a step.
    virtual bool CanUndoEdit() const = 0;
    // The selected text; the caller uses it only for a selection within one line.
    virtual QString SelectedText() const = 0;

    // Whether Cut (and Delete) and Paste can act on the caret or the selection now.
    virtual bool CanCutText() const = 0;
    virtual bool CanPasteText() const = 0;

    // The control's own structured operations.
    virtual void CopyLines() = 0;
    virtual void CutText() = 0;
    virtual void PasteText() = 0;
    virtual void DeleteText() = 0;
    virtual void UndoEdit() = 0;
    virtual void RedoEdit() = 0;
    // Clears the pending-edit flag and selects everything.
    virtual void SelectAllText() = 0;
    // Renders the rich text again from the unit function's logic lines, a long logic in turns.
    virtual void Render() = 0;
    // Puts the caret on the 1-based logic line (clamped to the last line) and selects that line.
    virtual void GoToLine(int line) = 0;
};
