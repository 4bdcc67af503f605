/*
 * Opens, creates and reloads documents in this process, or hands a file to another instance when
 * this one is occupied. An open closes the old document, settles the mode and the owner lock,
 * reads the file away from the interface thread, and only then takes over the data and shows it.
 * Since the old document is gone by then, a Cancel rebuilds it from a text snapshot; a reload
 * instead reads first and changes the document afterwards. The lock travels as a unique_ptr, and
 * the application holds it only while the document is editable.
 */
#include "app/CDocumentOpener.h"

#include "app/CDocumentSaver.h"
#include "app/CEditedFileDlg.h"
#include "app/CFunctionWindows.h"
#include "app/CMainFrame.h"
#include "app/CNotifyCanWriteFileDlg.h"
#include "app/CSharingFileUseDlg.h"
#include "app/CZUPApp.h"
#include "app/CZUPDocManager.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CDocumentReadAway.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/FileRefusal.h"
#include "docfile/SystemErrorText.h"
#include "docfile/settings/ValueRanges.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CDocumentRun.h"
#include "model/CFunctionHolder.h"
#include "model/stUniqueLabelSettings.h"
#include "panes/CImportProgressDlg.h"
#include "panes/CPacedRunProgress.h"
#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/COwnerFileLock.h"
#include "platform/core/ProcessLaunch.h"
#include "platform/core/Registry.h"
#include "platform/ui/AfterFirstPaint.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

// The progress window of an open. It is painted, and its Cancel read, between the steps of
// the open; the window is modal meanwhile, so that nothing else is done with the document
// half read. Closing it and clearing the loading flag happen in every outcome.
class COpenProgress
{
  public:
    COpenProgress(QWidget *owner, int &loading) : m_loading(loading)
    {
        // Raised before any events run, so that handlers called from here already see an open in
        // progress.
        m_loading = 1;
        m_dialog = new CImportProgressDlg(owner);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->SetRange(0, 6);
        m_dialog->show();
        LetEventsThrough();
    }
    ~COpenProgress()
    {
        delete m_dialog;
        m_loading = 0;
    }
    // False once the user asked to stop the open.
    bool SetPos(int position)
    {
        // The owner may have destroyed the dialog while events ran; the QPointer is then null,
        // nobody can cancel any more, and the open goes on.
        if (!m_dialog)
            return true;
        m_dialog->SetPos(position);
        LetEventsThrough();
        return !m_dialog->CancelRequested();
    }

  private:
    static void LetEventsThrough() { QCoreApplication::processEvents(); }

    int &m_loading;
    QPointer<CImportProgressDlg> m_dialog;
};

// Holds the function windows' refreshes for a scope: the opening draws its window once.
class CHeldWindowUpdates
{
  public:
    explicit CHeldWindowUpdates(CFunctionWindows &windows) : m_windows(windows) { m_windows.HoldUpdates(); }
    ~CHeldWindowUpdates() { m_windows.ReleaseUpdates(); }
    // A copy would release the updates twice for one hold.
    CHeldWindowUpdates(const CHeldWindowUpdates &) = delete;
    CHeldWindowUpdates &operator=(const CHeldWindowUpdates &) = delete;

  private:
    CFunctionWindows &m_windows;
};

} // namespace

CDocumentOpener::CDocumentOpener(CZUPApp &app) : m_app(app), m_Data(app.m_Data), m_Catalog(app.m_Catalog) {}

