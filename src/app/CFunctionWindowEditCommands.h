#pragma once

#include <QString>

#include <initializer_list>
#include <optional>

class CHeaderEffortFields;
class CHeaderFormControls;
class CFunctionContentView;
class CLogicColumnEdit;
class CZUPView;
class QLineEdit;
class QTextEdit;

// The edit commands of a function window (copy, cut, paste, select all, undo,
// redo, delete) for the control with the focus: the logic column, the content
// column, an input or output column, or a field of the header form.
class CFunctionWindowEditCommands
{
  public:
    CFunctionWindowEditCommands(CZUPView &view, CHeaderFormControls &controls, CHeaderEffortFields &effort);

    // The command carried out for the focused control: true when the focus is
    // in the window and the command is one of the edit commands.
    bool RouteCommand(int commandId);
    // The command's enabling, or nothing when the focus is elsewhere or the command is not an edit command.
    std::optional<bool> CommandEnabled(int commandId) const;
    // The first line, at most 256 characters, of the focused control's selection;
    // the buffer stays as it is when no control applies.
    void GetSelectedText(QString &buffer) const;

  private:
    bool CanCopy() const;
    bool CanCut() const;
    bool CanDelete() const;
    bool CanPaste() const;
    bool CanSelectAll() const;
    bool CanUndo() const;
    void Copy();
    void Cut();
    void Paste();
    void SelectAll();
    void Undo();
    void Redo();
    void Delete();

    CLogicColumnEdit *Logic() const;
    bool FocusIs(std::initializer_list<int> ids) const;
    QLineEdit *FocusedField(std::initializer_list<int> ids) const;
    // The focused field among those when it takes edits: a read-only field
    // (the requirement ids, a shortened reason) offers no command that changes its text.
    QLineEdit *FocusedWritableField(std::initializer_list<int> ids) const;
    QTextEdit *FocusedSideEdit() const;
    CFunctionContentView *FocusedContent() const;
    bool LogicHasFocus() const;
    bool LogicSelectionUsable() const;
    bool FocusInWindow() const;

    CZUPView &m_view;
    CHeaderFormControls &m_controls;
    CHeaderEffortFields &m_effort;
};
