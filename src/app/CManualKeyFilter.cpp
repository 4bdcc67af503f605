/*
 * Swallows a plain F1 key press delivered to a widget and opens the manual page for that widget's
 * window; other events pass on.
 */
#include "app/CManualKeyFilter.h"

#include "app/OnlineManual.h"

#include <QKeyEvent>
#include <QWidget>

CManualKeyFilter::CManualKeyFilter(QObject *parent) : QObject(parent) {}

bool CManualKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Key events can also arrive at objects that are no widgets; this test makes the cast to
    // QWidget below valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    // A held key opens the manual once.
    if (!key->isAutoRepeat())
        OpenManualPage(GetManualPageForWindow(static_cast<QWidget *>(watched)->window()));
    return true;
}
