/*
 * Brings the process from its first instance check to a painted frame with a document, answers the
 * core's requests while it runs, and takes everything down in a fixed order. InitInstance builds
 * the document manager and the frame, then leaves the remaining panes and the document to
 * FinishStartUp. The window hooks forward to the frame by calls or signals and do nothing while
 * there is none, as before InitInstance and late in the destructor. An import is undone from the
 * serialized document text, which is taken before the import and read back through the opener.
 */
#include "app/CZUPApp.h"

#include "app/ActiveLogicEdit.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CManualKeyFilter.h"
#include "app/CProgramLanguage.h"
#include "app/CShellInterfaces.h"
#include "app/CStartUpDialog.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPMultiDocTemplate.h"
#include "app/CZupMessageBox.h"
#include "app/PaneViews.h"
#include "app/WindowPlacement.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/EnvironmentImport.h"
#include "editor/CFontInfo.h"
#include "editor/CFunctionContentView.h"
#include "editor/CZupREdit.h"
#include "model/CDeferredServices.h"
#include "model/CDocumentData.h"
#include "model/CFunctionHolder.h"
#include "model/CThreadDocumentScope.h"
#include "model/TextUtilities.h"
#include "model/VersionLabel.h"
#include "panes/CPacedRunProgress.h"
#include "panes/WorkAwayUnderProgress.h"
#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/COwnerFileLock.h"
#include "platform/core/CommandLine.h"
#include "platform/core/ProcessLaunch.h"
#include "platform/core/Registry.h"
#include "platform/core/WorkFolder.h"
#include "platform/ui/AfterFirstPaint.h"
#include "platform/ui/DialogFit.h"
#include "ui/CZoomWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

namespace {

// Set in the constructor and cleared as the last step of the destructor, so theApp() still answers
// while the frame and its windows are being destroyed.
CZUPApp *g_app = nullptr;

constexpr auto kDefaultFolderValue = "DefaultFolder";

void TellSettingsTrouble(const CZUPApp &app, RegistryTrouble trouble, const QString &fileName,
                         const QString &reason)
{
    const CMessageCatalog &catalog = app.m_Catalog;
    QString text;
    switch (trouble) {
    case RegistryTrouble::Locked:
        text = catalog.SettingsFileLocked(fileName, fileName + QStringLiteral(".lock"));
        break;
    case RegistryTrouble::Unreadable:
        text = catalog.SettingsFileUnreadable(fileName);
        break;
    case RegistryTrouble::TooLarge:
        // The shift by 20 turns bytes into whole MiB and drops a remainder: 16777216 bytes are
        // shown as "16 MiB".
        text = catalog.SettingsFileTooLarge(fileName,
                                            QStringLiteral("%1 MiB").arg(RegistryFileLimitBytes() >> 20));
        break;
    case RegistryTrouble::NotWritten:
        text = catalog.SettingsFileNotWritten(fileName, reason);
        break;
    case RegistryTrouble::StillLocked:
        text = catalog.SettingsFileStillLocked(fileName);
        break;
    }
    app.DoMessageBox(text, QMessageBox::Warning, QMessageBox::Ok);
}

} // namespace

CZUPApp &theApp()
{
    // Q_ASSERT is compiled out of release builds, so code that may run without an application has
    // to ask HasApp() first.
    Q_ASSERT(g_app);
    return *g_app;
}

bool HasApp()
{
    return g_app != nullptr;
}

