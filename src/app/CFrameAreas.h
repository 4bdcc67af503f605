#pragma once

#include <QList>

class CMainFrame;
class QWidget;

// The main areas of the frame that F6 and Shift+F6 walk through, in the order a reader meets
// them: the panes docked at the left and at the top, each before its row of tabs; the active
// function window's parts (its header form, content column, the logic row's columns from left
// to right, and the bottom pane when it is open); then the panes at the right and at the
// bottom, and the floating ones. A pane hidden behind another's tab is reached through the tabs.
class CFrameAreas
{
  public:
    static QList<QWidget *> Ordered(const CMainFrame &frame);
    // The area among them that holds the widget, or null.
    static QWidget *AreaOf(const QList<QWidget *> &areas, const QWidget *widget);
    // The widget that takes the focus when the area is reached: the one of the area that had it
    // last, else the first that Tab reaches; the area itself when none of its own takes it.
    static QWidget *FocusTarget(QWidget &area);
};
