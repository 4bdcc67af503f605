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
// pane's show command stays disabled. A pane may instead be given the builder
// of its view, which runs when the pane is first shown or its view asked for,
// so that the panes behind another's tab cost nothing until then. The index
// panes' batch deletion registers here too.
class CFramePanes
{
  public:
    explicit CFramePanes(CMainFrame &frame);

    void Create();
    QDockWidget *Dock(int paneId) const;
    void SetWidget(int paneId, QWidget *widget);
    // The builder registers the view through SetWidget; a pane shown now is built at once.
    void SetBuilder(int paneId, std::function<void()> build);
    // A pane the user sees: shown, and floating or not hidden behind another pane's tab.
    static bool IsSeen(const QDockWidget &dock);
    // The pane's view, built first when it waits for its builder.
    QWidget *Widget(int paneId) const;
    // The pane's view if it is built; what only looks (the focus, the command states,
    // settings that a view reads when built) asks this, so that looking builds nothing.
    QWidget *BuiltWidget(int paneId) const;
    // True when the pane has its view or a builder for it.
    bool HasView(int paneId) const;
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
    bool CanToggleBatchDeletionMode() const;

  private:
    void Build(int paneId) const;

    CMainFrame &m_frame;
    std::map<int, QDockWidget *> m_docks;
    // Asking for a view is a reading of the panes, but the first one builds it.
    mutable std::map<int, std::function<void()>> m_builders;
    std::function<void()> m_deleteCheckedIndexItems;
    std::function<void()> m_toggleBatchDeletionMode;
};
