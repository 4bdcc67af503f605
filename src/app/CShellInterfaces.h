#pragma once

#include "app/CEditorShellAdapter.h"
#include "app/CSettingsFrameAdapter.h"

class CZUPApp;

// The shell's side of the interfaces that the rooms below it own: the editor,
// the panes, the settings and the importers reach the application, its frame
// and its windows only through these. The application makes one at start-up;
// it installs every adapter and takes them out again when it goes.
class CShellInterfaces
{
  public:
    explicit CShellInterfaces(CZUPApp &app);
    ~CShellInterfaces();
    CShellInterfaces(const CShellInterfaces &) = delete;
    CShellInterfaces &operator=(const CShellInterfaces &) = delete;

  private:
    CZUPApp &m_app;
    CEditorShellAdapter m_editorShell;
    CSettingsFrameAdapter m_settingsFrame;
};