CZUPApp::CZUPApp()
    : m_Data(GetDocumentData()), m_Catalog(GetMessageCatalog()), m_Random(GetIdGenerator()),
      m_instances(std::make_unique<CRunningInstances>()),
      m_windows(std::make_unique<CFunctionWindows>(*this)),
      m_opener(std::make_unique<CDocumentOpener>(*this)), m_saver(std::make_unique<CDocumentSaver>(*this)),
      m_fileWatch(std::make_unique<CDocumentFileWatch>(*this))
{
    // A second application object in the same process would take over the pointer and clear it
    // again at its end, so only one may exist at a time.
    Q_ASSERT(!g_app);
    g_app = this;
    const QString workFolder = GetWorkFolder();
    if (!workFolder.isEmpty()) {
        // One backup per process: several instances run at once and each may undo its own import.
        m_strTraceabilityBackup =
            workFolder + QStringLiteral("/Traceability-%1.bak").arg(QCoreApplication::applicationPid());
        // Process ids are used again, so a backup left by an earlier process with the same number
        // must not pass for one of this run.
        QFile::remove(m_strTraceabilityBackup);
    }
    CCoreServices::Install(this);
    m_shellInterfaces = std::make_unique<CShellInterfaces>(*this);
    // Told from the event loop: the start goes on meanwhile, and a worker may be the one that met
    // it. What the end of the run meets is told at once: no event loop runs any more.
    SetRegistryTroubleHandler(
        [this](RegistryTrouble trouble, const QString &fileName, const QString &reason) {
            // The lambda keeps copies of the file name and the reason, because a queued call runs
            // after the handler has returned. With this object as the context, the queued call
            // runs on its thread and is dropped if the object is destroyed first.
            QMetaObject::invokeMethod(
                this,
                [this, trouble, fileName, reason] { TellSettingsTrouble(*this, trouble, fileName, reason); },
                trouble == RegistryTrouble::StillLocked ? Qt::DirectConnection : Qt::QueuedConnection);
        });
}

CZUPApp::~CZUPApp()
{
    // An open that never painted its window still leaves its file on the recent list.
    m_opener->WriteOpenedFileSettings();
    // Settings another program's lock held back to the end of the run are told now.
    FinishRegistryWrites();
    // The handler captures this object and so must not stay behind it. It is removed after the
    // flush above, which may still have trouble to tell.
    SetRegistryTroubleHandler({});
    // The windows go with the frame; the lists must not outlive them.
    m_ViewList.clear();
    m_History.clear();
    // Comes while the frame still exists, so that its auto-save timer is stopped along with the
    // release of the held file.
    ReleaseDocumentFile();
    m_instances->Leave();
    // Reset by hand, not left to member destruction: that would run after g_app is cleared, and in
    // reverse order of declaration, with m_windows, m_opener and m_saver gone before the frame.
    m_pMainFrame.reset();
    m_shellInterfaces.reset();
    // Services that someone else installed in the meantime stay in place.
    if (CCoreServices::Instance() == this)
        CCoreServices::Install(nullptr);
    if (!m_strTraceabilityBackup.isEmpty())
        QFile::remove(m_strTraceabilityBackup);
    g_app = nullptr;
}

QMessageBox::StandardButton CZUPApp::DoMessageBox(const QString &text, QMessageBox::Icon icon,
                                                  QMessageBox::StandardButtons buttons) const
{
    return CZupMessageBox::Show(text, icon, buttons, m_Catalog.GetLanguage());
}

// The core's form of the message box: it takes and returns the core's own types, while
// DoMessageBox works with those of Qt.
CCoreServices::Answer CZUPApp::MessageBox(const QString &text, Icon icon, Buttons buttons)
{
    return CZupMessageBox::Ask(text, icon, buttons, m_Catalog.GetLanguage());
}

void CZUPApp::OnSwitchLanguage(int language)
{
    CProgramLanguage::Switch(language, m_Catalog);
}

QString CZUPApp::GetVersionText() const
{
    return FormatVersionLabel(m_Data.header.Major, m_Data.header.Minor);
}

// ---- Start-up ----------------------------------------------------------------

bool CZUPApp::JoinInstanceTable()
{
    // A failed join is reported as a full table, with CInstanceTable::MaxInstances as the number
    // in the text, and InitInstance then ends the start.
    if (m_instances->Join(this))
        return true;
    DoMessageBox(
        FillPlaceholders(m_Catalog.TooManyProcesses(), {QString::number(CInstanceTable::MaxInstances)}),
        QMessageBox::Critical, QMessageBox::Ok);
    return false;
}

