/*
 * Finds a function window's logic editor by going from its header view to the frame and on to the
 * logic pane, and runs the font command on the active one; a missing link at any step yields null.
 */
#include "app/ActiveLogicEdit.h"

#include "app/CChildFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"

CZupREdit *ActiveLogicEdit()
{
    return LogicEditOf(HasApp() ? theApp().GetActiveZupView() : nullptr);
}

CZupREdit *LogicEditOf(const CZUPView *view)
{
    const CChildFrame *window = view ? view->GetParentFrame() : nullptr;
    auto *logic =
        window ? qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic)) : nullptr;
    return logic ? logic->LogicEdit() : nullptr;
}

bool CanEditActiveLogicFont()
{
    CZupREdit *edit = ActiveLogicEdit();
    if (!edit)
        return false;
    // The query has a side effect: it stores the caret's present line in the editor before asking
    // it.
    edit->CaretLine = edit->GetCaretLineIndex();
    return edit->CanEditLogicFont();
}

void EditActiveLogicFont()
{
    if (CZupREdit *edit = ActiveLogicEdit())
        edit->EditLogicFont();
}
