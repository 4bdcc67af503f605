/*
 * Edits a table of quantifiers through a working list, m_items, whose indexes equal the rows of
 * the tree widget. LoadItems fills the list from the public table when the dialog is first shown
 * or Select is first called, and accept writes it back once its checks find nothing to repair.
 * Typing goes through StoreEdits into the item and its row, while adding, deleting and moving
 * change m_items first and then rebuild the tree. ShowSelectedQuantifier brings the fields and
 * buttons into line with a row, and has to follow each rebuild. EditQuantifiers connects the
 * dialog to a document.
 */
#include "settings/CQuantifierDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CDocumentLineRefresh.h"
#include "platform/ui/CUniformRowDelegate.h"
#include "platform/ui/DialogControls.h"
#include "settings/CEnvironmentPage.h"
#include "ui/DialogTexts.h"
#include "ui/SingleLineField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Without the core services nothing can be asked and the answer counts as a refusal, so accept
// repairs nothing.
bool AskOk(const QString &question)
{
    CCoreServices *services = CCoreServices::Instance();
    return services && services->MessageBox(question, CCoreServices::Icon::Question,
                                            CCoreServices::Buttons::OkCancel) == CCoreServices::Answer::Ok;
}

// Values other than Existential are shown as universal.
QString TypeText(int32_t type)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    return type == QuantifierType::Existential ? catalog.Existential() : catalog.Universal();
}

QString InfixText(int32_t infix)
{
    return infix ? QStringLiteral("OK") : QString();
}

} // namespace

CQuantifierListedSettingsItem::CQuantifierListedSettingsItem(const stQuantifier &quantifier)
    : CListedSettingsItem(quantifier.word), dual(quantifier.dual), type(quantifier.type),
      infix(quantifier.infix)
{
}

// Overwrites the item in place, key included, which lets OnMove swap two rows without removing
// either.
void CQuantifierListedSettingsItem::Set(const stQuantifier &quantifier)
{
    text = quantifier.word;
    dual = quantifier.dual;
    type = quantifier.type;
    infix = quantifier.infix;
}

stQuantifier CQuantifierListedSettingsItem::Quantifier() const
{
    return {text, dual, type, infix};
}

