/*
 * Forwards the frame's pane signals and its window activations, signal to signal, through one
 * object that panes can connect to without knowing the frame.
 */
#include "app/PaneSignalRelay.h"

#include "app/CMainFrame.h"
#include "panes/CPaneSignals.h"

#include <QMdiArea>

CPaneSignals &RelayPaneSignals(CMainFrame &frame)
{
    // The frame owns the relay as its parent and deletes it, so callers must not.
    auto *paneSignals = new CPaneSignals(&frame);
    QObject::connect(&frame, &CMainFrame::PanesUpdateRequested, paneSignals,
                     &CPaneSignals::PanesUpdateRequested);
    QObject::connect(&frame, &CMainFrame::PanesUpdated, paneSignals, &CPaneSignals::PanesUpdated);
    QObject::connect(&frame, &CMainFrame::FunctionRenamed, paneSignals, &CPaneSignals::FunctionRenamed);
    QObject::connect(frame.MdiArea(), &QMdiArea::subWindowActivated, paneSignals,
                     &CPaneSignals::FunctionWindowActivated);
    return *paneSignals;
}
