#pragma once

#include "app/CCommandTable.h"

#include <functional>
#include <vector>

class CFrameMenus;
class CMainFrame;

// Where a frame command goes: the frame's command table and its enabling,
// after the active function window's own routing; the frame's shortcuts of
// commands without a menu item.
class CFrameCommands
{
  public:
    using Rule = CCommandTable::Rule;

    explicit CFrameCommands(CMainFrame &frame);

    void Bind(int commandId, Rule rule, std::function<void()> handler, std::function<bool()> enabled = {});
    // Routing: the active function window's header form first, then the frame's table.
    bool IsEnabled(int commandId) const;
    void Run(int commandId);
    // Every command the table holds a row for.
    std::vector<int> Ids() const { return m_table.Ids(); }
    // Frame actions for the shortcuts of commands without a menu item.
    void AddShortcutActions(const CFrameMenus &menus);
    // Undo, redo, cut, copy, paste, delete and select all.
    static bool IsEditCommand(int commandId);

  private:
    bool FocusInIndexPane() const;

    CMainFrame &m_frame;
    CCommandTable m_table;
};
