/*
 * Builds the frame's two sets of menus once, puts one set on the menu bar and keeps texts,
 * enabling and check marks in step with the program. Items carry a command id and, when triggered,
 * hand it to the frame's OnCommand; the enabling comes back from the frame by the same id. Build
 * has to run first, then UpdateMenuBar picks the set by whether a document exists or is expected.
 * A change of the bar, a retranslation and the opening of a menu end in UpdateCommandUI, which
 * walks both sets. Lists that change at run time are left to the CMenuLists helper, called when a
 * menu opens.
 */
#include "app/CFrameMenus.h"

#include "app/CCommandTable.h"
#include "app/CMainFrame.h"
#include "app/CMenuLists.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "catalogue/widgets/CMFCMenuBarEx.h"
#include "catalogue/widgets/MenuTranslation.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

#include <QActionGroup>
#include <QMenu>

#include <array>

namespace {

namespace Cmd = MainCommand;

} // namespace

// The helper is created while this object is still under construction: m_frame is already bound,
// but the menu lists are declared after m_lists and do not exist yet. Its constructor may keep the
// reference to this object but must not ask it for menus.
CFrameMenus::CFrameMenus(CMainFrame &frame, const CFramePanes &panes, const CFrameToolBars &toolBars)
    : m_frame(frame), m_lists(std::make_unique<CMenuLists>(frame, *this, panes, toolBars))
{
}

// Defined here and not in the header, which only forward-declares CMenuLists: the unique_ptr needs
// the complete type to delete it.
CFrameMenus::~CFrameMenus() = default;

// The id is given twice, on the action for the lookups and the enabling, and in the handler for
// the run. The handler captures the frame and the id by themselves, not this object, and the
// connection ends when the frame is destroyed.
QAction *CFrameMenus::AddMenuCommand(QMenu *menu, int commandId, const QString &text)
{
    QAction *action = AddCommand(menu, commandId, text);
    action->setShortcut(CCommandTable::Shortcut(commandId));
    QObject::connect(action, &QAction::triggered, &m_frame,
                     [&frame = m_frame, commandId] { frame.OnCommand(commandId); });
    return action;
}

// A menu without a given parent belongs to the frame. Submenus are given their parent menu here
// because QMenu::addMenu(QMenu *) does not take ownership. Top menus and submenus alike are
// connected to OnPopupAboutToShow, so a submenu is refreshed when it opens itself, not only with
// its parent.
QMenu *CFrameMenus::NewMenu(const QString &title, QWidget *parent)
{
    auto *menu = new QMenu(title, parent ? parent : &m_frame);
    QObject::connect(menu, &QMenu::aboutToShow, &m_frame, [this, menu] { OnPopupAboutToShow(menu); });
    return menu;
}

// Called once for each set, so New, Open and Exit exist as two separate actions with the same id.
// Without a document only these, the separators and the recent files remain.
QMenu *CFrameMenus::BuildFileMenu(bool withDocument)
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
        QMenu *cooperation = NewMenu(QStringLiteral("ファイル連携(&L)"), file);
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
        QMenu *output = NewMenu(QStringLiteral("他ファイルへの出力(&T)"), file);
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
    // With no recent files this separator and the next one stand side by side; QMenu by default
    // shows consecutive separators as one.
    file->addSeparator();
    // The recent files are put in before this separator each time the menu opens.
    m_lists->AddRecentFilesMenu(file, file->addSeparator());
    AddMenuCommand(file, Cmd::ExitApplication, QStringLiteral("アプリケーションの終了(&X)"));
    return file;
}

