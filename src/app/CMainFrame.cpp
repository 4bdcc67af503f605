#include "app/CMainFrame.h"

#include "app/ActiveLogicEdit.h"
#include "app/CAboutDialog.h"
#include "app/CChildFrame.h"
#include "app/CDecisionTblMakeDlg.h"
#include "app/CDlgFileAdd.h"
#include "app/CFileControl.h"
#include "app/CFrameSheets.h"
#include "app/CPrintRouting.h"
#include "app/CShowDifferenceDialog.h"
#include "app/CStartUpDialog.h"
#include "app/CTestSpecificationsDlg.h"
#include "app/CToolDialogs.h"
#include "app/CWorkerRuns.h"
#include "app/CZUPApp.h"
#include "app/CZUPDoc.h"
#include "app/CZUPDocManager.h"
#include "app/CZUPView.h"
#include "ui/CZoomWindow.h"
#include "ui/CommandIds.h"
#include "app/DocumentCommands.h"
#include "app/DocumentPrinting.h"
#include "app/FileTreeImport.h"
#include "app/FindCommands.h"
#include "app/InspectionCommands.h"
#include "app/NaturalSentenceCommand.h"
#include "app/NotesAndMarkCommands.h"
#include "app/OnlineManual.h"
#include "app/OptionalFeatureActions.h"
#include "app/PaneTabBars.h"
#include "app/PrinterSetup.h"
#include "app/TableDataTransfer.h"
#include "catalogue/CMessageCatalog.h"
#include "catalogue/widgets/CMFCMenuBarEx.h"
#include "catalogue/widgets/MenuTranslation.h"
#include "editor/CFunctionContentView.h"
#include "model/CDocumentData.h"
#include "model/ColumnLayout.h"
#include "nlp/widgets/CNaturalLanguageAnalysisStartDialog.h"
#include "panes/CIndexCommandDialogs.h"
#include "panes/CSimilarDlg.h"
#include "panes/dialogs/CFuzzwordPage.h"
#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CExportContentDialog.h"
#include "settings/CExportIndentDlg.h"
#include "settings/COutputSourceCodeWindow.h"
#include "settings/CQuantifierDialog.h"
#include "settings/CVersionControlDlg.h"
#include "settings/CZup2RtfDlg.h"
#include "settings/VocabularyCommands.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWhatsThis>

#include <algorithm>
#include <array>

namespace {

namespace Cmd = MainCommand;
using C = CMessageCatalog;

CMainFrame *g_frame = nullptr;

constexpr auto kLookValue = "ApplicationLook";
constexpr auto kLayoutValue = "MainFrameLayout";
constexpr auto kGeometryValue = "MainFrameGeometry";
constexpr auto kClearStateValue = "ClearRegistryStateInNextExecution";
constexpr int kLayoutVersion = 1;
constexpr int kStandardToolBarId = 129;
constexpr int kNavigationToolBarId = 797;
constexpr int kMillisecondsPerMinute = 60 * 1000;
constexpr int kMinimumFrameSize = 300;
constexpr int kFirstPaneWidth = 280;
// The share of the screen's free room that the frame takes at its first start.
constexpr double kFirstFrameShare = 0.92;
// Marks the separator before the instance list, which goes with the list.
constexpr char kInstanceSeparator[] = "instanceListSeparator";
// Marks the separator before the window history, which goes with the history.
constexpr char kHistorySeparator[] = "historyListSeparator";

// The seven panes in the order they are created, with their captions.
struct stPaneDefinition
{
    int id;
    QString (*caption)();
    QString (*tabCaption)();
};

QString StateTransitTableCaption()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const bool japanese = catalog.GetLanguage() == kLanguageJapanese;
    return Capitalize(catalog.GetTerms().GetEntry(u"StateTransitTable", catalog.GetLanguage(),
                                                  japanese ? QStringView() : QStringView(kNumberPlural)));
}

const stPaneDefinition kPanes[] = {
    {CMainFrame::HierarchicalPane, [] { return GetMessageCatalog().HierarchicalTableOfContents(); },
     [] { return GetMessageCatalog().PaneTabHierarchy(); }},
    {CMainFrame::LexicographicalPane, [] { return GetMessageCatalog().OutlineNumberOrderedTableOfContents(); },
     [] { return GetMessageCatalog().PaneTabOutline(); }},
    {CMainFrame::InspectionPane, [] { return GetMessageCatalog().MessagesDockingWindowPlural(); },
     [] { return GetMessageCatalog().PaneTabMessages(); }},
    {CMainFrame::MemoPane, [] { return GetMessageCatalog().NotesPlural(); },
     [] { return GetMessageCatalog().PaneTabNotes(); }},
    {CMainFrame::SttPane, &StateTransitTableCaption, [] { return GetMessageCatalog().PaneTabStates(); }},
    {CMainFrame::FunctionListPane, [] { return GetMessageCatalog().FunctionListPlural(); },
     [] { return GetMessageCatalog().PaneTabFunctions(); }},
    {CMainFrame::StructureDiagramPane, [] { return GetMessageCatalog().StructureDiagram(); },
     [] { return GetMessageCatalog().PaneTabStructure(); }},
};

// The panes that join the index-ordered pane as tabs, in tab order.
const int kTabbedPanes[] = {CMainFrame::HierarchicalPane, CMainFrame::StructureDiagramPane,
                            CMainFrame::FunctionListPane, CMainFrame::InspectionPane,
                            CMainFrame::MemoPane,         CMainFrame::SttPane};

// The Qt style and palette that stand for a look of the design.
struct stLook
{
    const char *style;
    QColor tint; // invalid: the style's own palette
};

stLook LookFor(int lookId)
{
    switch (lookId) {
    case Cmd::LookWindows2000:
    case Cmd::LookWindowsXp:
        return {"Windows", {}};
    case Cmd::LookOffice2007Blue:
        return {"Fusion", QColor(0xc4, 0xd8, 0xf0)};
    case Cmd::LookOffice2007Black:
        return {"Fusion", QColor(0x53, 0x53, 0x53)};
    case Cmd::LookOffice2007Silver:
        return {"Fusion", QColor(0xe0, 0xe3, 0xe8)};
    case Cmd::LookOffice2007Aqua:
        return {"Fusion", QColor(0xc8, 0xe6, 0xe6)};
    default:
        return {"Fusion", {}};
    }
}

// The look's tint on windows, bars and buttons; text fields and lists keep the
// light ground and dark text of the standard palette, on which the document's
// own colours stay readable.
QPalette TintedPalette(const QColor &tint, const QPalette &standard)
{
    QPalette palette(tint);
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase, QPalette::Text,
                                     QPalette::PlaceholderText, QPalette::ToolTipBase, QPalette::ToolTipText}) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, standard.color(group, role));
    }
    return palette;
}

bool HasDocument()
{
    return GetDocumentData().documentExists != 0;
}

template <class Dialog> void RunDialog(QWidget *parent)
{
    Dialog dialog(GetDocumentData(), parent);
    dialog.exec();
}

} // namespace

