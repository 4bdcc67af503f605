#include "editor/CLineMarkEditor.h"

namespace {

CLineMarkEditor *g_editor = nullptr;

} // namespace

void CLineMarkEditor::Install(CLineMarkEditor *editor)
{
    g_editor = editor;
}

CLineMarkEditor *CLineMarkEditor::Instance()
{
    return g_editor;
}