bool CZUPApp::InitInstance(const QStringList &arguments)
{
    // The refusal below already speaks the user's language.
    m_nLanguage = CProgramLanguage::ApplyStored(m_Catalog);
    m_bPaintHierarchicalIndex = 1;
    m_bPaintStructureDiagram = 1;
    if (!JoinInstanceTable())
        return false;

    // The first argument is the program itself: from {program, a.zup} the parser gets {a.zup}.
    const stCommandLine commandLine = ParseCommandLine(arguments.mid(1));
    m_nOpenVersion = commandLine.version;
    // A start that asks for a stored version skips this search, so it goes on even while another
    // instance holds the same file.
    if (!commandLine.path.isEmpty() && commandLine.version == 0) {
        if (const std::optional<stInstanceEntry> holder = FindInstanceHoldingFile(commandLine.path)) {
            BringInstanceToFront(*holder);
            // False ends this process before it has a frame; the instance that holds the file
            // shows its window instead.
            return false;
        }
    }

    m_Catalog.GetTerms().LoadTermsFromRegistry();
    // m_docManager owns the manager; m_pZupDocManager is the plain pointer the rest of the program
    // reads, and stays null up to here.
    m_docManager = std::make_unique<CZUPDocManager>();
    m_pZupDocManager = m_docManager.get();
    m_pZupDocManager->AddDocTemplate(std::make_unique<CZUPMultiDocTemplate>());
    m_nStartUpWait = CStartUpDialog::StoredWaitSeconds();

    m_pMainFrame = std::make_unique<CMainFrame>();
    qApp->installEventFilter(new CManualKeyFilter(this));
    KeepDialogsAtTheirLayoutSize(*this);
    connect(m_pMainFrame.get(), &CMainFrame::NotifyPollTick, this,
            [this] { m_opener->TryTakeNotifiedFile(); });
    // Coming back to the program, the user learns of a file another program changed meanwhile.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_fileWatch->OnApplicationActivated();
    });
    // Comes after the frame is made, because the handlers connected there use m_pMainFrame without
    // a null check. It also needs the instance table joined, which happened above.
    ConnectInstanceChannel();
    // The first frame already has the menus of the document the start opens or creates.
    m_pMainFrame->ExpectDocument(true);
    m_pMainFrame->show();
    // The frame paints first with the panes the user sees; the panes behind
    // their tabs and the document follow in the same event loop.
    CreateShownPaneViews(*m_pMainFrame);
    // The path is captured by value, since commandLine may be gone when the callback runs.
    RunAfterFirstPaint(*m_pMainFrame, [this, path = commandLine.path] { FinishStartUp(path); });
    return true;
}

// Second half of the start, run once the frame has painted. The early return for a closed frame
// leaves m_bStartedUp false, so IsStartedUp() then never holds.
void CZUPApp::FinishStartUp(const QString &path)
{
    // A frame closed before its first paint was seen takes no document.
    if (!m_pMainFrame->isVisible())
        return;
    // The splash comes on top of the painted frame: the first paint waits for neither its
    // picture nor its settings write.
    if (m_instances->IsAlone())
        m_pSplash = CStartUpDialog::ShowAtStartUp(m_nStartUpWait);
    CreatePaneViews(*m_pMainFrame);
    if (path.isEmpty())
        OnFileNew();
    else
        OpenDocumentFile(path);
    // Takes back the expectation set in InitInstance; by now the document has been opened or
    // created, or the attempt is over.
    m_pMainFrame->ExpectDocument(false);
    m_bStartedUp = true;
}

void CZUPApp::ConnectInstanceChannel()
{
    CInstanceChannel *channel = m_instances->Channel();
    connect(channel, &CInstanceChannel::BringToFrontRequested, this,
            [this] { BringWindowToFront(*m_pMainFrame); });
    // A close request from another instance takes the same way as OnAppExit takes for its own
    // frame, so unsaved changes are asked about here too.
    connect(channel, &CInstanceChannel::CloseRequested, this,
            [this] { m_pMainFrame->CloseWithSavePrompt(); });
}

// ---- Instances -----------------------------------------------------------------

std::optional<stInstanceEntry> CZUPApp::FindInstanceHoldingFile(const QString &path) const
{
    return m_instances->FindOtherHoldingFile(path);
}

void CZUPApp::OnAppExit()
{
    // The other instances are told first, because closing this frame may end the process that has
    // to tell them.
    m_instances->CloseOthers();
    if (m_pMainFrame)
        m_pMainFrame->CloseWithSavePrompt();
}