CMainFrame::CMainFrame(QWidget *parent) : QMainWindow(parent)
{
    g_frame = this;
    setObjectName(QStringLiteral("CMainFrame"));
    m_nAppLook = GetRegistryDword(kLookValue, kDefaultLook);
    setMinimumSize(kMinimumFrameSize, kMinimumFrameSize);
    setDockOptions(AnimatedDocks | AllowTabbedDocks | AllowNestedDocks);

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setViewMode(QMdiArea::TabbedView);
    m_mdiArea->setTabsClosable(true);
    m_mdiArea->setTabsMovable(true);
    m_mdiArea->setDocumentMode(true);
    setCentralWidget(m_mdiArea);

    OnApplicationLook(m_nAppLook);

    new PaneTabBars(*this);
    m_wndMenuBar = new CMFCMenuBarEx(this);
    setMenuBar(m_wndMenuBar);
    statusBar();
    CreateDockingPanes();
    m_workerRuns = new CWorkerRuns(*this);
    m_toolDialogs = std::make_unique<CToolDialogs>(*this);
    m_sheets = std::make_unique<CFrameSheets>(*this);
    m_printRouting = std::make_unique<CPrintRouting>();
    BuildMenus();
    BindCommands();
    BindFrameCommands();
    AddShortcutActions();
    CreateToolBars();
    // The edit commands follow the keyboard focus.
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateCommandUI(); });

    m_notifyTimer = new QTimer(this);
    m_notifyTimer->setInterval(kNotifyInterval);
    connect(m_notifyTimer, &QTimer::timeout, this, [this] { OnTimer(kNotifyTimerId); });
    m_autoSaveTimer = new QTimer(this);
    connect(m_autoSaveTimer, &QTimer::timeout, this, [this] { OnTimer(kAutoSaveTimerId); });

    m_indexDialogs = std::make_unique<CIndexCommandDialogs>(GetDocumentData(), this);
    if (HasApp()) {
        m_wndZoom = new CZoomWindow(theApp().m_dZoomFactor, this);
        m_wndZoom->hide();
    }

    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        UpdateMenuBar();
        OnActiveTabChanged();
    });
    UpdateMenuBar();
    UpdateFrameTitle(HasApp() ? theApp().m_strTitle : QString());
    RestoreLayout();
}

CMainFrame::~CMainFrame()
{
    // The command table goes before the widgets whose focus changes would consult it.
    disconnect(qApp, nullptr, this, nullptr);
    // The function windows go first: their closing reaches back into the frame.
    delete m_mdiArea;
    m_mdiArea = nullptr;
    if (g_frame == this)
        g_frame = nullptr;
}

CMainFrame *CMainFrame::Instance()
{
    return g_frame;
}

// ---- Panes -----------------------------------------------------------------

void CMainFrame::CreateDockingPanes()
{
    for (const stPaneDefinition &definition : kPanes) {
        auto *dock = new QDockWidget(definition.caption(), this);
        dock->setObjectName(QStringLiteral("Pane%1").arg(definition.id));
        SetControlId(dock, definition.id);
        dock->setProperty(PaneTabBars::kTabCaptionProperty, definition.tabCaption());
        dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                          QDockWidget::DockWidgetFloatable);
        // Until its view registers, the pane cannot be asked for.
        dock->toggleViewAction()->setEnabled(false);
        m_panes[definition.id] = dock;
    }
    QDockWidget *first = m_panes.at(LexicographicalPane);
    addDockWidget(Qt::LeftDockWidgetArea, first);
    for (int id : kTabbedPanes)
        tabifyDockWidget(first, m_panes.at(id));
    first->raise();
}

QDockWidget *CMainFrame::DockPane(int paneId) const
{
    const auto found = m_panes.find(paneId);
    return found == m_panes.end() ? nullptr : found->second;
}

void CMainFrame::SetPaneWidget(int paneId, QWidget *widget)
{
    QDockWidget *dock = DockPane(paneId);
    if (!dock)
        return;
    dock->setWidget(widget);
    dock->toggleViewAction()->setEnabled(widget != nullptr);
    UpdateCommandUI();
}

QWidget *CMainFrame::PaneWidget(int paneId) const
{
    QDockWidget *dock = DockPane(paneId);
    return dock ? dock->widget() : nullptr;
}

void CMainFrame::ShowPane(int paneId)
{
    if (QDockWidget *dock = DockPane(paneId)) {
        dock->show();
        dock->raise();
    }
}

void CMainFrame::SetResultsPaneHooks(ResultsPaneHooks hooks)
{
    m_resultsHooks = std::move(hooks);
}

void CMainFrame::AddResultLine(const QString &text, uint64_t functionId, int64_t value)
{
    // A worker writes through the interface thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, text, functionId, value] { AddResultLine(text, functionId, value); },
            Qt::QueuedConnection);
        return;
    }
    if (m_resultsHooks.addLine)
        m_resultsHooks.addLine(text, functionId, value);
}

void CMainFrame::AddHeaderJumpLine(const QString &text, uint64_t functionId)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, text, functionId] { AddHeaderJumpLine(text, functionId); }, Qt::QueuedConnection);
        return;
    }
    if (m_resultsHooks.addHeaderJumpLine)
        m_resultsHooks.addHeaderJumpLine(text, functionId);
}

void CMainFrame::ClearResults()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { ClearResults(); }, Qt::QueuedConnection);
        return;
    }
    if (m_resultsHooks.clear)
        m_resultsHooks.clear();
}

void CMainFrame::ShowResults()
{
    ShowPane(InspectionPane);
    if (QWidget *view = PaneWidget(InspectionPane))
        view->setFocus();
}

void CMainFrame::SetBatchDeletionHandlers(std::function<void()> deleteChecked,
                                          std::function<void()> toggleMode)
{
    m_deleteCheckedIndexItems = std::move(deleteChecked);
    m_toggleBatchDeletionMode = std::move(toggleMode);
    UpdateCommandUI();
}

void CMainFrame::AddToolWindow(QWidget *window)
{
    if (window && !m_toolWindows.contains(window))
        m_toolWindows.append(window);
}

void CMainFrame::ShowOnlyToolWindow(QWidget *window)
{
    for (QWidget *toolWindow : std::as_const(m_toolWindows)) {
        if (toolWindow != window)
            toolWindow->hide();
    }
}

void CMainFrame::RepaintPanes()
{
    for (const auto &[id, dock] : m_panes) {
        dock->update();
        if (QWidget *view = dock->widget())
            view->update();
    }
    Q_EMIT PanesUpdated();
}

// ---- Look ------------------------------------------------------------------

void CMainFrame::OnApplicationLook(int lookId)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_nAppLook = lookId;
    const stLook look = LookFor(lookId);
    if (QStyle *style = QStyleFactory::create(QString::fromLatin1(look.style)))
        QApplication::setStyle(style);
    const bool known = lookId >= kFirstLook && lookId <= kLastLook;
    // An unknown id keeps the palette as it stands.
    if (known) {
        const QPalette standard = QApplication::style()->standardPalette();
        QApplication::setPalette(look.tint.isValid() ? TintedPalette(look.tint, standard) : standard);
        // The function windows show the document in its own colours, whatever the look.
        m_mdiArea->setPalette(standard);
    }
    update();
    SetRegistryDword(kLookValue, lookId);
    QGuiApplication::restoreOverrideCursor();
}

// ---- Menus -----------------------------------------------------------------

QAction *CMainFrame::AddMenuCommand(QMenu *menu, int commandId, const QString &text)
{
    QAction *action = AddCommand(menu, commandId, text);
    action->setShortcut(CCommandTable::Shortcut(commandId));
    connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
    return action;
}

QMenu *CMainFrame::NewMenu(const QString &title, QWidget *parent)
{
    auto *menu = new QMenu(title, parent ? parent : this);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { OnPopupAboutToShow(menu); });
    return menu;
}