QMenu *CFrameMenus::BuildViewMenu()
{
    QMenu *view = NewMenu(QStringLiteral("表示(&V)"));
    QMenu *bars = NewMenu(QStringLiteral("ツールバーとドッキングウィンドウ(&T)"), view);
    // No item is added to this submenu here. The helper is told which menu it is and gets its
    // chance to fill it in OnPopupAboutToShow.
    m_lists->SetBarsMenu(bars);
    view->addMenu(bars);
    AddMenuCommand(view, Cmd::Zoom, QStringLiteral("ズーム"));
    QMenu *looks = NewMenu(QStringLiteral("アプリケーションの外観(&A)"), view);
    // An action group is exclusive by default, so choosing one look takes the mark off the one
    // before. The group belongs to the submenu and goes with it.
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
        // Needed for the mark that UpdateCommandUI sets on the item whose id equals the frame's
        // current look.
        action->setCheckable(true);
        lookGroup->addAction(action);
    }
    view->addMenu(looks);
    QMenu *move = NewMenu(QStringLiteral("移動(&M)"), view);
    m_lists->SetMoveMenu(move);
    AddMenuCommand(move, Cmd::NavigateBack, QStringLiteral("前に戻る(&B)"));
    AddMenuCommand(move, Cmd::NavigateNext, QStringLiteral("次に進む(&F)"));
    view->addMenu(move);
    return view;
}

QMenu *CFrameMenus::BuildHelpMenu()
{
    QMenu *help = NewMenu(QStringLiteral("ヘルプ(&H)"));
    AddMenuCommand(help, Cmd::Help, QStringLiteral("ヘルプ(&H)"));
    AddMenuCommand(help, Cmd::ShowSplashScreen, QStringLiteral("スプラッシュスクリーンを楽しむ(&S)"));
    help->addSeparator();
    AddMenuCommand(help, Cmd::About, QStringLiteral("バージョン情報(&V)..."));
    return help;
}

QMenu *CFrameMenus::BuildEditMenu()
{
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
    return edit;
}

QMenu *CFrameMenus::BuildLanguageProcessingMenu()
{
    QMenu *language = NewMenu(QStringLiteral("自然言語処理"));
    AddMenuCommand(language, Cmd::Formalize, QStringLiteral("自動構文化"));
    AddMenuCommand(language, Cmd::GenerateNaturalLanguage, QStringLiteral("通常文に変換(&N)..."));
    return language;
}

QMenu *CFrameMenus::BuildSemanticsMenu()
{
    QMenu *semantics = NewMenu(QStringLiteral("意味設定(&T)"));
    AddMenuCommand(semantics, Cmd::IntraMemberConsistencySettings,
                   QStringLiteral("同一メンバー無矛盾設定(&I)..."));
    AddMenuCommand(semantics, Cmd::SemanticRelations, QStringLiteral("意味関係設定(&S)..."));
    AddMenuCommand(semantics, Cmd::DescriptionSupportSettings,
                   QStringLiteral("メンバー名と状態名の登録(&M)..."));
    AddMenuCommand(semantics, Cmd::AppendPrefixToUnregisteredMemberNames,
                   QStringLiteral("未登録メンバー名に接頭語を付加(&U)..."));
    AddMenuCommand(semantics, Cmd::QuantifierSettings, QStringLiteral("量化記号(&Q)..."));
    return semantics;
}

// Three submenus, one for each scope, with the same four kinds of inspection in each.
QMenu *CFrameMenus::BuildInspectionMenu()
{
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
        // Texts and ids are paired by position only, so the ids of a scope must stand in the order
        // of kinds: syntax, redundancy, inconsistency, total. For i = 2 in the second scope,
        // InspectDescendantsInconsistency gets the text 矛盾検査(&C). A fifth kind needs the array
        // size, all three rows and kinds changed together.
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
    return inspection;
}

QMenu *CFrameMenus::BuildPlotMenu()
{
    QMenu *plot = NewMenu(QStringLiteral("論理記述プロット(&E)"));
    AddMenuCommand(plot, Cmd::ExaminationProcessSettings, QStringLiteral("検討過程名設定 (&T)..."));
    AddMenuCommand(plot, Cmd::ExaminationProcessSearch, QStringLiteral("検討過程名検索(&S)..."));
    return plot;
}

