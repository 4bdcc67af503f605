/*
 * Edits a unit function's set of requirement ids on a working copy. Row i of the list widget
 * stands for entry i of m_items, and each edit has to keep the two in step: adding and typing
 * change both, while removals change m_items and then rebuild the rows through Refill. Selected
 * turns the selection into an index and ShowSelection brings the edit field in line with it. Only
 * accept writes back, after empty and repeated ids are gone.
 */
#include "settings/CChangeRequirementDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/VocabularyIds.h"
#include "ui/SingleLineField.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace ExchangeDialogs;

namespace {
constexpr int kIdLimit = 24;
} // namespace

CChangeRequirementDialog::CChangeRequirementDialog(CDocumentData &data, CZupFunction &function,
                                                   QWidget *parent)
    : QDialog(parent), m_data(data), m_function(function)
{
    SetDialogId(this, VocabularyDialog::ChangeRequirement);
    auto *grid = new QGridLayout(this);
    m_list = WithControlId(new QListWidget(this), RequirementControl::List);
    m_id = MakeSingleLineEdit(this, RequirementControl::Id, kIdLimit);
    QPushButton *add = MakeButton(this, RequirementControl::New, QStringLiteral("新規"));
    m_delete = MakeButton(this, RequirementControl::Delete, QStringLiteral("削除"));
    grid->addWidget(m_list, 0, 0, 3, 1);
    grid->addWidget(add, 0, 1);
    grid->addWidget(m_delete, 1, 1);
    grid->addWidget(m_id, 3, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    AddOkCancelRow(this, buttons);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // Only a chosen id is shown for editing: the list makes its first row current, unselected,
    // when it takes the focus, and a click makes a row current before it selects it.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CChangeRequirementDialog::ShowSelection);
    connect(add, &QPushButton::clicked, this, [this] {
        // The entry is added before the row, so that Selected finds it in range when selecting the
        // new row triggers ShowSelection.
        m_items.Append(std::make_unique<CListedSettingsItem>());
        m_list->addItem(QString());
        m_list->setCurrentRow(m_list->count() - 1);
        ShowSelection();
        m_id->setFocus();
    });
    connect(m_delete, &QPushButton::clicked, this, [this] {
        const int selected = Selected();
        if (selected < 0)
            return;
        m_items.RemoveAt(size_t(selected));
        Refill();
    });
    // textEdited reports only the user's typing. The setText in ShowSelection therefore does not
    // write back into the entries.
    connect(m_id, &QLineEdit::textEdited, this, [this] {
        const int selected = Selected();
        if (selected < 0)
            return;
        m_items.At(size_t(selected)).text = m_id->text();
        m_list->item(selected)->setText(m_id->text());
    });

    for (const QString &id : m_function.Requirements)
        m_items.Append(std::make_unique<CListedSettingsItem>(id));
    Refill();
    GetMessageCatalog().TranslateDialogCaptions(this);
    setWindowTitle(GetMessageCatalog().UpdateRequirements());
}

// Gives -1 for no selection and also for a row past the entries, which occurs between a removal
// from m_items and the rebuilding of the rows.
int CChangeRequirementDialog::Selected() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_list->row(selected.first());
    return row >= 0 && size_t(row) < m_items.Count() ? row : -1;
}

// Keeps the selected row number rather than the id. With three ids, deleting row 1 leaves row 1
// selected, now the former third id; deleting row 2 leaves two rows, and since 2 < 2 fails,
// nothing is selected.
void CChangeRequirementDialog::Refill()
{
    const int selected = Selected();
    {
        // Stops selection signals from running ShowSelection while the rows are only partly
        // rebuilt; it is called once afterwards instead.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (size_t i = 0; i < m_items.Count(); ++i)
            m_list->addItem(m_items.At(i).text);
        m_list->setCurrentRow(selected < m_list->count() ? selected : -1);
    }
    ShowSelection();
}

void CChangeRequirementDialog::ShowSelection()
{
    const int selected = Selected();
    m_id->setText(selected >= 0 ? m_items.At(size_t(selected)).text : QString());
    m_id->setEnabled(selected >= 0);
    m_delete->setEnabled(selected >= 0);
}

void CChangeRequirementDialog::accept()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (m_items.HasEmptyItem()) {
        if (AskOkCancel(catalog.ConfirmDeleteEmptyRequirements())) {
            m_items.RemoveEmptyItems();
            Refill();
        }
        // Returns whatever the answer was, so the user sees the cleaned list and has to press OK
        // again to store it.
        return;
    }
    QString key;
    // Handles one repeated id per press of OK. With A, A, B, B, two confirmed presses deal with
    // one id each and the third stores.
    if (m_items.FindDuplicate(key)) {
        if (AskOkCancel(catalog.ConfirmDeleteDuplicateRequirement(key))) {
            m_items.RemoveDuplicatesOf(key);
            Refill();
        }
        return;
    }
    std::set<QString> ids;
    for (size_t i = 0; i < m_items.Count(); ++i)
        ids.insert(m_items.At(i).text);
    // Must be compared before ids is moved from. Sets ignore row order, so entering the same ids
    // in another order is no change; the holder and views are updated even then, but the document
    // is not marked modified.
    const bool changed = ids != m_function.Requirements;
    m_function.Requirements = std::move(ids);
    m_data.functionHolder.Update();
    m_data.functionHolder.UpdateViews();
    if (changed) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->SetDocumentModified();
    }
    QDialog::accept();
}
