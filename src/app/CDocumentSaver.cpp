/*
 * Writes the open document to disk for Save, Save As, the automatic save and a new stored version,
 * and closes it after the save question. The commands choose a target and whether to ask, and
 * every write then goes through WriteDocument, which commits typed edits, records the open windows
 * and runs the serializer. SecureTarget locks a target other than the held file beforehand, and
 * TakeSavedFile makes it the document's own only after the write has succeeded. A write withdrawn
 * because the file changed meanwhile sets m_changedWhileSaving, which the callers read to ask
 * again or to turn to a copy.
 */
#include "app/CDocumentSaver.h"

#include "app/CFunctionWindows.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPDoc.h"
#include "app/CZUPMultiDocTemplate.h"
#include "app/CZUPView.h"
#include "app/VersionCommands.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/COwnerFileLock.h"
#include "ui/CPendingEditor.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <utility>

namespace {

// The titles the file dialog of a save takes from the framework.
QString FileDialogTitle(bool replace, bool japanese)
{
    if (replace)
        return japanese ? QStringLiteral("名前を付けて保存") : QStringLiteral("Save As");
    return japanese ? QStringLiteral("コピーを保存") : QStringLiteral("Save Copy As");
}

// Qt stacks override cursors, so each set needs exactly one restore; the scope keeps them paired
// on every return path.
struct CWaitCursor
{
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Takes the keyboard focus away for the duration of a command and gives it back.
class CFocusAway
{
  public:
    CFocusAway() : m_focus(QApplication::focusWidget())
    {
        // Clearing the focus sends the widget its focus-out event, so an editor that commits on
        // leaving does so before the command goes on.
        if (m_focus)
            m_focus->clearFocus();
    }
    ~CFocusAway()
    {
        if (m_focus)
            m_focus->setFocus();
    }

