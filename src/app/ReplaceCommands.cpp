#include "app/ReplaceCommands.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CToolDialogs.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "app/CZupMessageBox.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CFunctionContentView.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "editor/RtfTextDocument.h"
#include "model/CDocumentData.h"
#include "model/stReplacePoint.h"
#include "panes/CInspectionView.h"
#include "panes/CPacedRunProgress.h"
#include "panes/dialogs/CAllReplaceDlg.h"
#include "panes/dialogs/CReplaceSubDlg.h"
#include "panes/dialogs/DialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextBlock>

#include <map>
#include <memory>
#include <optional>

namespace {

// The replace pass on the real function windows and the results pane.
class CReplaceWindowHost : public CReplaceHost
{
  public:
    explicit CReplaceWindowHost(CMainFrame &frame) : m_frame(frame) {}

    CZupFunction *CurrentFunction() override
    {
        const CChildFrame *window = m_frame.ActiveChildFrame();
        return window ? window->GetFunction() : nullptr;
    }

    Answer AskName(CZupFunction &function, const QString &text, int start, int length) override
    {
        CZUPView *view = Show(function);
        auto *field = view ? qobject_cast<QLineEdit *>(view->Control(HeaderForm::Name)) : nullptr;
        if (field) {
            field->setText(text);
            field->setFocus();
            field->setSelection(start, length);
        }
        return Ask();
    }

    Answer AskContent(CZupFunction &function, int start, int length) override
    {
        Show(function);
        if (CFunctionContentView *view = CFunctionContentView::ViewOf(&function)) {
            QTextCursor cursor(view->document());
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            view->setTextCursor(cursor);
            view->setFocus();
            view->ensureCursorVisible();
        }
        return Ask();
    }

    Answer AskLogic(CZupFunction &function, qsizetype line, int part, int offset, int length) override
    {
        if (CZupREdit *edit = LogicOf(Show(function)))
            edit->SelectTextInPart(line, part, offset, QString(length, u' '));
        return Ask();
    }

    QTextDocument *ContentDocument(CZupFunction &function) override
    {
        if (CFunctionContentView *view = CFunctionContentView::ViewOf(&function))
            return view->document();
        std::unique_ptr<QTextDocument> &document = m_documents[function.InternalID];
        if (!document) {
            document = std::make_unique<QTextDocument>();
            RtfText::LoadFromFunction(*document, function, GetDocumentData().ExplanationFont, 1.0);
        }
        return document.get();
    }

    // The document as it stands becomes the one step Edit > Undo goes back to; its text is
    // made on a worker while the pass's progress turns.
    bool BeforeFirstChange() override
    {
        if (!HasApp())
            return true;
        if (!theApp().BeginUndoableImport(Progress()))
            return false;
        m_changing = true;
        return true;
    }

    // The pass changed something after it told BeforeFirstChange.
    bool Changing() const { return m_changing; }

    void ContentChanged(CZupFunction &function) override
    {
        if (CFunctionContentView *view = CFunctionContentView::ViewOf(&function)) {
            view->StoreContentToCache();
            // The pass is undone as one step of the document; the column's own
            // undo would take back only its part of it.
            view->document()->clearUndoRedoStacks();
            return;
        }
        const auto it = m_documents.find(function.InternalID);
        if (it != m_documents.end())
            RtfText::StoreInFunction(function, *it->second, 1.0);
    }

    void ContentPutBack(CZupFunction &function) override
    {
        if (CFunctionContentView *view = CFunctionContentView::ViewOf(&function)) {
            view->RestoreContentFromCache();
            view->document()->clearUndoRedoStacks();
            return;
        }
        m_documents.erase(function.InternalID);
    }

    // As for the content, the history of the column cannot cross the pass; the
    // pass writes the lines outside the column, which drops its history by itself.
    void BeforeLogicChange(CZupFunction &) override {}

    void LogicLineChanged(CZupFunction &function, qsizetype line) override
    {
        if (CZupREdit *edit = LogicOf(WindowView(function)))
            edit->RewriteLine(line);
    }

    void NameKept(CZupFunction &function) override
    {
        if (CZUPView *view = WindowView(function))
            view->OnUpdate();
    }

    void ClearResults() override
    {
        if (CInspectionView *results = Results())
            results->Clear();
        m_frame.ShowResults();
    }

    void AddResult(const QString &text, std::unique_ptr<CJumper> jumper, bool queued) override
    {
        CInspectionView *results = Results();
        if (!results)
            return;
        if (queued)
            results->QueueLine(text, std::move(jumper));
        else
            results->AddJumpLine(text, std::move(jumper));
    }

    void FlushResults() override
    {
        if (CInspectionView *results = Results())
            results->WriteQueuedLines();
    }

