/*
 * Opens, activates, refreshes and closes function windows while keeping two lists of plain
 * pointers in order: the views by recent use and the frames by activation history. Both lists, the
 * history index and the activation flag are references to members of the application, so changes
 * here show there at once and the application must outlive this object. A window leaves both lists
 * before its frame closes. Refreshes can be held back by a counter and are then run once at the
 * last release.
 */
#include "app/CFunctionWindows.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPDoc.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPView.h"
#include "model/CDocumentData.h"

#include <QMdiArea>

#include <algorithm>
#include <utility>

CFunctionWindows::CFunctionWindows(CZUPApp &app)
    : m_app(app), m_ViewList(app.m_ViewList), m_History(app.m_History), m_nHistoryIndex(app.m_nHistoryIndex),
      m_bActivatingFromHistory(app.m_bActivatingFromHistory)
{
}

CZUPView *CFunctionWindows::GetActiveZupView() const
{
    CMainFrame *mainFrame = m_app.MainFrame();
    CChildFrame *frame = mainFrame ? mainFrame->ActiveChildFrame() : nullptr;
    return frame ? frame->GetZupView() : nullptr;
}

CZupFunction *CFunctionWindows::GetActiveFunction() const
{
    const CZUPView *view = GetActiveZupView();
    const CZUPDoc *document = view ? view->GetDocument() : nullptr;
    return document ? document->m_pFunction : nullptr;
}

std::optional<CCoreServices::ActiveWindow> CFunctionWindows::ActiveFunctionWindow() const
{
    const CZUPView *view = GetActiveZupView();
    const CZUPDoc *document = view ? view->GetDocument() : nullptr;
    if (!document)
        return std::nullopt;
    CCoreServices::ActiveWindow window;
    // The function may be null: a result means that a window with a document is active, not that
    // it shows a function.
    window.function = document->m_pFunction;
    window.hasIndexPosition = view->IsOutlinePinned();
    if (window.hasIndexPosition)
        window.indexPosition = view->PinnedOutlinePosition();
    return window;
}

void CFunctionWindows::ShowFunctionWindow(CZupFunction *function)
{
    CMainFrame *mainFrame = m_app.MainFrame();
    if (!function || !m_app.m_pZupDocManager || !mainFrame)
        return;
    // A function that already has a window gets that one activated, and the tab limit plays no
    // part.
    OpenDocumentPosition position = GetFirstOpenDocument();
    while (CZUPDoc *document = GetNextOpenDocument(position)) {
        if (document->m_pFunction == function && document->GetFrame()) {
            mainFrame->MdiArea()->setActiveSubWindow(document->GetFrame());
            return;
        }
    }
    // Room is made before opening: with a limit of 10 and 10 views, the last one closes first. One
    // window at most goes here; a larger excess is left to TrimFunctionWindows. The check for an
    // empty list matters with a limit of 0, when there is nothing to take.
    if (!m_ViewList.isEmpty() && m_ViewList.size() >= m_app.m_Data.MaximumNumberOfTabs)
        CloseLeastRecentWindow();
    m_app.m_pZupDocManager->OpenFunctionWindow(function);
}

void CFunctionWindows::ShowFunctionWindowAt(CZupFunction *function, const std::vector<uint32_t> &path)
{
    ShowFunctionWindow(function);
    if (m_ViewList.isEmpty())
        return;
    // Pins the path on whichever view is at the front, so it relies on the window shown above
    // having moved there by now.
    m_ViewList.front()->PinOutlinePosition(path);
}

void CFunctionWindows::CloseFunctionWindow(const CZupFunction *function)
{
    CMainFrame *mainFrame = m_app.MainFrame();
    CChildFrame *frame = mainFrame ? mainFrame->FindFunctionWindow(function) : nullptr;
    if (!frame)
        return;
    // Both entries go first, so that neither list keeps a pointer to a window that is closing.
    RemoveView(frame->GetZupView());
    RemoveFromHistory(frame);
    frame->CloseFrame();
}

void CFunctionWindows::CloseAllFunctionWindows()
{
    m_ViewList.clear();
    m_History.clear();
    m_nHistoryIndex = 0;
    m_bActivatingFromHistory = 0;
    if (CMainFrame *mainFrame = m_app.MainFrame()) {
        for (QMdiSubWindow *window : mainFrame->MdiArea()->subWindowList())
            if (auto *frame = qobject_cast<CChildFrame *>(window))
                frame->CloseFrame();
    }
    // Closing activates the remaining windows one by one; none of them stays.
    m_ViewList.clear();
    m_History.clear();
}