  private:
    // The command may destroy the widget; the QPointer is null then and the destructor leaves the
    // focus alone.
    QPointer<QWidget> m_focus;
};

} // namespace

CDocumentSaver::CDocumentSaver(CZUPApp &app) : m_app(app), m_Data(app.m_Data), m_Catalog(app.m_Catalog) {}

QString CDocumentSaver::BuildDefaultFileName() const
{
    QString name = m_app.m_strTitle;
    // Without an open file the header title wins over the root function's name; the window title
    // stays when both are empty.
    if (m_app.m_nOpenMode == CZUPApp::ModeNone) {
        const CZupFunction *root = m_Data.functionHolder.GetRoot();
        if (!m_Data.header.Title.isEmpty())
            name = m_Data.header.Title;
        else if (root && !root->Name.isEmpty())
            name = root->Name;
    }
    name = MakeSafeFileName(name);
    // A name that still reads "Pump: left" at this point is cut to "Pump".
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[:/\\\\]")));
    if (cut >= 0)
        name.truncate(cut);
    const QString extension = QString::fromUtf16(CZUPMultiDocTemplate::kFilterExtension).toLower();
    // The comparison is made in lower case, so a name that ends in the extension in capitals does
    // not get a second one.
    if (!name.toLower().endsWith(extension))
        name += extension;
    return name;
}

// The proposed name falls back from the suggestion to the document's path and then, for a
// replacing save only, to the default name. A stored version skips its own path. An empty result
// means that the dialog was cancelled.
QString CDocumentSaver::PromptSaveName(const QString &suggestedName, bool replace)
{
    QString name = suggestedName;
    if (name.isEmpty() && m_app.m_nOpenMode != CZUPApp::ModeStoredVersion)
        name = m_app.m_strPathName;
    if (name.isEmpty() && replace)
        name = BuildDefaultFileName();
    // A bare name gets the documents folder in front; a name with a slash keeps the folder it has.
    if (!name.isEmpty() && !name.contains(u'/'))
        name = m_app.GetDocumentsFolder() + u'/' + name;
    if (!m_app.PromptFileName(
            name, FileDialogTitle(replace, CMessageCatalog::IsJapanese(m_Catalog.GetLanguage())), false))
        return QString();
    return QFileInfo(name).absoluteFilePath();
}

bool CDocumentSaver::IsHeldPath(const QString &name) const
{
    const std::unique_ptr<COwnerFileLock> &held = m_app.m_pDocumentFile;
    // Both paths are brought to the canonical form, so two spellings that share it count as one
    // file. Without a held lock the answer is false even for an equal path.
    return held && held->IsHeld() &&
           CanonicalDocumentPath(name) == CanonicalDocumentPath(m_app.m_strPathName);
}

bool CDocumentSaver::SecureTarget(const QString &name, std::unique_ptr<COwnerFileLock> &lock)
{
    // True with the lock left null means that the held file's own lock already covers the target.
    if (IsHeldPath(name))
        return true;
    // The rename of the save would replace a file another instance edits:
    // the target is taken before anything is written or released.
    lock = std::make_unique<COwnerFileLock>();
    if (lock->TryAcquire(name).status == COwnerFileLock::Status::Acquired)
        return true;
    m_app.DoMessageBox(m_Catalog.CannotOpenFileToSave(), QMessageBox::Critical, QMessageBox::Ok);
    // CoverOf and the callers read a non-null pointer as a lock taken for the target, so the
    // failed one must not stay.
    lock.reset();
    return false;
}

void CDocumentSaver::CommitEditsInProgress()
{
    const CPendingEditor::Scope scope =
        m_autoSaving ? CPendingEditor::Scope::PlainValues : CPendingEditor::Scope::Everything;
    // The flag is only set here. OnAutoSave clears it before its save and reads it afterwards, so
    // it also survives a tick that writes twice.
    if (CPendingEditor::CommitAll(scope))
        m_editsLeftTyped = true;
}

template <class Write>
bool CDocumentSaver::WriteDocument(const QString &target, COwnerFileLock *cover, Write write)
{
    // The commit may change the document, so it comes before anything is recorded or serialized.
    CommitEditsInProgress();
    CWaitCursor wait;
    StoreOpenedViewInfo();
    m_Data.functionCount = 0;
    CXmlSerializer serializer(m_Data);
    serializer.SetFileName(target);
    CheckBeforeReplace(serializer, target);
    if (!cover)
        return NoteWithdrawal(write(serializer), serializer);
    // The new file is locked before its rename ends the cover of the old one.
    serializer.SetBeforeReplace([cover](int fd) { return cover->LockReplacement(fd); });
    const bool written = NoteWithdrawal(write(serializer), serializer);
    // Each covered write ends in one of these two calls, so the lock on the new file is either
    // kept or given up.
    if (written)
        cover->AdoptReplacement();
    else
        cover->DropReplacement();
    return written;
}

void CDocumentSaver::CheckBeforeReplace(CXmlSerializer &serializer, const QString &target)
{
    // A change made while the document is written goes to the question again,
    // also when the user chose to overwrite a change made before.
    if (IsHeldPath(target))
        serializer.SetReplaceCheck(CDocumentFileWatch::StillAsNow(target));
}

bool CDocumentSaver::NoteWithdrawal(bool written, const CXmlSerializer &serializer)
{
    // Set after every write, so a later success or ordinary failure wipes out an older withdrawal.
    // The result passes through unchanged, which lets callers tell a withdrawn write from one that
    // failed for another reason.
    m_changedWhileSaving = serializer.WasWithdrawn();
    return written;
}

bool CDocumentSaver::TakeChangedWhileSaving()
{
    // Clearing on reading ends the loop in SaveNewVersion: when the user cancels in the second
    // turn nothing is written, and a flag still set from the first turn would bring the question
    // back again.
    return std::exchange(m_changedWhileSaving, false);
}

// The pointer is borrowed from newLock or the application, so neither may be reset until
// WriteDocument is done with it.
COwnerFileLock *CDocumentSaver::CoverOf(const QString &target,
                                        const std::unique_ptr<COwnerFileLock> &newLock) const
{
    if (newLock)
        return newLock.get();
    return IsHeldPath(target) ? m_app.m_pDocumentFile.get() : nullptr;
}

void CDocumentSaver::RememberSavedFile()
{
    // Has to follow the write: the stamp is that of the file just saved, so the next check does
    // not take this save for another program's change.
    if (m_app.m_pDocumentFile)
        m_app.m_fileWatch->Remember(m_app.m_pDocumentFile->DocumentStamp());
}

void CDocumentSaver::TakeSavedFile(const QString &name, std::unique_ptr<COwnerFileLock> lock)
{
    // The lock comes by value because the caller may pass m_pDocumentFile itself, moved out, and
    // this line puts it back. A different lock replaces and destroys the one of the file left
    // behind.
    m_app.m_pDocumentFile = std::move(lock);
    m_app.m_strPathName = name;
    // The document may come from a stored version or a protected file; from here on it is the
    // editable current state of the new file.
    m_app.m_nOpenMode = CZUPApp::ModeEditable;
    m_app.m_nOpenVersion = 0;
    m_app.UpdateTitle();
    m_app.UpdateOwnInstanceEntry();
    m_app.AddToRecentFileList(name);
    if (CMainFrame *mainFrame = m_app.MainFrame())
        mainFrame->UpdateMenuBar();
}

// An empty path asks for a name and locks it. A given path is written without taking a lock here,
// so it has to be the held file. With replace the target becomes the document's file, otherwise a
// prompted name is just a copy.
bool CDocumentSaver::SaveDocumentToFile(const QString &path, bool replace, const QString &suggestedName)
{
    QString target = path;
    std::unique_ptr<COwnerFileLock> newLock;
    if (target.isEmpty()) {
        target = PromptSaveName(suggestedName, replace);
        if (target.isEmpty())
            return false;
        // The folder is remembered once chosen, even if the lock or the write fails afterwards.
        m_app.RememberFolder(target);
        if (!SecureTarget(target, newLock))
            return false;
    }
    // On failure the serializer has told the user; the file, the flag and a
    // lock held so far stay as they were.
    if (!WriteDocument(target, CoverOf(target, newLock),
                       [&target](CXmlSerializer &serializer) { return serializer.WriteDocument(target); }))
        return false;
    // A copy under another name leaves the document's own file unsaved.
    if (!path.isEmpty() || replace || IsHeldPath(target))
        m_app.m_bModified = 0;
    // A new lock exists only for a new name. When the user picked the held file again, its lock is
    // moved out and straight back in, so that path, mode and title are still set.
    if (replace && newLock)
        TakeSavedFile(target, std::move(newLock));
    else if (replace)
        TakeSavedFile(target, std::move(m_app.m_pDocumentFile));
    // Asked after TakeSavedFile, which may just have made the target the held file; a plain copy
    // leaves the remembered stamp alone.
    if (IsHeldPath(target))
        RememberSavedFile();
    // The save may have made the document editable, which is a condition for the timer.
    RestartAutoSave();
    return true;
}

bool CDocumentSaver::SaveNewVersion(const stVersionRecord &record)
{
    // An earlier save under a prompted name can leave the flag set; a cancel in the first turn
    // would then ask again.
    m_changedWhileSaving = false;
    // Another program's change made while the version was written goes to the question.
    for (;;) {
        const bool saved = WriteNewVersion(record);
        if (saved || !TakeChangedWhileSaving())
            return saved;
    }
}

bool CDocumentSaver::WriteNewVersion(const stVersionRecord &record)
{
    QString target = m_app.m_nOpenMode == CZUPApp::ModeEditable ? m_app.m_strPathName : QString();
    if (!target.isEmpty()) {
        const CDocumentFileWatch::SaveChoice choice = m_app.m_fileWatch->AskBeforeSave();
        if (choice == CDocumentFileWatch::SaveChoice::Cancel)
            return false;
        // An empty target leads to the prompt below, as it does for a document that is not
        // editable.
        if (choice == CDocumentFileWatch::SaveChoice::SaveElsewhere)
            target.clear();
    }
    std::unique_ptr<COwnerFileLock> newLock;
    if (target.isEmpty()) {
        target = PromptSaveName(QString(), true);
        if (target.isEmpty() || !SecureTarget(target, newLock))
            return false;
    }
    if (!WriteDocument(target, CoverOf(target, newLock), [&target, &record](CXmlSerializer &serializer) {
            return serializer.WriteDocumentAsNewVersion(target, record);
        }))
        return false;
    m_app.m_bModified = 0;
    if (newLock)
        TakeSavedFile(target, std::move(newLock));
    if (IsHeldPath(target))
        RememberSavedFile();
    return true;
}

bool CDocumentSaver::PromptSaveAsNewVersion()
{
    // Without the leading :: the name would find this member, which takes no arguments, instead of
    // the free function.
    return ::PromptSaveAsNewVersion(m_Data, m_app.MainFrame());
}

void CDocumentSaver::StoreOpenedViewInfo()
{
    const QList<CZUPView *> &views = m_app.m_ViewList;
    stDocumentHeader &header = m_Data.header;
    header.openedViewCount = views.size();
    // Emptied first, so that windows closed since the last save leave no entries behind the new
    // ones.
    header.openedViews = {};
    int filled = 0;
    // The list is walked from its end, so its last windows are kept when there are more than fit.
    // Views of functions 5, 6 and 7 are stored as 7, 6, 5, and the entry stored last, 5, is marked
    // as selected.
    for (auto view = views.crbegin(); view != views.crend() && filled < stDocumentHeader::kOpenedViewCapacity;
         ++view) {
        const CZUPDoc *document = (*view)->GetDocument();
        // A view without a function has no ID to store and uses up no entry.
        if (!document || !document->m_pFunction)
            continue;
        header.openedViews[filled++] = {document->m_pFunction->InternalID, 0};
    }
    if (filled > 0)
        header.openedViews[filled - 1].IsSelected = 1;
}

void CDocumentSaver::OnFileSave()
{
    CFocusAway focus;
    if (!PromptSaveAsNewVersion())
        return;
    if (m_app.m_nOpenMode == CZUPApp::ModeEditable) {
        SaveOverOwnFile();
        return;
    }
    // The file name stands as it is, never capitalised.
    if (m_app.m_nOpenMode != CZUPApp::ModeNone) {
        m_app.DoMessageBox(
            FillPlaceholders(m_Catalog.FileWriteProtected(), {QFileInfo(m_app.m_strPathName).fileName()}),
            QMessageBox::Warning, QMessageBox::Ok);
    }
    SaveDocumentToFile(QString(), true, QString());
}

void CDocumentSaver::SaveOverOwnFile()
{
    // Another program's change made while the document was written goes to the question.
    do {
        switch (m_app.m_fileWatch->AskBeforeSave()) {
        case CDocumentFileWatch::SaveChoice::SaveHere:
            SaveDocumentToFile(m_app.m_strPathName, false, QString());
            // Leaves only the switch and so reaches the loop condition, which repeats for a
            // withdrawn write alone; a save that failed otherwise is not tried again.
            break;
        case CDocumentFileWatch::SaveChoice::SaveElsewhere:
            SaveDocumentToFile(QString(), true, QString());
            return;
        case CDocumentFileWatch::SaveChoice::Cancel:
            return;
        }
    } while (TakeChangedWhileSaving());
}

void CDocumentSaver::OnFileSaveAs()
{
    CFocusAway focus;
    if (PromptSaveAsNewVersion())
        SaveDocumentToFile(QString(), true, QString());
}

void CDocumentSaver::OnAutoSave()
{
    m_autoSaving = true;
    m_editsLeftTyped = false;
    // The save clears the modified flag when it succeeds, so the flag can be set again for text
    // left typed only after this call.
    AutoSaveOwnFile();
    m_autoSaving = false;
    // The file lacks what is still typed where its commit would move, rename
    // or create: the next save takes it.
    if (m_editsLeftTyped)
        m_app.m_bModified = 1;
}

void CDocumentSaver::AutoSaveOwnFile()
{
    // Only a file this process edits is saved, silently: no version question
    // and no file dialog at every tick.
    if (m_app.m_nOpenMode != CZUPApp::ModeEditable || m_app.m_strPathName.isEmpty())
        return;
    if (m_app.m_fileWatch->Check() == FileOnDisk::Unchanged) {
        SaveDocumentToFile(m_app.m_strPathName, false, QString());
        // A change made while the document was written is kept as well.
        if (!TakeChangedWhileSaving())
            return;
    }
    // Another program's file is never overwritten unasked: the document goes
    // to a copy of its own, and stays marked as modified.
    const QString copy = m_app.m_fileWatch->AutoSaveCopyPath();
    // Goes past SaveDocumentToFile, which would clear the modified flag for any given path. The
    // null cover means that no owner lock is taken on the copy.
    if (WriteDocument(copy, nullptr,
                      [&copy](CXmlSerializer &serializer) { return serializer.WriteDocument(copy); }))
        m_app.m_fileWatch->TellAboutAutoSaveCopy(copy);
}

void CDocumentSaver::RestartAutoSave()
{
    CMainFrame *mainFrame = m_app.MainFrame();
    if (!mainFrame)
        return;
    if (m_Data.AutoSaveOnOff && m_app.m_nOpenMode == CZUPApp::ModeEditable)
        mainFrame->StartAutoSaveTimer(m_Data.AutoSaveInterval);
    else
        mainFrame->StopAutoSaveTimer();
}

// True means that the document is closed and its data cleared, not just that the question was
// answered; false leaves it open.
bool CDocumentSaver::ConfirmSaveModified()
{
    CFocusAway focus;
    // A commit may itself modify the document, so it has to come before the flag is read.
    CommitEditsInProgress();
    if (m_app.m_bModified) {
        const QString question =
            Capitalize(FillPlaceholders(m_Catalog.SaveModificationsQuestion(), {m_app.m_strTitle}));
        switch (m_app.DoMessageBox(question, QMessageBox::Warning,
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            OnFileSave();
            // OnFileSave returns nothing, so the flag tells the outcome: still set after a
            // cancelled dialog or a failed write, it calls off the close.
            if (m_app.m_bModified)
                return false;
            break;
        case QMessageBox::No:
            break;
        default:
            return false;
        }
    }
    CMainFrame *mainFrame = m_app.MainFrame();
    if (mainFrame)
        mainFrame->ShowOnlyToolWindow(nullptr);
    // The windows' documents point to functions of the data, so they close before the data is
    // cleared.
    m_app.m_windows->CloseAllFunctionWindows();
    m_Data.Clear();
    m_app.ClearOwnInstanceEntry();
    m_app.ReleaseDocumentFile();
    if (mainFrame) {
        mainFrame->UpdateFrameTitle(m_app.m_strTitle);
        mainFrame->UpdateMenuBar();
    }
    m_app.UpdateAllPanes();
    return true;
}
