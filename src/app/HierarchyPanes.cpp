/*
 * Builds the two hierarchy panes, connects them to the frame's signals and registers their
 * settings pages. Each factory hands its view the application's paint flag, or null without an
 * application, and fills the view once by hand after connecting it. The page registration does not
 * depend on the factories: its callbacks ask the frame for a pane at the moment they run, so it
 * may come before either view exists.
 */
#include "app/HierarchyPanes.h"

#include "app/CFrameSheets.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "model/CDocumentData.h"
#include "panes/CHierarchicalView.h"
#include "panes/CLexicographicalView.h"
#include "panes/CStructureDiagram.h"
#include "settings/CHierarchicalIndexSettingsPage.h"
#include "settings/CStructurePage.h"

namespace {

// The sheet's order of the two pages.
constexpr int kHierarchicalPageOrder = 30;
constexpr int kStructurePageOrder = 40;

} // namespace

CHierarchicalView *CreateHierarchicalPane(CMainFrame &frame)
{
    auto *view =
        new CHierarchicalView(GetDocumentData(), HasApp() ? &theApp().m_bPaintHierarchicalIndex : nullptr);
    view->setObjectName(QStringLiteral("CHierarchicalView"));
    view->SetDeferWhenHidden(true);
    QObject::connect(&frame, &CMainFrame::PanesUpdateRequested, view, &CHierarchicalView::OnUpdate);
    // Its boxes keep the names they were made with.
    QObject::connect(&frame, &CMainFrame::FunctionRenamed, view, &CHierarchicalView::OnUpdate);
    QObject::connect(&frame, &CMainFrame::IndexItemSelected, view, &CHierarchicalView::MarkSelectedNodes);
    // A view built after the document opened fills as the open's refresh would have filled it.
    view->OnUpdate();
    return view;
}

CStructureDiagram *CreateStructureDiagramPane(CMainFrame &frame)
{
    auto *diagram =
        new CStructureDiagram(GetDocumentData(), HasApp() ? &theApp().m_bPaintStructureDiagram : nullptr);
    diagram->setObjectName(QStringLiteral("CStructureDiagram"));
    // A pane update runs ApplyDefaultZoom, the same call that fills the new diagram below and that
    // the settings page triggers; a selection or a rename runs Redraw alone.
    QObject::connect(&frame, &CMainFrame::PanesUpdateRequested, diagram,
                     &CStructureDiagram::ApplyDefaultZoom);
    QObject::connect(&frame, &CMainFrame::IndexItemSelected, diagram, &CStructureDiagram::Redraw);
    QObject::connect(&frame, &CMainFrame::FunctionRenamed, diagram, &CStructureDiagram::Redraw);
    diagram->ApplyDefaultZoom();
    return diagram;
}

void RegisterHierarchyPanePages(CMainFrame &frame)
{
    frame.Sheets().AddEnvironmentPage(kHierarchicalPageOrder, [] {
        return std::make_unique<CHierarchicalIndexSettingsPage>(GetDocumentData());
    });
    // One hook serves two panes, the hierarchical view and the table of contents. The cast gives
    // null for a pane that is not built, which is then skipped. The frame is held by reference, so
    // it must outlive the hook.
    frame.Sheets().SetIndexSettingsHook([&frame] {
        if (auto *view =
                qobject_cast<CHierarchicalView *>(frame.BuiltPaneWidget(CMainFrame::HierarchicalPane)))
            view->ApplySettings(false);
        if (auto *toc =
                qobject_cast<CLexicographicalView *>(frame.BuiltPaneWidget(CMainFrame::LexicographicalPane)))
            toc->UpdateParams();
    });
    frame.Sheets().AddEnvironmentPage(kStructurePageOrder, [&frame] {
        // The page gets a callback instead of the diagram, because the diagram may be built after
        // the page was registered.
        return std::make_unique<CStructurePage>(GetDocumentData(), [&frame] {
            if (auto *diagram = qobject_cast<CStructureDiagram *>(
                    frame.BuiltPaneWidget(CMainFrame::StructureDiagramPane)))
                diagram->ApplyDefaultZoom();
        });
    });
}
