#pragma once

#include <QObject>

class QMainWindow;
class QTabBar;

// Keeps the tabs of the docked panes readable: a row of tabs wider than its dock area scrolls
// instead of cutting the captions short. A pane with the dynamic property "tabCaption" shows that
// short caption on its tab (drawn by CPaneTabStyle) and its whole title as the tab's tool tip.
class PaneTabBars : public QObject
{
  public:
    explicit PaneTabBars(QMainWindow &frame);

    static constexpr const char *kTabCaptionProperty = "tabCaption";

    // The width of one row of tabs with the short captions of the frame's panes.
    static int RowWidth(const QMainWindow &frame);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    static void Adopt(QTabBar *bar);

    QMainWindow &m_frame;
};
