#include "app/PaneViews.h"

#include "app/CChildFrame.h"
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

void CreatePaneViews(CMainFrame &frame)
{
    // One line per pane view, in the order of the frame's pane ids.
    frame.SetPaneWidget(CMainFrame::HierarchicalPane, CreateHierarchicalPane(frame));
    frame.SetPaneWidget(CMainFrame::LexicographicalPane, CreateLexicographicalPane(frame));
    RegisterResultsPane(frame);
    frame.WorkerRuns().SetInspectionEngine(MakeInspectionEngine(frame));
    CPaneSignals &paneSignals = RelayPaneSignals(frame);
    frame.SetPaneWidget(CMainFrame::FunctionListPane, CFunctionListView::CreateForFrame(frame, paneSignals));
    frame.SetPaneWidget(CMainFrame::StructureDiagramPane, CreateStructureDiagramPane(frame));
    frame.SetPaneWidget(CMainFrame::MemoPane, CMemoView::CreateForFrame(frame, paneSignals));
    frame.SetPaneWidget(CMainFrame::SttPane, CreateSttPane(frame));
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
