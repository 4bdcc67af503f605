#pragma once

#include "editor/CEditorShell.h"

class CZUPApp;

// The application's answers to the editor: its zoom factor, its opening of a
// document, its state-transition setting, the main frame's status line and
// its Edit commands.
// Installed while it lives.
class CEditorShellAdapter : public CEditorShell
{
  public:
    explicit CEditorShellAdapter(CZUPApp &app);
    ~CEditorShellAdapter() override;
    CEditorShellAdapter(const CEditorShellAdapter &) = delete;
    CEditorShellAdapter &operator=(const CEditorShellAdapter &) = delete;

    double ZoomFactor() const override;
    bool DocumentLoading() const override;
    bool StateTransitionShown() const override;
    void ClearStatusText() override;
    bool RunEditCommand(int commandId) override;

  private:
    CZUPApp &m_app;
};
