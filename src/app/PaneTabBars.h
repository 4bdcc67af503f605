#pragma once

#include <QObject>

class QMainWindow;
class QTabBar;

// Keeps the tabs of the docked panes readable: a pane with the dynamic property "tabCaption"
// shows that short caption on its tab and its whole title as the tab's tool tip, and a row of
// tabs wider than its dock area scrolls instead of cutting the captions short.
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
    void Adopt(QTabBar *bar);
    void Relabel(QTabBar &bar) const;

    QMainWindow &m_frame;
};
