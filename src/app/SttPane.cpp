/*
 * Joins the state table pane with the model of the active function window. Export, import and
 * table update all go through one helper, which finds the pane and the active document, lends the
 * model a host for the length of one command and takes it back. Through that host the model reads
 * the pane's file names, has the table shown and changes logic lines by way of the editor column,
 * so that undo and display follow. The pane is looked up anew for each command, because it may not
 * be built yet.
 */
#include "app/SttPane.h"

#include "app/CChildFrame.h"
#include "app/CFrameSheets.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPDoc.h"
#include "app/CZUPView.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "model/CDocumentData.h"
#include "panes/CSttView.h"
#include "panes/CSttViewBar.h"
#include "settings/CSttSettingPage.h"
#include "statetable/CSttHost.h"
#include "statetable/CXferZipc.h"
#include "ui/CFileDialogHlp.h"

namespace {

constexpr int kSttPageOrder = 165;

// The pane's files and the logic column's edit path of the function windows.
class CSttPaneHost : public CSttHost
{
  public:
    CSttPaneHost(CMainFrame &frame, CSttView &view) : m_frame(frame), m_view(view) {}

    QString TablePath() const override { return m_view.TablePath(); }
    QString CssFileName() const override { return m_view.CssFileName(); }
    void ShowTable() override { m_view.ShowTable(); }

    // Opens the undo step that LogicLineChanged closes, so the two calls belong in pairs around
    // one change. A function without an open logic column has no step to open, and the call does
    // nothing.
    void BeforeLogicChange(CZupFunction &function) override
    {
        if (CZupREdit *edit = LogicOf(function))
            edit->BeginOwnStep();
    }

    void LogicLineChanged(CZupFunction &function, qsizetype line) override
    {
        if (CZupREdit *edit = LogicOf(function)) {
            // The conversion writes for the column: its change is the column's undo step.
            edit->EndOwnStep();
            edit->RewriteLine(line);
        }
    }

    // False tells the caller that no logic column is open for the function and that nothing was
    // replaced here.
    bool ReplaceLogic(CZupFunction &function, const QList<stLogicLine> &lines) override
    {
        CZupREdit *edit = LogicOf(function);
        if (!edit)
            return false;
        edit->ReplaceWholeLogic(lines);
        return true;
    }

  private:
    CZupREdit *LogicOf(const CZupFunction &function) const
    {
        const CChildFrame *window = m_frame.FindFunctionWindow(&function);
        auto *logic =
            window ? qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic)) : nullptr;
        return logic ? logic->LogicEdit() : nullptr;
    }

    CMainFrame &m_frame;
    CSttView &m_view;
};

// The pane's widget is the bar around the view, as CreateSttPane returns it; null while the frame
// has no such widget.
CSttView *PaneView(CMainFrame &frame)
{
    auto *bar = qobject_cast<CSttViewBar *>(frame.PaneWidget(CMainFrame::SttPane));
    return bar ? bar->View() : nullptr;
}

// The ZIPC text file: an existing one to open, or one to save that may replace another.
QString AskZipcPath(QWidget *parent, bool open)
{
    const bool japanese = CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage());
    const QString filter = japanese ? QStringLiteral("ZIPCテキスト|*.txt|すべてのファイル|*||")
                                    : QStringLiteral("ZIPC text|*.txt|All files|*||");
    CFileDialogHlp dialog(open, QFileDialog::DontUseNativeDialog, filter);
    // Setting a parent without flags would make the dialog a plain child widget inside the parent;
    // passing its own flags keeps it a separate window.
    dialog.setParent(parent, dialog.windowFlags());
    dialog.setObjectName(open ? QStringLiteral("ZipcImportDialog") : QStringLiteral("ZipcExportDialog"));
    // A cancelled dialog and an empty selection both give an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

// Runs a command of the active function window's model with the pane as its
// host; false when there is no pane or no function window to run it on.
bool RunWithActiveModel(const std::function<void(CXferZipc &)> &command)
{
    CMainFrame *frame = HasApp() ? theApp().MainFrame() : nullptr;
    if (!frame)
        return false;
    CSttView *view = PaneView(*frame);
    const CZUPView *active = theApp().GetActiveZupView();
    CZUPDoc *document = active ? active->GetDocument() : nullptr;
    if (!view || !document)
        return false;
    // The host lives on this stack frame, so the command must be finished with it when it returns,
    // and the model's pointer is cleared before the host goes. A command must not keep the host
    // for later work.
    CSttPaneHost host(*frame, *view);
    CXferZipc &model = document->StateModel();
    model.SetHost(&host);
    command(model);
    model.SetHost(nullptr);
    // True says that the command ran, not that it succeeded.
    return true;
}

} // namespace

void ExportActiveZipcText(QWidget *parent)
{
    RunWithActiveModel([parent](CXferZipc &model) {
        // The model gets a function instead of a path, so the file dialog opens only if and when
        // the model asks for one.
        model.ExportZipcText([parent] { return AskZipcPath(parent, false); });
    });
}

void ImportActiveZipcText(QWidget *parent)
{
    RunWithActiveModel(
        [parent](CXferZipc &model) { model.ImportZipcText([parent] { return AskZipcPath(parent, true); }); });
}

QWidget *CreateSttPane(CMainFrame &frame)
{
    auto *bar = new CSttViewBar(GetDocumentData());
    CSttView *view = bar->View();
    // The view is the receiver, so Qt drops both connections when it is destroyed.
    QObject::connect(&frame, &CMainFrame::PanesUpdateRequested, view, &CSttView::OnUpdate);
    QObject::connect(&frame, &CMainFrame::FunctionRenamed, view, &CSttView::OnUpdate);
    return bar;
}

void RegisterSttPanePage(CMainFrame &frame)
{
    // The hook finds the view at each call instead of capturing it, so it may be set before the
    // pane exists and then does nothing. The style sheet is written before the table is shown, so
    // that the table is shown with the new styles.
    frame.Sheets().SetStateTableHook([&frame] {
        if (CSttView *view = PaneView(frame)) {
            view->WriteCss();
            view->ShowTable();
        }
    });
    frame.Sheets().AddEnvironmentPage(kSttPageOrder,
                                      [] { return std::make_unique<CSttSettingPage>(GetDocumentData()); });
}

void UpdateActiveStateTable(bool withChildren)
{
    if (!RunWithActiveModel(
            [withChildren](CXferZipc &model) { model.UpdateStateTransitionTable(1, withChildren); }))
        return;
    // Reached only after the command ran, which proves that the application and its main frame
    // exist; only the dock itself still needs a check. Raising it brings the pane in front of
    // others tabbed with it.
    if (QDockWidget *dock = theApp().MainFrame()->DockPane(CMainFrame::SttPane))
        dock->raise();
}