QMenu *CMainFrame::BuildFileMenu(bool withDocument)
{
    QMenu *file = NewMenu(QStringLiteral("ファイル(&F)"));
    AddMenuCommand(file, Cmd::FileNew, QStringLiteral("新規作成(&N)"));
    AddMenuCommand(file, Cmd::FileOpen, QStringLiteral("開く(&O)..."));
    if (withDocument) {
        AddMenuCommand(file, Cmd::FileClose, QStringLiteral("閉じる(&C)"));
        AddMenuCommand(file, Cmd::FileSave, QStringLiteral("上書き保存(&S)"));
        AddMenuCommand(file, Cmd::FileSaveAs, QStringLiteral("名前を付けて保存(&A)"));
        file->addSeparator();
        QMenu *versions = NewMenu(QStringLiteral("版の管理(&V)"), file);
        AddMenuCommand(versions, Cmd::FileVersionSettings, QStringLiteral("版管理法設定(S)"));
        AddMenuCommand(versions, Cmd::FileVersionUpdate, QStringLiteral("版管理簿の更新(&U)"));
        AddMenuCommand(versions, Cmd::Differences, QStringLiteral("差分表示(&D)"));
        file->addMenu(versions);
        QMenu *cooperation = NewMenu(QStringLiteral("ファイル連携(&C)"), file);
        AddMenuCommand(cooperation, Cmd::CombineFunctions, QStringLiteral("単位機能結合(&U)..."));
        // The environment import has no item in the designed menus; it joins the other imports.
        AddMenuCommand(cooperation, Cmd::ImportEnvironmentalSettings,
                       QStringLiteral("環境設定インポート(&S)"));
        AddMenuCommand(cooperation, Cmd::ImportMemberAndStateNames,
                       QStringLiteral("メンバー名と状態名のインポート(&M)"));
        AddMenuCommand(cooperation, Cmd::ExportMemberAndStateNames,
                       QStringLiteral("メンバー名と状態名のエクスポート(&E)"));
        AddMenuCommand(cooperation, Cmd::ImportFileTree, QStringLiteral("ファイルツリーの読み込み(&F)"));
        AddMenuCommand(cooperation, Cmd::ExportExplanations,
                       QStringLiteral("機能内容欄のエクスポート(&F)..."));
        file->addMenu(cooperation);
        QMenu *output = NewMenu(QStringLiteral("他ファイルへの出力(&O)"), file);
        AddMenuCommand(output, Cmd::ExportIndentToc, QStringLiteral("インデント目次のエクスポート(&C)"));
        QMenu *whole = NewMenu(QStringLiteral("全内容出力"), output);
        AddMenuCommand(whole, Cmd::ExportDocumentAsRtf, QStringLiteral("選択的出力(A)"));
        output->addMenu(whole);
        file->addMenu(output);
        file->addSeparator();
        AddMenuCommand(file, Cmd::OptionalFeatures, QStringLiteral("未定"));
        file->addSeparator();
        AddMenuCommand(file, Cmd::PrinterSettings, QStringLiteral("プリンターの設定(&E)"));
        AddMenuCommand(file, Cmd::SelectPrintingItems, QStringLiteral("印刷設定(&R)"));
        AddMenuCommand(file, Cmd::PrintPreview, QStringLiteral("印刷プレビュー(&W)"));
        AddMenuCommand(file, Cmd::Print, QStringLiteral("印刷(&P)"));
    }
    file->addSeparator();
    // The recent files are put in before this separator each time the menu opens.
    m_recentAnchors[file] = file->addSeparator();
    AddMenuCommand(file, Cmd::ExitApplication, QStringLiteral("アプリケーションの終了(&X)"));
    return file;
}

QMenu *CMainFrame::BuildViewMenu()
{
    QMenu *view = NewMenu(QStringLiteral("表示(&V)"));
    QMenu *bars = NewMenu(QStringLiteral("ツールバーとドッキングウィンドウ(&T)"), view);
    m_barsMenu = bars;
    view->addMenu(bars);
    AddMenuCommand(view, Cmd::Zoom, QStringLiteral("ズーム"));
    QMenu *looks = NewMenu(QStringLiteral("アプリケーションの外観(&A)"), view);
    auto *lookGroup = new QActionGroup(looks);
    const std::pair<int, const char16_t *> lookItems[] = {
        {Cmd::LookWindows2000, u"Windows 2000(&2)"},
        {Cmd::LookOfficeXp, u"Office XP(&X)"},
        {Cmd::LookWindowsXp, u"Windows XP(&P)"},
        {Cmd::LookOffice2003, u"Office 2003(&3)"},
        {Cmd::LookVisualStudio2005, u"Visual Studio .NET 2005(&5)"},
        {Cmd::LookOffice2007Blue, u"ブルー スタイル(&B)"},
        {Cmd::LookOffice2007Black, u"ブラック スタイル(&K)"},
        {Cmd::LookOffice2007Silver, u"シルバー スタイル(&S)"},
        {Cmd::LookOffice2007Aqua, u"アクア スタイル(&A)"},
    };
    for (const auto &[id, text] : lookItems) {
        QAction *action = AddMenuCommand(looks, id, QString::fromUtf16(text));
        action->setCheckable(true);
        lookGroup->addAction(action);
    }
    view->addMenu(looks);
    QMenu *move = NewMenu(QStringLiteral("移動(&M)"), view);
    m_moveMenu = move;
    AddMenuCommand(move, Cmd::NavigateBack, QStringLiteral("前に戻る(&B)"));
    AddMenuCommand(move, Cmd::NavigateNext, QStringLiteral("次に進む(&F)"));
    view->addMenu(move);
    return view;
}

QMenu *CMainFrame::BuildHelpMenu()
{
    QMenu *help = NewMenu(QStringLiteral("ヘルプ(&H)"));
    AddMenuCommand(help, Cmd::Help, QStringLiteral("ヘルプ(&H)"));
    AddMenuCommand(help, Cmd::ShowSplashScreen, QStringLiteral("スプラッシュスクリーンを楽しむ(&S)"));
    help->addSeparator();
    AddMenuCommand(help, Cmd::About, QStringLiteral("バージョン情報(&V)..."));
    return help;
}

