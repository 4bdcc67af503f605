#pragma once

#include "platform/core/InstalledService.h"

// What the editor asks of the application: the zoom its views show, whether a
// document is being opened, whether state-transition markers are shown, the
// frame's status line and its Edit commands. The application installs an
// implementation; with none installed the answers suit a view on its own: no
// zoom, no document being opened, no markers, no status line to clear and no
// frame to run a command.
class CEditorShell : public InstalledService<CEditorShell>
{
  public:
    virtual ~CEditorShell() = default;

    // The factor by which the views scale what they show.
    virtual double ZoomFactor() const { return 1.0; }
    // A document is being opened: the logic columns render once it is open.
    virtual bool DocumentLoading() const { return false; }
    // Attributed if and switch lines show their state-transition marker, and
    // the logic menus offer the state-transition items.
    virtual bool StateTransitionShown() const { return false; }
    // Clears the message of the frame's status line.
    virtual void ClearStatusText() {}
    // Runs an Edit command of the frame (undo, redo) as its menu does, so that
    // a key of a column takes the same path; false when there is no frame.
    virtual bool RunEditCommand(int commandId) { return false; }
};
