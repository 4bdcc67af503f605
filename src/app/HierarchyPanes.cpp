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
    QObject::connect(&frame, &CMainFrame::IndexItemSelected, view, &CHierarchicalView::MarkSelectedNodes);
    frame.Sheets().AddEnvironmentPage(kHierarchicalPageOrder, [] {
        return std::make_unique<CHierarchicalIndexSettingsPage>(GetDocumentData());
    });
    frame.Sheets().SetIndexSettingsHook([&frame, view] {
        view->ApplySettings(false);
        if (auto *toc =
                qobject_cast<CLexicographicalView *>(frame.PaneWidget(CMainFrame::LexicographicalPane)))
            toc->UpdateParams();
    });
    return view;
}

CStructureDiagram *CreateStructureDiagramPane(CMainFrame &frame)
{
    auto *diagram =
        new CStructureDiagram(GetDocumentData(), HasApp() ? &theApp().m_bPaintStructureDiagram : nullptr);
    diagram->setObjectName(QStringLiteral("CStructureDiagram"));
    QObject::connect(&frame, &CMainFrame::PanesUpdateRequested, diagram,
                     &CStructureDiagram::ApplyDefaultZoom);
    QObject::connect(&frame, &CMainFrame::IndexItemSelected, diagram, &CStructureDiagram::Redraw);
    frame.Sheets().AddEnvironmentPage(kStructurePageOrder, [diagram] {
        return std::make_unique<CStructurePage>(GetDocumentData(),
                                                [diagram] { diagram->ApplyDefaultZoom(); });
    });
    return diagram;
}
