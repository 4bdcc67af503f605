#pragma once

#include "app/CCommandTable.h"

#include <functional>

class CFrameCommands;
class CFramePanes;
class CMainFrame;

// What the frame's commands do: fills the frame's command table, menu by
// menu, with each command's handler, its rule and what it waits for.
class CFrameCommandBindings
{
  public:
    CFrameCommandBindings(CMainFrame &frame, CFrameCommands &commands, CFramePanes &panes);

    void BindAll();

  private:
    void Bind(int commandId, CCommandTable::Rule rule, std::function<void()> handler,
              std::function<bool()> enabled = {});
    void BindFileMenu();
    void BindPrintCommands();
    void BindEditMenu();
    void BindLanguageProcessingMenu();
    void BindSemanticsMenu();
    void BindInspectionMenu();
    void BindInspectionRuns();
    void BindPlotMenu();
    void BindCollaborationMenu();
    void BindViewMenu();
    void BindMoveMenu();
    void BindSettingsMenu();
    void BindLanguagesMenu();
    void BindHelpMenu();

    CMainFrame &m_frame;
    CFrameCommands &m_commands;
    CFramePanes &m_panes;
};
