#include "app/LexicographicalPane.h"

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "model/CDocumentData.h"
#include "panes/CLexicographicalView.h"
#include "ui/CZoomWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

CLexicographicalView *CreateLexicographicalPane(CMainFrame &frame)
{
    auto *view = new CLexicographicalView(GetDocumentData(), frame);
    view->setObjectName(QStringLiteral("CLexicographicalView"));
    QObject::connect(&frame, &CMainFrame::PanesUpdateRequested, view, &CLexicographicalView::OnUpdate);
    QObject::connect(&frame, &CMainFrame::FunctionRenamed, view, &CLexicographicalView::ShowFunctionName);
    QObject::connect(&frame, &CMainFrame::PlacementRemoved, view,
                     &CLexicographicalView::NotePlacementRemoved);
    QObject::connect(&frame, &CMainFrame::IndexItemSelected, view, &CLexicographicalView::SelectIndexItem);
    QObject::connect(&frame, &CMainFrame::IndexItemVisibilityRequested, view,
                     &CLexicographicalView::EnsureIndexItemVisible);
    // Queued: a window opened from the tree has its index position only once the opening is done.
    QObject::connect(frame.MdiArea(), &QMdiArea::subWindowActivated, view,
                     &CLexicographicalView::FollowActiveWindow, Qt::QueuedConnection);
    QObject::connect(&CZoomNotifier::Instance(), &CZoomNotifier::ZoomApplied, view,
                     &CLexicographicalView::ApplyZoom);
    frame.SetBatchDeletionHandlers([view] { view->DeleteCheckedItems(); },
                                   [view] { view->ToggleCheckMode(); });
    // A view built after the document opened shows it as the open's refresh and zoom would have.
    view->OnUpdate();
    if (HasApp() && theApp().m_dZoomFactor != 1.0)
        view->ApplyZoom(theApp().m_dZoomFactor);
    view->FollowActiveWindow();
    return view;
}