CQuantifierDialog::CQuantifierDialog(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, kDialogId);
    // A caller that assigns no table of its own edits the defaults.
    LoadDefaultQuantifiers(quantifiers);
    auto *layout = new QGridLayout(this);
    m_list = WithControlId(new QTreeWidget(this), List);
    m_list->setRootIsDecorated(false);
    m_list->setItemDelegate(new CUniformRowDelegate(m_list));
    m_list->setColumnCount(4);
    const CMessageCatalog &catalog = GetMessageCatalog();
    m_list->setHeaderLabels({catalog.Quantifier(), LanguageText(u"種類", u"type"),
                             LanguageText(u"中置", u"infix"), catalog.OppositeQuantifier()});
    const int widths[] = {140, 80, 80, 140};
    for (int column = 0; column < 4; ++column)
        m_list->setColumnWidth(column, widths[column]);
    layout->addWidget(m_list, 0, 0, 6, 1);
    QPushButton *add = MakeButton(this, New, QStringLiteral("新規"));
    m_delete = MakeButton(this, Delete, QStringLiteral("削除"));
    m_up = MakeButton(this, Up, QStringLiteral("上へ"));
    m_down = MakeButton(this, Down, QStringLiteral("下へ"));
    QPushButton *defaults = MakeButton(this, Default, QStringLiteral("デフォルト"));
    int row = 0;
    for (QPushButton *button : {add, m_delete, m_up, m_down, defaults})
        layout->addWidget(button, row++, 1);

    auto *fields = new QGridLayout;
    m_word = MakeSingleLineEdit(this, Word, kWordLimit);
    m_dual = MakeSingleLineEdit(this, Dual, kWordLimit);
    fields->addWidget(MakeLabel(this, WordLabel, QStringLiteral("量化記号:")), 0, 0);
    fields->addWidget(m_word, 0, 1);
    fields->addWidget(MakeLabel(this, DualLabel, QStringLiteral("対記号:")), 1, 0);
    fields->addWidget(m_dual, 1, 1);
    auto *types = WithControlId(new QGroupBox(QStringLiteral("種類"), this), TypeGroup);
    auto *typesLayout = new QHBoxLayout(types);
    m_universal = WithControlId(new QRadioButton(QStringLiteral("全称"), types), Universal);
    m_existential = WithControlId(new QRadioButton(QStringLiteral("存在"), types), Existential);
    typesLayout->addWidget(m_universal);
    typesLayout->addWidget(m_existential);
    m_infix = WithControlId(new QCheckBox(QStringLiteral("中置"), this), Infix);
    fields->addWidget(types, 2, 0, 1, 2);
    fields->addWidget(m_infix, 3, 0, 1, 2);
    layout->addLayout(fields, 6, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    AddOkCancelRow(this, buttons);
    layout->addLayout(buttons, 7, 0, 1, 2);

    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this] { ShowSelectedQuantifier(GetSelectedIndex()); });
    // textEdited and clicked are emitted for user actions, not for setText or setChecked, so
    // showing a row does not come back as an edit.
    connect(m_word, &QLineEdit::textEdited, this, &CQuantifierDialog::StoreEdits);
    connect(m_dual, &QLineEdit::textEdited, this, &CQuantifierDialog::StoreEdits);
    connect(m_universal, &QRadioButton::clicked, this, &CQuantifierDialog::StoreEdits);
    connect(m_existential, &QRadioButton::clicked, this, &CQuantifierDialog::StoreEdits);
    connect(m_infix, &QCheckBox::clicked, this, &CQuantifierDialog::StoreEdits);
    connect(add, &QPushButton::clicked, this, &CQuantifierDialog::OnNew);
    connect(m_delete, &QPushButton::clicked, this, &CQuantifierDialog::OnDelete);
    connect(m_up, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnMove(1); });
    connect(defaults, &QPushButton::clicked, this, &CQuantifierDialog::OnDefault);

    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.QuantifierSettings());
    // This follows the general translation so that the texts given here are the ones that remain
    // on the listed controls.
    CEnvironmentPage::SetControlTexts(this, {{WordLabel, catalog.Quantifier()},
                                             {DualLabel, catalog.OppositeQuantifier()},
                                             {TypeGroup, LanguageText(u"種類", u"type")},
                                             {Universal, catalog.Universal()},
                                             {Existential, catalog.Existential()},
                                             {Infix, LanguageText(u"中置", u"infix")},
                                             {Up, LanguageText(u"上へ", u"up")},
                                             {Down, LanguageText(u"下へ", u"down")}});
    resize(560, 480);
}

void CQuantifierDialog::showEvent(QShowEvent *event)
{
    // The caller replaces the table after construction.
    if (!m_loaded)
        LoadItems();
    QDialog::showEvent(event);
}

void CQuantifierDialog::LoadItems()
{
    // Set here so that a later showEvent or Select does not load again and discard the user's
    // edits.
    m_loaded = true;
    m_items.Clear();
    for (const stQuantifier &quantifier : quantifiers)
        m_items.Append(std::make_unique<CQuantifierListedSettingsItem>(quantifier));
    RefillList();
    ShowSelectedQuantifier(-1);
}

CQuantifierListedSettingsItem &CQuantifierDialog::Item(int row) const
{
    return m_items.ItemAt<CQuantifierListedSettingsItem>(size_t(row));
}

// A row can stay current after it has lost its selection, so both are tested. -1 means that no row
// is selected.
int CQuantifierDialog::GetSelectedIndex() const
{
    QTreeWidgetItem *current = m_list->currentItem();
    return current && current->isSelected() ? m_list->indexOfTopLevelItem(current) : -1;
}

// Loading comes first because a caller may select a row before the dialog is shown, when the tree
// is still empty.
void CQuantifierDialog::Select(int row)
{
    if (!m_loaded)
        LoadItems();
    // A negative row clears the current item; a row past the end does the same, since topLevelItem
    // returns null for it.
    m_list->setCurrentItem(row >= 0 ? m_list->topLevelItem(row) : nullptr);
    // Called directly as well, because setCurrentItem emits no change when the row is already
    // current.
    ShowSelectedQuantifier(GetSelectedIndex());
}