// Returns the open mode, or -1 when another instance has the file and was brought to the front.
// The lock is held on return only for ModeEditable. A stored version and a read-only file return
// before any lock is tried.
int CDocumentOpener::ChooseOpenMode(const QString &path, int version, COwnerFileLock &lock)
{
    if (version > 0)
        return CZUPApp::ModeStoredVersion;
    // A file without any write permission counts as read-only also for root, whom the system lets write.
    const QFileInfo info(path);
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!info.isWritable() || !(info.permissions() & writeBits))
        return CZUPApp::ModeReadOnly;
    const COwnerFileLock::stResult result = lock.TryAcquire(path);
    switch (result.status) {
    case COwnerFileLock::Status::Acquired:
        return CZUPApp::ModeEditable;
    case COwnerFileLock::Status::Error:
        // Without an owner file nobody would see that this process edits the file.
        TellOpenedReadOnly(path, result.error);
        return CZUPApp::ModeReadOnly;
    case COwnerFileLock::Status::HeldElsewhere:
        break;
    }
    // An instance found in the table can simply be shown. A holder that is not found there leaves
    // the choice to the user: read only, wait for the file, or do not open.
    if (const std::optional<stInstanceEntry> holder = m_app.FindInstanceHoldingFile(path)) {
        BringInstanceToFront(*holder);
        return -1;
    }
    CSharingFileUseDlg dialog(path, result.holder, m_app.MainFrame());
    switch (dialog.exec()) {
    case SharingFileUseDlg::ReadOnly:
        return CZUPApp::ModeReadOnly;
    case SharingFileUseDlg::Notify:
        return CZUPApp::ModeNotify;
    default:
        return CZUPApp::ModeNone;
    }
}

