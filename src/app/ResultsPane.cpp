/*
 * Connects the results view with the frame in both directions: the frame's pane hooks carry lines
 * into the view, and the shared jump hooks carry a chosen place back to the active function
 * window. The two halves are installed separately, and the jump half needs no view. The lambdas
 * hold a bare reference to the frame or a bare pointer to the view, so a hook must not run after
 * its object is gone.
 */
#include "app/ResultsPane.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPView.h"
#include "app/SearchHitSelection.h"
#include "model/CDocumentData.h"
#include "panes/CInspectionView.h"
#include "panes/CJumperToFunctionHeader.h"
#include "panes/JumpHooks.h"

void InstallJumpHooks(CMainFrame &frame)
{
    stJumpHooks &hooks = JumpHooks();
    // A 1-based logic line, or 0 and a header field code.
    hooks.goTo = [&frame](int64_t line, int64_t field) {
        frame.OnJumpToLine(static_cast<int>(line), static_cast<int>(field));
    };
    hooks.unfoldHeader = [&frame] {
        if (const CChildFrame *window = frame.ActiveChildFrame())
            window->GetZupView()->ExpandHeader();
    };
    hooks.selectContent = [&frame](int32_t start, int32_t length) {
        SelectContentRange(frame, start, length);
    };
    hooks.selectSearchHit = [&frame](const stSearchHit &hit, bool wordUsage) {
        SelectSearchHit(frame, hit, wordUsage);
    };
    // The hooks outlive this call and refer to the frame, so they are emptied when it is
    // destroyed; otherwise a later jump would reach a dead frame.
    QObject::connect(&frame, &QObject::destroyed, [] { JumpHooks() = {}; });
}

void RegisterResultsPane(CMainFrame &frame)
{
    auto *view = new CInspectionView(GetDocumentData());
    frame.SetPaneWidget(CMainFrame::InspectionPane, view);
    CMainFrame::ResultsPaneHooks hooks;
    hooks.addLine = [view](const QString &text, uint64_t id, int64_t value) {
        view->AddLine(text, id, value);
    };
    hooks.addHeaderJumpLine = [view](const QString &text, uint64_t id) {
        view->AddJumpLine(text, std::make_unique<CJumperToFunctionHeader>(int64_t(id)));
    };
    hooks.clear = [view] { view->Clear(); };
    hooks.addSearchHitLine = [view](const QString &text, const stSearchHit &hit) {
        view->AddSearchHitLine(text, hit);
    };
    hooks.insertLineAt = [view](int64_t n, const QString &text) { view->InsertLineAt(n, text); };
    hooks.markResults = [view](bool wordUsage) {
        if (wordUsage)
            view->MarkWordUsageResults();
        else
            view->MarkSearchResults();
    };
    // The set is handed over only once filled, as it is moved from here.
    frame.SetResultsPaneHooks(std::move(hooks));
}
