/*
 * Hands out the installed editor, which Install neither copies nor owns, or else one shared dialog
 * editor.
 */
#include "editor/CLineMarkEditor.h"

#include "editor/CLineMarkDialogEditor.h"

namespace {

CLineMarkEditor *g_editor = nullptr;

} // namespace

void CLineMarkEditor::Install(CLineMarkEditor *editor)
{
    g_editor = editor;
}

CLineMarkEditor &CLineMarkEditor::Instance()
{
    static CLineMarkDialogEditor dialog;
    return g_editor ? *g_editor : dialog;
}
