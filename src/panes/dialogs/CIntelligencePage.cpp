/*
 * Shows a working copy of the document's rules in a list and lets the user add, change, delete,
 * export and import them. Each action that alters the copy then refills the list, updates the
 * buttons and sets m_changed; accept stores the copy in the document. List rows and m_rules share
 * one order, so a row number serves directly as an index into the rules. The export and import
 * paths are kept in the document's environment by the actions themselves and do not wait for OK.
 */
#include "panes/dialogs/CIntelligencePage.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "panes/dialogs/CIntelligenceDialog.h"
#include "panes/dialogs/InspectionDialogHelpers.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/core/Registry.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "settings/ExchangeDialogs.h"
#include "ui/FileDialogFilter.h"
#include "ui/FileMessages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace InspectionDialogs;

namespace {

// Must match the number of heading texts and the six texts FillList gives a rule with state
// clearance.
constexpr int kColumns = 6;
constexpr int kNarrowColumn = 110;
constexpr int kWideColumn = 150;
constexpr int kPathLength = 32767;

// Qt file dialogs expect their name filters in one string, separated by two semicolons.
QString CsvFilter()
{
    return NameFiltersFromFilter(GetMessageCatalog().CsvFileFilter()).join(QStringLiteral(";;"));
}

} // namespace

// The rules are copied here, and edits stay in m_rules until accept stores them.
CIntelligencePage::CIntelligencePage(CDocumentData &data, QWidget *parent)
    : QDialog(parent), m_data(data), m_rules(CopyRules(data.nonInconsistencies))
{
    SetDialogId(this, IntelligencePageDlg::Dialog);
    auto *layout = new QVBoxLayout(this);
    QLabel *help = MakeLabel(this, IntelligencePageDlg::Help, QString());
    help->setWordWrap(true);
    layout->addWidget(help);
    m_list = MakeListControl(this, IntelligencePageDlg::List, kColumns);
    layout->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    QPushButton *add = MakeButton(this, IntelligencePageDlg::Add, QStringLiteral("追加"));
    m_delete = MakeButton(this, IntelligencePageDlg::Delete, QStringLiteral("削除"));
    m_change = MakeButton(this, IntelligencePageDlg::Change, QStringLiteral("変更"));
    // Add is a local variable because its state never changes, while Delete and Change are members
    // so that UpdateButtons can reach them.
    for (QPushButton *button : {add, m_delete, m_change})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);

    QLabel *csvLabel = MakeLabel(this, IntelligencePageDlg::CsvLabel, QString());
    layout->addWidget(csvLabel);
    auto *files = new QGridLayout;
    // Made row by row, the order Tab takes them in.
    m_exportPath = MakeLineEdit(this, IntelligencePageDlg::ExportPath, kPathLength);
    QPushButton *browseExport = MakeButton(this, IntelligencePageDlg::BrowseExport, QStringLiteral("参照"));
    QPushButton *exportButton = MakeButton(this, IntelligencePageDlg::Export, QStringLiteral("エクスポート"));
    m_importPath = MakeLineEdit(this, IntelligencePageDlg::ImportPath, kPathLength);
    QPushButton *browseImport = MakeButton(this, IntelligencePageDlg::BrowseImport, QStringLiteral("参照"));
    QPushButton *importButton = MakeButton(this, IntelligencePageDlg::Import, QStringLiteral("インポート"));
    files->addWidget(m_exportPath, 0, 0);
    files->addWidget(browseExport, 0, 1);
    files->addWidget(exportButton, 0, 2);
    files->addWidget(m_importPath, 1, 0);
    files->addWidget(browseImport, 1, 1);
    files->addWidget(importButton, 1, 2);
    layout->addLayout(files);
    AddOkCancelRow(this, layout);

    connect(add, &QPushButton::clicked, this, &CIntelligencePage::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CIntelligencePage::OnDelete);
    connect(m_change, &QPushButton::clicked, this, &CIntelligencePage::OnChange);
    connect(exportButton, &QPushButton::clicked, this, &CIntelligencePage::OnExport);
    connect(importButton, &QPushButton::clicked, this, &CIntelligencePage::OnImport);
    connect(browseExport, &QPushButton::clicked, this, &CIntelligencePage::BrowseExport);
    connect(browseImport, &QPushButton::clicked, this, &CIntelligencePage::BrowseImport);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CIntelligencePage::UpdateButtons);

    const CMessageCatalog &catalog = GetMessageCatalog();
    m_list->setHeaderLabels({catalog.Assumption1MemberName(0), catalog.Assumption1StateName(0),
                             catalog.Assumption2MemberName(0), catalog.Assumption2StateName(0),
                             catalog.StateClearanceMemberName(), catalog.StateClearanceStateName()});
    // The four assumption columns start at 110 and the two clearance columns at 150, together 740,
    // before they are fitted to the headings. The headings must be set first, and the minimum
    // width below depends on the final sizes.
    for (int column = 0; column < kColumns; ++column)
        m_list->header()->resizeSection(column, column < 4 ? kNarrowColumn : kWideColumn);
    FitColumnsToHeadings(m_list->header());
    // Wide enough for every column, as the list was designed.
    m_list->setMinimumWidth(m_list->header()->length() + 2 * m_list->frameWidth());
    FillList();
    // Nothing is selected yet, so Delete and Change start disabled.
    UpdateButtons();
    // A path remembered from an earlier export wins over the default. The import field gets no
    // default and may stay empty.
    const QString remembered = m_data.environment.IntellgenceExportFilename;
    m_exportPath->setText(remembered.isEmpty() ? DefaultExportPath() : remembered);
    m_importPath->setText(m_data.environment.IntelligenceImportFilename);
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.IntraMemberConsistencySettingsPlural());
    help->setText(catalog.NotInconsistentCombinationsHelp());
    csvLabel->setText(catalog.IntraMemberConsistencyCsvInOut());
}

