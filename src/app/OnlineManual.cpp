/*
 * Finds the manual page for a window and opens the manual there. A settings sheet is looked up by
 * its active page in one table, any other window by its own class in a second one, and both
 * lookups fall back to the start page. Opening is a separate step that takes just the page number:
 * it reads the stored address, asks the user when there is none, and puts the page into the link's
 * fragment.
 */
#include "app/OnlineManual.h"

#include "app/CManualAddressDlg.h"
#include "app/CMyMFCPropertySheet.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "platform/core/Registry.h"
#include "ui/CSheetPage.h"
#include "ui/LinkOpening.h"

#include <QApplication>
#include <QMetaObject>
#include <QTabWidget>
#include <QWidget>

#include <optional>
#include <span>

namespace {

struct ManualPage
{
    const char *className;
    int page;
};

constexpr int kManualStartPage = 2;

constexpr ManualPage kSheetPages[] = {
    {"CPrintedObjectPage", 85},
    {"CPSIDIndex", 86},
    {"CPSHirIndex", 87},
    {"CPSSingle", 88},
    {"CPSTitle", 90},
    {"CPSOutput", 92},
    {"CPSMemo", 93},
    {"CPSOther", 94},
    {"CDlgIndexView", 124},
    {"COutlineNumberOrderdIndexSettingsPage", 125},
    {"CHierarchicalIndexSettingsPage", 126},
    {"CStructurePage", 127},
    {"CDisplayPage", 128},
    {"CFuncAttrPage", 129},
    {"CExplanationSettingsPage", 130},
    {"CDlgHeader", 131},
    {"CFAreaDialog", 132},
    {"CSyntaxSymbolDialog", 134},
    {"CSelectConditionPage", 136},
    {"CTemplatePage", 138},
    {"CFontPage", 139},
    {"CMessageSettingsPage", 140},
    {"CEnvironmentalSettingsInputPage", 142},
    {"COtherPage", 143},
    {"CSplashScreenSettingsPage", 144},
};

// Consulted only for windows that ActiveSheetPage does not take for a sheet; a class listed here
// is not found when it is the page of a sheet.
constexpr ManualPage kWindowPages[] = {
    {"CExportIndentDlg", 75},
    {"CExportContentDialog", 76},
    {"CZup2RtfDlg", 77},
    {"CFileControl", 78},
    {"CVersionControlDlg", 79},
    {"CFileVersionComment", 80},
    {"CShowDifferenceDialog", 82},
    {"CDlgFileAdd", 83},
    {"CAdvancedSearchDlg", 95},
    {"CAllReplaceDlg", 97},
    {"CNaturalSentencePage", 101},
    {"CZoomWindow", 104},
    {"CIntelligencePage", 105},
    {"CInconsistencyPage", 107},
    {"CInconsistencyDialog", 109},
    {"CMemberDlg", 110},
    {"CQuantifierDialog", 113},
    {"CDecisionTblMakeDlg", 115},
    {"CCheckDlg", 116},
    {"CFuzzwordPage", 117},
    {"CSimilarDlg", 118},
    {"CTivraSettingDlg", 119},
    {"CTivraSearchDlg", 121},
    {"CFontDlg", 122},
    {"CTestSpecificationsDlg", 145},
    {"CTraceabilityPage", 146},
    {"CFlowchartPage", 147},
    {"CAttributeDlg", 148},
    {"COutputSourceCodeWindow", 149},
    {"CChangeRequirementDialog", 150},
    {"CUniqueLabelDialog", 151},
    {"CFunctionNameChangeDlg", 153},
    {"CFunctionMoveWindow", 154},
    {"CNaturalLanguageAnalysisStartDialog", 155},
    {"CAboutDialog", 156},
};

// The class name without its namespace: the program's classes are matched by
// the names they are known by, and a derived class matches its base's entry.
bool IsOrDerivesFrom(const QObject &object, QLatin1StringView className)
{
    // Goes from the object's own class up to QObject, whose superClass is null. A class without
    // Q_OBJECT reports the name of its nearest base that has it.
    for (const QMetaObject *meta = object.metaObject(); meta; meta = meta->superClass()) {
        QLatin1StringView name(meta->className());
        const qsizetype scope = name.lastIndexOf(QLatin1StringView("::"));
        // For "panes::CFontDlg" the last "::" is at 5, so the name from 7 on, "CFontDlg", is
        // compared. Without a scope the index is -1, and slicing would cut off the first letter.
        if (scope >= 0)
            name = name.sliced(scope + 2);
        if (name == className)
            return true;
    }
    return false;
}

int PageOf(const QObject &object, std::span<const ManualPage> table)
{
    // The first matching entry wins, so a derived class with a page of its own must stand before
    // its base in the table.
    for (const ManualPage &entry : table) {
        if (IsOrDerivesFrom(object, QLatin1StringView(entry.className)))
            return entry.page;
    }
    return kManualStartPage;
}

// The active page of a settings sheet: the program's property sheet, or a window whose pages
// are the tabs of a tab widget of its own. Null for a sheet without pages, nothing for any
// other window.
std::optional<const QWidget *> ActiveSheetPage(const QWidget &window)
{
    if (const auto *sheet = qobject_cast<const CMyMFCPropertySheet *>(&window))
        return sheet->GetPage(sheet->GetActiveIndex());
    // Only a direct child counts: a tab widget nested deeper in a dialog does not make the dialog
    // a sheet. Without tabs currentWidget is null, which still counts as a sheet.
    if (const auto *pages = window.findChild<QTabWidget *>(QString(), Qt::FindDirectChildrenOnly))
        return pages->currentWidget();
    return std::nullopt;
}

} // namespace

int GetManualPageForWindow(const QWidget *window)
{
    if (!window)
        return kManualStartPage;
    // Two separate tests: whether the window is a sheet at all, then whether it has an active
    // page. A sheet never falls through to the window table, even when its page is unknown.
    if (const std::optional<const QWidget *> page = ActiveSheetPage(*window))
        return *page ? PageOf(**page, kSheetPages) : kManualStartPage;
    return PageOf(*window, kWindowPages);
}

namespace {

// The address the user enters for the manual, stored where the help commands read it; empty
// when the user cancels.
QString AskForManualAddress()
{
    CManualAddressDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString address = dialog.Address();
    SetRegistryString(QString::fromLatin1(ManualAddressValue), address);
    return address;
}

} // namespace

void OpenManualPage(int page)
{
    // Trimmed, so that a stored value of nothing but blanks counts as no address and the user is
    // asked again.
    QString address = GetRegistryString(QString::fromLatin1(ManualAddressValue), QString()).trimmed();
    if (address.isEmpty())
        address = AskForManualAddress();
    if (address.isEmpty())
        return;
    QUrl url = QUrl::fromUserInput(address);
    // Replaces any fragment the address already has; page 95 gives "#page=95".
    url.setFragment(QStringLiteral("page=") + QString::number(page));
    OpenLinkSafely(url);
}
