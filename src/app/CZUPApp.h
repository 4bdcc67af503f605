#pragma once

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
class CImportProgressDlg;
class CInstanceChannel;
class CInstanceTable;
class CMainFrame;
class CMessageCatalog;
class CStartUpDialog;
class COwnerFileLock;
class CShellInterfaces;
class CZUPDocManager;
class CZUPView;
class CZupFunction;
class QWidget;
struct stInstanceEntry;

// The application object: one per process, made in main() beside the
// QApplication and reached through theApp(). It owns everything that belongs
// to the process's one document (path, open mode, modified flag, the held
// file, the function-window lists) and answers the core's requests.
class CZUPApp : public QObject, public CCoreServices
{
    Q_OBJECT

  public:
    // Open modes of the document.
    enum OpenMode { ModeNone = 0, ModeEditable = 1, ModeReadOnly = 2, ModeNotify = 3, ModeStoredVersion = 4 };
    static constexpr int kMaxRecentFiles = 4;

    CZUPApp();
    ~CZUPApp() override;
    CZUPApp(const CZUPApp &) = delete;
    CZUPApp &operator=(const CZUPApp &) = delete;

    // The start-up sequence; false ends the process before the event loop.
    bool InitInstance(const QStringList &arguments);

    // Every message box of the program: caption "Zup", the language's button
    // texts, and the exclamation icon for the question boxes without an icon.
    QMessageBox::StandardButton DoMessageBox(const QString &text, QMessageBox::Icon icon,
                                             QMessageBox::StandardButtons buttons) const;
    // The box DoMessageBox shows, not yet shown.
    static std::unique_ptr<QMessageBox> CreateMessageBox(const QString &text, QMessageBox::Icon icon,
                                                         QMessageBox::StandardButtons buttons, int language,
                                                         QWidget *parent = nullptr);

    // Stores the language for the next start and asks for the stored window
    // layout to be dropped then; false when the settings store refused.
    bool SetLanguage(int language);
    // The Language commands: SetLanguage, then the restart or failure message.
    void OnSwitchLanguage(int language);
    // "%2d.%02d" of the stored version that is shown.
    QString GetVersionText() const;

    // Opening, creating and closing.
    void OpenDocumentFile(const QString &path);
    void ReleaseDocumentFile();
    void UpdateTitle();
    void LoadOpenedViewInfo();
    void ApplyZoom();
    void OnFileNew();
    void OnFileOpen();
    void OnOpenRecentFile(int commandId);
    void OnFileClose();
    // The notify timer took the lock of the document's file: the file may be edited now.
    void OnFileBecameEditable(std::unique_ptr<COwnerFileLock> lock);
    // Reads the document again from its file, whose lock the caller took, in the editable mode.
    bool ReloadDocument(const QString &path, std::unique_ptr<COwnerFileLock> lock);
    // Exit: every running instance closes, each with its own save prompt.
    void OnAppExit();

    // This process's entry of the instance table.
    void UpdateOwnInstanceEntry();
    void ClearOwnInstanceEntry();
    // The running instance holding the file in the editable, read-only or notify mode.
    std::optional<stInstanceEntry> FindInstanceHoldingFile(const QString &path) const;

    // Saving.
    bool SaveDocumentToFile(const QString &path, bool replace, const QString &suggestedName = QString());
    bool PromptSaveAsNewVersion();
    void StoreOpenedViewInfo();
    void OnFileSave();
    void OnFileSaveAs();
    // True when the document may be closed and has been closed.
    bool ConfirmSaveModified();
    // The auto-save timer's tick: a silent plain save of an editable document.
    void OnAutoSave();
    // The file name a save without a path proposes (before the documents folder).
    QString BuildDefaultFileName() const;

    // Recent-file list, newest first.
    QStringList RecentFiles() const;
    void AddToRecentFileList(const QString &path);
    void RemoveFromRecentFileList(const QString &path);