// Builds a proposal from the documents folder, the document's base name and the dictionary name. A
// document "plan.v2.dat" gives "plan.v2_" plus that name and ".csv", since only the last extension
// is dropped. Without core services the title is empty and the file name begins with the
// underscore; without a folder there is no proposal.
QString CIntelligencePage::DefaultExportPath() const
{
    const QString folder = GetDocumentsFolder();
    if (folder.isEmpty())
        return {};
    CCoreServices *services = CCoreServices::Instance();
    const QString title = services ? QFileInfo(services->DocumentPath()).completeBaseName() : QString();
    return QDir(folder).filePath(title + u'_' + GetMessageCatalog().IntraMemberConsistencyDictionaryPlural() +
                                 QStringLiteral(".csv"));
}

// Rebuilds the list from m_rules in order, which keeps row and index equal. It drops the
// selection, so callers follow it with UpdateButtons.
void CIntelligencePage::FillList()
{
    m_list->clear();
    for (const stNonInconsistency &rule : m_rules) {
        QStringList texts{rule.If1Member, rule.If1Status, rule.If2Member, rule.If2Status};
        // A rule without state clearance gets four texts and its last two columns stay blank, even
        // if it holds action texts.
        if (rule.DoFlg)
            texts << rule.DoMember << rule.DoStatus;
        m_list->addTopLevelItem(new QTreeWidgetItem(texts));
    }
}

void CIntelligencePage::UpdateButtons()
{
    const bool selected = SelectedRow(m_list) >= 0;
    m_delete->setEnabled(selected);
    m_change->setEnabled(selected);
}

