#pragma once

#include <QObject>

class CZupFunction;

// What the panes follow of the main frame: the frame emits its pane refreshes
// and the activation of its function windows through this object.
class CPaneSignals : public QObject
{
    Q_OBJECT

  public:
    using QObject::QObject;

  Q_SIGNALS:
    // Every pane is to load the document again.
    void PanesUpdateRequested();
    // The frame has refreshed its panes.
    void PanesUpdated();
    // Only the unit function's name changed.
    void FunctionRenamed(const CZupFunction &function);
    // A function window became the active one.
    void FunctionWindowActivated();
};