void CMainFrame::BuildMenus()
{
    QMenu *view = BuildViewMenu();
    QMenu *help = BuildHelpMenu();
    m_frameMenus = {BuildFileMenu(false), view, help};

    QMenu *edit = NewMenu(QStringLiteral("編集(&E)"));
    AddMenuCommand(edit, Cmd::EditUndo, QStringLiteral("元に戻す(&U)"));
    edit->addSeparator();
    AddMenuCommand(edit, Cmd::EditCut, QStringLiteral("切り取り(&T)"));
    AddMenuCommand(edit, Cmd::EditCopy, QStringLiteral("コピー(&C)"));
    AddMenuCommand(edit, Cmd::EditPaste, QStringLiteral("貼り付け(&P)"));
    AddMenuCommand(edit, Cmd::PastePlainText, QStringLiteral("テキスト形式で貼り付け(&X)"));
    AddMenuCommand(edit, Cmd::EditClear, QStringLiteral("削除(&D)"));
    edit->addSeparator();
    AddMenuCommand(edit, Cmd::EditSelectAll, QStringLiteral("すべて選択(&A)"));
    edit->addSeparator();
    AddMenuCommand(edit, Cmd::Find, QStringLiteral("検索(&F)..."));
    AddMenuCommand(edit, Cmd::Replace, QStringLiteral("置換(&R)..."));
    edit->addSeparator();
    AddMenuCommand(edit, Cmd::SelectBatchDeletionTarget, QStringLiteral("一括削除対象の選択"));
    AddMenuCommand(edit, Cmd::DeleteAllSelectedItems, QStringLiteral("選択項目を一括削除"));

    QMenu *language = NewMenu(QStringLiteral("自然言語処理"));
    AddMenuCommand(language, Cmd::Formalize, QStringLiteral("自動構文化"));
    AddMenuCommand(language, Cmd::GenerateNaturalLanguage, QStringLiteral("通常文に変換(&N)..."));

    QMenu *semantics = NewMenu(QStringLiteral("意味設定(&T)"));
    AddMenuCommand(semantics, Cmd::IntraMemberConsistencySettings,
                   QStringLiteral("同一メンバー無矛盾設定(&I)..."));
    AddMenuCommand(semantics, Cmd::SemanticRelations, QStringLiteral("意味関係設定(&S)..."));
    AddMenuCommand(semantics, Cmd::DescriptionSupportSettings,
                   QStringLiteral("メンバー名と状態名の登録(&M)..."));
    AddMenuCommand(semantics, Cmd::AppendPrefixToUnregisteredMemberNames,
                   QStringLiteral("未登録メンバー名に接頭語を付加(&U)..."));
    AddMenuCommand(semantics, Cmd::QuantifierSettings, QStringLiteral("量化記号(&Q)..."));

    QMenu *inspection = NewMenu(QStringLiteral("検査(&I)"));
    const std::pair<const char16_t *, std::array<int, 4>> scopes[] = {
        {u"現在の単位機能の検査",
         {Cmd::InspectCurrentSyntax, Cmd::InspectCurrentRedundancy, Cmd::InspectCurrentInconsistency,
          Cmd::InspectCurrentTotal}},
        {u"現在の単位機能とその子孫の検査",
         {Cmd::InspectDescendantsSyntax, Cmd::InspectDescendantsRedundancy,
          Cmd::InspectDescendantsInconsistency, Cmd::InspectDescendantsTotal}},
        {u"すべての単位機能の検査",
         {Cmd::InspectAllSyntax, Cmd::InspectAllRedundancy, Cmd::InspectAllInconsistency,
          Cmd::InspectAllTotal}},
    };
    const char16_t *kinds[] = {u"構文検査(&S)", u"冗長検査(&R)", u"矛盾検査(&C)", u"全項目検査(&T)"};
    for (const auto &[caption, ids] : scopes) {
        QMenu *scope = NewMenu(QString::fromUtf16(caption), inspection);
        for (std::size_t i = 0; i < ids.size(); ++i)
            AddMenuCommand(scope, ids[i], QString::fromUtf16(kinds[i]));
        inspection->addMenu(scope);
    }
    AddMenuCommand(inspection, Cmd::DecisionTable, QStringLiteral("決定表(&D)..."));
    AddMenuCommand(inspection, Cmd::ListOfAssumptionsAndConclusions,
                   QStringLiteral("条件と結論の対応一覧(&H)..."));
    AddMenuCommand(inspection, Cmd::ReasonInspection, QStringLiteral("理由検査(&R)..."));
    AddMenuCommand(inspection, Cmd::DetectObscureWords, QStringLiteral("曖昧語検索(&V)..."));
    AddMenuCommand(inspection, Cmd::DetectSimilarWords, QStringLiteral("類似語検索(&S)..."));

    QMenu *plot = NewMenu(QStringLiteral("論理記述プロット(&E)"));
    AddMenuCommand(plot, Cmd::ExaminationProcessSettings, QStringLiteral("検討過程名設定 (&T)..."));
    AddMenuCommand(plot, Cmd::ExaminationProcessSearch, QStringLiteral("検討過程名検索(&S)..."));

    QMenu *collaboration = NewMenu(QStringLiteral("工程間連携(&C)"));
    AddMenuCommand(collaboration, Cmd::TestSpecification, QStringLiteral("テスト仕様原案(&T)..."));
    AddMenuCommand(collaboration, Cmd::Traceability, QStringLiteral("トレーサビリティ(&R)..."));
    AddMenuCommand(collaboration, Cmd::ProcessMatrix, QStringLiteral("工程マトリックス(&P)..."));
    AddMenuCommand(collaboration, Cmd::FunctionAttributes, QStringLiteral("機能属性(&A)..."));
    AddMenuCommand(collaboration, Cmd::CommentSource, QStringLiteral("コメントソース"));

    QMenu *settings = NewMenu(QStringLiteral("環境設定(&S)"));
    AddMenuCommand(settings, Cmd::EnvironmentalSettings, QStringLiteral("環境設定(&S)"));
    settings->addSeparator();
    AddMenuCommand(settings, Cmd::LogicFont, QStringLiteral("論理記述欄フォント(&V)..."));
    AddMenuCommand(settings, Cmd::ExplanationFont, QStringLiteral("機能内容欄フォント(&C)..."));

    // The Language menu keeps its designed texts in both languages.
    QMenu *languages = NewMenu(QStringLiteral("&Language"));
    AddMenuCommand(languages, Cmd::LanguageEnglish, QStringLiteral("&English"));
    AddMenuCommand(languages, Cmd::LanguageJapanese, QStringLiteral("&Japanese"));

    m_documentMenus = {BuildFileMenu(true), edit, language, semantics, inspection, plot,
                       collaboration,       view, settings, languages, help};
}

void CMainFrame::UpdateMenuBar()
{
    const bool withDocument = m_mdiArea && !m_mdiArea->subWindowList().isEmpty();
    const QList<QMenu *> &menus = withDocument ? m_documentMenus : m_frameMenus;
    if (!m_menusShown || m_showingDocumentMenus != withDocument) {
        for (QAction *action : m_wndMenuBar->actions())
            m_wndMenuBar->removeAction(action);
        for (QMenu *menu : menus)
            m_wndMenuBar->addAction(menu->menuAction());
        m_menusShown = true;
        m_showingDocumentMenus = withDocument;
    }
    RetranslateMenus();
}

QList<QMenu *> CMainFrame::ShownMenus() const
{
    return m_showingDocumentMenus ? m_documentMenus : m_frameMenus;
}

namespace {

void RetranslatePopups(const CMessageCatalog &catalog, QMenu *menu)
{
    catalog.TranslateMainMenuPopups(menu);
    for (QAction *action : menu->actions()) {
        if (QMenu *submenu = action->menu())
            RetranslatePopups(catalog, submenu);
    }
}

} // namespace

void CMainFrame::RetranslateMenus()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    for (QMenu *menu : ShownMenus()) {
        catalog.TranslateMainMenu(menu);
        RetranslatePopups(catalog, menu);
    }
    TranslateMenuBarCaptions(m_wndMenuBar);
    UpdateCommandUI();
}

void CMainFrame::OnPopupAboutToShow(QMenu *menu)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (m_recentAnchors.count(menu))
        FillRecentFiles(menu);
    if (menu == m_barsMenu)
        FillBarsMenu();
    if (menu == m_moveMenu) {
        FillHistoryList(menu);
        FillInstanceList(menu);
    }
    catalog.TranslateMainMenu(menu);
    catalog.TranslateMainMenuPopups(menu);
    UpdateCommandUI();
}

void CMainFrame::FillRecentFiles(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        const int id = CommandId(action);
        if (id >= Cmd::RecentFileFirst && id <= Cmd::RecentFileLast)
            delete action;
    }
    if (!HasApp())
        return;
    QAction *anchor = m_recentAnchors.at(menu);
    const QStringList files = theApp().RecentFiles();
    for (int i = 0; i < files.size() && Cmd::RecentFileFirst + i <= Cmd::RecentFileLast; ++i) {
        const int id = Cmd::RecentFileFirst + i;
        QString path = files[i];
        auto *action = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(path.replace(u'&', QStringLiteral("&&"))), menu);
        SetCommandId(action, id);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        menu->insertAction(anchor, action);
    }
}

