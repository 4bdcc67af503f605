/*
 * Edits the pairs and the message of one relation on a private copy and writes them to the
 * caller's list only when OK finds them complete. The rows of the tree match m_pairs by index, so
 * each change to the vector is followed by FillList, which rebuilds the rows and keeps the
 * selected position. Selecting a row copies its pair into the two fields, and typing in them
 * copies both back. Two flags keep these directions apart: m_notify silences selection changes
 * during a rebuild, and m_writeBack silences edits while the fields are being filled.
 */
#include "panes/dialogs/CInconsistencyDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "panes/dialogs/InspectionDialogHelpers.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace InspectionDialogs;

namespace {
constexpr int kFindingColumnWidth = 85;
} // namespace

CInconsistencyDialog::CInconsistencyDialog(SemanticRelations &relations, int index, QWidget *parent)
    : QDialog(parent), m_relations(relations), m_index(index)
{
    SetDialogId(this, InconsistencyDlg::Dialog);
    auto *layout = new QVBoxLayout(this);
    QLabel *pairsLabel = MakeLabel(this, InconsistencyDlg::PairsLabel, QString());
    layout->addWidget(pairsLabel);
    m_list = MakeListControl(this, InconsistencyDlg::PairList, 2);
    layout->addWidget(m_list);
    auto *grid = new QGridLayout;
    QLabel *memberLabel = MakeLabel(this, InconsistencyDlg::MemberLabel, QString());
    QLabel *stateLabel = MakeLabel(this, InconsistencyDlg::StateLabel, QString());
    QLabel *messageLabel = MakeLabel(this, InconsistencyDlg::MessageLabel, QString());
    // The fields take no more characters than a stored relation has room for.
    m_member = MakeLineEdit(this, InconsistencyDlg::Member, stInconsistency::kNameCapacity);
    m_state = MakeLineEdit(this, InconsistencyDlg::State, stInconsistency::kNameCapacity);
    // Made in reading order, which Tab follows: the pair's fields, their buttons, the message.
    QPushButton *add = MakeButton(this, InconsistencyDlg::New, QStringLiteral("新規"));
    m_delete = MakeButton(this, InconsistencyDlg::Delete, QStringLiteral("削除"));
    m_message = MakeLineEdit(this, InconsistencyDlg::Message, stInconsistency::kMessageCapacity);
    grid->addWidget(memberLabel, 0, 0);
    grid->addWidget(m_member, 0, 1);
    grid->addWidget(stateLabel, 1, 0);
    grid->addWidget(m_state, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 1);
    grid->addWidget(messageLabel, 3, 0);
    grid->addWidget(m_message, 3, 1);
    layout->addLayout(grid);
    AddOkCancelRow(this, layout);

    // An index outside the list is treated like -1: the dialog starts empty and accept appends.
    // Everything later relies on m_index being either valid or -1.
    if (m_index >= 0 && m_index < int(m_relations.size())) {
        m_pairs = RelationPairs(m_relations[m_index]);
        m_message->setText(m_relations[m_index].Message);
    } else {
        m_index = -1;
    }
    const CMessageCatalog &catalog = GetMessageCatalog();
    m_list->setHeaderLabels({catalog.MemberName(), catalog.StateName()});
    m_list->header()->resizeSection(0, kFindingColumnWidth);
    m_list->header()->resizeSection(1, kFindingColumnWidth);
    // Runs after the fixed widths are set, so that it can adjust them to the translated headings.
    FitColumnsToHeadings(m_list->header());
    FillList();
    UpdateControls();

    connect(add, &QPushButton::clicked, this, &CInconsistencyDialog::OnNew);
    connect(m_delete, &QPushButton::clicked, this, &CInconsistencyDialog::OnDelete);
    connect(m_member, &QLineEdit::textEdited, this, &CInconsistencyDialog::EditChanged);
    connect(m_state, &QLineEdit::textEdited, this, &CInconsistencyDialog::EditChanged);
    // Does nothing during FillList or when no row is selected. OnDelete and accept, which can
    // leave no row selected, therefore update the fields and buttons themselves.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_notify || SelectionMark() < 0)
            return;
        ShowPair(SelectionMark());
        UpdateControls();
    });

    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.RegistrationOfRelations());
    pairsLabel->setText(catalog.SentenceOrderSets());
    memberLabel->setText(catalog.MemberName());
    stateLabel->setText(catalog.StateName());
    messageLabel->setText(catalog.SemanticRelationName());
}

int CInconsistencyDialog::SelectionMark() const
{
    // Right after a pair is erased the tree still has one row more than m_pairs. With the last of
    // three pairs erased, row 2 is no longer below the size 2 and counts as no selection.
    const int row = SelectedRow(m_list);
    return row < int(m_pairs.size()) ? row : -1;
}