bool CZUPApp::LaunchInstance(const QString &path, int number)
{
    // The leading :: picks the free function; without it the member would call itself without end.
    if (::LaunchInstance(path, number))
        return true;
    // The message falls back to the first command-line argument when no program path is known;
    // value(0) gives an empty string if there are no arguments.
    const QString program = ProgramPath().isEmpty() ? QCoreApplication::arguments().value(0) : ProgramPath();
    DoMessageBox(m_Catalog.InstanceStartFailed(program), QMessageBox::Critical, QMessageBox::Ok);
    return false;
}

// ---- Files and folders ---------------------------------------------------------

bool CZUPApp::GetDocumentsFolder(QString &folder) const
{
    // The caller's folder is overwritten in either case: on failure it is left empty and the
    // return value is false.
    folder = ::GetDocumentsFolder(m_strLastFolder);
    if (!folder.isEmpty())
        return true;
    // The design shows this text in Japanese whatever the language.
    DoMessageBox(QStringLiteral("マイドキュメントフォルダがありません。"), QMessageBox::NoIcon,
                 QMessageBox::Ok);
    return false;
}

// Shorthand without a success flag: an empty result means that no folder was found and that the
// user has already seen the message.
QString CZUPApp::GetDocumentsFolder() const
{
    QString folder;
    GetDocumentsFolder(folder);
    return folder;
}

void CZUPApp::RememberFolder(const QString &path)
{
    KeepLastFolder(path);
    StoreLastFolder(path);
}

void CZUPApp::KeepLastFolder(const QString &path)
{
    // For "/home/a/plan.zup" this keeps "/home/a"; a relative path is resolved against the current
    // directory.
    m_strLastFolder = QFileInfo(path).absolutePath();
    SetLastDocumentFolder(m_strLastFolder);
}

void CZUPApp::StoreLastFolder(const QString &path)
{
    // Only this store reaches later processes; KeepLastFolder alone changes the folder of the
    // running one and leaves the stored value as it was.
    SetRegistryString(QString::fromLatin1(kDefaultFolderValue), QFileInfo(path).absolutePath());
}

bool CZUPApp::PromptFileName(QString &fileName, const QString &title, bool openFileDialog)
{
    // With the folder "/home/a" and the catalogue word "New" the dialog proposes
    // "/home/a/New.zup". A name passed in by the caller is proposed unchanged.
    if (fileName.isEmpty()) {
        QString folder;
        GetDocumentsFolder(folder);
        fileName = folder + u'/' + m_Catalog.New() + QStringLiteral(".zup");
    }
    // The manager is made in InitInstance, so a file dialog cannot be asked for earlier.
    Q_ASSERT(m_pZupDocManager);
    return m_pZupDocManager->DoPromptFileName(fileName, title, openFileDialog, m_pMainFrame.get());
}

QString CZUPApp::DocumentPath() const
{
    return m_strPathName;
}

// ---- The open document ---------------------------------------------------------

void CZUPApp::OnFileBecameEditable(std::unique_ptr<COwnerFileLock> lock)
{
    // Ownership of the lock moves on to the opener; the caller holds nothing afterwards.
    // ReloadDocument hands its lock over the same way.
    m_opener->OnFileBecameEditable(std::move(lock));
}

bool CZUPApp::ReloadDocument(const QString &path, std::unique_ptr<COwnerFileLock> lock)
{
    return m_opener->ReloadDocument(path, std::move(lock));
}

// Forgets the file but not its content: the lock, path, title, mode and modified flag go, while
// m_Data and this process's entry in the instance table are not touched.
void CZUPApp::ReleaseDocumentFile()
{
    m_pDocumentFile.reset();
    m_fileWatch->Forget();
    m_strPathName.clear();
    m_strTitle.clear();
    m_nOpenMode = ModeNone;
    m_nOpenVersion = 0;
    m_bModified = 0;
    // The kept text belongs to the document being let go; an undo after the next open would put it
    // into a different document.
    m_importUndo.Clear();
    if (m_pMainFrame)
        m_pMainFrame->StopAutoSaveTimer();
}

