#pragma once

class CLogicColumnEdit;
class CZupFunction;
class QTextEdit;
class QWidget;

// What a view of a function window asks of the window it sits in: the unit
// function the window shows, the other views of its rows, and the header form,
// which routes the frame's edit commands, searches and jumps to the columns
// that register with it here.
class CFunctionWindowHost
{
  public:
    // The rows' views that come with their own features.
    enum class ViewKind { Content, Logic, Input, Output };

    virtual ~CFunctionWindowHost() = default;

    // Set before the views are built and never changed afterwards.
    virtual CZupFunction *GetFunction() const = 0;
    // The widget of a row's view, or of a logic-row column; null when it is not shown.
    virtual QWidget *RowView(ViewKind kind) const = 0;

    // The logic column, whose edit becomes the target of the edit commands and jumps.
    virtual void SetLogicColumn(QWidget *view, CLogicColumnEdit *edit) = 0;
    // The content column becomes the header form's content target and its last rich pane.
    virtual void SetContentView(QWidget *view) = 0;
    // The antecedent and consequent columns, each with its member and state edit.
    virtual void SetAntecedentColumn(QWidget *view, QTextEdit *member, QTextEdit *state) = 0;
    virtual void SetConsequentColumn(QWidget *view, QTextEdit *member, QTextEdit *state) = 0;

    // A registered view's size changed: the window keeps the sizes the user gives its rows and columns.
    virtual void ViewResized(QWidget *view) = 0;
};