void CQuantifierDialog::RefillList()
{
    // Clearing and filling the tree would otherwise report changes of the current row halfway
    // through. The fields are therefore not updated here, and callers follow with Select or
    // ShowSelectedQuantifier.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (size_t i = 0; i < m_items.Count(); ++i) {
        const auto &item = Item(int(i));
        m_list->addTopLevelItem(new QTreeWidgetItem(
            QStringList{item.text, TypeText(item.type), InfixText(item.infix), item.dual}));
    }
}

// Accepts -1 for no selection, which empties the fields and disables the controls that act on a
// row.
void CQuantifierDialog::ShowSelectedQuantifier(int row)
{
    m_showing = true;
    const int last = int(m_items.Count()) - 1;
    const bool movable = row >= kFixedRows;
    m_delete->setEnabled(movable);
    // The first movable row cannot go up into the fixed ones. With five items, row 2 can only move
    // down, row 3 both ways and row 4 only up.
    m_up->setEnabled(movable && row > kFixedRows);
    m_down->setEnabled(movable && row < last);
    m_universal->setEnabled(movable);
    m_existential->setEnabled(movable);
    m_infix->setEnabled(row >= 0);
    m_word->setReadOnly(!movable);
    m_dual->setReadOnly(!movable);
    const bool shown = row >= 0 && row <= last;
    m_word->setText(shown ? Item(row).text : QString());
    m_dual->setText(shown ? Item(row).dual : QString());
    const bool existential = shown && Item(row).type == QuantifierType::Existential;
    // Qt ignores an attempt to uncheck the checked button of an exclusive group. Of these two
    // calls, the one that checks a button is what makes the change, so both are needed to cover
    // both types.
    m_universal->setChecked(!existential);
    m_existential->setChecked(existential);
    m_infix->setChecked(shown && Item(row).infix != 0);
    m_showing = false;
}

// Copies all editable fields of the selected row at once, whichever control changed. For the two
// fixed rows only the infix flag is taken.
void CQuantifierDialog::StoreEdits()
{
    const int row = GetSelectedIndex();
    if (m_showing || row < 0)
        return;
    CQuantifierListedSettingsItem &item = Item(row);
    item.infix = m_infix->isChecked() ? 1 : 0;
    if (row >= kFixedRows) {
        item.text = m_word->text();
        item.dual = m_dual->text();
        item.type = m_existential->isChecked() ? QuantifierType::Existential : QuantifierType::Universal;
    }
    // The cells are changed in place, since RefillList would drop the selection at every
    // keystroke.
    QTreeWidgetItem *shown = m_list->topLevelItem(row);
    shown->setText(0, item.text);
    shown->setText(1, TypeText(item.type));
    shown->setText(2, InfixText(item.infix));
    shown->setText(3, item.dual);
}

// Inserts a blank row above the selected one, or at the end when none is selected. With a fixed
// row selected it goes directly below the fixed rows.
void CQuantifierDialog::OnNew()
{
    const int count = int(m_items.Count());
    int at = GetSelectedIndex();
    if (at < 0)
        at = count;
    else if (at < kFixedRows)
        at = std::min(kFixedRows, count);
    // The model appends only, so the rows below the new one are taken off and put back.
    std::vector<stQuantifier> tail;
    // With five rows and row 3 selected, rows 3 and 4 are copied here, the blank row takes index
    // 3, and the copies return as rows 4 and 5.
    for (int i = at; i < count; ++i)
        tail.push_back(Item(i).Quantifier());
    // Removing from the end leaves the indexes of the remaining rows unchanged.
    while (int(m_items.Count()) > at)
        m_items.RemoveAt(m_items.Count() - 1);
    m_items.Append(std::make_unique<CQuantifierListedSettingsItem>(stQuantifier{}));
    for (const stQuantifier &quantifier : tail)
        m_items.Append(std::make_unique<CQuantifierListedSettingsItem>(quantifier));
    RefillList();
    Select(at);
    m_list->scrollToItem(m_list->topLevelItem(at));
    m_word->setFocus();
}