void CZUPApp::UpdateTitle()
{
    // Without a path the title is the bare word for a new document, and the open mode adds no
    // suffix.
    if (m_strPathName.isEmpty()) {
        m_strTitle = m_Catalog.New();
    } else {
        // "/home/a/plan.zup" becomes "plan.zup"; the read-only, notify and stored-version modes
        // append their mark, and the editable mode falls to the default and appends none.
        m_strTitle = QFileInfo(m_strPathName).fileName();
        switch (m_nOpenMode) {
        case ModeReadOnly:
            m_strTitle += m_Catalog.ReadOnlyTitleSuffix();
            break;
        case ModeNotify:
            m_strTitle += m_Catalog.NotifyModeSuffix();
            break;
        case ModeStoredVersion:
            m_strTitle += FillPlaceholders(m_Catalog.VersionSuffixFormat(), {GetVersionText()});
            break;
        default:
            break;
        }
    }
    // Before the frame exists the title is just kept in m_strTitle.
    if (m_pMainFrame)
        m_pMainFrame->UpdateFrameTitle(m_strTitle);
}

void CZUPApp::ApplyZoom()
{
    // The zoom window is looked up among the frame's children on each call, so a frame without one
    // is no error: the views then keep their zoom.
    CZoomWindow *zoom = m_pMainFrame ? m_pMainFrame->findChild<CZoomWindow *>() : nullptr;
    if (!zoom)
        return;
    // The slider has to stand at the last position before the zoom is updated from it, and the
    // views get the factor last.
    zoom->SetSliderPosition(LastZoomSliderPosition());
    zoom->UpdateZoomFromSlider();
    ApplyZoomToAllViews(m_dZoomFactor);
}

void CZUPApp::SetDocumentModified()
{
    // A worker run marks the document through the interface thread.
    if (QThread::currentThread() != thread()) {
        // Queued, so the worker goes on before the mark is set. The repeated call runs on this
        // object's thread, where the test above lets it through.
        QMetaObject::invokeMethod(
            this, [this] { SetDocumentModified(); }, Qt::QueuedConnection);
        return;
    }
    // Counted on each call, even if the flag is already 1, because an import can be undone only
    // while nothing has changed after it.
    m_importUndo.CountChange();
    m_bModified = 1;
}

void CZUPApp::LinesChangedOutside(const CZupFunction &function)
{
    const CChildFrame *window = m_pMainFrame ? m_pMainFrame->FindFunctionWindow(&function) : nullptr;
    // Undo steps recorded in an open editor no longer fit lines that were changed from elsewhere,
    // so they are dropped. A function without a window, or a window without a logic edit, has none
    // to drop.
    if (CZupREdit *logic = window ? LogicEditOf(window->GetZupView()) : nullptr)
        logic->ClearUndoHistory();
}

// ---- Window hooks of the core ------------------------------------------------

void CZUPApp::UpdateAllPanes()
{
    if (!m_pMainFrame)
        return;
    // The repaint comes last: slots connected directly have run when the emit returns, so the
    // panes are drawn with their refreshed content.
    UpdateAllDocuments();
    Q_EMIT m_pMainFrame->PanesUpdateRequested();
    m_pMainFrame->RepaintPanes();
}

void CZUPApp::FunctionRenamed(const CZupFunction &function)
{
    if (!m_pMainFrame)
        return;
    // The open windows show the name in their headers and Fn lines; they are few.
    UpdateAllDocuments();
    // Narrower than UpdateAllPanes: the panes learn which function has a new name and can change
    // just that, and no general repaint is asked for.
    Q_EMIT m_pMainFrame->FunctionRenamed(function);
}

void CZUPApp::PlacementRemoved(const std::vector<uint32_t> &path)
{
    if (!m_pMainFrame)
        return;
    // The path is told before the general refresh, while the panes have not yet been refilled by
    // it.
    Q_EMIT m_pMainFrame->PlacementRemoved(path);
    UpdateAllPanes();
}