void CMainFrame::FillBarsMenu()
{
    m_barsMenu->clear();
    for (QToolBar *bar : {m_standardBar, m_navigationBar})
        m_barsMenu->addAction(bar->toggleViewAction());
    m_barsMenu->addSeparator();
    for (const stPaneDefinition &definition : kPanes)
        m_barsMenu->addAction(m_panes.at(definition.id)->toggleViewAction());
}

void CMainFrame::FillHistoryList(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        const int id = CommandId(action);
        if ((id >= Cmd::HistoryFirst && id <= Cmd::HistoryLast) ||
            action->property(kHistorySeparator).toBool())
            delete action;
    }
    const QList<CChildFrame *> history = HasApp() ? theApp().m_History : QList<CChildFrame *>();
    if (history.isEmpty())
        return;
    // Right after Back and Forward, before the instance list of the last opening.
    QAction *anchor = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->property(kInstanceSeparator).toBool()) {
            anchor = action;
            break;
        }
    }
    auto *separator = new QAction(menu);
    separator->setSeparator(true);
    separator->setProperty(kHistorySeparator, true);
    menu->insertAction(anchor, separator);
    for (int i = 0; i < history.size() && Cmd::HistoryFirst + i <= Cmd::HistoryLast; ++i) {
        const int id = Cmd::HistoryFirst + i;
        auto *action = new QAction(history[i]->windowTitle().replace(u'&', QStringLiteral("&&")), menu);
        SetCommandId(action, id);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        menu->insertAction(anchor, action);
    }
}

void CMainFrame::FillInstanceList(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        const int id = CommandId(action);
        if ((id >= Cmd::InstanceFirst && id <= Cmd::InstanceLast) ||
            action->property(kInstanceSeparator).toBool())
            delete action;
    }
    CInstanceTable table;
    const QList<stInstanceEntry> entries = table.Open() ? table.Entries() : QList<stInstanceEntry>();
    if (entries.isEmpty())
        return;
    menu->addSeparator()->setProperty(kInstanceSeparator, true);
    const qint64 ownProcess = QCoreApplication::applicationPid();
    for (int i = 0; i < entries.size() && Cmd::InstanceFirst + i <= Cmd::InstanceLast; ++i) {
        QString title =
            entries[i].title.isEmpty() ? QGuiApplication::applicationDisplayName() : entries[i].title;
        QAction *action =
            AddMenuCommand(menu, Cmd::InstanceFirst + i, title.replace(u'&', QStringLiteral("&&")));
        action->setCheckable(true);
        action->setChecked(entries[i].processId == ownProcess);
    }
}

void CMainFrame::OnActivateInstance(int index)
{
    CInstanceTable table;
    const QList<stInstanceEntry> entries = table.Open() ? table.Entries() : QList<stInstanceEntry>();
    if (index < 0 || index >= entries.size())
        return;
    const stInstanceEntry &entry = entries[index];
    if (entry.processId != QCoreApplication::applicationPid()) {
        BringInstanceToFront(entry);
        return;
    }
    showNormal();
    raise();
    activateWindow();
}

void CMainFrame::CreateToolBars()
{
    const bool japanese = GetMessageCatalog().GetLanguage() == kLanguageJapanese;
    m_standardBar = addToolBar(japanese ? QStringLiteral("標準") : Capitalize(QStringLiteral("standard")));
    m_standardBar->setObjectName(QStringLiteral("ToolBar%1").arg(kStandardToolBarId));
    const int standardCommands[] = {Cmd::FileNew,
                                    Cmd::FileSave,
                                    Cmd::EditCut,
                                    Cmd::EditCopy,
                                    Cmd::EditPaste,
                                    Cmd::Print,
                                    Cmd::DescriptionSupportSettings,
                                    Cmd::InspectCurrentTotal,
                                    Cmd::InspectAllTotal,
                                    Cmd::ListOfAssumptionsAndConclusions};
    for (int id : standardCommands) {
        if (QAction *action = FindDocumentMenuCommand(id))
            m_standardBar->addAction(action);
    }
    // The two total inspections share their menu text; on the bar each says its scope.
    const std::pair<int, QString> inspections[] = {
        {Cmd::InspectCurrentTotal, GetMessageCatalog().TotalInspectionOfCurrentFunction()},
        {Cmd::InspectAllTotal, GetMessageCatalog().TotalInspectionOfAllFunctions()}};
    for (const auto &[id, caption] : inspections) {
        if (QAction *action = FindDocumentMenuCommand(id)) {
            action->setIconText(caption);
            action->setToolTip(caption);
        }
    }
    m_navigationBar = addToolBar(GetMessageCatalog().Move());
    m_navigationBar->setObjectName(QStringLiteral("ToolBar%1").arg(kNavigationToolBarId));
    for (int id : {Cmd::NavigateBack, Cmd::NavigateNext}) {
        if (QAction *action = FindDocumentMenuCommand(id))
            m_navigationBar->addAction(action);
    }
}

QAction *CMainFrame::FindDocumentMenuCommand(int commandId) const
{
    for (QMenu *menu : m_documentMenus) {
        if (QAction *action = FindCommand(menu, commandId))
            return action;
    }
    return nullptr;
}

QAction *CMainFrame::FindCommandAction(int commandId) const
{
    for (QMenu *menu : ShownMenus()) {
        if (QAction *action = FindCommand(menu, commandId))
            return action;
    }
    return nullptr;
}

// ---- Commands --------------------------------------------------------------

void CMainFrame::Bind(int commandId, Rule rule, std::function<void()> handler, std::function<bool()> enabled)
{
    m_commands.Add(commandId, rule, std::move(handler), std::move(enabled));
}