void CDocumentOpener::OpenDocumentFile(const QString &path)
{
    CMainFrame *mainFrame = m_app.MainFrame();
    const int version = m_app.m_nOpenVersion;
    // A failed open below takes the file off the recent list after the last open put it there.
    WriteOpenedFileSettings();
    // A Cancel of the open goes back to the document shown before.
    const stDocumentBeforeOpen before = DocumentBeforeOpen();
    // Declared ahead of the run and the held updates, so on every return it is destroyed after
    // them: the window closes and the loading flag drops last.
    COpenProgress progress(mainFrame, m_app.m_bLoading);
    // The questions of the open are answered with the document half read: a close waits for the open.
    const CDocumentRun run;
    m_app.m_windows->CloseAllFunctionWindows();
    // The panes show no document until the file is read, not an empty one.
    m_Data.ResetForReading();
    m_app.ReleaseDocumentFile();

    // Stored later as the document's path; OpenChosenFile compares it with an absolute path to
    // recognise the same file.
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    const QFileInfo info(fullPath);
    if (const QString refusal = FileOpenRefusal(fullPath); !refusal.isEmpty()) {
        FailOpen(fullPath, refusal);
        return;
    }
    auto lock = std::make_unique<COwnerFileLock>();
    const int mode = ChooseOpenMode(fullPath, version, *lock);
    if (mode < 0) {
        // Another instance shows the file; this process has nothing to do.
        m_Data.Clear();
        // Queued, so the window closes only after this function has returned and the progress
        // window and the run have ended.
        QMetaObject::invokeMethod(mainFrame, &CMainFrame::CloseWithSavePrompt, Qt::QueuedConnection);
        return;
    }
    // The user declined to open a file in use; the program is left without a document.
    if (mode == CZUPApp::ModeNone) {
        m_Data.Clear();
        RefreshWithoutDocument();
        return;
    }
    // In the other modes the lock was not tried or not obtained, so no lock object may reach
    // m_pDocumentFile.
    if (mode != CZUPApp::ModeEditable)
        lock.reset();
    // A second start for the file, while this one still reads it, hands over
    // to this process instead of finding the file in use.
    m_app.m_instances->StoreOwnEntry(fullPath, info.fileName(), mode);

    if (!progress.SetPos(0)) {
        // Dropped before the restore, which takes a lock of its own: when the open document was
        // being opened again, that is a lock on this same path.
        lock.reset();
        RestoreAfterCancel(before);
        return;
    }
    // The file is read off the interface thread: the progress window paints and its Cancel
    // is read throughout.
    CDocumentReadAway reading(true);
    // Three outcomes: empty when the callback returned false after a Cancel, Read on success, or
    // another code for a failure. Until TakeOver the result stays in the reader, and m_Data is not
    // filled.
    const std::optional<int> read =
        reading.ReadFile(fullPath, version, [&progress] { return progress.SetPos(kReadingStep); });
    if (!read) {
        lock.reset();
        RestoreAfterCancel(before);
        return;
    }
    // Unlike a Cancel, a failed read does not bring the earlier document back.
    if (*read != CXmlSerializer::Read) {
        lock.reset();
        ShowReadFailure(reading.Serializer());
        m_Data.Clear();
        RefreshWithoutDocument();
        m_app.RemoveFromRecentFileList(fullPath);
        return;
    }
    reading.TakeOver(m_Data);

    if (!progress.SetPos(2)) {
        lock.reset();
        RestoreAfterCancel(before);
        return;
    }
    m_Data.documentExists = 1;
    m_app.m_pDocumentFile = std::move(lock);
    // The stamp comes from the serializer that read the file, not from a new look at the path, so
    // a write that came after the read still shows as a change.
    m_app.m_fileWatch->Remember(reading.Serializer().ReadStamp());
    m_app.m_strPathName = fullPath;
    m_app.m_nOpenMode = mode;
    RebuildIndex();
    // The lock belongs to the application from here on, so a Cancel no longer resets it here:
    // RestoreAfterCancel releases it.
    if (!progress.SetPos(3)) {
        RestoreAfterCancel(before);
        return;
    }
    // The window, the zoom and the index selection below would each draw the window again.
    const CHeldWindowUpdates heldUpdates(*m_app.m_windows);
    if (CAbstractIndexItem::CountItems(m_Data.functionHolder.RootIndexItem()) > 1) {
        m_app.m_bPaintHierarchicalIndex = 0;
        m_app.m_bPaintStructureDiagram = 0;
    }
    LoadOpenedViewInfo();
    m_app.UpdateTitle();
    if (mainFrame)
        mainFrame->UpdateMenuBar();
    m_app.UpdateOwnInstanceEntry();
    if (!progress.SetPos(4)) {
        RestoreAfterCancel(before);
        return;
    }
    // Cleared here rather than left to the progress window's destructor, so that the zoom and the
    // steps after it run with the loading flag down.
    m_app.m_bLoading = 0;
    // The zoom fills every pane and window with the document read: the one fill
    // of the opening (the index selection follows below).
    m_app.ApplyZoom();
    // The result is ignored: the document is already on show, and a Cancel has no effect from here
    // on.
    progress.SetPos(5);
    // At most one of the two timers starts: the notify timer waits for the file to become free,
    // auto-save needs the right to write. Read-only and stored-version documents start neither.
    if (mainFrame && mode == CZUPApp::ModeNotify)
        mainFrame->StartNotifyTimer();
    if (mode == CZUPApp::ModeEditable)
        m_app.m_saver->RestartAutoSave();
    SelectActiveIndexItem();
    m_app.KeepLastFolder(fullPath);
    WriteOpenedFileSettingsAfterPaint(fullPath);
}

// Has to run before the data is reset and the lock released. The text is made from the data in
// memory, so it carries unsaved edits, and the modified flag is kept beside it. Without a document
// the text stays empty, which RestoreAfterCancel takes as the sign that there was none.
CDocumentOpener::stDocumentBeforeOpen CDocumentOpener::DocumentBeforeOpen() const
{
    stDocumentBeforeOpen before;
    if (!m_Data.documentExists)
        return before;
    before.text = CXmlSerializer(m_Data).DocumentText();
    before.path = m_app.m_strPathName;
    before.mode = m_app.m_nOpenMode;
    before.modified = m_app.m_bModified;
    return before;
}

