#pragma once

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>

// The program started on the document as a user starts it: its main window shown, its start
// finished and the window painted. False when it did not start.
inline bool StartProgramOn(CZUPApp &app, const QString &path)
{
    if (!app.InitInstance({QStringLiteral("zup"), path}))
        return false;
    app.MainFrame()->show();
    while (!app.IsStartedUp())
        QApplication::processEvents();
    QApplication::processEvents();
    return true;
}

inline double SecondsSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}