QMenu *CFrameMenus::BuildCollaborationMenu()
{
    QMenu *collaboration = NewMenu(QStringLiteral("工程間連携(&C)"));
    AddMenuCommand(collaboration, Cmd::TestSpecification, QStringLiteral("テスト仕様原案(&T)..."));
    AddMenuCommand(collaboration, Cmd::Traceability, QStringLiteral("トレーサビリティ(&R)..."));
    AddMenuCommand(collaboration, Cmd::ProcessMatrix, QStringLiteral("工程マトリックス(&P)..."));
    AddMenuCommand(collaboration, Cmd::FunctionAttributes, QStringLiteral("機能属性(&A)..."));
    AddMenuCommand(collaboration, Cmd::CommentSource, QStringLiteral("コメントソース"));
    return collaboration;
}

QMenu *CFrameMenus::BuildSettingsMenu()
{
    QMenu *settings = NewMenu(QStringLiteral("環境設定(&S)"));
    AddMenuCommand(settings, Cmd::EnvironmentalSettings, QStringLiteral("環境設定(&S)"));
    settings->addSeparator();
    AddMenuCommand(settings, Cmd::LogicFont, QStringLiteral("論理記述欄フォント(&V)..."));
    AddMenuCommand(settings, Cmd::ExplanationFont, QStringLiteral("機能内容欄フォント(&C)..."));
    return settings;
}

QMenu *CFrameMenus::BuildLanguagesMenu()
{
    // The Language menu keeps its designed texts in both languages.
    QMenu *languages = NewMenu(QStringLiteral("&Language"));
    AddMenuCommand(languages, Cmd::LanguageEnglish, QStringLiteral("&English"));
    AddMenuCommand(languages, Cmd::LanguageJapanese, QStringLiteral("&Japanese"));
    return languages;
}

// Run once, before the first UpdateMenuBar. Were the lists still empty then, the bar would be
// marked as shown and stay empty until the document state changed. The order within each list is
// the order on the bar.
void CFrameMenus::Build()
{
    // View and Help are single menus that stand in both lists; only the File menu is built
    // separately for each. A pass over both lists therefore meets the items of View and Help
    // twice, so what it does to them must bear repeating.
    QMenu *view = BuildViewMenu();
    QMenu *help = BuildHelpMenu();
    m_frameMenus = {BuildFileMenu(false), view, help};

    QMenu *edit = BuildEditMenu();
    QMenu *language = BuildLanguageProcessingMenu();
    QMenu *semantics = BuildSemanticsMenu();
    QMenu *inspection = BuildInspectionMenu();
    QMenu *plot = BuildPlotMenu();
    QMenu *collaboration = BuildCollaborationMenu();
    QMenu *settings = BuildSettingsMenu();
    QMenu *languages = BuildLanguagesMenu();
    m_documentMenus = {BuildFileMenu(true), edit, language, semantics, inspection, plot,
                       collaboration,       view, settings, languages, help};
}

void CFrameMenus::UpdateMenuBar()
{
    // The menus follow the open document, whether or not a window of it is open.
    const bool withDocument = GetDocumentData().documentExists != 0 || m_documentExpected;
    const QList<QMenu *> &menus = withDocument ? m_documentMenus : m_frameMenus;
    // The bar is refilled only at the first call or when the kind of set changes. The first call
    // needs its own flag: without a document, m_showingDocumentMenus is already false, equal to
    // withDocument, and the bar would never be filled.
    if (!m_menusShown || m_showingDocumentMenus != withDocument) {
        CMFCMenuBarEx *bar = m_frame.MenuBarEx();
        // Removing an action only takes it off the bar; the menu lives on with its parent and can
        // be put back later. The loop runs over the list that actions() returned, so removing does
        // not disturb it.
        for (QAction *action : bar->actions())
            bar->removeAction(action);
        for (QMenu *menu : menus)
            bar->addAction(menu->menuAction());
        m_menusShown = true;
        m_showingDocumentMenus = withDocument;
    }
    // Done even when the bar stays the same, so a call also brings texts and enabling up to date.
    Retranslate();
}