void CZUPApp::AddResultLine(const QString &text, uint64_t functionId, int64_t value)
{
    // A line written while there is no frame is dropped, not kept for later.
    if (m_pMainFrame)
        m_pMainFrame->AddResultLine(text, functionId, value);
}

void CZUPApp::AddHeaderJumpLine(const QString &text, uint64_t functionId)
{
    if (m_pMainFrame)
        m_pMainFrame->AddHeaderJumpLine(text, functionId);
}

void CZUPApp::ClearResults()
{
    if (m_pMainFrame)
        m_pMainFrame->ClearResults();
}

void CZUPApp::ShowResults()
{
    if (m_pMainFrame)
        m_pMainFrame->ShowResults();
}

void CZUPApp::AddSearchHitLine(const QString &text, const stSearchHit &hit)
{
    // The hook may be unset even when the frame exists, so both are tested; without it the line is
    // dropped. The two functions below follow the same rule.
    if (m_pMainFrame && m_pMainFrame->ResultsHooks().addSearchHitLine)
        m_pMainFrame->ResultsHooks().addSearchHitLine(text, hit);
}

void CZUPApp::InsertResultLineAt(int64_t n, const QString &text)
{
    if (m_pMainFrame && m_pMainFrame->ResultsHooks().insertLineAt)
        m_pMainFrame->ResultsHooks().insertLineAt(n, text);
}

void CZUPApp::MarkResults(ResultsKind kind)
{
    // The hook takes a flag: true for word usage, false for any other kind, the same meaning as in
    // the worker's ResultsMarked signal.
    if (m_pMainFrame && m_pMainFrame->ResultsHooks().markResults)
        m_pMainFrame->ResultsHooks().markResults(kind == ResultsKind::WordUsage);
}

void CZUPApp::IndexSelectionChanged(const CAbstractIndexItem &selected)
{
    if (!m_pMainFrame)
        return;
    // The panes mark the new selection; nothing of the index changed, so nothing refills.
    Q_EMIT m_pMainFrame->IndexItemSelected(selected);
    UpdateAllDocuments();
    m_pMainFrame->RepaintPanes();
}

void CZUPApp::EnsureIndexItemVisible(const CAbstractIndexItem &item)
{
    if (m_pMainFrame)
        Q_EMIT m_pMainFrame->IndexItemVisibilityRequested(item);
}

void CZUPApp::ApplyColumnLayoutToViews(bool oldInputShown, bool oldOutputShown)
{
    if (m_pMainFrame)
        m_pMainFrame->ApplyColumnLayoutToViews(oldInputShown, oldOutputShown);
}

void CZUPApp::PauseDocumentTimers()
{
    if (m_pMainFrame)
        m_pMainFrame->PauseDocumentTimers();
}

void CZUPApp::ResumeDocumentTimers()
{
    if (m_pMainFrame)
        m_pMainFrame->ResumeDocumentTimers();
}

void CZUPApp::DocumentRunsChanged()
{
    if (m_pMainFrame)
        m_pMainFrame->UpdateCommandUI();
}

QStringList CZUPApp::InstalledFaces() const
{
    CFontInfo &info = GetFontInfo();
    // The faces are enumerated on first demand, which makes that call the slow one; later calls
    // read the names already gathered.
    if (!info.IsEnumerated())
        info.EnumerateFaces();
    return info.FaceNames();
}

bool CZUPApp::ReplaceOpenContentSelection(CZupFunction &function, const QString &text)
{
    CFunctionContentView *view = CFunctionContentView::ViewOf(&function);
    // False tells the caller that the function's content is not open in a view, so nothing was
    // replaced.
    if (!view)
        return false;
    // textCursor() returns a copy. insertText replaces the selection, or inserts at the cursor if
    // nothing is selected, and setTextCursor then moves the view's own cursor behind the new text.
    QTextCursor cursor = view->textCursor();
    cursor.insertText(text);
    view->setTextCursor(cursor);
    return true;
}

// ---- Imports -------------------------------------------------------------------

void CZUPApp::BeginUndoableImport()
{
    // The contents being edited are part of the document the step keeps.
    CFunctionContentView::StoreAllPendingContents();
    // The whole document is kept as text, so this has to run before the import changes anything.
    m_importUndo.Begin(CXmlSerializer(m_Data).DocumentText());
}