void CFunctionWindows::CloseLeastRecentWindow()
{
    // The list must not be empty, which both callers check. The view is taken out before the frame
    // is looked at, so the loop in TrimFunctionWindows ends even when a view has no frame.
    CZUPView *view = m_ViewList.takeLast();
    CChildFrame *frame = view->GetParentFrame();
    if (!frame)
        return;
    RemoveFromHistory(frame);
    frame->CloseFrame();
}

void CFunctionWindows::TrimFunctionWindows()
{
    while (!m_ViewList.isEmpty() && m_ViewList.size() > m_app.m_Data.MaximumNumberOfTabs)
        CloseLeastRecentWindow();
}

void CFunctionWindows::UpdateAllDocuments()
{
    // While a hold is active a request is only noted, and any number of them lead to one refresh.
    if (m_updatesHeld > 0) {
        m_updatePending = true;
        return;
    }
    CMainFrame *mainFrame = m_app.MainFrame();
    if (!mainFrame)
        return;
    // Only the windows still open: a closed one may outlive the unit function it showed.
    OpenDocumentPosition position = GetFirstOpenDocument();
    while (CZUPDoc *document = GetNextOpenDocument(position)) {
        if (CChildFrame *frame = document->GetFrame())
            frame->GetZupView()->OnUpdate();
    }
    for (QMdiSubWindow *window : mainFrame->MdiArea()->subWindowList())
        window->update();
}

void CFunctionWindows::HoldUpdates()
{
    ++m_updatesHeld;
}

void CFunctionWindows::ReleaseUpdates()
{
    // Every release must match one HoldUpdates. After two holds the first release brings the count
    // to 1 and returns with the pending mark intact; the second clears the mark and refreshes if
    // it was set.
    if (--m_updatesHeld > 0 || !std::exchange(m_updatePending, false))
        return;
    UpdateAllDocuments();
}

bool CFunctionWindows::MoveViewToFront(CZUPView *view)
{
    if (!view)
        return false;
    // Removing before prepending keeps each view in the list once.
    m_ViewList.removeAll(view);
    m_ViewList.prepend(view);
    return true;
}

bool CFunctionWindows::RemoveView(CZUPView *view)
{
    return view && m_ViewList.removeAll(view) > 0;
}

bool CFunctionWindows::AddToHistory(CChildFrame *frame)
{
    if (!frame || m_bActivatingFromHistory)
        return false;
    // A new activation drops the entries ahead of the current one. With A, B, C, D and the index
    // on B, adding E gives A, B, E and index 2; adding A instead gives B, A and index 1, since a
    // frame appears only once.
    if (m_nHistoryIndex + 1 < m_History.size())
        m_History.resize(m_nHistoryIndex + 1);
    m_History.removeAll(frame);
    m_History.append(frame);
    m_nHistoryIndex = m_History.size() - 1;
    return true;
}

bool CFunctionWindows::RemoveFromHistory(CChildFrame *frame)
{
    const qsizetype position = frame ? m_History.indexOf(frame) : -1;
    if (position < 0)
        return false;
    m_History.removeAt(position);
    // The current entry stays current; a removed current entry gives way to its successor, or the last.
    if (position < m_nHistoryIndex)
        --m_nHistoryIndex;
    // The inner maximum keeps the upper bound at 0 for an emptied history, as std::clamp needs a
    // low bound not above the high one. With A, B, C, removing the current C moves the index from
    // 2 to 1, while removing the current B leaves it at 1, now on C.
    m_nHistoryIndex = std::clamp<int64_t>(m_nHistoryIndex, 0, std::max<qsizetype>(m_History.size() - 1, 0));
    return true;
}

bool CFunctionWindows::CanGoBack() const
{
    return m_History.size() > 1 && m_nHistoryIndex > 0;
}

bool CFunctionWindows::CanGoForward() const
{
    return m_History.size() > 1 && m_nHistoryIndex < m_History.size() - 1;
}

void CFunctionWindows::OnHistoryBack()
{
    OnHistoryEntry(int(m_nHistoryIndex) - 1);
}

void CFunctionWindows::OnHistoryForward()
{
    OnHistoryEntry(int(m_nHistoryIndex) + 1);
}

void CFunctionWindows::OnHistoryEntry(int position)
{
    CMainFrame *mainFrame = m_app.MainFrame();
    // The commands' enabling keeps the position inside; anything else is refused.
    if (position < 0 || position >= m_History.size() || !mainFrame)
        return;
    m_nHistoryIndex = position;
    // Makes AddToHistory refuse the activation caused by the next line. Otherwise going back would
    // cut off the entries ahead and leave nothing to go forward to. It covers only what runs
    // inside that call.
    m_bActivatingFromHistory = 1;
    mainFrame->MdiArea()->setActiveSubWindow(m_History[position]);
    m_bActivatingFromHistory = 0;
}
