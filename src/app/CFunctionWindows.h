#pragma once

#include "model/CCoreServices.h"

#include <QList>

#include <cstdint>
#include <optional>
#include <vector>

class CChildFrame;
class CZUPApp;
class CZUPView;
class CZupFunction;

// The function windows of the document: opening and activating them, the
// list of their header views (most recently activated first, trimmed to the
// document's tab limit) and the Back/Forward history of their activation.
// It works on the application's window lists.
class CFunctionWindows
{
  public:
    explicit CFunctionWindows(CZUPApp &app);

    CZUPView *GetActiveZupView() const;
    CZupFunction *GetActiveFunction() const;
    std::optional<CCoreServices::ActiveWindow> ActiveFunctionWindow() const;
    void ShowFunctionWindow(CZupFunction *function);
    void ShowFunctionWindowAt(CZupFunction *function, const std::vector<uint32_t> &path);
    void CloseFunctionWindow(const CZupFunction *function);
    void CloseAllFunctionWindows();
    void TrimFunctionWindows();
    // Refreshes the views of the windows still open.
    void UpdateAllDocuments();
    // While held, refreshes of the views wait; the last release runs one if any was asked for,
    // so that a series of changes (opening a document) draws the windows once.
    void HoldUpdates();
    void ReleaseUpdates();

    bool MoveViewToFront(CZUPView *view);
    bool RemoveView(CZUPView *view);
    bool AddToHistory(CChildFrame *frame);
    bool RemoveFromHistory(CChildFrame *frame);
    bool CanGoBack() const;
    bool CanGoForward() const;
    void OnHistoryBack();
    void OnHistoryForward();
    void OnHistoryEntry(int position);

  private:
    void CloseLeastRecentWindow();

    CZUPApp &m_app;
    QList<CZUPView *> &m_ViewList;
    QList<CChildFrame *> &m_History;
    int64_t &m_nHistoryIndex;
    int &m_bActivatingFromHistory;
    int m_updatesHeld = 0;
    bool m_updatePending = false;
};