void CMainFrame::BindCommands()
{
    Bind(Cmd::FileVersionUpdate, Rule::Document, [this] { RunDialog<CFileControl>(this); });
    Bind(Cmd::FileVersionSettings, Rule::Document, [this] { RunDialog<CVersionControlDlg>(this); });
    Bind(Cmd::Differences, Rule::Always, [this] { RunDialog<CShowDifferenceDialog>(this); });
    Bind(Cmd::CombineFunctions, Rule::Document, [this] { RunDialog<CDlgFileAdd>(this); });
    Bind(Cmd::OptionalFeatures, Rule::Document, [this] { RunOptionalFeatures(this); });
    Bind(Cmd::DetectSimilarWords, Rule::Document, [this] { RunDialog<CSimilarDlg>(this); });
    Bind(Cmd::DecisionTable, Rule::Document, [this] { RunDialog<CDecisionTblMakeDlg>(this); });
    Bind(Cmd::TestSpecification, Rule::Document,
         [this] { RunTestSpecificationCommand(GetDocumentData(), this); });
    Bind(Cmd::Find, Rule::Document, [this] { ShowFindDialog(*this); });
    Bind(Cmd::DetectObscureWords, Rule::Document, [this] { RunDialog<CFuzzwordPage>(this); });
    Bind(Cmd::ExaminationProcessSettings, Rule::Document,
         [this] { NotesAndMarkCommands::OnTivraSettings(*this); });
    Bind(Cmd::ExaminationProcessSearch, Rule::Document,
         [this] { NotesAndMarkCommands::OnTivraSearch(*this); });
    for (int id : {Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste, Cmd::EditClear, Cmd::EditSelectAll})
        Bind(
            id, Rule::Registered, [this, id] { NotesAndMarkCommands::RunNotesCommand(*this, id); },
            [this, id] { return NotesAndMarkCommands::IsNotesCommandEnabled(*this, id); });
    // Undo outside a function window: the notes pane's own, else the last import.
    Bind(
        Cmd::EditUndo, Rule::Registered,
        [this] {
            if (NotesAndMarkCommands::IsNotesCommandEnabled(*this, Cmd::EditUndo))
                NotesAndMarkCommands::RunNotesCommand(*this, Cmd::EditUndo);
            else if (HasApp())
                theApp().UndoImport();
        },
        [this] {
            return NotesAndMarkCommands::IsNotesCommandEnabled(*this, Cmd::EditUndo) ||
                   (HasApp() && theApp().CanUndoImport());
        });
    Bind(Cmd::DescriptionSupportSettings, Rule::Document,
         [this] { VocabularyCommands::OnDescriptionSupportSettings(*this); });
    Bind(Cmd::ImportMemberAndStateNames, Rule::Document,
         [this] { VocabularyCommands::OnImportMemberAndStateNames(*this); });
    Bind(Cmd::ExportMemberAndStateNames, Rule::Document,
         [this] { VocabularyCommands::OnExportMemberAndStateNames(*this); });
    Bind(Cmd::FunctionAttributes, Rule::Document,
         [this] { VocabularyCommands::OnFunctionAttributes(*this); });
    Bind(Cmd::Traceability, Rule::Document, [this] { VocabularyCommands::OnTraceability(*this); });
    Bind(Cmd::ProcessMatrix, Rule::Document, [this] { VocabularyCommands::OnProcessMatrix(*this); });
    Bind(Cmd::ListOfAssumptionsAndConclusions, Rule::Document,
         [this] { RunCorrespondenceListDialog(*this); });
    Bind(Cmd::IntraMemberConsistencySettings, Rule::Document, [this] { RunIntraMemberRules(*this); });
    Bind(Cmd::SameMemberRules, Rule::Document, [this] { AddSameMemberRule(*this); });
    Bind(Cmd::SemanticRelations, Rule::Document, [this] { RunSemanticRelations(*this); });
    Bind(Cmd::SemanticRelationRules, Rule::Document, [this] { AddSemanticRelation(*this); });
    Bind(Cmd::ExportIndentToc, Rule::Document, [this] { RunDialog<CExportIndentDlg>(this); });
    Bind(Cmd::CommentSource, Rule::Document, [this] { RunDialog<COutputSourceCodeWindow>(this); });
    Bind(Cmd::ExportDocumentAsRtf, Rule::Always, [this] { RunDialog<CZup2RtfDlg>(this); });
    Bind(Cmd::ExportOlderFormat, Rule::Document, [this] { DocumentCommands::OnExportOlderFormat(this); });
    Bind(Cmd::ExportExplanations, Rule::Document, [this] { RunContentExport(this); });
    Bind(Cmd::GenerateNaturalLanguage, Rule::Document, [this] { RunNaturalSentenceCommand(this); });
    Bind(Cmd::Formalize, Rule::Document, [this] { RunDialog<CNaturalLanguageAnalysisStartDialog>(this); });
    Bind(Cmd::ImportTableData, Rule::Document, [this] { TableDataTransfer::OnImportTableData(this); });
    Bind(Cmd::ExportTableData, Rule::Document, [this] { TableDataTransfer::OnExportTableData(this); });
    Bind(Cmd::ImportFileTree, Rule::Document, [this] { FileTreeImport::OnReadFileTree(this); });
    Bind(Cmd::QuantifierSettings, Rule::Document, [this] { EditQuantifiers(GetDocumentData(), this); });
    Bind(Cmd::ShowSplashScreen, Rule::Always, [] { CStartUpDialog::ShowOnRequest(); });
    Bind(Cmd::About, Rule::Always, [this] { CAboutDialog(this).exec(); });
    for (int id = kFirstLook; id <= kLastLook; ++id)
        Bind(id, Rule::Always, [this, id] { OnApplicationLook(id); });
    Bind(
        Cmd::Zoom, Rule::Registered,
        [this] {
            m_wndZoom->show();
            m_wndZoom->raise();
        },
        [this] { return m_wndZoom != nullptr; });
    const std::pair<int, int> paneCommands[] = {{Cmd::ShowLexicographicalPane, LexicographicalPane},
                                                {Cmd::ShowHierarchicalPane, HierarchicalPane},
                                                {Cmd::ShowFunctionList, FunctionListPane}};
    for (const auto &[command, pane] : paneCommands)
        Bind(
            command, Rule::Registered, [this, pane] { ShowPane(pane); },
            [this, pane] { return PaneWidget(pane) != nullptr; });
    Bind(
        Cmd::DeleteAllSelectedItems, Rule::Registered, [this] { DeleteCheckedIndexItems(); },
        [this] { return bool(m_deleteCheckedIndexItems); });
    Bind(
        Cmd::SelectBatchDeletionTarget, Rule::Registered, [this] { ToggleBatchDeletionMode(); },
        [this] { return bool(m_toggleBatchDeletionMode); });
    Bind(
        Cmd::LogicFont, Rule::Document, [] { EditActiveLogicFont(); },
        [] { return CanEditActiveLogicFont(); });
    for (int id = Cmd::InstanceFirst; id <= Cmd::InstanceLast; ++id)
        Bind(id, Rule::Always, [this, id] { OnActivateInstance(id - Cmd::InstanceFirst); });
    for (int id : {Cmd::Help, Cmd::HelpKey})
        Bind(id, Rule::Always, [] { OpenManualPage(GetManualPageForWindow(QApplication::activeWindow())); });
    if (!HasApp())
        return;
    CZUPApp &app = theApp();
    Bind(Cmd::FileNew, Rule::Always, [&app] { app.OnFileNew(); });
    Bind(Cmd::FileOpen, Rule::Always, [&app] { app.OnFileOpen(); });
    Bind(Cmd::FileClose, Rule::Document, [&app] { app.OnFileClose(); });
    Bind(Cmd::FileSave, Rule::Document, [&app] { app.OnFileSave(); });
    Bind(Cmd::FileSaveAs, Rule::Document, [&app] { app.OnFileSaveAs(); });
    Bind(Cmd::ExitApplication, Rule::Always, [&app] { app.OnAppExit(); });
    for (int id = Cmd::RecentFileFirst; id <= Cmd::RecentFileLast; ++id)
        Bind(id, Rule::Always, [&app, id] { app.OnOpenRecentFile(id); });
    Bind(Cmd::LanguageEnglish, Rule::Always, [&app] { app.OnSwitchLanguage(kLanguageEnglish); });
    Bind(Cmd::LanguageJapanese, Rule::Always, [&app] { app.OnSwitchLanguage(kLanguageJapanese); });
}

