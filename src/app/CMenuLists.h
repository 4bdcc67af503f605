#pragma once

#include <map>

class CFrameMenus;
class CFramePanes;
class CFrameToolBars;
class CMainFrame;
class QAction;
class QMenu;
class QWidget;

// The lists that the frame's menus fill each time they open: the recent files
// in the file menus, the bars and panes to show or hide, and in the move menu
// the function windows activated before (the current one checked) and the
// running instances (this one checked).
class CMenuLists
{
  public:
    CMenuLists(CMainFrame &frame, CFrameMenus &menus, const CFramePanes &panes,
               const CFrameToolBars &toolBars);

    // The recent files go before the anchor.
    void AddRecentFilesMenu(QMenu *menu, QAction *anchor);
    void SetBarsMenu(QMenu *menu);
    void SetMoveMenu(QMenu *menu);
    // Fills the lists of a menu that is about to open.
    void Fill(QMenu *menu);

    // A click on the instance list: another instance comes to the front, or this frame.
    static void ActivateInstance(QWidget &frame, int index);

  private:
    void FillRecentFiles(QMenu *menu);
    void FillBarsMenu();
    void FillHistoryList(QMenu *menu);
    void FillInstanceList(QMenu *menu);

    CMainFrame &m_frame;
    CFrameMenus &m_menus;
    const CFramePanes &m_panes;
    const CFrameToolBars &m_toolBars;
    std::map<QMenu *, QAction *> m_recentAnchors;
    QMenu *m_barsMenu = nullptr;
    QMenu *m_moveMenu = nullptr;
};