// Works at any step of the open, whether or not the new document was taken over, because it drops
// windows, lock and data before it rebuilds. ReplaceDocument brings back only the content; path,
// mode and modified flag are set here afterwards.
void CDocumentOpener::RestoreAfterCancel(const stDocumentBeforeOpen &before)
{
    m_app.m_windows->CloseAllFunctionWindows();
    m_app.ReleaseDocumentFile();
    if (before.text.isEmpty()) {
        m_Data.Clear();
        RefreshWithoutDocument();
        return;
    }
    // The document shown before comes back whole: this read is not given up.
    ReplaceDocument(before.text, [] {
        QCoreApplication::processEvents();
        return true;
    });
    m_Data.documentExists = 1;
    m_app.m_strPathName = before.path;
    m_app.m_nOpenMode = before.mode;
    m_app.m_bModified = before.modified;
    if (before.mode == CZUPApp::ModeEditable) {
        auto lock = std::make_unique<COwnerFileLock>();
        // The open gave this file's lock away. If another process has taken it meanwhile, the
        // document comes back read-only instead of being edited without a lock.
        if (lock->TryAcquire(before.path).status == COwnerFileLock::Status::Acquired)
            m_app.m_pDocumentFile = std::move(lock);
        else
            m_app.m_nOpenMode = CZUPApp::ModeReadOnly;
    }
    LoadOpenedViewInfo();
    m_app.UpdateTitle();
    if (CMainFrame *mainFrame = m_app.MainFrame())
        mainFrame->UpdateMenuBar();
    m_app.UpdateOwnInstanceEntry();
    m_app.ApplyZoom();
}

// The path waits in m_unwrittenPath until the window's first paint or the start of the next open,
// whichever comes first.
void CDocumentOpener::WriteOpenedFileSettingsAfterPaint(const QString &path)
{
    m_unwrittenPath = path;
    CMainFrame *mainFrame = m_app.MainFrame();
    QWidget *window = mainFrame ? mainFrame->MdiArea()->currentSubWindow() : nullptr;
    // With no window there is no paint to wait for, so the settings are written at once.
    if (!window) {
        WriteOpenedFileSettings();
        return;
    }
    // The settings file is locked and synced on each write: the window shows without waiting for it.
    RunAfterFirstPaint(*window, [this] { WriteOpenedFileSettings(); });
}

void CDocumentOpener::WriteOpenedFileSettings()
{
    if (m_unwrittenPath.isEmpty())
        return;
    // Emptied before the writing, so the paint callback and the next open cannot both write the
    // same path.
    const QString path = std::exchange(m_unwrittenPath, QString());
    m_app.AddToRecentFileList(path);
    m_app.StoreLastFolder(path);
}

void CDocumentOpener::TellOpenedReadOnly(const QString &path, int error) const
{
    QString text = m_Catalog.OpenedReadOnlyWithoutOwnerFile(
        QFileInfo(path).fileName(), QFileInfo(COwnerFileLock::OwnerFilePath(path)).fileName());
    if (error != 0)
        text += u'\n' + SystemErrorText(error);
    m_app.DoMessageBox(text, QMessageBox::Warning, QMessageBox::Ok);
}

void CDocumentOpener::ShowReadFailure(const CXmlSerializer &serializer)
{
    QString message = m_Catalog.FailedToReadFile();
    if (!serializer.ErrorString().isEmpty())
        message += u'\n' + serializer.ErrorString();
    m_app.DoMessageBox(message, QMessageBox::Critical, QMessageBox::Ok);
}

// For refusals found before the owner lock is tried, so there is no lock to give back.
void CDocumentOpener::FailOpen(const QString &path, const QString &reason)
{
    m_app.RemoveFromRecentFileList(path);
    m_app.DoMessageBox(reason, QMessageBox::Critical, QMessageBox::Ok);
    m_Data.Clear();
    RefreshWithoutDocument();
    if (CMainFrame *mainFrame = m_app.MainFrame())
        QMetaObject::invokeMethod(mainFrame, &CMainFrame::CloseWithSavePrompt, Qt::QueuedConnection);
    // The queued close ends this window; after a choice from the recent list, an instance without
    // a document starts to take its place.
    if (m_app.m_bOpenFromRecentList)
        m_app.LaunchInstance(QString(), 0);
}