// With true, the document menus show although documentExists is still 0. With false, the choice
// falls back to documentExists alone: a document that has arrived keeps its menus, and if none
// came the frame's own bar returns.
void CFrameMenus::ExpectDocument(bool expected)
{
    m_documentExpected = expected;
    UpdateMenuBar();
}

// Follows the last UpdateMenuBar, not the document state at this moment; before the first call it
// gives the frame's own menus.
QList<QMenu *> CFrameMenus::ShownMenus() const
{
    return m_showingDocumentMenus ? m_documentMenus : m_frameMenus;
}

namespace {

// Goes down through all nested submenus, since the catalogue is called here for one menu at a
// time.
void RetranslatePopups(const CMessageCatalog &catalog, QMenu *menu)
{
    catalog.TranslateMainMenuPopups(menu);
    for (QAction *action : menu->actions()) {
        if (QMenu *submenu = action->menu())
            RetranslatePopups(catalog, submenu);
    }
}

} // namespace

void CFrameMenus::Retranslate()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The menus not shown too: the tool bar shows the document menus' commands from the start.
    for (const QList<QMenu *> &menus : {m_documentMenus, m_frameMenus}) {
        for (QMenu *menu : menus) {
            catalog.TranslateMainMenu(menu);
            RetranslatePopups(catalog, menu);
        }
    }
    TranslateMenuBarCaptions(m_frame.MenuBarEx());
    UpdateCommandUI();
}

// Filling comes first, so that items just put in are also translated and enabled before the menu
// is seen. Nested submenus need no recursion here: they raise their own signal when they open.
void CFrameMenus::OnPopupAboutToShow(QMenu *menu)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    m_lists->Fill(menu);
    catalog.TranslateMainMenu(menu);
    catalog.TranslateMainMenuPopups(menu);
    UpdateCommandUI();
}

// Searches the document menus even while they are off the bar, and gives the first match in bar
// order or null. With no document, FileSave is found here but not by FindCommandAction, which
// looks only at the set shown.
QAction *CFrameMenus::FindDocumentMenuCommand(int commandId) const
{
    for (QMenu *menu : m_documentMenus) {
        if (QAction *action = FindCommand(menu, commandId))
            return action;
    }
    return nullptr;
}

QAction *CFrameMenus::FindCommandAction(int commandId) const
{
    for (QMenu *menu : ShownMenus()) {
        if (QAction *action = FindCommand(menu, commandId))
            return action;
    }
    return nullptr;
}

namespace {

// An item that opens a submenu is not updated itself, only what lies below it. Separators and
// items without a command id, for which CommandId gives 0, are passed over.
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

void CFrameMenus::UpdateCommandUI()
{
    // Without an application object the index is -1, which no history item can equal, as id -
    // HistoryFirst is at least 0 in the range tested below. With index 2, the item with id
    // HistoryFirst + 2 gets the mark and the others lose theirs.
    const int historyIndex = HasApp() ? int(theApp().m_nHistoryIndex) : -1;
    const auto update = [this, historyIndex](QAction *action) {
        const int id = CommandId(action);
        action->setEnabled(m_frame.IsCommandEnabled(id));
        if (id >= CMainFrame::kFirstLook && id <= CMainFrame::kLastLook)
            action->setChecked(id == m_frame.ApplicationLook());
        if (id >= Cmd::HistoryFirst && id <= Cmd::HistoryLast)
            action->setChecked(id - Cmd::HistoryFirst == historyIndex);
    };
    // Both sets are updated, whichever is on the bar, so actions of the hidden set that are used
    // elsewhere do not keep an outdated state.
    for (QMenu *menu : m_documentMenus)
        UpdateMenuItems(menu, update);
    for (QMenu *menu : m_frameMenus)
        UpdateMenuItems(menu, update);
}
