/*
 * Registers itself as the editor's shell and answers its queries from the application's current
 * state, passing edit commands on to the main frame if there is one.
 */
#include "app/CEditorShellAdapter.h"

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"

#include <QStatusBar>

CEditorShellAdapter::CEditorShellAdapter(CZUPApp &app) : m_app(app)
{
    CEditorShell::Install(this);
}

CEditorShellAdapter::~CEditorShellAdapter()
{
    // Another shell may have been installed since; only this object's own registration is
    // withdrawn.
    if (&CEditorShell::Instance() == this)
        CEditorShell::Install(nullptr);
}

double CEditorShellAdapter::ZoomFactor() const
{
    return m_app.m_dZoomFactor;
}

bool CEditorShellAdapter::DocumentLoading() const
{
    return m_app.m_bLoading != 0;
}

bool CEditorShellAdapter::StateTransitionShown() const
{
    return m_app.m_bStateTransition != 0;
}

void CEditorShellAdapter::ClearStatusText()
{
    if (CMainFrame *frame = m_app.MainFrame())
        frame->statusBar()->clearMessage();
}

bool CEditorShellAdapter::RunEditCommand(int commandId)
{
    CMainFrame *frame = m_app.MainFrame();
    if (!frame)
        return false;
    frame->OnCommand(commandId);
    return true;
}
