#include "app/PaneTabBars.h"

#include <QChildEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QTabBar>

PaneTabBars::PaneTabBars(QMainWindow &frame) : QObject(&frame), m_frame(frame)
{
    // The frame makes the tab bars of tabbed panes as it lays them out, and sets them to
    // elide afterwards: they are taken over once they are polished, before they show.
    frame.installEventFilter(this);
    for (QTabBar *bar : frame.findChildren<QTabBar *>(Qt::FindDirectChildrenOnly))
        Adopt(bar);
}

bool PaneTabBars::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_frame && event->type() == QEvent::ChildPolished)
        Adopt(qobject_cast<QTabBar *>(static_cast<QChildEvent *>(event)->child()));
    return QObject::eventFilter(watched, event);
}

int PaneTabBars::RowWidth(const QMainWindow &frame)
{
    QTabBar row;
    row.setElideMode(Qt::ElideNone);
    for (const QDockWidget *dock : frame.findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly))
        if (const QString caption = dock->property(kTabCaptionProperty).toString(); !caption.isEmpty())
            row.addTab(caption);
    return row.sizeHint().width();
}

void PaneTabBars::Adopt(QTabBar *bar)
{
    if (!bar)
        return;
    bar->setElideMode(Qt::ElideNone);
    bar->setUsesScrollButtons(true);
}
