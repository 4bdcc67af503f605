/*
 * Connects the open function windows with the main frame: it finds them, lays out their columns
 * again, jumps into the active one and keeps the index selection in step with it. Windows are
 * reached by walking the open documents, whose frame may be null. The only state kept is the
 * window followed last, which lets a repeated activation pass without redrawing.
 */
#include "app/CFunctionWindowTabs.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPDoc.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPView.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/ColumnLayout.h"

#include <QApplication>
#include <QMdiArea>
#include <QScopedValueRollback>
#include <QTabBar>

CFunctionWindowTabs::CFunctionWindowTabs(CMainFrame &frame) : m_frame(frame) {}

CChildFrame *CFunctionWindowTabs::Find(const CZupFunction *function)
{
    OpenDocumentPosition position = GetFirstOpenDocument();
    while (CZUPDoc *document = GetNextOpenDocument(position)) {
        if (document->m_pFunction == function)
            return document->GetFrame();
    }
    return nullptr;
}

void CFunctionWindowTabs::ApplyColumnLayout(bool oldInputShown, bool oldOutputShown)
{
    CDocumentData &data = GetDocumentData();
    stHeaderIOSettings &shared = data.headerIO;
    const bool input = shared.Input != 0;
    const bool output = shared.Output != 0;
    // The windows rebuilt below must not store their intermediate widths.
    const QScopedValueRollback guard(data.layoutBusy, 1);
    bool first = true;
    OpenDocumentPosition position = GetFirstOpenDocument();
    while (CZUPDoc *document = GetNextOpenDocument(position)) {
        CChildFrame *frame = document->GetFrame();
        if (!frame)
            continue;
        const int32_t width = frame->frameGeometry().width();
        // The document has a single set of shared widths, so just the first window with a frame
        // determines it; later windows may have other widths.
        if (first && shared.VerticalSizeShared) {
            const stColumnWidths widths = SplitWindowWidthShown(width, input, output);
            shared.InputWidth = widths.input;
            shared.FunctionWidth = widths.function;
            shared.OutputWidth = widths.output;
        }
        first = false;
        if (CZupFunction *function = document->m_pFunction) {
            // Each function gets widths worked out from its own window, stored before the frame
            // lays out its panes.
            const stColumnWidths widths = SplitWindowWidth(width, input, output);
            function->InputWidth = widths.input;
            function->FunctionWidth = widths.function;
            function->OutputWidth = widths.output;
            frame->ApplyPaneLayout(oldInputShown, oldOutputShown, true);
        }
    }
}

void CFunctionWindowTabs::JumpToLine(int line, int fieldCode)
{
    const CChildFrame *active = m_frame.ActiveChildFrame();
    // Looking the window up again by its function makes sure that it belongs to a document still
    // in the open list.
    CChildFrame *window = active ? Find(active->GetFunction()) : nullptr;
    if (!window)
        return;
    // The window is activated before the jump, so that the focus set by the jump lands in the
    // active window.
    m_frame.MdiArea()->setActiveSubWindow(window);
    window->GetZupView()->JumpTo(line, fieldCode);
}

void CFunctionWindowTabs::OnActiveTabChanged()
{
    // A tab switch among the docking panes is not a change of the function window.
    for (const QWidget *widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        // The search climbs from the focused widget through its parents. Tab bars inside the MDI
        // area do not count, since those do switch function windows.
        if (qobject_cast<const QTabBar *>(widget) && !m_frame.MdiArea()->isAncestorOf(widget))
            return;
    }
    CChildFrame *active = m_frame.ActiveChildFrame();
    if (!active)
        return;
    CAbstractIndexItem &root = GetDocumentData().functionHolder.RootIndexItem();
    CAbstractIndexItem *item = GetSelectedIndexItem(root);
    // The same window active again (the program getting the focus back) while its entry is still the
    // selected one: the selection has nothing to follow, and the window need not be drawn again.
    if (active == m_followed && item && item->selected)
        return;
    // The QPointer becomes null when the window is deleted, so a later window at the same address
    // is not taken for the one already followed.
    m_followed = active;
    // The item was fetched before this clearing and is selected again at the end; with no item the
    // selection stays cleared.
    root.ClearSelection();
    m_frame.RepaintPanes();
    if (item)
        CAbstractIndexItem::Select(root, *item);
}