bool CZUPApp::BeginUndoableImport(CPacedRunProgress &progress)
{
    // Done before the worker starts, because widgets may be used on the interface thread only.
    CFunctionContentView::StoreAllPendingContents();
    QByteArray text;
    CDeferredServices told;
    // The worker only reads the document, which the progress holds meanwhile.
    const bool made = WorkAwayUnderProgress(progress, [this, &text, &told] {
        // For as long as the scope lives, the worker thread has this document and the deferred
        // services as its own; requests made there collect in told and do not reach the windows
        // from the wrong thread.
        const CThreadDocumentScope scope({&m_Data, &told});
        text = CXmlSerializer(m_Data).DocumentText();
    });
    // Passed on before the result is tested, so that what the worker had to tell is not lost when
    // the user stopped the run.
    told.TellTo(this);
    if (!made)
        return false;
    m_importUndo.Begin(text);
    return true;
}

void CZUPApp::RestoreModifiedMark(const stModifiedMark &mark)
{
    // Flag and count go back together: with the flag alone, the raised count would still make an
    // earlier import look changed since.
    m_bModified = mark.modified;
    m_importUndo.RestoreChangeCount(mark.changes);
}

void CZUPApp::EndUndoableImport()
{
    m_importUndo.End();
}

bool CZUPApp::CanUndoImport() const
{
    return m_importUndo.CanUndo();
}

void CZUPApp::UndoImport()
{
    if (!CanUndoImport())
        return;
    // Take removes the text from the step, so the cancelled path below has to put it back for a
    // later try.
    const QByteArray before = m_importUndo.Take();
    // A long read shows its progress window; its Cancel leaves the document and the step as
    // they are. Reading our own text back cannot fail short of memory; if it does, the
    // document stays as it is too.
    CPacedRunProgress progress(m_Catalog.Undo());
    // Three outcomes: no value means cancelled, and the step is restored; false means the text was
    // not taken over, and the step is used up; true means the document was replaced.
    const std::optional<bool> replaced =
        m_opener->ReplaceDocument(before, [&progress] { return progress.Report(0, 0); });
    if (!replaced) {
        m_importUndo.PutBack(before);
        return;
    }
    // The document counts as modified after the undo, even if it was unmodified before the import.
    if (*replaced)
        SetDocumentModified();
}

void CZUPApp::OnImportEnvironmentSettings()
{
    // A copy of the path used last, so the dialog starts there and a cancelled dialog leaves the
    // setting as it was.
    QString path = m_Data.environment.ImportEnvironmentalSettings;
    if (!PromptFileName(path, m_Catalog.OpenFileDialogTitle(), true))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The result tells cancelled, failed and succeeded apart. The chosen path is kept in all three
    // cases, so the next dialog proposes it again.
    const stEnvironmentImport imported = ImportEnvironmentFromFile(m_Data, path);
    // Kept after the import, which brings the other document's remembered paths along.
    m_Data.environment.ImportEnvironmentalSettings = path;
    // The import marked the document modified itself, as the one step Undo takes back.
    if (imported)
        UpdateAllPanes();
    // Override cursors stack, so each one set needs its restore. It stands ahead of the returns
    // and message boxes below, which therefore appear with the normal cursor.
    QGuiApplication::restoreOverrideCursor();
    if (imported.cancelled)
        return;
    // Both texts exist in Japanese only.
    if (!imported) {
        QString message = QStringLiteral("インポートが失敗しました。\nファイルを確認してください。");
        if (!imported.reason.isEmpty())
            message += u'\n' + imported.reason;
        DoMessageBox(message, QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    QString message = QStringLiteral("インポートが成功しました。");
    // Carried-over attributes are added on a line of their own, joined by commas: "a" and "b" are
    // passed to the catalogue text as "a, b".
    if (!imported.carriedAttributes.isEmpty())
        message += u'\n' + m_Catalog.FunctionAttributesCarriedOver(
                               imported.carriedAttributes.join(QStringLiteral(", ")));
    DoMessageBox(message, QMessageBox::Information, QMessageBox::Ok);
}