void CMainFrame::BindFrameCommands()
{
    // Inspections on a worker thread: the command that chooses what is inspected, and the scope.
    const std::array<std::array<int, 3>, 12> inspections = {{
        {Cmd::InspectAllSyntax, Cmd::InspectAllSyntax, 0},
        {Cmd::InspectAllRedundancy, Cmd::InspectAllRedundancy, 0},
        {Cmd::InspectAllInconsistency, Cmd::InspectAllInconsistency, 0},
        {Cmd::InspectAllTotal, Cmd::InspectAllTotal, 0},
        {Cmd::InspectDescendantsSyntax, Cmd::InspectAllSyntax, 1},
        {Cmd::InspectDescendantsRedundancy, Cmd::InspectAllRedundancy, 1},
        {Cmd::InspectDescendantsInconsistency, Cmd::InspectAllInconsistency, 1},
        {Cmd::InspectDescendantsTotal, Cmd::InspectAllTotal, 1},
        {Cmd::InspectAllSyntaxWithoutMenu, Cmd::InspectAllSyntaxWithoutMenu, 0},
        {Cmd::InspectAllRedundancyWithoutMenu, Cmd::InspectAllRedundancyWithoutMenu, 0},
        {Cmd::InspectAllInconsistencyWithoutMenu, Cmd::InspectAllInconsistencyWithoutMenu, 0},
        {Cmd::InspectAllTotalWithoutMenu, Cmd::InspectAllTotalWithoutMenu, 0},
    }};
    for (const auto &[id, request, scope] : inspections)
        Bind(
            id, Rule::Document, [this, request, scope] { RunInspectionThread(request, scope); },
            [this] { return m_workerRuns->HasInspectionEngine(); });
    // Inspections of the active unit function, on the interface thread.
    const std::pair<int, int> currentInspections[] = {{Cmd::InspectCurrentTotal, 1},
                                                      {Cmd::InspectCurrentSyntax, 2},
                                                      {Cmd::InspectCurrentRedundancy, 3},
                                                      {Cmd::InspectCurrentInconsistency, 4},
                                                      {Cmd::InspectCurrentTotalWithoutMenu, 1}};
    for (const auto &[id, mode] : currentInspections)
        Bind(
            id, Rule::Document,
            [this, mode] {
                ShowResults();
                m_workerRuns->InspectionEngine().inspectCurrent(mode);
            },
            [this] { return bool(m_workerRuns->InspectionEngine().inspectCurrent); });
    Bind(
        Cmd::ReasonInspection, Rule::Document,
        [this] {
            ShowResults();
            ClearResults();
            m_workerRuns->InspectionEngine().inspectReasons();
        },
        [this] { return bool(m_workerRuns->InspectionEngine().inspectReasons); });
    // Find has its own dialog and worker run, bound with the results pane.
    for (int id : {Cmd::Replace, Cmd::AppendPrefixToUnregisteredMemberNames, Cmd::ShowMemberRegistration})
        Bind(
            id, Rule::Document, [this, id] { m_toolDialogs->Show(id); },
            [this, id] { return m_toolDialogs->IsRegistered(id); });
    Bind(Cmd::ExplanationFont, Rule::Document, [this] {
        if (const CChildFrame *window = ActiveChildFrame()) {
            if (auto *content =
                    qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content)))
                content->EditContentFont();
        }
    });
    Bind(
        Cmd::EnvironmentalSettings, Rule::Document, [this] { m_sheets->OnEnvironmentSettings(); },
        [this] { return m_sheets->HasEnvironmentPages(); });
    Bind(
        Cmd::SelectPrintingItems, Rule::Document, [this] { m_sheets->OnPrintItems(); },
        [this] { return m_sheets->HasPrintItemsPages(); });
    const auto printReady = [this] { return m_printRouting->IsReady(); };
    for (const bool preview : {false, true}) {
        Bind(
            preview ? Cmd::PrintPreview : Cmd::Print, Rule::Document,
            [this, preview] { m_printRouting->Run(CPrintRouting::ChosenTargets, preview); }, printReady);
    }
    Bind(
        Cmd::FilePrint, Rule::Document, [this] { RepeatLastPrintJob(*this); },
        [this, printReady] { return printReady() && HasApp() && theApp().GetActiveZupView(); });
    for (int id : CPrintRouting::FixedTargetCommands()) {
        bool preview = false;
        const int target = CPrintRouting::FixedTarget(id, preview);
        Bind(
            id, Rule::Document, [this, target, preview] { m_printRouting->Run(target, preview); },
            printReady);
    }
    // The help mode shows no help: the program has no help file of that kind.
    Bind(Cmd::ContextHelp, Rule::Always, [] { QWhatsThis::enterWhatsThisMode(); });
    if (!HasApp())
        return;
    CZUPApp &app = theApp();
    Bind(Cmd::PrinterSettings, Rule::Document, [this] { RunPrinterSetup(this); });
    Bind(Cmd::ImportEnvironmentalSettings, Rule::Document, [&app] { app.OnImportEnvironmentSettings(); });
    Bind(
        Cmd::NavigateBack, Rule::Registered, [&app] { app.OnHistoryBack(); },
        [&app] { return app.CanGoBack(); });
    Bind(
        Cmd::NavigateNext, Rule::Registered, [&app] { app.OnHistoryForward(); },
        [&app] { return app.CanGoForward(); });
    for (int id = Cmd::HistoryFirst; id <= Cmd::HistoryLast; ++id) {
        const int position = id - Cmd::HistoryFirst;
        Bind(
            id, Rule::Registered, [&app, position] { app.OnHistoryEntry(position); },
            [&app, position] { return position < app.m_History.size(); });
    }
}

bool CMainFrame::RunInspectionThread(int commandId, int scope)
{
    return m_workerRuns->RunInspectionThread(commandId, scope);
}

bool CMainFrame::IsCommandEnabled(int commandId) const
{
    // Busy with a search or registration, the frame takes no commands.
    if (!m_workerRuns->IsReady())
        return false;
    if (IsEditCommand(commandId) && FocusInIndexPane())
        return false;
    if (const CZUPView *view = HasApp() ? theApp().GetActiveZupView() : nullptr) {
        if (const std::optional<bool> enabled = view->CommandEnabled(commandId))
            return *enabled;
    }
    // A command without a handler does nothing, so it is not offered.
    return m_commands.IsEnabled(commandId, HasDocument());
}

void CMainFrame::OnCommand(int commandId)
{
    if (!IsCommandEnabled(commandId))
        return;
    if (CZUPView *view = HasApp() ? theApp().GetActiveZupView() : nullptr) {
        if (view->RouteCommand(commandId))
            return;
    }
    m_commands.Run(commandId, HasDocument());
}

bool CMainFrame::IsEditCommand(int commandId) const
{
    switch (commandId) {
    case Cmd::EditClear:
    case Cmd::EditUndo:
    case Cmd::EditRedo:
    case Cmd::EditPaste:
    case Cmd::EditCut:
    case Cmd::EditCopy:
    case Cmd::EditSelectAll:
        return true;
    default:
        return false;
    }
}

bool CMainFrame::FocusInIndexPane() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    for (int pane : {HierarchicalPane, LexicographicalPane}) {
        const QWidget *view = PaneWidget(pane);
        if (view && (view == focus || view->isAncestorOf(focus)))
            return true;
    }
    return false;
}

void CMainFrame::AddShortcutActions()
{
    for (int id : CCommandTable::ShortcutCommands()) {
        if (FindDocumentMenuCommand(id))
            continue;
        auto *action = new QAction(this);
        SetCommandId(action, id);
        action->setShortcut(CCommandTable::Shortcut(id));
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        addAction(action);
    }
}

namespace {

void UpdateMenuItems(QMenu *menu, const std::function<void(QAction *)> &update)
{
    for (QAction *action : menu->actions()) {
        if (QMenu *submenu = action->menu())
            UpdateMenuItems(submenu, update);
        else if (!action->isSeparator() && CommandId(action) != 0)
            update(action);
    }
}

} // namespace

void CMainFrame::UpdateCommandUI()
{
    const int historyIndex = HasApp() ? int(theApp().m_nHistoryIndex) : -1;
    const auto update = [this, historyIndex](QAction *action) {
        const int id = CommandId(action);
        action->setEnabled(IsCommandEnabled(id));
        if (id >= kFirstLook && id <= kLastLook)
            action->setChecked(id == m_nAppLook);
        if (id >= Cmd::HistoryFirst && id <= Cmd::HistoryLast)
            action->setChecked(id - Cmd::HistoryFirst == historyIndex);
    };
    for (QMenu *menu : m_documentMenus)
        UpdateMenuItems(menu, update);
    for (QMenu *menu : m_frameMenus)
        UpdateMenuItems(menu, update);
}

// ---- Timers ----------------------------------------------------------------

