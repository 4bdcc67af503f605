#pragma once

#include <QList>

class CFrameMenus;
class CMainFrame;
class QAction;
class QToolBar;

// The frame's two toolbars, the standard bar and the navigation bar, made of
// the document menus' own items.
class CFrameToolBars
{
  public:
    explicit CFrameToolBars(CMainFrame &frame);

    void Create(const CFrameMenus &menus);
    // The bars' show-and-hide actions, the standard bar first.
    QList<QAction *> ToggleViewActions() const;

  private:
    CMainFrame &m_frame;
    QToolBar *m_standardBar = nullptr;
    QToolBar *m_navigationBar = nullptr;
};
