#pragma once

#include <QEvent>
#include <QMdiSubWindow>
#include <QObject>

// Notes the first paint of a function window while it is installed on the application: the
// moment the user sees what an open or a start-up brought.
class CWindowPaintWatch : public QObject
{
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QMdiSubWindow *>(watched))
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};
