#pragma once

#include "app/CDocumentFileWatch.h"
#include "app/CDocumentOpener.h"
#include "app/CDocumentSaver.h"
#include "app/CFunctionWindows.h"
#include "app/CImportUndo.h"
#include "app/CRecentFileList.h"
#include "app/CRunningInstances.h"
#include "model/CCoreServices.h"

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

class CAbstractIndexItem;
class CChildFrame;
class CDocumentData;
class CMainFrame;
class CMessageCatalog;
class CPacedRunProgress;
class CStartUpDialog;
class COwnerFileLock;
class CShellInterfaces;
class CZUPDocManager;
class CZUPView;
class CZupFunction;
struct stInstanceEntry;

// The application object: one per process, made in main() beside the
// QApplication and reached through theApp(). It owns everything that belongs
// to the process's one document (path, open mode, modified flag, the held
// file, the function-window lists) and answers the core's requests. Opening,
// saving, the function windows and the running instances are the work of
// parts of their own (CDocumentOpener, CDocumentSaver, CFunctionWindows,
// CRunningInstances); the members of the same names here pass on to them.
class CZUPApp : public QObject, public CCoreServices
{
    Q_OBJECT

  public:
    // Open modes of the document.
    enum OpenMode { ModeNone = 0, ModeEditable = 1, ModeReadOnly = 2, ModeNotify = 3, ModeStoredVersion = 4 };

    CZUPApp();
    ~CZUPApp() override;
    CZUPApp(const CZUPApp &) = delete;
    CZUPApp &operator=(const CZUPApp &) = delete;

    // The start-up sequence; false ends the process before the event loop.
    // The frame is shown at once; the panes behind their tabs and the document
    // come right after its first paint, and then IsStartedUp() holds.
    bool InitInstance(const QStringList &arguments);
    bool IsStartedUp() const { return m_bStartedUp; }

    // A message box of the program (CZupMessageBox) in the catalogue's language.
    QMessageBox::StandardButton DoMessageBox(const QString &text, QMessageBox::Icon icon,
                                             QMessageBox::StandardButtons buttons) const;

    // The Language commands: the language is stored for the next start, then
    // the restart or failure message.
    void OnSwitchLanguage(int language);
    // "%2d.%02d" of the stored version that is shown.
    QString GetVersionText() const;

    // Opening, creating and closing.
    void OpenDocumentFile(const QString &path) { m_opener->OpenDocumentFile(path); }
    void ReleaseDocumentFile();
    void UpdateTitle();
    void LoadOpenedViewInfo() { m_opener->LoadOpenedViewInfo(); }
    void ApplyZoom();
    void OnFileNew() { m_opener->OnFileNew(); }
    void OnFileOpen() { m_opener->OnFileOpen(); }
    void OnOpenRecentFile(int commandId) { m_opener->OnOpenRecentFile(commandId); }
    void OnFileClose() { m_opener->OnFileClose(); }
    // The notify timer took the lock of the document's file: the file may be edited now.
    void OnFileBecameEditable(std::unique_ptr<COwnerFileLock> lock);
    // Reads the document again from its file, whose lock the caller took, in the editable mode.
    bool ReloadDocument(const QString &path, std::unique_ptr<COwnerFileLock> lock);
    // Reads the editable document again from its file, which another program changed.
    void ReloadChangedDocument() { m_opener->ReloadChangedFile(); }
    // Exit: every running instance closes, each with its own save prompt.
    void OnAppExit();

    // This process's entry of the instance table.
    void UpdateOwnInstanceEntry() { m_instances->StoreOwnEntry(m_strPathName, m_strTitle, m_nOpenMode); }
    void ClearOwnInstanceEntry() { m_instances->StoreOwnEntry(QString(), QString(), ModeNone); }
    // The running instance holding the file in the editable, read-only or notify mode.
    std::optional<stInstanceEntry> FindInstanceHoldingFile(const QString &path) const;

