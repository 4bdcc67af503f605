#include "app/PaneViews.h"

#include "app/CChildFrame.h"
#include "app/CFramePanes.h"
#include "app/CFrameSheets.h"
#include "app/CMainFrame.h"
#include "app/CSplashScreenSettingsPage.h"
#include "app/CWorkerRuns.h"
#include "app/DocumentPrinting.h"
#include "app/HierarchyPanes.h"
#include "app/InspectionCommands.h"
#include "app/LexicographicalPane.h"
#include "app/PaneSignalRelay.h"
#include "app/ReplaceCommands.h"
#include "app/ResultsPane.h"
#include "app/SttPane.h"
#include "app/VocabularyCommands.h"
#include "editor/CFunctionContentView.h"
#include "editor/CFunctionView.h"
#include "editor/CInputView.h"
#include "editor/COutputView.h"
#include "panes/CFunctionListView.h"
#include "panes/CLexicographicalView.h"
#include "panes/CMemoView.h"
#include "panes/CPaneSignals.h"
#include "settings/CFontPage.h"
#include "settings/EnvironmentPages.h"

#include <QDockWidget>

namespace {

// The pane signals of the frame, made with the first pane view that listens to them.
CPaneSignals &PaneSignals(CMainFrame &frame)
{
    if (auto *paneSignals = frame.findChild<CPaneSignals *>(QString(), Qt::FindDirectChildrenOnly))
        return *paneSignals;
    return RelayPaneSignals(frame);
}

struct stPaneView
{
    int paneId;
    void (*create)(CMainFrame &frame);
};

// One line per pane view, in the order of the frame's pane ids.
const stPaneView kPaneViews[] = {
    {CMainFrame::HierarchicalPane,
     [](CMainFrame &frame) {
         frame.SetPaneWidget(CMainFrame::HierarchicalPane, CreateHierarchicalPane(frame));
     }},
    {CMainFrame::LexicographicalPane,
     [](CMainFrame &frame) {
         frame.SetPaneWidget(CMainFrame::LexicographicalPane, CreateLexicographicalPane(frame));
     }},
    {CMainFrame::InspectionPane, [](CMainFrame &frame) { RegisterResultsPane(frame); }},
    {CMainFrame::FunctionListPane,
     [](CMainFrame &frame) {
         // Built when first shown or asked for, the list fills itself from the document it meets.
         frame.SetPaneWidget(CMainFrame::FunctionListPane,
                             CFunctionListView::CreateForFrame(frame, PaneSignals(frame)));
     }},
    {CMainFrame::StructureDiagramPane,
     [](CMainFrame &frame) {
         frame.SetPaneWidget(CMainFrame::StructureDiagramPane, CreateStructureDiagramPane(frame));
     }},
    {CMainFrame::MemoPane,
     [](CMainFrame &frame) {
         frame.SetPaneWidget(CMainFrame::MemoPane, CMemoView::CreateForFrame(frame, PaneSignals(frame)));
     }},
    {CMainFrame::SttPane,
     [](CMainFrame &frame) { frame.SetPaneWidget(CMainFrame::SttPane, CreateSttPane(frame)); }},
};

void CreatePaneView(CMainFrame &frame, const stPaneView &pane)
{
    if (!frame.BuiltPaneWidget(pane.paneId))
        pane.create(frame);
}

} // namespace

void CreateShownPaneViews(CMainFrame &frame)
{
    for (const stPaneView &pane : kPaneViews) {
        if (const QDockWidget *dock = frame.DockPane(pane.paneId); dock && CFramePanes::IsSeen(*dock))
            CreatePaneView(frame, pane);
    }
}

void CreatePaneViews(CMainFrame &frame)
{
    // The panes behind another pane's tab are built when first shown or asked for.
    for (const stPaneView &pane : kPaneViews)
        frame.SetPaneBuilder(pane.paneId, [&frame, create = pane.create] { create(frame); });
    InstallJumpHooks(frame);
    RegisterHierarchyPanePages(frame);
    RegisterSttPanePage(frame);
    // The inspections write to the results pane, which is built when they first do.
    frame.WorkerRuns().SetInspectionEngine(MakeInspectionEngine(frame));
    CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Logic, [](CZUPDoc &, CChildFrame &window) {
        return new CFunctionView(window.GetFunction(), &window);
    });
    VocabularyCommands::Register(frame);
    CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Content, [](CZUPDoc &, CChildFrame &window) {
        return new CFunctionContentView(window);
    });
    RegisterReplaceDialog(frame);
    RegisterFontPage(frame.Sheets());
    RegisterEnvironmentPages(frame.Sheets());
    CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Input, [](CZUPDoc &, CChildFrame &window) {
        return new CInputView(window.GetFunction(), &window);
    });
    CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Output, [](CZUPDoc &, CChildFrame &window) {
        return new COutputView(window.GetFunction(), &window);
    });
    InstallDocumentPrinting(frame);
    CSplashScreenSettingsPage::Register(frame);
    // The function windows' views go with the frame that brought them.
    QObject::connect(&frame, &QObject::destroyed, [] {
        for (auto kind : {CChildFrame::ViewKind::Logic, CChildFrame::ViewKind::Content,
                          CChildFrame::ViewKind::Input, CChildFrame::ViewKind::Output})
            CChildFrame::RegisterViewFactory(kind, {});
    });
}