QTimer *CMainFrame::Timer(int timerId) const
{
    return timerId == kNotifyTimerId     ? m_notifyTimer
           : timerId == kAutoSaveTimerId ? m_autoSaveTimer
                                         : nullptr;
}

void CMainFrame::ApplyTimerState(int timerId)
{
    QTimer *timer = Timer(timerId);
    const bool started = timerId == kNotifyTimerId ? m_notifyStarted : m_autoSaveStarted;
    if (started && m_timerPauses == 0) {
        if (!timer->isActive())
            timer->start();
    } else {
        timer->stop();
    }
}

void CMainFrame::StartNotifyTimer()
{
    m_notifyStarted = true;
    ApplyTimerState(kNotifyTimerId);
}

void CMainFrame::StopNotifyTimer()
{
    m_notifyStarted = false;
    ApplyTimerState(kNotifyTimerId);
}

void CMainFrame::StartAutoSaveTimer(int minutes)
{
    if (minutes <= 0) {
        StopAutoSaveTimer();
        return;
    }
    m_autoSaveTimer->setInterval(minutes * kMillisecondsPerMinute);
    m_autoSaveStarted = true;
    m_autoSaveTimer->stop();
    ApplyTimerState(kAutoSaveTimerId);
}

void CMainFrame::StopAutoSaveTimer()
{
    m_autoSaveStarted = false;
    ApplyTimerState(kAutoSaveTimerId);
}

void CMainFrame::PauseDocumentTimers()
{
    ++m_timerPauses;
    ApplyTimerState(kNotifyTimerId);
    ApplyTimerState(kAutoSaveTimerId);
}

void CMainFrame::ResumeDocumentTimers()
{
    if (m_timerPauses > 0)
        --m_timerPauses;
    ApplyTimerState(kNotifyTimerId);
    ApplyTimerState(kAutoSaveTimerId);
}

bool CMainFrame::IsTimerActive(int timerId) const
{
    const QTimer *timer = Timer(timerId);
    return timer && timer->isActive();
}

bool CMainFrame::IsTimerStarted(int timerId) const
{
    return timerId == kNotifyTimerId ? m_notifyStarted : timerId == kAutoSaveTimerId && m_autoSaveStarted;
}

void CMainFrame::OnTimer(int timerId)
{
    if (timerId == kNotifyTimerId) {
        Q_EMIT NotifyPollTick();
        return;
    }
    if (timerId == kAutoSaveTimerId && HasApp())
        theApp().OnAutoSave();
}

// ---- Caption, closing and layout ---------------------------------------------

void CMainFrame::UpdateFrameTitle(const QString &documentTitle)
{
    const QString program = QGuiApplication::applicationDisplayName();
    setWindowTitle(documentTitle.isEmpty() ? program : program + QStringLiteral(" - ") + documentTitle);
}

bool CMainFrame::CloseWithSavePrompt()
{
    return close();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (HasApp() && !theApp().ConfirmSaveModified()) {
        event->ignore();
        return;
    }
    SaveLayout();
    event->accept();
}

void CMainFrame::SaveLayout() const
{
    SetRegistryStrings(
        {{QString::fromLatin1(kLayoutValue), QString::fromLatin1(saveState(kLayoutVersion).toBase64())},
         {QString::fromLatin1(kGeometryValue), QString::fromLatin1(saveGeometry().toBase64())}});
}

bool CMainFrame::RestoreLayout()
{
    if (GetRegistryDword(kClearStateValue, 0) > 0)
        ClearStoredState();
    const QByteArray geometry =
        QByteArray::fromBase64(GetRegistryString(kGeometryValue, QString()).toLatin1());
    const QByteArray state = QByteArray::fromBase64(GetRegistryString(kLayoutValue, QString()).toLatin1());
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    if (!state.isEmpty() && restoreState(state, kLayoutVersion))
        return true;
    ApplyFirstLayout();
    return false;
}

void CMainFrame::ApplyFirstLayout()
{
    // Without a stored layout the frame takes most of the screen, also where no window
    // manager maximizes it, and the function windows get most of that room.
    if (const QScreen *shown = screen()) {
        const QRect available = shown->availableGeometry();
        const QSize size = available.size() * kFirstFrameShare;
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    // The panes' tabs side by side, where a third of the frame holds them.
    const int paneWidth =
        std::clamp(PaneTabBars::RowWidth(*this), kFirstPaneWidth, std::max(kFirstPaneWidth, width() / 3));
    resizeDocks({m_panes.at(LexicographicalPane)}, {paneWidth}, Qt::Horizontal);
}

void CMainFrame::ClearStoredState()
{
    SetRegistryStrings(
        {{QString::fromLatin1(kLayoutValue), QString()}, {QString::fromLatin1(kGeometryValue), QString()}});
    SetRegistryDword(kClearStateValue, 0);
}

// ---- Function windows --------------------------------------------------------

CChildFrame *CMainFrame::ActiveChildFrame() const
{
    return m_mdiArea ? qobject_cast<CChildFrame *>(m_mdiArea->currentSubWindow()) : nullptr;
}

CChildFrame *CMainFrame::FindFunctionWindow(const CZupFunction *function) const
{
    OpenDocumentPosition position = GetFirstOpenDocument();
    while (CZUPDoc *document = GetNextOpenDocument(position)) {
        if (document->m_pFunction == function)
            return document->GetFrame();
    }
    return nullptr;
}

void CMainFrame::ApplyColumnLayoutToViews(bool oldInputShown, bool oldOutputShown)
{
    CDocumentData &data = GetDocumentData();
    stHeaderIOSettings &shared = data.headerIO;
    const bool input = shared.Input != 0;
    const bool output = shared.Output != 0;
    // The windows rebuilt below must not store their intermediate widths.
    const QScopedValueRollback guard(data.layoutBusy, 1);
    bool first = true;
    OpenDocumentPosition position = GetFirstOpenDocument();
    while (CZUPDoc *document = GetNextOpenDocument(position)) {
        CChildFrame *frame = document->GetFrame();
        if (!frame)
            continue;
        const int32_t width = frame->frameGeometry().width();
        if (first && shared.VerticalSizeShared) {
            const stColumnWidths widths = SplitWindowWidthShown(width, input, output);
            shared.InputWidth = widths.input;
            shared.FunctionWidth = widths.function;
            shared.OutputWidth = widths.output;
        }
        first = false;
        if (CZupFunction *function = document->m_pFunction) {
            const stColumnWidths widths = SplitWindowWidth(width, input, output);
            function->InputWidth = widths.input;
            function->FunctionWidth = widths.function;
            function->OutputWidth = widths.output;
            frame->ApplyPaneLayout(oldInputShown, oldOutputShown, true);
        }
    }
}

// ---- Index commands ------------------------------------------------------------

std::optional<QString> CMainFrame::AskNewFunctionName()
{
    return m_indexDialogs->AskNewFunctionName();
}

std::optional<IsolationScope> CMainFrame::AskIsolationScope()
{
    return m_indexDialogs->AskIsolationScope();
}

std::optional<QString> CMainFrame::AskIsolationName(const QString &proposal)
{
    return m_indexDialogs->AskIsolationName(proposal);
}

void CMainFrame::RunMoveWindow(CAbstractIndexItem &node)
{
    m_indexDialogs->RunMoveWindow(node);
}

void CMainFrame::RunRenameDialog(CZupFunction &function)
{
    m_indexDialogs->RunRenameDialog(function);
}

void CMainFrame::DeleteCheckedIndexItems()
{
    if (m_deleteCheckedIndexItems)
        m_deleteCheckedIndexItems();
}

void CMainFrame::ToggleBatchDeletionMode()
{
    if (m_toggleBatchDeletionMode)
        m_toggleBatchDeletionMode();
}
