#pragma once

#include <QList>

#include <functional>
#include <map>

class CMainFrame;
class QAction;
class QDockWidget;
class QWidget;

// The frame's seven docking panes: made empty, tabbed together at the left,
// and filled when a pane's view registers with its pane id. Until then a
// pane's show command stays disabled. The index panes' batch deletion
// registers here too.
class CFramePanes
{
  public:
    explicit CFramePanes(CMainFrame &frame);

    void Create();
    QDockWidget *Dock(int paneId) const;
    void SetWidget(int paneId, QWidget *widget);
    QWidget *Widget(int paneId) const;
    void Show(int paneId);
    // Shows the results pane and puts the focus in its view.
    void ShowResults();
    void Repaint();
    // The panes' show-and-hide actions in the order the panes are made.
    QList<QAction *> ToggleViewActions() const;

    // The table of contents hands in its batch-deletion operations when it registers.
    void SetBatchDeletionHandlers(std::function<void()> deleteChecked, std::function<void()> toggleMode);
    void DeleteCheckedIndexItems();
    void ToggleBatchDeletionMode();
    bool CanDeleteCheckedIndexItems() const { return bool(m_deleteCheckedIndexItems); }
    bool CanToggleBatchDeletionMode() const { return bool(m_toggleBatchDeletionMode); }

  private:
    CMainFrame &m_frame;
    std::map<int, QDockWidget *> m_docks;
    std::function<void()> m_deleteCheckedIndexItems;
    std::function<void()> m_toggleBatchDeletionMode;
};