void CInconsistencyDialog::FillList()
{
    // Read before the tree is cleared, since clearing loses the selection. The same position is
    // selected again afterwards if it still exists.
    const int mark = SelectionMark();
    m_notify = false;
    m_list->clear();
    for (const stRelationPair &pair : m_pairs)
        m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{pair.member, pair.state}));
    if (mark >= 0 && mark < m_list->topLevelItemCount()) {
        m_list->setCurrentItem(m_list->topLevelItem(mark));
        m_list->topLevelItem(mark)->setSelected(true);
    }
    m_notify = true;
}

void CInconsistencyDialog::ShowPair(int index)
{
    // The fields are set one after the other. An edit stored in between would join the new member
    // to the previous pair's state, so EditChanged ignores edits until both are set.
    m_writeBack = false;
    const bool valid = index >= 0 && index < int(m_pairs.size());
    m_member->setText(valid ? m_pairs[index].member : QString());
    m_state->setText(valid ? m_pairs[index].state : QString());
    m_writeBack = true;
}

void CInconsistencyDialog::UpdateControls()
{
    const bool selected = SelectionMark() >= 0;
    m_delete->setEnabled(selected);
    // Without a selected pair there is nothing to write to, so the fields can only be read.
    m_member->setReadOnly(!selected);
    m_state->setReadOnly(!selected);
}

void CInconsistencyDialog::EditChanged()
{
    const int mark = SelectionMark();
    if (!m_writeBack || mark < 0)
        return;
    // Both fields are stored whichever one was edited. The tree is then rebuilt to show the
    // change, while the fields are left alone so that the cursor stays where the user is typing.
    m_pairs[mark] = {m_member->text(), m_state->text()};
    FillList();
    UpdateControls();
}

void CInconsistencyDialog::OnNew()
{
    if (int(m_pairs.size()) >= SemanticRelationLimits::kPairs) {
        Ask(GetMessageCatalog().NoMorePropositions(), CCoreServices::Icon::Warning);
        return;
    }
    // The new pair is empty and goes to the end, as the order of the pairs belongs to the
    // relation.
    m_pairs.push_back({});
    FillList();
    QTreeWidgetItem *last = m_list->topLevelItem(m_list->topLevelItemCount() - 1);
    // Selecting the row after FillList, when notifications are on again, lets the selection
    // handler empty the fields for the new pair.
    m_list->setCurrentItem(last);
    last->setSelected(true);
    m_member->setFocus();
    UpdateControls();
}

void CInconsistencyDialog::OnDelete()
{
    const int mark = SelectionMark();
    if (mark < 0)
        return;
    // Later pairs move up by one. Deleting the first of three leaves row 0 selected, now holding
    // the former second pair; deleting the last leaves nothing selected.
    m_pairs.erase(m_pairs.begin() + mark);
    FillList();
    // FillList reports no selection change, so the fields are brought in line with the remaining
    // selection here.
    ShowPair(SelectionMark());
    UpdateControls();
}

void CInconsistencyDialog::accept()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const auto empty = [](const stRelationPair &pair) { return pair.IsEmpty(); };
    // Wholly empty pairs are looked for before half-filled ones, since they can simply be dropped.
    // With the pairs (A, -) and (-, -), the first OK offers to remove the second, and the next OK
    // refuses the first.
    if (std::any_of(m_pairs.begin(), m_pairs.end(), empty)) {
        if (Ask(catalog.ConfirmDeleteEmptyItems(catalog.IsJapanese(catalog.GetLanguage())
                                                    ? QStringLiteral("項目")
                                                    : QStringLiteral("items")),
                CCoreServices::Icon::Question,
                CCoreServices::Buttons::OkCancel) == CCoreServices::Answer::Ok) {
            m_pairs.erase(std::remove_if(m_pairs.begin(), m_pairs.end(), empty), m_pairs.end());
            // The removal can shift several rows, so the old position would point to a different
            // pair; the selection is given up before the list is rebuilt.
            m_list->clearSelection();
            FillList();
            ShowPair(-1);
            UpdateControls();
        }
        // The dialog stays open whatever the answer, and the remaining checks run at the next OK.
        return;
    }
    if (std::any_of(m_pairs.begin(), m_pairs.end(),
                    [](const stRelationPair &p) { return p.HasEmptyPart(); })) {
        Ask(catalog.ItemsWithEmptyMemberOrStateName(), CCoreServices::Icon::Error);
        return;
    }
    if (m_pairs.empty()) {
        Ask(catalog.NoSemanticRelation(), CCoreServices::Icon::Warning);
        return;
    }
    if (m_message->text().isEmpty()) {
        Ask(catalog.FillMessage(), CCoreServices::Icon::Warning);
        return;
    }
    // Reached only when each check has passed. Until this point the caller's list is unchanged, so
    // Cancel needs no undoing.
    const stInconsistency relation = MakeRelation(m_pairs, m_message->text());
    if (m_index >= 0)
        m_relations[m_index] = relation;
    else
        m_relations.push_back(relation);
    QDialog::accept();
}