// Must follow every replacement of the data, before windows or the selection use the index.
void CDocumentOpener::RebuildIndex()
{
    m_Data.functionHolder.RootIndexItem().Reset();
    m_Data.functionHolder.Update();
}

void CDocumentOpener::SelectActiveIndexItem()
{
    CAbstractIndexItem &root = m_Data.functionHolder.RootIndexItem();
    // With no selected item in the tree, the tree is left as it is.
    if (CAbstractIndexItem *item = GetSelectedIndexItem(root)) {
        CAbstractIndexItem::Select(root, *item);
        item->EnsureVisibleInTree();
    }
}

// Callers clear m_Data first, so that title, menus and panes are drawn for the empty state.
void CDocumentOpener::RefreshWithoutDocument()
{
    m_app.UpdateTitle();
    if (CMainFrame *mainFrame = m_app.MainFrame())
        mainFrame->UpdateMenuBar();
    m_app.UpdateOwnInstanceEntry();
    m_app.UpdateAllPanes();
    m_app.ApplyZoom();
}

// Empty when turn asked to stop, false when the text could not be read; both leave the current
// document and its windows untouched. True means the content was replaced. Path, open mode,
// modified flag and lock are the caller's to set.
std::optional<bool> CDocumentOpener::ReplaceDocument(const QByteArray &text,
                                                     const std::function<bool()> &turn)
{
    CDocumentReadAway reading(false);
    const std::optional<int> read = reading.ReadText(text, turn);
    if (!read)
        return std::nullopt;
    if (*read != CXmlSerializer::Read)
        return false;
    // Closed only once the read has succeeded, and before TakeOver replaces the functions the
    // windows show.
    m_app.m_windows->CloseAllFunctionWindows();
    reading.TakeOver(m_Data);
    RebuildIndex();
    m_Data.functionHolder.UpdateViews();
    m_app.UpdateAllPanes();
    SelectActiveIndexItem();
    return true;
}

void CDocumentOpener::LoadOpenedViewInfo()
{
    CMainFrame *mainFrame = m_app.MainFrame();
    if (!mainFrame)
        return;
    const stDocumentHeader &header = m_Data.header;
    // The count comes with the document and bounds the array access below: -3 becomes 0, and a
    // count above the capacity becomes the capacity.
    const int count =
        int(std::clamp<int64_t>(header.openedViewCount, 0, stDocumentHeader::kOpenedViewCapacity));
    CZupFunction *selected = nullptr;
    mainFrame->setUpdatesEnabled(false);
    for (int i = 0; i < count; ++i) {
        CZupFunction *function = m_Data.functionHolder.FindById(header.openedViews[i].FunctionDescriptor);
        // A record whose function is no longer in the document is skipped.
        if (!function)
            continue;
        // If several records are marked as selected, the last one wins.
        if (header.openedViews[i].IsSelected)
            selected = function;
        // With one recorded window it is reopened; with several only the selected one.
        if (count == 1)
            m_app.ShowFunctionWindow(function);
    }
    // Three records with the second selected open just that window; with none selected the root
    // function opens. A single record that is not selected opens its own window and then the
    // root's.
    m_app.ShowFunctionWindow(selected ? selected : m_Data.functionHolder.GetRoot());
    mainFrame->setUpdatesEnabled(true);
    mainFrame->RepaintPanes();
}

