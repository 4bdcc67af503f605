// The main frame's jumps into function windows and its following of the active
// tab; kept apart from the frame's command and pane code.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPView.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"

#include <QApplication>
#include <QMdiArea>
#include <QTabBar>

void CMainFrame::OnJumpToLine(int line, int fieldCode)
{
    const CChildFrame *active = ActiveChildFrame();
    CChildFrame *window = active ? FindFunctionWindow(active->GetFunction()) : nullptr;
    if (!window)
        return;
    m_mdiArea->setActiveSubWindow(window);
    window->GetZupView()->JumpTo(line, fieldCode);
}

void CMainFrame::OnActiveTabChanged()
{
    // A tab switch among the docking panes is not a change of the function window.
    for (const QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QTabBar *>(widget) && !m_mdiArea->isAncestorOf(widget))
            return;
    }
    if (!ActiveChildFrame())
        return;
    CAbstractIndexItem &root = GetDocumentData().functionHolder.RootIndexItem();
    root.ClearSelection();
    RepaintPanes();
    if (CAbstractIndexItem *item = GetSelectedIndexItem(root))
        CAbstractIndexItem::Select(root, *item);
}
