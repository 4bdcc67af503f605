#pragma once

#include <QList>
#include <QString>

class CZupFunction;
struct stLogicLine;

// What a table update needs of the user interface beside the core services:
// the state-transition pane's files and display, and the logic column's edit
// path for the case values an update renames.
class CSttHost
{
  public:
    virtual ~CSttHost() = default;

    // The table page the update writes; empty when the pane has no files.
    virtual QString TablePath() const = 0;
    // The style sheet's file name, linked from the table page beside it.
    virtual QString CssFileName() const = 0;
    // The pane shows the table page, or the blank page when there is none.
    virtual void ShowTable() = 0;
    // Called once per unit function and update before its first line changes,
    // so that the change is one undo step of the window that shows it.
    virtual void BeforeLogicChange(CZupFunction &function) = 0;
    // The line's record changed; a window that shows it writes it again.
    virtual void LogicLineChanged(CZupFunction &function, qsizetype line) = 0;
    // The function's whole logic is replaced as one step that Undo takes back
    // whole, Fn lines and children included; false when no window shows the
    // function, and the core replaces the lines itself.
    virtual bool ReplaceLogic(CZupFunction &function, const QList<stLogicLine> &lines)
    {
        Q_UNUSED(function);
        Q_UNUSED(lines);
        return false;
    }
};