void CIntelligencePage::OnAdd()
{
    // The limit is checked before the editor opens: with 999 rules one more can be added, with
    // 1000 the user is told and nothing opens.
    if (int(m_rules.size()) >= kMaxRules) {
        Ask(GetMessageCatalog().TooManyConsistencySettings(), CCoreServices::Icon::Warning);
        return;
    }
    // The editor appends to m_rules itself, so only the display and the flag are left to update
    // here.
    CIntelligenceDialog dialog(m_rules, -1, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FillList();
    UpdateButtons();
    m_changed = true;
}

void CIntelligencePage::OnChange()
{
    const int row = SelectedRow(m_list);
    if (row < 0)
        return;
    CIntelligenceDialog dialog(m_rules, row, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The editor sorts the rules after a change, so rows may have moved; refilling the whole list
    // restores the match between row and index.
    FillList();
    UpdateButtons();
    m_changed = true;
}

void CIntelligencePage::OnDelete()
{
    const int row = SelectedRow(m_list);
    if (row < 0)
        return;
    // The row is a valid index only because FillList adds one item per rule in the order of
    // m_rules.
    m_rules.erase(m_rules.begin() + row);
    FillList();
    UpdateButtons();
    m_changed = true;
}

// Writes the working copy, including edits not yet confirmed with OK. It leaves m_changed alone
// because the rules stay the same.
void CIntelligencePage::OnExport()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // The adjusted path is used for the question, the file, the message and the remembered name,
    // so all four agree.
    const QString path = EnsureCsvExtension(m_exportPath->text());
    if (!ConfirmReplacingFile(path))
        return;
    // The file is written whole or not at all: a failure leaves an existing file as it was, and is told.
    if (!ExportIntraMemberConsistencyRules(path, m_rules).written)
        return;
    Ask(catalog.ExportedToFile(path, catalog.IntraMemberConsistencyDictionaryPlural()),
        CCoreServices::Icon::Information);
    // Reached only after a successful write, so a refused or failed export does not replace the
    // remembered path.
    ExchangeDialogs::StoreFileName(m_data.environment.IntellgenceExportFilename, path);
}

void CIntelligencePage::OnImport()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Only the first line of the result is used: "a.csv" and "b.csv" on two lines give "a.csv".
    const QString path = ExchangeDialogs::PathOrChosenFile(
                             m_importPath, FindControl<QPushButton>(this, IntelligencePageDlg::BrowseImport))
                             .section(u'\n', 0, 0);
    if (path.isEmpty())
        return;
    // Remembered before the import is tried, so a file that is then refused is still proposed next
    // time.
    m_data.environment.IntelligenceImportFilename = path;
    // The import works directly on m_rules. A refusal text from it is shown as it is; an empty one
    // leads to the message that the file cannot be opened.
    if (QString refusal; !ImportIntraMemberConsistencyRules(path, m_rules, &refusal)) {
        Ask(refusal.isEmpty() ? catalog.FileCannotOpen(path) : refusal, CCoreServices::Icon::Error);
        return;
    }
    FillList();
    UpdateButtons();
    m_changed = true;
    Ask(catalog.ImportedFromFile(path, catalog.IntraMemberConsistencyDictionaryPlural()),
        CCoreServices::Icon::Information);
}

// Only fills in the path field; nothing is written until Export is pressed. A cancelled file
// dialog returns an empty path and keeps the old text.
void CIntelligencePage::BrowseExport()
{
    const QString path = QFileDialog::getSaveFileName(this, QString(), m_exportPath->text(), CsvFilter());
    if (!path.isEmpty())
        m_exportPath->setText(path);
}

void CIntelligencePage::BrowseImport()
{
    // An empty field starts the file dialog in the documents folder, otherwise it starts at the
    // entered path.
    const QString start = m_importPath->text().isEmpty() ? GetDocumentsFolder() : m_importPath->text();
    const QString path = QFileDialog::getOpenFileName(this, QString(), start, CsvFilter());
    if (!path.isEmpty())
        m_importPath->setText(path);
}

void CIntelligencePage::accept()
{
    // The copy is stored on every OK, but the document is marked as modified only if an action
    // changed the rules.
    StoreRules(m_data.nonInconsistencies, m_rules);
    if (m_changed) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->SetDocumentModified();
    }
    QDialog::accept();
}