void CDocumentOpener::OnFileNew()
{
    // A process holds one document, so a new one beside it gets its own instance.
    if (m_Data.documentExists) {
        m_app.LaunchInstance(QString(), 0);
        return;
    }
    m_Data.ResetToDefaults();
    const bool fromTemplate = ApplyNewDocumentTemplate();
    if (m_app.m_pZupDocManager)
        m_app.m_pZupDocManager->OpenFunctionWindow(m_Data.functionHolder.GetRoot());
    m_app.UpdateTitle();
    if (CMainFrame *mainFrame = m_app.MainFrame())
        mainFrame->UpdateMenuBar();
    m_app.UpdateOwnInstanceEntry();
    CZupFunction *root = m_Data.functionHolder.GetRoot();
    // A template may bring a label for its root, so only an empty one is filled, and only after
    // the template's functions and label settings are in place.
    if (root && root->UniqueLabel.isEmpty())
        root->UniqueLabel = MakeUniqueLabel(m_Data.functionHolder, m_Data.uniqueLabels);
    m_app.UpdateAllPanes();
    if (fromTemplate)
        m_app.ApplyZoom();
}

// False means that the document keeps the defaults the caller has just set, whether the template
// is switched off, not named, or not readable.
bool CDocumentOpener::ApplyNewDocumentTemplate()
{
    if (GetRangedSetting("UseTemplate") == 0)
        return false;
    const QString templatePath = GetRegistryString(QStringLiteral("TemplateFilename"), QString());
    if (templatePath.isEmpty() || !QFileInfo(templatePath).isReadable())
        return false;
    // This read goes straight into m_Data, so a failure can leave part of the template behind.
    if (CXmlSerializer(m_Data).ReadDocument(templatePath, 0) != CXmlSerializer::Read) {
        // An unreadable template leaves the defaults of a new document.
        m_Data.ResetToDefaults();
        return false;
    }
    RebuildIndex();
    m_Data.functionHolder.UpdateViews();
    return true;
}

void CDocumentOpener::OnFileOpen()
{
    QString path;
    if (!m_app.PromptFileName(path, m_Catalog.OpenFileDialogTitle(), true))
        return;
    OpenChosenFile(path);
}

void CDocumentOpener::OnOpenRecentFile(int commandId)
{
    const QStringList files = m_app.RecentFiles();
    // The command RecentFileFirst + 2 picks files[2], the third entry. An id beyond the present
    // list is ignored.
    const int index = commandId - MainCommand::RecentFileFirst;
    if (index < 0 || index >= files.size())
        return;
    // Raised just for the length of the open, where FailOpen looks at it. The local list also
    // keeps the path alive while the open changes the recent files.
    m_app.m_bOpenFromRecentList = true;
    OpenChosenFile(files[index]);
    m_app.m_bOpenFromRecentList = false;
}

// The order of the checks decides who opens the file: an instance that already has it, then a new
// instance if there are unsaved changes or another named document is open. What remains is opened
// here: the same file again, or any file while the present document is unchanged and has no path.
void CDocumentOpener::OpenChosenFile(const QString &path)
{
    if (const std::optional<stInstanceEntry> holder = m_app.FindInstanceHoldingFile(path)) {
        BringInstanceToFront(*holder);
        return;
    }
    if (m_app.m_bModified) {
        m_app.LaunchInstance(path, 0);
        return;
    }
    if (!m_app.m_strPathName.isEmpty() && QFileInfo(path).absoluteFilePath() != m_app.m_strPathName) {
        m_app.LaunchInstance(path, 0);
        return;
    }
    OpenDocumentFile(path);
}

void CDocumentOpener::OnFileClose()
{
    if (!m_app.ConfirmSaveModified())
        return;
    m_Data.functionHolder.Clear();
    m_Data.functionHolder.RootIndexItem().Reset();
    m_app.UpdateAllPanes();
}

// Each early return leaves the notify timer running, so that the file can be tried again later.
void CDocumentOpener::TryTakeNotifiedFile()
{
    const QString &path = m_app.m_strPathName;
    if (m_app.m_nOpenMode != CZUPApp::ModeNotify || path.isEmpty() || !QFileInfo(path).isWritable())
        return;
    auto lock = std::make_unique<COwnerFileLock>();
    if (lock->TryAcquire(path).status != COwnerFileLock::Status::Acquired)
        return;
    // Stopped before the question is shown, so that a tick during the dialog does not try to lock
    // the file a second time.
    if (CMainFrame *mainFrame = m_app.MainFrame())
        mainFrame->StopNotifyTimer();
    OnFileBecameEditable(std::move(lock));
}

