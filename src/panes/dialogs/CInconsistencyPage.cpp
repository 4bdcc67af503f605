/*
 * Manages the document's list of relations on a working copy, showing the messages on the left and
 * the pairs of the selected relation on the right. Row i of the name list stands for
 * m_relations[i], so adding, deleting and changing must treat both alike. Add and Change open
 * CInconsistencyDialog, which writes straight into the working copy when it is accepted. OK stores
 * the copy in the document; Cancel drops it together with all changes.
 */
#include "panes/dialogs/CInconsistencyPage.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "panes/dialogs/CInconsistencyDialog.h"
#include "panes/dialogs/InspectionDialogHelpers.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace InspectionDialogs;

namespace {
constexpr int kRuleColumnWidth = 140;
} // namespace

CInconsistencyPage::CInconsistencyPage(CDocumentData &data, QWidget *parent)
    : QDialog(parent), m_data(data), m_relations(CopyRelations(data.inconsistencies))
{
    SetDialogId(this, InconsistencyPageDlg::Dialog);
    auto *layout = new QVBoxLayout(this);
    QLabel *help = MakeLabel(this, InconsistencyPageDlg::Help, QString());
    help->setWordWrap(true);
    layout->addWidget(help);
    auto *grid = new QGridLayout;
    QLabel *namesLabel = MakeLabel(this, InconsistencyPageDlg::NamesLabel, QString());
    QLabel *pairsLabel = MakeLabel(this, InconsistencyPageDlg::PairsLabel, QString());
    m_names = new QListWidget(this);
    SetControlId(m_names, InconsistencyPageDlg::NameList);
    m_pairs = MakeListControl(this, InconsistencyPageDlg::PairList, 2);
    grid->addWidget(namesLabel, 0, 0);
    grid->addWidget(pairsLabel, 0, 1);
    grid->addWidget(m_names, 1, 0);
    grid->addWidget(m_pairs, 1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    QPushButton *add = MakeButton(this, InconsistencyPageDlg::Add, QStringLiteral("追加"));
    m_delete = MakeButton(this, InconsistencyPageDlg::Delete, QStringLiteral("削除"));
    m_change = MakeButton(this, InconsistencyPageDlg::Change, QStringLiteral("変更"));
    for (QPushButton *button : {add, m_delete, m_change})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    AddOkCancelRow(this, layout);

    for (const stInconsistency &relation : m_relations) {
        m_names->addItem(relation.Message);
        // Counts names as they are put into the list. OnDelete does not lower it: five loaded, two
        // deleted and one added gives 6, with four relations left.
        ++m_listedNames;
    }
    const CMessageCatalog &catalog = GetMessageCatalog();
    m_pairs->setHeaderLabels({catalog.MemberName(), catalog.StateName()});
    m_pairs->header()->resizeSection(0, kRuleColumnWidth);
    m_pairs->header()->resizeSection(1, kRuleColumnWidth);
    // No name is selected at the start, so Delete and Change begin disabled.
    UpdateButtons();
    connect(add, &QPushButton::clicked, this, &CInconsistencyPage::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CInconsistencyPage::OnDelete);
    connect(m_change, &QPushButton::clicked, this, &CInconsistencyPage::OnChange);
    connect(m_names, &QListWidget::itemSelectionChanged, this, [this] {
        ShowSelectedPairs();
        UpdateButtons();
    });

    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.MakeSemanticRelations());
    help->setText(catalog.RegisterSentenceRelationsHelp());
    namesLabel->setText(catalog.SemanticRelationName());
    pairsLabel->setText(catalog.SentenceOrderSets());
}

int CInconsistencyPage::SelectedRelation() const
{
    const QList<QListWidgetItem *> selected = m_names->selectedItems();
    // Goes by the selected items, not the current row, because clearSelection can leave a current
    // row behind. The result is -1 when nothing is selected.
    return selected.isEmpty() ? -1 : m_names->row(selected.first());
}

void CInconsistencyPage::ShowSelectedPairs()
{
    // Cleared before the row is tested, so that no pairs of an earlier selection remain when there
    // is nothing to show.
    m_pairs->clear();
    const int row = SelectedRelation();
    if (row < 0 || row >= int(m_relations.size()))
        return;
    for (const stRelationPair &pair : RelationPairs(m_relations[row]))
        m_pairs->addTopLevelItem(new QTreeWidgetItem(QStringList{pair.member, pair.state}));
}

void CInconsistencyPage::UpdateButtons()
{
    const bool selected = SelectedRelation() >= 0;
    m_delete->setEnabled(selected);
    m_change->setEnabled(selected);
}

void CInconsistencyPage::OnAdd()
{
    // Two limits apply: one to the relations held now, the other to the running count of names
    // listed. Reaching either one refuses the addition before the dialog opens.
    if (int(m_relations.size()) >= SemanticRelationLimits::kRelations ||
        m_listedNames >= SemanticRelationLimits::kListedNames) {
        Ask(GetMessageCatalog().NoMoreSemanticRelations(), CCoreServices::Icon::Warning);
        UpdateButtons();
        return;
    }
    const std::size_t before = m_relations.size();
    // Index -1 makes the dialog append its relation, which is why the new one is read from the
    // back of the list afterwards.
    CInconsistencyDialog dialog(m_relations, -1, this);
    // The name is added only if the list really grew, which keeps the names and the relations at
    // equal length.
    if (dialog.exec() == QDialog::Accepted && m_relations.size() > before) {
        m_names->addItem(m_relations.back().Message);
        ++m_listedNames;
        // The new relation is not selected. The pair list is emptied with the selection, as it
        // shows only what is selected.
        m_names->clearSelection();
        m_pairs->clear();
        m_changed = true;
    }
    UpdateButtons();
}

void CInconsistencyPage::OnDelete()
{
    const int row = SelectedRelation();
    if (row < 0)
        return;
    // The row is taken once at the start and used for both lists, so the relation and its name
    // leave from the same position and later rows still match.
    m_relations.erase(m_relations.begin() + row);
    m_pairs->clear();
    // takeItem removes the item from the widget and hands over its ownership, so it must be
    // deleted here.
    delete m_names->takeItem(row);
    m_changed = true;
    UpdateButtons();
}

void CInconsistencyPage::OnChange()
{
    const int row = SelectedRelation();
    if (row < 0)
        return;
    // The dialog holds a reference to m_relations and replaces the element at this row. It is
    // modal, so the row cannot shift while it is open.
    CInconsistencyDialog dialog(m_relations, row, this);
    if (dialog.exec() == QDialog::Accepted) {
        // The message may have been edited and is also the name shown, so the row's text is set
        // again even if only the pairs changed.
        m_names->item(row)->setText(m_relations[row].Message);
        m_names->clearSelection();
        m_pairs->clear();
        // Set after any accepted dialog without comparing contents, so confirming a relation
        // unaltered also counts as a change.
        m_changed = true;
    }
    UpdateButtons();
}

void CInconsistencyPage::accept()
{
    // The relations are stored in any case, but the document is marked as modified only after an
    // addition, deletion or accepted change. Opening the page and pressing OK alone does not mark
    // it.
    StoreRelations(m_data.inconsistencies, m_relations);
    if (m_changed) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->SetDocumentModified();
    }
    QDialog::accept();
}