    // Application-wide helpers.
    CZUPView *GetActiveZupView() const;
    CZupFunction *GetActiveFunction() const;
    void ShowFunctionWindow(CZupFunction *function) override;
    void TrimFunctionWindows();
    bool MoveViewToFront(CZUPView *view);
    bool RemoveView(CZUPView *view);
    bool AddToHistory(CChildFrame *frame);
    bool RemoveFromHistory(CChildFrame *frame);
    // Back, Forward and the Move menu's entries: the function window at that
    // history position becomes active, the history keeps its order.
    bool CanGoBack() const;
    bool CanGoForward() const;
    void OnHistoryBack();
    void OnHistoryForward();
    void OnHistoryEntry(int position);
    // Takes over the environment settings of another document file.
    void OnImportEnvironmentSettings();
    void UpdateAllDocuments();
    void UpdateAllPanes() override;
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
    void CloseFunctionWindow(const CZupFunction *function) override;
    std::optional<ActiveWindow> ActiveFunctionWindow() const override;
    void ShowFunctionWindowAt(CZupFunction *function, const std::vector<uint32_t> &path) override;
    void IndexSelectionChanged(const CAbstractIndexItem &selected) override;
    void EnsureIndexItemVisible(const CAbstractIndexItem &item) override;
    void ApplyColumnLayoutToViews(bool oldInputShown, bool oldOutputShown) override;
    void SetDocumentModified() override;
    bool ReplaceOpenContentSelection(CZupFunction &function, const QString &text) override;
    void BeginUndoableImport() override;
    void EndUndoableImport() override;
    // The document as it was before the last import, while nothing changed after it.
    bool CanUndoImport() const;
    void UndoImport();
    void ShowResults() override;
    void AddSearchHitLine(const QString &text, const stSearchHit &hit) override;
    void InsertResultLineAt(int64_t n, const QString &text) override;
    void MarkResults(ResultsKind kind) override;
    void PauseDocumentTimers() override;
    void ResumeDocumentTimers() override;
    QString DocumentPath() const override;
    QStringList InstalledFaces() const override;
    bool LaunchInstance(const QString &path, int number) override;
    bool SaveNewVersion(const stVersionRecord &record) override;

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
    // Puts the document text in place of the open document; false when it does not read.
    bool ReplaceDocument(const QByteArray &text);
    bool JoinInstanceTable();
    int ChooseOpenMode(const QString &path, int version, COwnerFileLock &lock);
    void FailOpen(const QString &path);
    void FinishOpen(const QString &path, int mode, std::unique_ptr<COwnerFileLock> lock);
    void CloseAllFunctionWindows();
    void CloseLeastRecentWindow();
    void RefreshWithoutDocument();
    bool ApplyNewDocumentTemplate();
    void RebuildIndex();
    void SelectActiveIndexItem();
    QString PromptSaveName(const QString &suggestedName, bool replace);
    std::unique_ptr<COwnerFileLock> SecureTarget(const QString &name);
    bool IsHeldPath(const QString &name) const;
    void TakeSavedFile(const QString &name, std::unique_ptr<COwnerFileLock> lock);
    void RememberFolder(const QString &path);
    void RestartAutoSave();
    void TryTakeNotifiedFile();
    void OpenHere(const QString &path);
    void OpenChosenFile(const QString &path);

    std::unique_ptr<CZUPDocManager> m_docManager;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<CShellInterfaces> m_shellInterfaces;
    std::unique_ptr<CInstanceTable> m_pInstanceTable;
    // The splash window of the start-up; it hides itself, the object lives with the application.
    std::unique_ptr<CStartUpDialog> m_pSplash;
    CInstanceChannel *m_pChannel = nullptr;
    // The held document file: the lock of its owner file, editable mode only.
    std::unique_ptr<COwnerFileLock> m_pDocumentFile;

    // The undo step of the last import and the count of changes it belongs to.
    QByteArray m_importUndo;
    uint64_t m_modificationCount = 0;
    uint64_t m_importUndoStamp = 0;
};

// The process's application object.
CZUPApp &theApp();
// True while an application object exists (tests of the core run without one).
bool HasApp();
