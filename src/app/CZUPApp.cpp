#include "app/CZUPApp.h"

#include "platform/core/WorkFolder.h"
#include "app/CChildFrame.h"
#include "app/CEditedFileDlg.h"
#include "app/CMainFrame.h"
#include "app/CNotifyCanWriteFileDlg.h"
#include "app/CSharingFileUseDlg.h"
#include "app/CShellInterfaces.h"
#include "app/CStartUpDialog.h"
#include "app/CZUPDoc.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPMultiDocTemplate.h"
#include "app/CZUPView.h"
#include "ui/CZoomWindow.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"
#include "app/PaneViews.h"
#include "app/VersionCommands.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "docfile/EnvironmentImport.h"
#include "docfile/StoredVersions.h"
#include "editor/CFontInfo.h"
#include "editor/CFunctionContentView.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CFunctionHolder.h"
#include "model/TextUtilities.h"
#include "model/VersionLabel.h"
#include "model/stUniqueLabelSettings.h"
#include "panes/CImportProgressDlg.h"
#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/COwnerFileLock.h"
#include "platform/core/CommandLine.h"
#include "platform/core/ProcessLaunch.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTranslator>

#include <algorithm>
#include <utility>

namespace {

CZUPApp *g_app = nullptr;

constexpr auto kLanguageValue = "language";
constexpr auto kClearStateValue = "ClearRegistryStateInNextExecution";
constexpr auto kStartUpWaitValue = "StartUpWait";
constexpr auto kDefaultFolderValue = "DefaultFolder";
constexpr auto kRecentFileGroup = "Recent File List";

// Qt's own dialogs (folder and file choosers) speak the program's language too;
// without Qt's Japanese texts installed they stay English.
void InstallQtTexts(int language)
{
    static QTranslator translator;
    QCoreApplication::removeTranslator(&translator);
    if (CMessageCatalog::IsJapanese(language) &&
        translator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

bool TakesExclamationIcon(QMessageBox::StandardButtons buttons)
{
    using B = QMessageBox;
    return buttons == B::Ok || buttons == (B::Ok | B::Cancel) || buttons == (B::Yes | B::No) ||
           buttons == (B::Yes | B::No | B::Cancel);
}

QString ButtonText(QMessageBox::StandardButton button, bool japanese)
{
    switch (button) {
    case QMessageBox::Ok:
        return QStringLiteral("OK");
    case QMessageBox::Cancel:
        return japanese ? QStringLiteral("キャンセル") : QStringLiteral("Cancel");
    case QMessageBox::Yes:
        return japanese ? QStringLiteral("はい(&Y)") : QStringLiteral("&Yes");
    case QMessageBox::No:
        return japanese ? QStringLiteral("いいえ(&N)") : QStringLiteral("&No");
    default:
        return QString();
    }
}

// The titles the file dialog of a save takes from the framework.
QString FileDialogTitle(bool replace, bool japanese)
{
    if (replace)
        return japanese ? QStringLiteral("名前を付けて保存") : QStringLiteral("Save As");
    return japanese ? QStringLiteral("コピーを保存") : QStringLiteral("Save Copy As");
}

} // namespace

CZUPApp &theApp()
{
    Q_ASSERT(g_app);
    return *g_app;
}

bool HasApp()
{
    return g_app != nullptr;
}

CZUPApp::CZUPApp() : m_Data(GetDocumentData()), m_Catalog(GetMessageCatalog()), m_Random(GetIdGenerator())
{
    Q_ASSERT(!g_app);
    g_app = this;
    const QString workFolder = GetWorkFolder();
    if (!workFolder.isEmpty()) {
        // One backup per process: several instances run at once and each may undo its own import.
        m_strTraceabilityBackup =
            workFolder + QStringLiteral("/Traceability-%1.bak").arg(QCoreApplication::applicationPid());
        QFile::remove(m_strTraceabilityBackup);
    }
    CCoreServices::Install(this);
    m_shellInterfaces = std::make_unique<CShellInterfaces>(*this);
}

CZUPApp::~CZUPApp()
{
    // The windows go with the frame; the lists must not outlive them.
    m_ViewList.clear();
    m_History.clear();
    ReleaseDocumentFile();
    if (m_pInstanceTable)
        m_pInstanceTable->RemoveInstanceEntry(QCoreApplication::applicationPid());
    m_pMainFrame.reset();
    m_shellInterfaces.reset();
    if (CCoreServices::Instance() == this)
        CCoreServices::Install(nullptr);
    if (!m_strTraceabilityBackup.isEmpty())
        QFile::remove(m_strTraceabilityBackup);
    g_app = nullptr;
}

std::unique_ptr<QMessageBox> CZUPApp::CreateMessageBox(const QString &text, QMessageBox::Icon icon,
                                                       QMessageBox::StandardButtons buttons, int language,
                                                       QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QStringLiteral("Zup"));
    box->setText(text);
    box->setStandardButtons(buttons);
    if (icon == QMessageBox::NoIcon && TakesExclamationIcon(buttons))
        icon = QMessageBox::Warning;
    box->setIcon(icon);
    const bool japanese = CMessageCatalog::IsJapanese(language);
    for (QAbstractButton *button : box->buttons()) {
        const QString caption = ButtonText(box->standardButton(button), japanese);
        if (!caption.isEmpty())
            button->setText(caption);
    }
    return box;
}

QMessageBox::StandardButton CZUPApp::DoMessageBox(const QString &text, QMessageBox::Icon icon,
                                                  QMessageBox::StandardButtons buttons) const
{
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    const std::unique_ptr<QMessageBox> box =
        CreateMessageBox(text, icon, buttons, m_Catalog.GetLanguage(), owner);
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

bool CZUPApp::SetLanguage(int language)
{
    const bool stored = SetRegistryDword(QString::fromLatin1(kLanguageValue), language);
    SetRegistryDword(QString::fromLatin1(kClearStateValue), 1);
    return stored;
}

void CZUPApp::OnSwitchLanguage(int language)
{
    const bool english = !CMessageCatalog::IsJapanese(language);
    // The language in use needs no restart; a switch chosen before it is taken back.
    if (CMessageCatalog::IsJapanese(language) == CMessageCatalog::IsJapanese(m_Catalog.GetLanguage())) {
        SetRegistryDword(QString::fromLatin1(kLanguageValue), language);
        return;
    }
    if (SetLanguage(language)) {
        DoMessageBox(english ? QStringLiteral("Restart Zup to show English messages.\n"
                                              "Zupを再起動すると英語で表示されます。")
                             : QStringLiteral("Restart Zup to show Japanese messages.\n"
                                              "Zupを再起動すると日本語で表示されます。"),
                     QMessageBox::Information, QMessageBox::Ok);
        return;
    }
    DoMessageBox(
        english ? QStringLiteral("Fail to register English mode.\n英語モードへの切り替えに失敗しました。")
                : QStringLiteral("Fail to register Japanese mode.\n日本語モードへの切り替えに失敗しました。"),
        QMessageBox::Warning, QMessageBox::Ok);
}

QString CZUPApp::GetVersionText() const
{
    return FormatVersionLabel(m_Data.header.Major, m_Data.header.Minor);
}

QStringList CZUPApp::RecentFiles() const
{
    QStringList files;
    for (int i = 1; i <= kMaxRecentFiles; ++i) {
        const QString file = GetRegistryString(
            QStringLiteral("%1/File%2").arg(QString::fromLatin1(kRecentFileGroup)).arg(i), QString());
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

namespace {

void StoreRecentFiles(const QStringList &files)
{
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < CZUPApp::kMaxRecentFiles; ++i)
        values.append({QStringLiteral("%1/File%2").arg(QString::fromLatin1(kRecentFileGroup)).arg(i + 1),
                       i < files.size() ? files[i] : QString()});
    SetRegistryStrings(values);
}

} // namespace

void CZUPApp::AddToRecentFileList(const QString &path)
{
    QStringList files = RecentFiles();
    files.removeAll(path);
    files.prepend(path);
    StoreRecentFiles(files.mid(0, kMaxRecentFiles));
}

void CZUPApp::RemoveFromRecentFileList(const QString &path)
{
    QStringList files = RecentFiles();
    if (files.removeAll(path) > 0)
        StoreRecentFiles(files);
}

bool CZUPApp::GetDocumentsFolder(QString &folder) const
{
    folder = ::GetDocumentsFolder(m_strLastFolder);
    if (!folder.isEmpty())
        return true;
    // The design shows this text in Japanese whatever the language.
    DoMessageBox(QStringLiteral("マイドキュメントフォルダがありません。"), QMessageBox::NoIcon,
                 QMessageBox::Ok);
    return false;
}

QString CZUPApp::GetDocumentsFolder() const
{
    QString folder;
    GetDocumentsFolder(folder);
    return folder;
}

void CZUPApp::RememberFolder(const QString &path)
{
    m_strLastFolder = QFileInfo(path).absolutePath();
    SetLastDocumentFolder(m_strLastFolder);
    SetRegistryString(QString::fromLatin1(kDefaultFolderValue), m_strLastFolder);
}

QString CZUPApp::DocumentPath() const
{
    return m_strPathName;
}

QStringList CZUPApp::InstalledFaces() const
{
    CFontInfo &info = GetFontInfo();
    if (!info.IsEnumerated())
        info.EnumerateFaces();
    return info.FaceNames();
}

void CZUPApp::SetDocumentModified()
{
    // A worker run marks the document through the interface thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { SetDocumentModified(); }, Qt::QueuedConnection);
        return;
    }
    ++m_modificationCount;
    m_bModified = 1;
}

bool CZUPApp::ReplaceOpenContentSelection(CZupFunction &function, const QString &text)
{
    CFunctionContentView *view = CFunctionContentView::ViewOf(&function);
    if (!view)
        return false;
    QTextCursor cursor = view->textCursor();
    cursor.insertText(text);
    view->setTextCursor(cursor);
    return true;
}

void CZUPApp::BeginUndoableImport()
{
    m_importUndo = CXmlSerializer(m_Data).DocumentText();
}

void CZUPApp::EndUndoableImport()
{
    m_importUndoStamp = m_modificationCount;
}

bool CZUPApp::CanUndoImport() const
{
    return !m_importUndo.isEmpty() && m_modificationCount == m_importUndoStamp;
}

void CZUPApp::UndoImport()
{
    if (!CanUndoImport())
        return;
    const QByteArray before = std::exchange(m_importUndo, QByteArray());
    // Reading our own text back cannot fail short of memory; if it does, the
    // imported document comes back instead of an empty one.
    const QByteArray imported = CXmlSerializer(m_Data).DocumentText();
    if (!ReplaceDocument(before))
        ReplaceDocument(imported);
    SetDocumentModified();
}

bool CZUPApp::ReplaceDocument(const QByteArray &text)
{
    CloseAllFunctionWindows();
    m_Data.ResetToDefaults();
    const bool read = CXmlSerializer(m_Data).ReadDocumentText(text, 0) == CXmlSerializer::Read;
    RebuildIndex();
    m_Data.functionHolder.UpdateViews();
    UpdateAllPanes();
    SelectActiveIndexItem();
    return read;
}

CCoreServices::Answer CZUPApp::MessageBox(const QString &text, Icon icon, Buttons buttons)
{
    QMessageBox::Icon boxIcon = QMessageBox::Information;
    switch (icon) {
    case Icon::Information:
        boxIcon = QMessageBox::Information;
        break;
    case Icon::Warning:
        boxIcon = QMessageBox::Warning;
        break;
    case Icon::Error:
        boxIcon = QMessageBox::Critical;
        break;
    case Icon::Question:
        boxIcon = QMessageBox::Question;
        break;
    }
    QMessageBox::StandardButtons boxButtons = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::Ok:
        boxButtons = QMessageBox::Ok;
        break;
    case Buttons::OkCancel:
        boxButtons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::YesNo:
        boxButtons = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        boxButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    switch (DoMessageBox(text, boxIcon, boxButtons)) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

// ---- Start-up ----------------------------------------------------------------

bool CZUPApp::JoinInstanceTable()
{
    m_pInstanceTable = std::make_unique<CInstanceTable>();
    m_pChannel = new CInstanceChannel(this);
    stInstanceEntry entry;
    entry.processId = QCoreApplication::applicationPid();
    if (m_pChannel->Listen())
        entry.serverName = m_pChannel->ServerName();
    if (m_pInstanceTable->Open() && m_pInstanceTable->AppendInstanceEntry(entry))
        return true;
    m_pInstanceTable.reset();
    DoMessageBox(
        FillPlaceholders(m_Catalog.TooManyProcesses(), {QString::number(CInstanceTable::MaxInstances)}),
        QMessageBox::Critical, QMessageBox::Ok);
    return false;
}

bool CZUPApp::InitInstance(const QStringList &arguments)
{
    m_nLanguage = GetRegistryDword(QString::fromLatin1(kLanguageValue), kLanguageJapanese);
    m_bPaintHierarchicalIndex = 1;
    m_bPaintStructureDiagram = 1;
    // The refusal below already speaks the user's language.
    m_Catalog.SetLanguage(m_nLanguage);
    InstallQtTexts(m_nLanguage);
    if (!JoinInstanceTable())
        return false;

    const stCommandLine commandLine = ParseCommandLine(arguments.mid(1));
    m_nOpenVersion = commandLine.version;
    if (!commandLine.path.isEmpty() && commandLine.version == 0) {
        if (const std::optional<stInstanceEntry> holder = FindInstanceHoldingFile(commandLine.path)) {
            BringInstanceToFront(*holder);
            return false;
        }
    }

    m_Catalog.GetTerms().LoadTermsFromRegistry();
    m_docManager = std::make_unique<CZUPDocManager>();
    m_pZupDocManager = m_docManager.get();
    m_pZupDocManager->AddDocTemplate(std::make_unique<CZUPMultiDocTemplate>());
    m_nStartUpWait = GetRegistryDword(QString::fromLatin1(kStartUpWaitValue), 3);
    if (m_pInstanceTable && m_pInstanceTable->Entries().size() == 1)
        m_pSplash = CStartUpDialog::ShowAtStartUp(m_nStartUpWait);

    m_pMainFrame = std::make_unique<CMainFrame>();
    CreatePaneViews(*m_pMainFrame);
    connect(m_pMainFrame.get(), &CMainFrame::NotifyPollTick, this, &CZUPApp::TryTakeNotifiedFile);
    connect(m_pChannel, &CInstanceChannel::BringToFrontRequested, this, [this] {
        if (m_pMainFrame->isMinimized())
            m_pMainFrame->showNormal();
        m_pMainFrame->raise();
        m_pMainFrame->activateWindow();
    });
    connect(m_pChannel, &CInstanceChannel::CloseRequested, this,
            [this] { m_pMainFrame->CloseWithSavePrompt(); });
    m_pMainFrame->show();

    if (commandLine.path.isEmpty())
        OnFileNew();
    else
        OpenDocumentFile(commandLine.path);
    return true;
}

// ---- Instance table ----------------------------------------------------------

void CZUPApp::UpdateOwnInstanceEntry()
{
    if (!m_pInstanceTable)
        return;
    stInstanceEntry entry;
    entry.processId = QCoreApplication::applicationPid();
    entry.path = m_strPathName.isEmpty() ? QString() : CanonicalDocumentPath(m_strPathName);
    entry.title = m_strTitle;
    entry.openMode = m_nOpenMode;
    entry.serverName = m_pChannel ? m_pChannel->ServerName() : QString();
    m_pInstanceTable->StoreInstanceEntry(entry.processId, entry);
}

void CZUPApp::ClearOwnInstanceEntry()
{
    if (!m_pInstanceTable)
        return;
    stInstanceEntry entry;
    entry.processId = QCoreApplication::applicationPid();
    entry.serverName = m_pChannel ? m_pChannel->ServerName() : QString();
    m_pInstanceTable->StoreInstanceEntry(entry.processId, entry);
}

std::optional<stInstanceEntry> CZUPApp::FindInstanceHoldingFile(const QString &path) const
{
    if (!m_pInstanceTable || path.isEmpty())
        return std::nullopt;
    std::optional<stInstanceEntry> entry = m_pInstanceTable->FindInstanceHoldingFile(path);
    if (entry && entry->processId == QCoreApplication::applicationPid())
        return std::nullopt;
    return entry;
}

void CZUPApp::OnAppExit()
{
    if (m_pInstanceTable)
        CloseOtherInstances(*m_pInstanceTable, QCoreApplication::applicationPid());
    if (m_pMainFrame)
        m_pMainFrame->CloseWithSavePrompt();
}

bool CZUPApp::LaunchInstance(const QString &path, int number)
{
    return ::LaunchInstance(path, number);
}

// ---- Opening -----------------------------------------------------------------

namespace {

// The progress window of an open; closing it and clearing the loading flag
// happen in every outcome.
class COpenProgress
{
  public:
    COpenProgress(QWidget *owner, int &loading) : m_loading(loading)
    {
        m_loading = 1;
        m_dialog = new CImportProgressDlg(owner);
        m_dialog->SetRange(0, 6);
        m_dialog->show();
    }
    ~COpenProgress()
    {
        delete m_dialog;
        m_loading = 0;
    }
    void SetPos(int position)
    {
        if (m_dialog)
            m_dialog->SetPos(position);
    }

  private:
    int &m_loading;
    QPointer<CImportProgressDlg> m_dialog;
};

} // namespace

int CZUPApp::ChooseOpenMode(const QString &path, int version, COwnerFileLock &lock)
{
    if (version > 0)
        return ModeStoredVersion;
    // A file without any write permission counts as read-only also for root, whom the system lets write.
    const QFileInfo info(path);
    const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!info.isWritable() || !(info.permissions() & writeBits))
        return ModeReadOnly;
    const COwnerFileLock::stResult result = lock.TryAcquire(path);
    switch (result.status) {
    case COwnerFileLock::Status::Acquired:
        return ModeEditable;
    case COwnerFileLock::Status::Error:
        // Without an owner file nobody would see that this process edits the file.
        return ModeReadOnly;
    case COwnerFileLock::Status::HeldElsewhere:
        break;
    }
    if (const std::optional<stInstanceEntry> holder = FindInstanceHoldingFile(path)) {
        BringInstanceToFront(*holder);
        return -1;
    }
    CSharingFileUseDlg dialog(path, result.holder, m_pMainFrame.get());
    switch (dialog.exec()) {
    case SharingFileUseDlg::ReadOnly:
        return ModeReadOnly;
    case SharingFileUseDlg::Notify:
        return ModeNotify;
    default:
        return ModeNone;
    }
}

void CZUPApp::OpenDocumentFile(const QString &path)
{
    const int version = m_nOpenVersion;
    COpenProgress progress(m_pMainFrame.get(), m_bLoading);
    CloseAllFunctionWindows();
    m_Data.ResetToDefaults();
    ReleaseDocumentFile();

    const QString fullPath = QFileInfo(path).absoluteFilePath();
    const QFileInfo info(fullPath);
    if (!info.isFile() || !info.isReadable()) {
        FailOpen(fullPath);
        return;
    }
    auto lock = std::make_unique<COwnerFileLock>();
    const int mode = ChooseOpenMode(fullPath, version, *lock);
    if (mode < 0) {
        // Another instance shows the file; this process has nothing to do.
        m_Data.Clear();
        QMetaObject::invokeMethod(m_pMainFrame.get(), &CMainFrame::CloseWithSavePrompt, Qt::QueuedConnection);
        return;
    }
    if (mode == ModeNone) {
        m_Data.Clear();
        RefreshWithoutDocument();
        return;
    }
    if (mode != ModeEditable)
        lock.reset();

    progress.SetPos(0);
    CXmlSerializer serializer(m_Data);
    if (serializer.ReadDocument(fullPath, version) != CXmlSerializer::Read) {
        lock.reset();
        QString message = m_Catalog.FailedToReadFile();
        if (!serializer.ErrorString().isEmpty())
            message += u'\n' + serializer.ErrorString();
        DoMessageBox(message, QMessageBox::Critical, QMessageBox::Ok);
        m_Data.Clear();
        RefreshWithoutDocument();
        RemoveFromRecentFileList(fullPath);
        return;
    }

    m_pDocumentFile = std::move(lock);
    m_strPathName = fullPath;
    m_nOpenMode = mode;
    RebuildIndex();
    if (CAbstractIndexItem::CountItems(m_Data.functionHolder.RootIndexItem()) > 1) {
        m_bPaintHierarchicalIndex = 0;
        m_bPaintStructureDiagram = 0;
    }
    LoadOpenedViewInfo();
    progress.SetPos(1);
    UpdateTitle();
    if (m_pMainFrame)
        m_pMainFrame->UpdateMenuBar();
    progress.SetPos(2);
    UpdateOwnInstanceEntry();
    AddToRecentFileList(fullPath);
    m_Data.functionHolder.UpdateViews();
    progress.SetPos(3);
    m_bLoading = 0;
    ApplyZoom();
    progress.SetPos(4);
    if (m_pMainFrame && mode == ModeNotify)
        m_pMainFrame->StartNotifyTimer();
    if (mode == ModeEditable)
        RestartAutoSave();
    SelectActiveIndexItem();
    RememberFolder(fullPath);
}

void CZUPApp::FailOpen(const QString &path)
{
    RemoveFromRecentFileList(path);
    DoMessageBox(m_Catalog.FailedToOpenFile(), QMessageBox::Critical, QMessageBox::Ok);
    m_Data.Clear();
    RefreshWithoutDocument();
    if (m_pMainFrame)
        QMetaObject::invokeMethod(m_pMainFrame.get(), &CMainFrame::CloseWithSavePrompt, Qt::QueuedConnection);
    if (m_bOpenFromRecentList)
        ::LaunchInstance(QString(), 0);
}

void CZUPApp::RebuildIndex()
{
    m_Data.functionHolder.RootIndexItem().Reset();
    m_Data.functionHolder.Update();
}

void CZUPApp::SelectActiveIndexItem()
{
    CAbstractIndexItem &root = m_Data.functionHolder.RootIndexItem();
    if (CAbstractIndexItem *item = GetSelectedIndexItem(root)) {
        CAbstractIndexItem::Select(root, *item);
        item->EnsureVisibleInTree();
    }
}

void CZUPApp::RefreshWithoutDocument()
{
    UpdateTitle();
    if (m_pMainFrame)
        m_pMainFrame->UpdateMenuBar();
    UpdateOwnInstanceEntry();
    UpdateAllPanes();
    ApplyZoom();
}

void CZUPApp::ReleaseDocumentFile()
{
    m_pDocumentFile.reset();
    m_strPathName.clear();
    m_strTitle.clear();
    m_nOpenMode = ModeNone;
    m_nOpenVersion = 0;
    m_bModified = 0;
    m_importUndo.clear();
    if (m_pMainFrame)
        m_pMainFrame->StopAutoSaveTimer();
}

void CZUPApp::UpdateTitle()
{
    if (m_strPathName.isEmpty()) {
        m_strTitle = m_Catalog.New();
    } else {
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
    if (m_pMainFrame)
        m_pMainFrame->UpdateFrameTitle(m_strTitle);
}

void CZUPApp::LoadOpenedViewInfo()
{
    if (!m_pMainFrame)
        return;
    const stDocumentHeader &header = m_Data.header;
    const int count =
        int(std::clamp<int64_t>(header.openedViewCount, 0, stDocumentHeader::kOpenedViewCapacity));
    CZupFunction *selected = nullptr;
    m_pMainFrame->setUpdatesEnabled(false);
    for (int i = 0; i < count; ++i) {
        CZupFunction *function = m_Data.functionHolder.FindById(header.openedViews[i].FunctionDescriptor);
        if (!function)
            continue;
        if (header.openedViews[i].IsSelected)
            selected = function;
        // With one recorded window it is reopened; with several only the selected one.
        if (count == 1)
            ShowFunctionWindow(function);
    }
    ShowFunctionWindow(selected ? selected : m_Data.functionHolder.GetRoot());
    m_pMainFrame->setUpdatesEnabled(true);
    m_pMainFrame->RepaintPanes();
}

void CZUPApp::ApplyZoom()
{
    CZoomWindow *zoom = m_pMainFrame ? m_pMainFrame->findChild<CZoomWindow *>() : nullptr;
    if (!zoom)
        return;
    zoom->SetSliderPosition(LastZoomSliderPosition());
    zoom->UpdateZoomFromSlider();
    ApplyZoomToAllViews(m_dZoomFactor);
}

void CZUPApp::CloseAllFunctionWindows()
{
    m_ViewList.clear();
    m_History.clear();
    m_nHistoryIndex = 0;
    m_bActivatingFromHistory = 0;
    if (m_pMainFrame) {
        for (QMdiSubWindow *window : m_pMainFrame->MdiArea()->subWindowList())
            if (auto *frame = qobject_cast<CChildFrame *>(window))
                frame->CloseFrame();
    }
    // Closing activates the remaining windows one by one; none of them stays.
    m_ViewList.clear();
    m_History.clear();
}

void CZUPApp::OnFileNew()
{
    if (m_Data.documentExists) {
        ::LaunchInstance(QString(), 0);
        return;
    }
    m_Data.ResetToDefaults();
    const bool fromTemplate = ApplyNewDocumentTemplate();
    if (m_pZupDocManager)
        m_pZupDocManager->OpenFunctionWindow(m_Data.functionHolder.GetRoot());
    UpdateTitle();
    if (m_pMainFrame)
        m_pMainFrame->UpdateMenuBar();
    UpdateOwnInstanceEntry();
    CZupFunction *root = m_Data.functionHolder.GetRoot();
    if (root && root->UniqueLabel.isEmpty())
        root->UniqueLabel = MakeUniqueLabel(m_Data.functionHolder, m_Data.uniqueLabels);
    UpdateAllPanes();
    if (fromTemplate)
        ApplyZoom();
}

bool CZUPApp::ApplyNewDocumentTemplate()
{
    if (GetRegistryDword(QStringLiteral("UseTemplate"), 0) <= 0)
        return false;
    const QString templatePath = GetRegistryString(QStringLiteral("TemplateFilename"), QString());
    if (templatePath.isEmpty() || !QFileInfo(templatePath).isReadable())
        return false;
    if (CXmlSerializer(m_Data).ReadDocument(templatePath, 0) != CXmlSerializer::Read) {
        // An unreadable template leaves the defaults of a new document.
        m_Data.ResetToDefaults();
        return false;
    }
    RebuildIndex();
    m_Data.functionHolder.UpdateViews();
    return true;
}

void CZUPApp::OnFileOpen()
{
    QString path;
    if (!PromptFileName(path, m_Catalog.OpenFileDialogTitle(), true))
        return;
    OpenChosenFile(path);
}

void CZUPApp::OnOpenRecentFile(int commandId)
{
    const QStringList files = RecentFiles();
    const int index = commandId - MainCommand::RecentFileFirst;
    if (index < 0 || index >= files.size())
        return;
    m_bOpenFromRecentList = true;
    OpenChosenFile(files[index]);
    m_bOpenFromRecentList = false;
}

void CZUPApp::OpenChosenFile(const QString &path)
{
    if (const std::optional<stInstanceEntry> holder = FindInstanceHoldingFile(path)) {
        BringInstanceToFront(*holder);
        return;
    }
    if (m_bModified) {
        ::LaunchInstance(path, 0);
        return;
    }
    if (!m_strPathName.isEmpty() && QFileInfo(path).absoluteFilePath() != m_strPathName) {
        ::LaunchInstance(path, 0);
        return;
    }
    OpenDocumentFile(path);
}

void CZUPApp::OnFileClose()
{
    if (!ConfirmSaveModified())
        return;
    m_Data.functionHolder.Clear();
    m_Data.functionHolder.RootIndexItem().Reset();
    UpdateAllPanes();
}

void CZUPApp::TryTakeNotifiedFile()
{
    if (m_nOpenMode != ModeNotify || m_strPathName.isEmpty() || !QFileInfo(m_strPathName).isWritable())
        return;
    auto lock = std::make_unique<COwnerFileLock>();
    if (lock->TryAcquire(m_strPathName).status != COwnerFileLock::Status::Acquired)
        return;
    if (m_pMainFrame)
        m_pMainFrame->StopNotifyTimer();
    OnFileBecameEditable(std::move(lock));
}

void CZUPApp::OnFileBecameEditable(std::unique_ptr<COwnerFileLock> lock)
{
    const QString path = m_strPathName;
    CNotifyCanWriteFileDlg question(path, m_pMainFrame.get());
    if (question.exec() != StandardControl::Ok)
        return;
    if (m_bModified) {
        CEditedFileDlg edited(path, m_pMainFrame.get());
        const int answer = edited.exec();
        if (answer == EditedFileDlg::Save) {
            OnFileSaveAs();
            lock.reset();
            ::LaunchInstance(path, 0);
            return;
        }
        if (answer != EditedFileDlg::Discard)
            return;
    }
    ReloadDocument(path, std::move(lock));
}

bool CZUPApp::ReloadDocument(const QString &path, std::unique_ptr<COwnerFileLock> lock)
{
    CloseAllFunctionWindows();
    m_Data.ResetToDefaults();
    ReleaseDocumentFile();
    if (CXmlSerializer(m_Data).ReadDocument(path, 0) != CXmlSerializer::Read) {
        lock.reset();
        DoMessageBox(m_Catalog.FailedToReadFile(), QMessageBox::Critical, QMessageBox::Ok);
        m_Data.Clear();
        RefreshWithoutDocument();
        return false;
    }
    m_pDocumentFile = std::move(lock);
    m_strPathName = path;
    m_nOpenMode = ModeEditable;
    RebuildIndex();
    LoadOpenedViewInfo();
    UpdateTitle();
    if (m_pMainFrame)
        m_pMainFrame->UpdateMenuBar();
    UpdateOwnInstanceEntry();
    UpdateAllPanes();
    return true;
}

// ---- Saving ------------------------------------------------------------------

QString CZUPApp::BuildDefaultFileName() const
{
    QString name = m_strTitle;
    if (m_nOpenMode == ModeNone) {
        const CZupFunction *root = m_Data.functionHolder.GetRoot();
        if (!m_Data.header.Title.isEmpty())
            name = m_Data.header.Title;
        else if (root && !root->Name.isEmpty())
            name = root->Name;
    }
    name = MakeSafeFileName(name);
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[:/\\\\]")));
    if (cut >= 0)
        name.truncate(cut);
    const QString extension = QString::fromUtf16(CZUPMultiDocTemplate::kFilterExtension).toLower();
    if (!name.toLower().endsWith(extension))
        name += extension;
    return name;
}

QString CZUPApp::PromptSaveName(const QString &suggestedName, bool replace)
{
    QString name = suggestedName;
    if (name.isEmpty() && m_nOpenMode != ModeStoredVersion)
        name = m_strPathName;
    if (name.isEmpty() && replace)
        name = BuildDefaultFileName();
    if (!name.isEmpty() && !name.contains(u'/'))
        name = GetDocumentsFolder() + u'/' + name;
    if (!PromptFileName(name, FileDialogTitle(replace, CMessageCatalog::IsJapanese(m_Catalog.GetLanguage())),
                        false))
        return QString();
    return QFileInfo(name).absoluteFilePath();
}

bool CZUPApp::IsHeldPath(const QString &name) const
{
    return m_pDocumentFile && m_pDocumentFile->IsHeld() &&
           CanonicalDocumentPath(name) == CanonicalDocumentPath(m_strPathName);
}

std::unique_ptr<COwnerFileLock> CZUPApp::SecureTarget(const QString &name)
{
    // The rename of the save would replace a file another instance edits:
    // the target is taken before anything is written or released.
    auto lock = std::make_unique<COwnerFileLock>();
    if (lock->TryAcquire(name).status == COwnerFileLock::Status::Acquired)
        return lock;
    DoMessageBox(m_Catalog.CannotOpenFileToSave(), QMessageBox::Critical, QMessageBox::Ok);
    return nullptr;
}

void CZUPApp::TakeSavedFile(const QString &name, std::unique_ptr<COwnerFileLock> lock)
{
    m_pDocumentFile = std::move(lock);
    m_strPathName = name;
    m_nOpenMode = ModeEditable;
    m_nOpenVersion = 0;
    UpdateTitle();
    UpdateOwnInstanceEntry();
    AddToRecentFileList(name);
    if (m_pMainFrame)
        m_pMainFrame->UpdateMenuBar();
}

namespace {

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
        if (m_focus)
            m_focus->clearFocus();
    }
    ~CFocusAway()
    {
        if (m_focus)
            m_focus->setFocus();
    }

  private:
    QPointer<QWidget> m_focus;
};

} // namespace

bool CZUPApp::SaveDocumentToFile(const QString &path, bool replace, const QString &suggestedName)
{
    QString target = path;
    std::unique_ptr<COwnerFileLock> newLock;
    if (target.isEmpty()) {
        target = PromptSaveName(suggestedName, replace);
        if (target.isEmpty())
            return false;
        RememberFolder(target);
        if (!IsHeldPath(target)) {
            newLock = SecureTarget(target);
            if (!newLock)
                return false;
        }
    }
    {
        CWaitCursor wait;
        StoreOpenedViewInfo();
        m_Data.functionCount = 0;
        CXmlSerializer serializer(m_Data);
        serializer.SetFileName(target);
        // On failure the serializer has told the user; the file, the flag and a
        // lock held so far stay as they were.
        if (!serializer.WriteDocument(target))
            return false;
    }
    // A copy under another name leaves the document's own file unsaved.
    if (!path.isEmpty() || replace || IsHeldPath(target))
        m_bModified = 0;
    if (replace && newLock)
        TakeSavedFile(target, std::move(newLock));
    else if (replace)
        TakeSavedFile(target, std::move(m_pDocumentFile));
    RestartAutoSave();
    return true;
}

bool CZUPApp::SaveNewVersion(const stVersionRecord &record)
{
    QString target = m_nOpenMode == ModeEditable ? m_strPathName : QString();
    std::unique_ptr<COwnerFileLock> newLock;
    if (target.isEmpty()) {
        target = PromptSaveName(QString(), true);
        if (target.isEmpty())
            return false;
        if (!IsHeldPath(target)) {
            newLock = SecureTarget(target);
            if (!newLock)
                return false;
        }
    }
    {
        CWaitCursor wait;
        StoreOpenedViewInfo();
        m_Data.functionCount = 0;
        CXmlSerializer serializer(m_Data);
        serializer.SetFileName(target);
        if (!serializer.WriteDocumentAsNewVersion(target, record))
            return false;
    }
    m_bModified = 0;
    if (newLock)
        TakeSavedFile(target, std::move(newLock));
    return true;
}

bool CZUPApp::PromptSaveAsNewVersion()
{
    return ::PromptSaveAsNewVersion(m_Data, m_pMainFrame.get());
}

void CZUPApp::StoreOpenedViewInfo()
{
    // Contents keep their rich text compressed only when it is needed, as now.
    CFunctionContentView::StoreAllPendingContents();
    stDocumentHeader &header = m_Data.header;
    header.openedViewCount = m_ViewList.size();
    header.openedViews = {};
    int filled = 0;
    for (auto view = m_ViewList.crbegin();
         view != m_ViewList.crend() && filled < stDocumentHeader::kOpenedViewCapacity; ++view) {
        const CZUPDoc *document = (*view)->GetDocument();
        if (!document || !document->m_pFunction)
            continue;
        header.openedViews[filled++] = {document->m_pFunction->InternalID, 0};
    }
    if (filled > 0)
        header.openedViews[filled - 1].IsSelected = 1;
}

void CZUPApp::OnFileSave()
{
    CFocusAway focus;
    if (!PromptSaveAsNewVersion())
        return;
    if (m_nOpenMode == ModeEditable) {
        SaveDocumentToFile(m_strPathName, false);
        return;
    }
    if (m_nOpenMode != ModeNone) {
        DoMessageBox(Capitalize(FillPlaceholders(m_Catalog.FileWriteProtected(),
                                                 {QFileInfo(m_strPathName).fileName()})),
                     QMessageBox::Warning, QMessageBox::Ok);
    }
    SaveDocumentToFile(QString(), true);
}

void CZUPApp::OnFileSaveAs()
{
    CFocusAway focus;
    if (PromptSaveAsNewVersion())
        SaveDocumentToFile(QString(), true);
}

void CZUPApp::OnAutoSave()
{
    // Only a file this process edits is saved, silently: no version question
    // and no file dialog at every tick.
    if (m_nOpenMode != ModeEditable || m_strPathName.isEmpty())
        return;
    SaveDocumentToFile(m_strPathName, false);
}

void CZUPApp::RestartAutoSave()
{
    if (!m_pMainFrame)
        return;
    if (m_Data.AutoSaveOnOff && m_nOpenMode == ModeEditable)
        m_pMainFrame->StartAutoSaveTimer(m_Data.AutoSaveInterval);
    else
        m_pMainFrame->StopAutoSaveTimer();
}

bool CZUPApp::ConfirmSaveModified()
{
    CFocusAway focus;
    if (m_bModified) {
        const QString question =
            Capitalize(FillPlaceholders(m_Catalog.SaveModificationsQuestion(), {m_strTitle}));
        switch (DoMessageBox(question, QMessageBox::Warning,
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            OnFileSave();
            if (m_bModified)
                return false;
            break;
        case QMessageBox::No:
            break;
        default:
            return false;
        }
    }
    if (m_pMainFrame)
        m_pMainFrame->ShowOnlyToolWindow(nullptr);
    CloseAllFunctionWindows();
    m_Data.Clear();
    ClearOwnInstanceEntry();
    ReleaseDocumentFile();
    if (m_pMainFrame) {
        m_pMainFrame->UpdateFrameTitle(m_strTitle);
        m_pMainFrame->UpdateMenuBar();
    }
    UpdateAllPanes();
    return true;
}

// ---- Function windows --------------------------------------------------------

CZUPView *CZUPApp::GetActiveZupView() const
{
    CChildFrame *frame = m_pMainFrame ? m_pMainFrame->ActiveChildFrame() : nullptr;
    return frame ? frame->GetZupView() : nullptr;
}

CZupFunction *CZUPApp::GetActiveFunction() const
{
    const CZUPView *view = GetActiveZupView();
    const CZUPDoc *document = view ? view->GetDocument() : nullptr;
    return document ? document->m_pFunction : nullptr;
}

void CZUPApp::ShowFunctionWindow(CZupFunction *function)
{
    if (!function || !m_pZupDocManager || !m_pMainFrame)
        return;
    OpenDocumentPosition position = GetFirstOpenDocument();
    while (CZUPDoc *document = GetNextOpenDocument(position)) {
        if (document->m_pFunction == function && document->GetFrame()) {
            m_pMainFrame->MdiArea()->setActiveSubWindow(document->GetFrame());
            return;
        }
    }
    if (!m_ViewList.isEmpty() && m_ViewList.size() >= m_Data.MaximumNumberOfTabs)
        CloseLeastRecentWindow();
    m_pZupDocManager->OpenFunctionWindow(function);
}

void CZUPApp::CloseLeastRecentWindow()
{
    CZUPView *view = m_ViewList.takeLast();
    CChildFrame *frame = view->GetParentFrame();
    if (!frame)
        return;
    RemoveFromHistory(frame);
    frame->CloseFrame();
}

void CZUPApp::TrimFunctionWindows()
{
    while (!m_ViewList.isEmpty() && m_ViewList.size() > m_Data.MaximumNumberOfTabs)
        CloseLeastRecentWindow();
}

bool CZUPApp::MoveViewToFront(CZUPView *view)
{
    if (!view)
        return false;
    m_ViewList.removeAll(view);
    m_ViewList.prepend(view);
    return true;
}

bool CZUPApp::RemoveView(CZUPView *view)
{
    return view && m_ViewList.removeAll(view) > 0;
}

bool CZUPApp::AddToHistory(CChildFrame *frame)
{
    if (!frame || m_bActivatingFromHistory)
        return false;
    if (m_nHistoryIndex + 1 < m_History.size())
        m_History.resize(m_nHistoryIndex + 1);
    m_History.removeAll(frame);
    m_History.append(frame);
    m_nHistoryIndex = m_History.size() - 1;
    return true;
}

bool CZUPApp::RemoveFromHistory(CChildFrame *frame)
{
    const qsizetype position = frame ? m_History.indexOf(frame) : -1;
    if (position < 0)
        return false;
    m_History.removeAt(position);
    // The current entry stays current; a removed current entry gives way to its successor, or the last.
    if (position < m_nHistoryIndex)
        --m_nHistoryIndex;
    m_nHistoryIndex = std::clamp<int64_t>(m_nHistoryIndex, 0, std::max<qsizetype>(m_History.size() - 1, 0));
    return true;
}

bool CZUPApp::CanGoBack() const
{
    return m_History.size() > 1 && m_nHistoryIndex > 0;
}

bool CZUPApp::CanGoForward() const
{
    return m_History.size() > 1 && m_nHistoryIndex < m_History.size() - 1;
}

void CZUPApp::OnHistoryBack()
{
    OnHistoryEntry(int(m_nHistoryIndex) - 1);
}

void CZUPApp::OnHistoryForward()
{
    OnHistoryEntry(int(m_nHistoryIndex) + 1);
}

void CZUPApp::OnHistoryEntry(int position)
{
    // The commands' enabling keeps the position inside; anything else is refused.
    if (position < 0 || position >= m_History.size() || !m_pMainFrame)
        return;
    m_nHistoryIndex = position;
    m_bActivatingFromHistory = 1;
    m_pMainFrame->MdiArea()->setActiveSubWindow(m_History[position]);
    m_bActivatingFromHistory = 0;
}

void CZUPApp::UpdateAllDocuments()
{
    if (!m_pMainFrame)
        return;
    // Only the windows still open: a closed one may outlive the unit function it showed.
    OpenDocumentPosition position = GetFirstOpenDocument();
    while (CZUPDoc *document = GetNextOpenDocument(position)) {
        if (CChildFrame *frame = document->GetFrame())
            frame->GetZupView()->OnUpdate();
    }
    for (QMdiSubWindow *window : m_pMainFrame->MdiArea()->subWindowList())
        window->update();
}

void CZUPApp::UpdateAllPanes()
{
    if (!m_pMainFrame)
        return;
    UpdateAllDocuments();
    Q_EMIT m_pMainFrame->PanesUpdateRequested();
    m_pMainFrame->RepaintPanes();
}

bool CZUPApp::PromptFileName(QString &fileName, const QString &title, bool openFileDialog)
{
    if (fileName.isEmpty()) {
        QString folder;
        GetDocumentsFolder(folder);
        fileName = folder + u'/' + m_Catalog.New() + QStringLiteral(".zup");
    }
    Q_ASSERT(m_pZupDocManager);
    return m_pZupDocManager->DoPromptFileName(fileName, title, openFileDialog, m_pMainFrame.get());
}

// ---- Window hooks of the core ------------------------------------------------

void CZUPApp::AddResultLine(const QString &text, uint64_t functionId, int64_t value)
{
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
    if (m_pMainFrame && m_pMainFrame->ResultsHooks().markResults)
        m_pMainFrame->ResultsHooks().markResults(kind == ResultsKind::WordUsage);
}

void CZUPApp::CloseFunctionWindow(const CZupFunction *function)
{
    CChildFrame *frame = m_pMainFrame ? m_pMainFrame->FindFunctionWindow(function) : nullptr;
    if (!frame)
        return;
    RemoveView(frame->GetZupView());
    RemoveFromHistory(frame);
    frame->CloseFrame();
}

std::optional<CCoreServices::ActiveWindow> CZUPApp::ActiveFunctionWindow() const
{
    const CZUPView *view = GetActiveZupView();
    const CZUPDoc *document = view ? view->GetDocument() : nullptr;
    if (!document)
        return std::nullopt;
    ActiveWindow window;
    window.function = document->m_pFunction;
    window.hasIndexPosition = view->IsOutlinePinned();
    if (window.hasIndexPosition)
        window.indexPosition = view->PinnedOutlinePosition();
    return window;
}

void CZUPApp::ShowFunctionWindowAt(CZupFunction *function, const std::vector<uint32_t> &path)
{
    ShowFunctionWindow(function);
    if (m_ViewList.isEmpty())
        return;
    m_ViewList.front()->PinOutlinePosition(path);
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

// ---- Imports -------------------------------------------------------------------

void CZUPApp::OnImportEnvironmentSettings()
{
    QString path = m_Data.environment.ImportEnvironmentalSettings;
    if (!PromptFileName(path, m_Catalog.OpenFileDialogTitle(), true))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool imported = ImportEnvironmentFromFile(m_Data, path);
    // Kept after the import, which brings the other document's remembered paths along.
    m_Data.environment.ImportEnvironmentalSettings = path;
    if (imported) {
        SetDocumentModified();
        UpdateAllPanes();
    }
    QGuiApplication::restoreOverrideCursor();
    // Both texts exist in Japanese only.
    if (imported)
        DoMessageBox(QStringLiteral("インポートが成功しました。"), QMessageBox::Information, QMessageBox::Ok);
    else
        DoMessageBox(QStringLiteral("インポートが失敗しました。\nファイルを確認してください。"),
                     QMessageBox::Critical, QMessageBox::Ok);
}