    void ShowMessage(const QString &text, bool warning) override
    {
        // The pass has ended: its progress window goes before the word that says so.
        m_progress.reset();
        QWidget *owner = Results() ? static_cast<QWidget *>(Results()) : &m_frame;
        CZupMessageBox::Create(text, warning ? QMessageBox::Warning : QMessageBox::Information, QMessageBox::Ok,
                               GetMessageCatalog().GetLanguage(), owner)
            ->exec();
    }

    // A pass that lasts past a moment shows its progress window with Cancel (above the
    // main window, every other window disabled, the document held).
    bool ContinuePass(qsizetype done, qsizetype total) override { return Progress().Report(done, total); }

  private:
    CInspectionView *Results() const
    {
        return qobject_cast<CInspectionView *>(m_frame.PaneWidget(CMainFrame::InspectionPane));
    }

    CZUPView *WindowView(const CZupFunction &function) const
    {
        const CChildFrame *window = m_frame.FindFunctionWindow(&function);
        return window ? window->GetZupView() : nullptr;
    }

    // Shows the occurrence the user is asked about: the question is the user's turn, so the
    // progress goes until the pass runs on.
    CZUPView *Show(CZupFunction &function)
    {
        m_progress.reset();
        if (HasApp())
            theApp().ShowFunctionWindow(&function);
        return WindowView(function);
    }

    static CZupREdit *LogicOf(CZUPView *view)
    {
        const CChildFrame *window = view ? view->GetParentFrame() : nullptr;
        auto *logic =
            window ? qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic)) : nullptr;
        return logic ? logic->LogicEdit() : nullptr;
    }

    CPacedRunProgress &Progress()
    {
        if (!m_progress)
            m_progress.emplace(GetMessageCatalog().Replace());
        return *m_progress;
    }

    Answer Ask()
    {
        FlushResults();
        CReplaceSubDlg dialog(&m_frame);
        switch (dialog.exec()) {
        case PaneControl::ReplaceOne:
            return Answer::Replace;
        case PaneControl::ReplaceAll:
            return Answer::ReplaceAll;
        case PaneControl::FindNext:
            return Answer::FindNext;
        default:
            return Answer::Cancel;
        }
    }

    CMainFrame &m_frame;
    std::map<uint64_t, std::unique_ptr<QTextDocument>> m_documents;
    bool m_changing = false;
    std::optional<CPacedRunProgress> m_progress;
};

CAllReplaceDlg &ReplaceDialog(CMainFrame &frame)
{
    if (auto *dialog = frame.findChild<CAllReplaceDlg *>())
        return *dialog;
    auto *dialog = new CAllReplaceDlg(&frame);
    frame.AddToolWindow(dialog);
    QObject::connect(dialog, &CAllReplaceDlg::ReplaceRequested, dialog, [dialog, &frame](int mode) {
        const stReplaceOptions options = dialog->Options();
        CReplaceWindowHost host(frame);
        CReplacePass pass(GetDocumentData(), host);
        const CZUPApp::stModifiedMark before = theApp().ModifiedMark();
        dialog->hide();
        const bool ran = pass.Run(options, mode);
        // A stopped pass put back all it changed; Edit > Undo takes a whole pass back,
        // wherever it replaced.
        if (pass.Stopped())
            theApp().RestoreModifiedMark(before);
        else if (host.Changing())
            theApp().EndUndoableImport();
        dialog->show();
        if (!ran)
            dialog->raise();
    });
    return *dialog;
}

} // namespace

void RegisterReplaceDialog(CMainFrame &frame)
{
    CAllReplaceDlg &dialog = ReplaceDialog(frame);
    CToolDialogs::stToolDialog tool;
    tool.dialog = &dialog;
    tool.source = CToolDialogs::TextSource::Selection;
    tool.textLimit = CAllReplaceDlg::kTextLimit;
    tool.setText = [&dialog](const QString &text) { dialog.SetFindText(text); };
    tool.selectText = true;
    frame.ToolDialogs().Register(MainCommand::Replace, tool);
    TrackReplacePoint();
}

void TrackReplacePoint()
{
    static bool tracking = false;
    if (tracking || !qApp)
        return;
    tracking = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *old, QWidget *) {
        if (!old || GetReplacePoint().InProgress)
            return;
        // The logic column records its own point when it loses the focus.
        const auto *field = qobject_cast<const QLineEdit *>(old);
        if (!field || ControlId(field) != HeaderForm::Name)
            return;
        stReplacePoint &point = GetReplacePoint();
        point.Target = stReplacePoint::Name;
        point.Start = field->selectionStart() >= 0 ? field->selectionStart() : field->cursorPosition();
        point.End = field->selectionStart() >= 0 ? field->selectionEnd() : field->cursorPosition();
    });
}