void CDocumentOpener::OnFileBecameEditable(std::unique_ptr<COwnerFileLock> lock)
{
    // A copy, because saving under another name can change m_strPathName while the original path
    // is still needed below.
    const QString path = m_app.m_strPathName;
    CNotifyCanWriteFileDlg question(path, m_app.MainFrame());
    // Declining destroys the lock with the parameter, so others can edit the file; the document
    // stays in notify mode.
    if (question.exec() != StandardControl::Ok)
        return;
    if (m_app.m_bModified) {
        CEditedFileDlg edited(path, m_app.MainFrame());
        const int answer = edited.exec();
        if (answer == EditedFileDlg::Save) {
            m_app.OnFileSaveAs();
            // Released before the launch: the new instance has to take this lock itself to open
            // the file as editable.
            lock.reset();
            m_app.LaunchInstance(path, 0);
            return;
        }
        // Discard goes on to the reload and gives up the edits; any other answer keeps them and
        // lets the lock go.
        if (answer != EditedFileDlg::Discard)
            return;
    }
    ReloadDocument(path, std::move(lock));
}

// The caller passes a lock already acquired for the path, since success makes the document
// editable. False means either a Cancel, with the document unchanged, or a failed read, with no
// document left.
bool CDocumentOpener::ReloadDocument(const QString &path, std::unique_ptr<COwnerFileLock> lock)
{
    // The file is read off the interface thread before anything changes: a Cancel of a long
    // read leaves the document as it is, an editable one with its lock.
    CPacedRunProgress progress(m_Catalog.ReloadingDocument());
    CDocumentReadAway reading(false);
    const std::optional<int> read = reading.ReadFile(path, 0, [&progress] { return progress.Report(0, 0); });
    if (!read) {
        // ReloadChangedFile took the lock out of the application, so an editable document gets it
        // back here. In notify mode it is dropped instead, and the document stays as it was.
        if (m_app.m_nOpenMode == CZUPApp::ModeEditable && !m_app.m_pDocumentFile)
            m_app.m_pDocumentFile = std::move(lock);
        return false;
    }
    m_app.m_windows->CloseAllFunctionWindows();
    m_app.ReleaseDocumentFile();
    if (*read != CXmlSerializer::Read) {
        lock.reset();
        ShowReadFailure(reading.Serializer());
        m_Data.Clear();
        RefreshWithoutDocument();
        return false;
    }
    reading.TakeOver(m_Data);
    m_app.m_pDocumentFile = std::move(lock);
    m_app.m_fileWatch->Remember(reading.Serializer().ReadStamp());
    m_app.m_strPathName = path;
    m_app.m_nOpenMode = CZUPApp::ModeEditable;
    RebuildIndex();
    LoadOpenedViewInfo();
    m_app.UpdateTitle();
    if (CMainFrame *mainFrame = m_app.MainFrame())
        mainFrame->UpdateMenuBar();
    m_app.UpdateOwnInstanceEntry();
    m_app.UpdateAllPanes();
    return true;
}

void CDocumentOpener::ReloadChangedFile()
{
    const QString path = m_app.m_strPathName;
    // Taken out of the application, so that ReleaseDocumentFile during the reload finds no lock
    // there to give up.
    std::unique_ptr<COwnerFileLock> lock = std::move(m_app.m_pDocumentFile);
    // The lock moves to the file that now stands at the path.
    if (!lock || lock->TryAcquire(path).status != COwnerFileLock::Status::Acquired) {
        // The same lock object goes back, or null if there was none, and the document in memory
        // stays as it is.
        m_app.m_pDocumentFile = std::move(lock);
        m_app.DoMessageBox(m_Catalog.FailedToOpenFile(), QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    ReloadDocument(path, std::move(lock));
}
