/*
 * Keeps one process-wide pointer to the installed shell; while it is null, callers get a
 * default-built shell.
 */
#include "editor/CEditorShell.h"

#include <atomic>

namespace {
std::atomic<CEditorShell *> g_shell{nullptr};
}

CEditorShell &CEditorShell::Instance()
{
    static CEditorShell defaults;
    CEditorShell *installed = g_shell.load();
    return installed ? *installed : defaults;
}

void CEditorShell::Install(CEditorShell *shell)
{
    g_shell.store(shell);
}