void CQuantifierDialog::OnDelete()
{
    const int row = GetSelectedIndex();
    // This covers the fixed rows as well as -1, the value for no selection.
    if (row < kFixedRows)
        return;
    m_items.RemoveAt(size_t(row));
    RefillList();
    ShowSelectedQuantifier(-1);
}

// Swaps the contents of the selected row with those of its neighbour; step is -1 for up and 1 for
// down. A move out of the list or into the fixed rows is refused, for example from row 2 to row 1.
void CQuantifierDialog::OnMove(int step)
{
    const int row = GetSelectedIndex();
    const int target = row + step;
    if (row < kFixedRows || target < kFixedRows || target >= int(m_items.Count()))
        return;
    // A copy is needed because the next line overwrites this row.
    const stQuantifier moving = Item(row).Quantifier();
    Item(row).Set(Item(target).Quantifier());
    Item(target).Set(moving);
    RefillList();
    Select(target);
    m_list->scrollToItem(m_list->topLevelItem(target));
}

// Replaces all rows and discards earlier edits, but only inside the dialog; a document is changed
// by EditQuantifiers after OK.
void CQuantifierDialog::OnDefault()
{
    LoadDefaultQuantifiers(quantifiers);
    LoadItems();
}

// Runs three checks in order: empty items, duplicates, empty opposites. The first one that finds
// something ends the call with the dialog still open, whether or not the user agreed to the
// repair. After a repair the user sees the new rows and must press OK again, which starts the
// checks from the top.
void CQuantifierDialog::accept()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const auto repaired = [this] {
        RefillList();
        ShowSelectedQuantifier(-1);
    };
    if (m_items.HasEmptyItem()) {
        if (AskOk(catalog.ConfirmDeleteEmptyQuantifiers())) {
            m_items.RemoveEmptyItems();
            repaired();
        }
        return;
    }
    QString duplicate;
    // One duplicated word is handled per press of OK; another one is reported at the next press.
    if (m_items.FindDuplicate(duplicate)) {
        if (AskOk(catalog.ConfirmDeleteDuplicateQuantifier(duplicate))) {
            m_items.RemoveDuplicatesOf(duplicate);
            repaired();
        }
        return;
    }
    bool emptyDual = false;
    for (size_t i = 0; i < m_items.Count(); ++i)
        emptyDual = emptyDual || Item(int(i)).dual.isEmpty();
    if (emptyDual) {
        if (AskOk(catalog.FillEmptyOppositeQuantifiers())) {
            for (size_t i = 0; i < m_items.Count(); ++i) {
                CQuantifierListedSettingsItem &item = Item(int(i));
                // Only blank opposites are filled: an existential quantifier gets "∀", any other
                // gets "∃".
                if (item.dual.isEmpty())
                    item.dual =
                        item.type == QuantifierType::Existential ? QStringLiteral("∀") : QStringLiteral("∃");
            }
            repaired();
        }
        return;
    }
    // The public table is replaced only here, so it keeps its previous content for as long as a
    // check fails.
    quantifiers.clear();
    for (size_t i = 0; i < m_items.Count(); ++i)
        quantifiers.append(Item(int(i)).Quantifier());
    QDialog::accept();
}

bool EditQuantifiers(CDocumentData &data, QWidget *parent)
{
    CQuantifierDialog dialog(parent);
    dialog.quantifiers = data.quantifiers;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // OK without a change still returns true, but the document is neither refreshed nor marked
    // modified.
    if (dialog.quantifiers == data.quantifiers)
        return true;
    {
        // The inner block limits the lifetime of refresh: it is constructed while the document has
        // the old table and destroyed once the new one is in place, before the panes are updated.
        CDocumentLineRefresh refresh(data);
        data.quantifiers = dialog.quantifiers;
    }
    // Without the services the document still has the new table, but it is not marked modified and
    // no pane is updated.
    if (CCoreServices *services = CCoreServices::Instance()) {
        services->SetDocumentModified();
        services->UpdateAllPanes();
    }
    return true;
}