    // Saving.
    bool SaveDocumentToFile(const QString &path, bool replace, const QString &suggestedName = QString())
    {
        return m_saver->SaveDocumentToFile(path, replace, suggestedName);
    }
    bool PromptSaveAsNewVersion() { return m_saver->PromptSaveAsNewVersion(); }
    void StoreOpenedViewInfo() { m_saver->StoreOpenedViewInfo(); }
    void OnFileSave() { m_saver->OnFileSave(); }
    void OnFileSaveAs() { m_saver->OnFileSaveAs(); }
    // True when the document may be closed and has been closed.
    bool ConfirmSaveModified() { return m_saver->ConfirmSaveModified(); }
    // The auto-save timer's tick: a silent plain save of an editable document.
    void OnAutoSave() { m_saver->OnAutoSave(); }
    // The file name a save without a path proposes (before the documents folder).
    QString BuildDefaultFileName() const { return m_saver->BuildDefaultFileName(); }
    // Save As's check of a file the document is written to: false, after its message,
    // when another editor holds the file; otherwise the lock holds it until released.
    bool SecureWriteTarget(const QString &path, std::unique_ptr<COwnerFileLock> &lock)
    {
        return m_saver->SecureTarget(path, lock);
    }

    // Recent-file list, newest first.
    QStringList RecentFiles() const { return CRecentFileList::Files(); }
    void AddToRecentFileList(const QString &path) { CRecentFileList::Add(path); }
    void RemoveFromRecentFileList(const QString &path) { CRecentFileList::Remove(path); }

    // Application-wide helpers.
    CZUPView *GetActiveZupView() const { return m_windows->GetActiveZupView(); }
    CZupFunction *GetActiveFunction() const { return m_windows->GetActiveFunction(); }
    void ShowFunctionWindow(CZupFunction *function) override { m_windows->ShowFunctionWindow(function); }
    void TrimFunctionWindows() { m_windows->TrimFunctionWindows(); }
    bool MoveViewToFront(CZUPView *view) { return m_windows->MoveViewToFront(view); }
    bool RemoveView(CZUPView *view) { return m_windows->RemoveView(view); }
    bool AddToHistory(CChildFrame *frame) { return m_windows->AddToHistory(frame); }
    bool RemoveFromHistory(CChildFrame *frame) { return m_windows->RemoveFromHistory(frame); }
    // Back, Forward and the Move menu's entries: the function window at that
    // history position becomes active, the history keeps its order.
    bool CanGoBack() const { return m_windows->CanGoBack(); }
    bool CanGoForward() const { return m_windows->CanGoForward(); }
    void OnHistoryBack() { m_windows->OnHistoryBack(); }
    void OnHistoryForward() { m_windows->OnHistoryForward(); }
    void OnHistoryEntry(int position) { m_windows->OnHistoryEntry(position); }
    // Takes over the environment settings of another document file.
    void OnImportEnvironmentSettings();
    void UpdateAllDocuments() { m_windows->UpdateAllDocuments(); }
    void UpdateAllPanes() override;
    void HoldWindowUpdates() override { m_windows->HoldUpdates(); }
    void ReleaseWindowUpdates() override { m_windows->ReleaseUpdates(); }
    void FunctionRenamed(const CZupFunction &function) override;
    void PlacementRemoved(const std::vector<uint32_t> &path) override;
    // The file dialog of Open and Save As; an empty name proposes the
    // documents folder and the word New with ".zup". The chosen path is left
    // in the name.
    bool PromptFileName(QString &fileName, const QString &title, bool openFileDialog);
    // The documents folder: this process's last folder, else the stored
    // "DefaultFolder", else the user's documents folder.
    bool GetDocumentsFolder(QString &folder) const;
    QString GetDocumentsFolder() const;

    CMainFrame *MainFrame() const { return m_pMainFrame.get(); }
    CZUPDocManager *DocManager() const { return m_pZupDocManager; }

