#pragma once

// The running program with the inspection results pane at hand: the base of the
// inspection end-to-end runs.

#include "panes/CInspectionView.h"
#include "support/ShellSession.h"

#include <QAction>

class InspectionSessionTest : public ShellSessionTest
{
  protected:
    CInspectionView *Results() const
    {
        return qobject_cast<CInspectionView *>(m_app->MainFrame()->PaneWidget(CMainFrame::InspectionPane));
    }
    QStringList ResultLines() const { return Results()->LogText().split(u'\n'); }
    // Runs a command as its menu item does; it must be offered.
    void Trigger(int command)
    {
        QAction *action = m_app->MainFrame()->FindCommandAction(command);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
};
