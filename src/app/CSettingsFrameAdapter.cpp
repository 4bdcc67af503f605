/*
 * Passes the settings pages' requests on to the application object and to the panes of its main
 * frame. The constructor installs the adapter as the one CSettingsFrame in force and the
 * destructor takes it out. Requests to the frame or a pane are dropped silently when it does not
 * exist, so a settings page need not check for them.
 */
#include "app/CSettingsFrameAdapter.h"

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "panes/CHierarchicalView.h"
#include "panes/CInspectionView.h"
#include "panes/CLexicographicalView.h"
#include "panes/CMemoView.h"
#include "panes/CStructureDiagram.h"

CSettingsFrameAdapter::CSettingsFrameAdapter(CZUPApp &app) : m_app(app)
{
    CSettingsFrame::Install(this);
}

CSettingsFrameAdapter::~CSettingsFrameAdapter()
{
    // If another adapter has been installed meanwhile, it stays in force.
    if (&CSettingsFrame::Instance() == this)
        CSettingsFrame::Install(nullptr);
}

// Gives null when there is no frame, no such pane, or a pane widget of another type, so the
// callers test a single pointer. The template is defined in this source file and can be used only
// here.
template <class View> View *CSettingsFrameAdapter::Pane(int paneId) const
{
    CMainFrame *frame = m_app.MainFrame();
    return frame ? qobject_cast<View *>(frame->PaneWidget(paneId)) : nullptr;
}

QString CSettingsFrameAdapter::DocumentsFolder() const
{
    return m_app.GetDocumentsFolder();
}

QString CSettingsFrameAdapter::DocumentTitle() const
{
    return m_app.m_strTitle;
}

bool CSettingsFrameAdapter::IsDocumentEditable() const
{
    return m_app.m_nOpenMode == CZUPApp::ModeEditable;
}

QString CSettingsFrameAdapter::SaveDocument()
{
    // An empty result tells the page that saving failed; the path is read after the saving, so it
    // is the one then in force.
    if (!m_app.SaveDocumentToFile(QString(), true))
        return QString();
    return m_app.m_strPathName;
}

void CSettingsFrameAdapter::TrimFunctionWindows()
{
    m_app.TrimFunctionWindows();
}

void CSettingsFrameAdapter::StartAutoSaveTimer(int minutes)
{
    if (CMainFrame *frame = m_app.MainFrame())
        frame->StartAutoSaveTimer(minutes);
}

void CSettingsFrameAdapter::StopAutoSaveTimer()
{
    if (CMainFrame *frame = m_app.MainFrame())
        frame->StopAutoSaveTimer();
}

void CSettingsFrameAdapter::ApplyResultsFont(const stCharFormat &format)
{
    if (auto *results = Pane<CInspectionView>(CMainFrame::InspectionPane))
        results->ApplyFont(format);
}

void CSettingsFrameAdapter::ApplyNotesFont(const stCharFormat &format)
{
    if (auto *notes = Pane<CMemoView>(CMainFrame::MemoPane))
        notes->ApplyFontSettings(&format);
}

void CSettingsFrameAdapter::ApplyIndexViewSettings()
{
    if (auto *hierarchy = Pane<CHierarchicalView>(CMainFrame::HierarchicalPane))
        hierarchy->ApplySettings(false);
    if (auto *toc = Pane<CLexicographicalView>(CMainFrame::LexicographicalPane))
        toc->UpdateParams();
}

void CSettingsFrameAdapter::RelayoutStructureDiagram()
{
    if (auto *diagram = Pane<CStructureDiagram>(CMainFrame::StructureDiagramPane)) {
        // The scroll ranges are updated first so that the redraw finds them current.
        diagram->UpdateScrollRanges();
        diagram->Redraw();
    }
}