    // CCoreServices.
    Answer MessageBox(const QString &text, Icon icon, Buttons buttons) override;
    void AddResultLine(const QString &text, uint64_t functionId, int64_t value) override;
    void AddHeaderJumpLine(const QString &text, uint64_t functionId) override;
    void ClearResults() override;
    void CloseFunctionWindow(const CZupFunction *function) override
    {
        m_windows->CloseFunctionWindow(function);
    }
    std::optional<ActiveWindow> ActiveFunctionWindow() const override
    {
        return m_windows->ActiveFunctionWindow();
    }
    void ShowFunctionWindowAt(CZupFunction *function, const std::vector<uint32_t> &path) override
    {
        m_windows->ShowFunctionWindowAt(function, path);
    }
    void IndexSelectionChanged(const CAbstractIndexItem &selected) override;
    void EnsureIndexItemVisible(const CAbstractIndexItem &item) override;
    void ApplyColumnLayoutToViews(bool oldInputShown, bool oldOutputShown) override;
    void SetDocumentModified() override;
    void LinesChangedOutside(const CZupFunction &function) override;
    bool ReplaceOpenContentSelection(CZupFunction &function, const QString &text) override;
    void BeginUndoableImport() override;
    // As BeginUndoableImport, the document's text made on a worker while the progress turns;
    // false when the user stopped it meanwhile, and no step was begun.
    bool BeginUndoableImport(CPacedRunProgress &progress);
    void EndUndoableImport() override;
    // Whether the document is modified, and how many changes it counts, so that a run
    // the user stops can leave them as they were.
    struct stModifiedMark
    {
        int modified = 0;
        uint64_t changes = 0;
    };
    stModifiedMark ModifiedMark() const { return {m_bModified, m_importUndo.ChangeCount()}; }
    void RestoreModifiedMark(const stModifiedMark &mark);
    // The document as it was before the last import or replace pass, while nothing changed after it.
    bool CanUndoImport() const;
    void UndoImport();
    void ShowResults() override;
    void AddSearchHitLine(const QString &text, const stSearchHit &hit) override;
    void InsertResultLineAt(int64_t n, const QString &text) override;
    void MarkResults(ResultsKind kind) override;
    void PauseDocumentTimers() override;
    void ResumeDocumentTimers() override;
    void DocumentRunsChanged() override;
    QString DocumentPath() const override;
    QStringList InstalledFaces() const override;
    bool LaunchInstance(const QString &path, int number) override;
    bool SaveNewVersion(const stVersionRecord &record) override { return m_saver->SaveNewVersion(record); }

    // State other parts of the program read or set.
    int m_nStartUpWait = 0;
    int m_bLoading = 0;
    int m_nLanguage = 1;
    int m_nPrintTarget = 2;
    int m_nPrintItems = 4;
    int m_nEnvironmentSheetPage = 0;
    int m_nPrintSheetPage = 0;
    QString m_strPathName;
    QString m_strTitle;
    int m_nOpenMode = ModeNone;
    int m_nOpenVersion = 0;
    int m_bModified = 0;
    int m_bPaintHierarchicalIndex = 1;
    int m_bPaintStructureDiagram = 1;
    CZUPDocManager *m_pZupDocManager = nullptr;
    CDocumentData &m_Data;
    CMessageCatalog &m_Catalog;
    std::mt19937 &m_Random;
    // Header views of the open function windows, the most recently activated first.
    QList<CZUPView *> m_ViewList;
    // Function windows in the order of their activation, without repeats.
    QList<CChildFrame *> m_History;
    int64_t m_nHistoryIndex = 0;
    int m_bActivatingFromHistory = 0;
    double m_dZoomFactor = 1.0;
    // Attributed if and switch lines show their "St"/"Ev" marker; off unless a caller turns it on.
    int m_bStateTransition = 0;
    bool m_bOpenFromRecentList = false;
    QString m_strTraceabilityBackup;
    QString m_strLastFolder;

  private:
    // The parts that open and save the document set the held file and the folder.
    friend class CDocumentOpener;
    friend class CDocumentSaver;

    bool JoinInstanceTable();
    // What the frame's first paint does not show: the other pane views and the document.
    void FinishStartUp(const QString &path);
    void ConnectInstanceChannel();
    // The folder of the document opened or saved: kept for this process, and stored for the next.
    void RememberFolder(const QString &path);
    void KeepLastFolder(const QString &path);
    void StoreLastFolder(const QString &path);

    std::unique_ptr<CZUPDocManager> m_docManager;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CShellInterfaces> m_shellInterfaces;
    std::unique_ptr<CRunningInstances> m_instances;
    std::unique_ptr<CFunctionWindows> m_windows;
    std::unique_ptr<CDocumentOpener> m_opener;
    std::unique_ptr<CDocumentSaver> m_saver;
    // What the document's file was when it was last read or written.
    std::unique_ptr<CDocumentFileWatch> m_fileWatch;
    // The splash window of the start-up; it hides itself, the object lives with the application.
    std::unique_ptr<CStartUpDialog> m_pSplash;
    // The held document file: the lock of its owner file, editable mode only.
    std::unique_ptr<COwnerFileLock> m_pDocumentFile;
    CImportUndo m_importUndo;
    bool m_bStartedUp = false;
};

// The process's application object.
CZUPApp &theApp();
// True while an application object exists (tests of the core run without one).
bool HasApp();
