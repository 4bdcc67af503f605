/*
 * Edits the group names and the attribute table through a working copy, m_work, that reaches the
 * document only on OK. OnInitDialog fills m_work and the lists from the document. Selecting a row
 * loads its values into the editors; a Decide button or Enter stores them in m_work and clears the
 * selection. accept first asks about an edit still open in the editors, then StoreIntoDocument
 * copies over what differs. List rows serve as indices into m_work, so the lists must not be
 * sorted or filtered.
 */
#include "panes/dialogs/CTivraSettingDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/FontControls.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/TivraDefaults.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "ui/DialogTexts.h"
#include "ui/SingleLineField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kNameLength = stTivraNames::kNameLength;
// The dialog offers the first five shapes; the sixth marks a line with several marks.
constexpr QStringView kShapes = u"●■★▲▼";

// The space after the colon marks an entry not yet decided: index 0 with the name "A" reads "1: A"
// at first and "1:A" after Decide. The name is inserted last, so a "%1" typed in it is not taken
// for a placeholder.
QString GroupEntry(int index, const QString &name, bool decided)
{
    return QStringLiteral("%1:%2%3").arg(index + 1).arg(decided ? QString() : QStringLiteral(" ")).arg(name);
}

// Goes by the selection and not by the current row, because clearSelection leaves the current row
// in place. -1 means that nothing is selected.
int SelectedRow(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Key_Return is the main key, Key_Enter the one on the keypad; both count.
bool IsEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The controls must exist and be connected before OnInitDialog fills them.
CTivraSettingDlg::CTivraSettingDlg(CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, TivraSettingDlg::Dialog);
    BuildControls();
    OnInitDialog();
}

void CTivraSettingDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(this, TivraSettingDlg::Help, QString()));

    auto *lists = new QHBoxLayout;
    auto *groups = new QVBoxLayout;
    groups->addWidget(MakeLabel(this, TivraSettingDlg::GroupNameLabel, QStringLiteral("グループ名称")));
    m_groupList = WithControlId(new QListWidget(this), TivraSettingDlg::GroupList);
    groups->addWidget(m_groupList);
    m_groupName = MakeSingleLineEdit(this, TivraSettingDlg::GroupNameEdit, kNameLength);
    groups->addWidget(m_groupName);
    auto *groupButtons = new QHBoxLayout;
    m_groupDecide = MakeButton(this, TivraSettingDlg::GroupDecide, QStringLiteral("決定"));
    m_groupDefault = MakeButton(this, TivraSettingDlg::GroupDefault, QStringLiteral("デフォルト"));
    groupButtons->addWidget(m_groupDecide);
    groupButtons->addWidget(m_groupDefault);
    groups->addLayout(groupButtons);
    lists->addLayout(groups);

    auto *attributes = new QVBoxLayout;
    attributes->addWidget(MakeLabel(this, TivraSettingDlg::AttributeLabel, QStringLiteral("属性")));
    m_attributeList = WithControlId(new QListWidget(this), TivraSettingDlg::AttributeList);
    attributes->addWidget(m_attributeList);
    m_attributeName = MakeSingleLineEdit(this, TivraSettingDlg::AttributeNameEdit, kNameLength);
    attributes->addWidget(m_attributeName);
    auto *looks = new QGridLayout;
    m_shape = WithControlId(new QComboBox(this), TivraSettingDlg::ShapeCombo);
    m_colour = WithControlId(new QComboBox(this), TivraSettingDlg::ColorCombo);
    m_groupNumber = WithControlId(new QComboBox(this), TivraSettingDlg::GroupNumberCombo);
    looks->addWidget(MakeLabel(this, TivraSettingDlg::ShapeLabel, QStringLiteral("アイコン形状")), 0, 0);
    looks->addWidget(m_shape, 0, 1);
    looks->addWidget(MakeLabel(this, TivraSettingDlg::ColorLabel, QStringLiteral("アイコン色")), 1, 0);
    looks->addWidget(m_colour, 1, 1);
    looks->addWidget(MakeLabel(this, TivraSettingDlg::GroupNumberLabel, QStringLiteral("グループ番号")), 2,
                     0);
    looks->addWidget(m_groupNumber, 2, 1);
    attributes->addLayout(looks);
    auto *attributeButtons = new QHBoxLayout;
    m_attributeDecide = MakeButton(this, TivraSettingDlg::AttributeDecide, QStringLiteral("決定"));
    m_attributeDefault = MakeButton(this, TivraSettingDlg::AttributeDefault, QStringLiteral("デフォルト"));
    attributeButtons->addWidget(m_attributeDecide);
    attributeButtons->addWidget(m_attributeDefault);
    attributes->addLayout(attributeButtons);
    lists->addLayout(attributes);
    layout->addLayout(lists);
    AddOkCancelRow(this, layout);

    // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of these
    // four.
    for (QPushButton *button : {m_groupDecide, m_groupDefault, m_attributeDecide, m_attributeDefault})
        button->setAutoDefault(false);
    // The filter catches Enter in the name fields, where it stores the entry instead of ending the
    // dialog.
    m_groupName->installEventFilter(this);
    m_attributeName->installEventFilter(this);
    connect(m_groupList, &QListWidget::itemSelectionChanged, this, &CTivraSettingDlg::OnGroupSelected);
    connect(m_attributeList, &QListWidget::itemSelectionChanged, this,
            &CTivraSettingDlg::OnAttributeSelected);
    // textChanged also fires for setText and clear, so loading a row or emptying a field after
    // Decide updates the Decide buttons as typing does.
    connect(m_groupName, &QLineEdit::textChanged, this, &CTivraSettingDlg::OnEditChanged);
    connect(m_attributeName, &QLineEdit::textChanged, this, &CTivraSettingDlg::OnEditChanged);
    connect(m_groupDecide, &QPushButton::clicked, this, &CTivraSettingDlg::OnGroupDecide);
    connect(m_attributeDecide, &QPushButton::clicked, this, &CTivraSettingDlg::OnAttributeDecide);
    connect(m_groupDefault, &QPushButton::clicked, this, &CTivraSettingDlg::OnGroupDefault);
    connect(m_attributeDefault, &QPushButton::clicked, this, &CTivraSettingDlg::OnAttributeDefault);
}

void CTivraSettingDlg::OnInitDialog()
{
    // The "no group" entry takes position 0, so that the combo position equals GroupNo: an
    // attribute with GroupNo 3 shows the entry "3".
    m_groupNumber->addItem(LanguageText(u"0:グループなし", u"0: No group"));
    for (int group = 1; group <= stTivraNames::kGroupCount; ++group)
        m_groupNumber->addItem(QString::number(group));
    const stTivraNames &names = m_data.tivraNames;
    for (int group = 0; group < stTivraNames::kGroupCount; ++group) {
        TivraGroupName(m_work, group) = TivraGroupName(names, group);
        m_groupList->addItem(GroupEntry(group, TivraGroupName(names, group), false));
    }
    // Copies the same fields that StoreIntoDocument writes back. A field added only there would
    // overwrite the document with the value m_work was constructed with.
    for (int index = 0; index < stTivraNames::kAttributeCount; ++index) {
        const stTivraAttribute &attribute = names.attributes[index];
        stTivraAttribute &work = m_work.attributes[index];
        TivraAttributeName(work) = TivraAttributeName(attribute);
        work.ColorNo = attribute.ColorNo;
        work.Shape = attribute.Shape;
        work.GroupNo = attribute.GroupNo;
        m_attributeList->addItem(TivraAttributeName(attribute));
    }
    // The position in kShapes is the stored Shape: ★ is at position 2 and is stored as 2.
    // Reordering the string would change the look of existing attributes.
    for (QChar shape : kShapes)
        m_shape->addItem(QString(shape));
    // Here too the position is the stored value, ColorNo.
    m_colour->addItems(PaletteColorNames());
    m_groupList->setCurrentRow(0);
    m_attributeList->setCurrentRow(0);
    // These direct calls set up the editors and buttons whether or not setCurrentRow has raised a
    // selection change.
    OnGroupSelected();
    OnAttributeSelected();
    OnEditChanged();
    SetTexts();
}

// Replaces the captions given in BuildControls. The labels are not kept as members, so they are
// found again by control id.
void CTivraSettingDlg::SetTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.ExaminationProcessSettings());
    FindControl<QLabel>(this, TivraSettingDlg::Help)->setText(catalog.ExaminationProcessSettingsHelp());
    const std::pair<int, std::pair<const char16_t *, const char16_t *>> labels[] = {
        {TivraSettingDlg::GroupNameLabel, {u"グループ名称", u"group name"}},
        {TivraSettingDlg::AttributeLabel, {u"属性", u"attribute"}},
        {TivraSettingDlg::ShapeLabel, {u"アイコン形状", u"icon shape"}},
        {TivraSettingDlg::ColorLabel, {u"アイコン色", u"icon color"}},
        {TivraSettingDlg::GroupNumberLabel, {u"グループ番号", u"group number"}},
    };
    for (const auto &[id, text] : labels)
        FindControl<QLabel>(this, id)->setText(LanguageText(text.first, text.second));
    for (QPushButton *button : {m_groupDecide, m_attributeDecide})
        button->setText(LanguageText(u"決定", u"apply"));
}

// Returning true consumes the key press, so the dialog never sees it and does not act on its
// default button. Other events, and other keys, take the normal way through QDialog.
bool CTivraSettingDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (IsEnterKey(event) && (watched == m_groupName || watched == m_attributeName)) {
        if (watched == m_groupName)
            OnGroupDecide();
        else
            OnAttributeDecide();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Loads the name from m_work, not from the document, so a group decided earlier shows its new
// name. With nothing selected the field keeps its text; OnGroupDecide empties it itself.
void CTivraSettingDlg::OnGroupSelected()
{
    const int group = SelectedRow(m_groupList);
    m_groupDefault->setEnabled(group >= 0);
    if (group >= 0)
        m_groupName->setText(TivraGroupName(m_work, group));
}

// Loads the selected attribute from m_work into the editors. Without a selection it only locks
// them, and the values they show are left to OnAttributeDecide to clear.
void CTivraSettingDlg::OnAttributeSelected()
{
    const int index = SelectedRow(m_attributeList);
    EnableAttributeEditors(index >= 0);
    if (index < 0)
        return;
    const stTivraAttribute &attribute = m_work.attributes[index];
    m_attributeName->setText(TivraAttributeName(attribute));
    m_colour->setCurrentIndex(attribute.ColorNo);
    m_shape->setCurrentIndex(attribute.Shape);
    m_groupNumber->setCurrentIndex(attribute.GroupNo);
}

// Leaves out the Decide button, whose state depends on the name field and is set in OnEditChanged.
void CTivraSettingDlg::EnableAttributeEditors(bool enable)
{
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_attributeDefault, m_colour, m_shape, m_groupNumber})
        control->setEnabled(enable);
}

void CTivraSettingDlg::OnEditChanged()
{
    m_groupDecide->setEnabled(!m_groupName->text().isEmpty());
    m_attributeDecide->setEnabled(!m_attributeName->text().isEmpty());
}

// Stores the name in m_work only; the document is untouched until OK. Clearing the selection
// afterwards means that HasPendingGroupEdit finds nothing open.
void CTivraSettingDlg::OnGroupDecide()
{
    const int group = SelectedRow(m_groupList);
    if (group < 0)
        return;
    // Cuts the name to kNameLength here as well, whatever the field let through.
    const QString name = m_groupName->text().left(kNameLength);
    TivraGroupName(m_work, group) = name;
    m_groupList->item(group)->setText(GroupEntry(group, name, true));
    m_groupList->clearSelection();
    m_groupName->clear();
    m_groupDefault->setEnabled(false);
}

// Checks first and writes second: a refused name leaves m_work, the selection and the editors as
// they are, so the user can correct it.
void CTivraSettingDlg::OnAttributeDecide()
{
    const int index = SelectedRow(m_attributeList);
    if (index < 0)
        return;
    const QString name = m_attributeName->text().left(kNameLength);
    for (int other = 0; other < stTivraNames::kAttributeCount; ++other) {
        // The row itself is skipped, so an attribute can keep its name while its colour, shape or
        // group changes. The comparison is exact and case-sensitive, and is made after the name
        // has been cut to length.
        if (other != index && TivraAttributeName(m_work.attributes[other]) == name) {
            if (CCoreServices *services = CCoreServices::Instance())
                services->MessageBox(GetMessageCatalog().AttributeNameInUse(), CCoreServices::Icon::Warning,
                                     CCoreServices::Buttons::Ok);
            return;
        }
    }
    stTivraAttribute &attribute = m_work.attributes[index];
    TivraAttributeName(attribute) = name;
    // A combo without a choice has position -1; the lower bound stores 0 where the bare cast would
    // store 255.
    attribute.ColorNo = uint8_t(std::max(0, m_colour->currentIndex()));
    attribute.Shape = uint8_t(std::max(0, m_shape->currentIndex()));
    attribute.GroupNo = uint8_t(std::max(0, m_groupNumber->currentIndex()));
    m_attributeList->item(index)->setText(name);
    // The index was read before this, as SelectedRow returns -1 from here on. The editors are then
    // emptied and locked until another row is selected.
    m_attributeList->clearSelection();
    m_attributeName->clear();
    for (QComboBox *combo : {m_colour, m_shape, m_groupNumber})
        combo->setCurrentIndex(-1);
    EnableAttributeEditors(false);
}

// Only fills the field. The default name reaches m_work through Decide, or through a Yes to the
// question in accept.
void CTivraSettingDlg::OnGroupDefault()
{
    const int group = SelectedRow(m_groupList);
    if (group >= 0)
        m_groupName->setText(GetDefaultTivraGroupName(group));
}

// Loads the default name and look into the editors without storing them, so until Decide they
// count as a pending edit if they differ from m_work.
void CTivraSettingDlg::OnAttributeDefault()
{
    const int index = SelectedRow(m_attributeList);
    if (index < 0)
        return;
    const stTivraAttributeLook &look = TivraAttributeDefaults[index];
    m_attributeName->setText(GetDefaultTivraAttributeName(index));
    m_colour->setCurrentIndex(look.ColorNo);
    m_shape->setCurrentIndex(look.Shape);
    m_groupNumber->setCurrentIndex(look.GroupNo);
}

// Compares the editors with m_work, not with the document, so an edit already decided is not
// pending. Without a selection there is nothing to compare, and the emptied combos at -1 do not
// count as a change.
bool CTivraSettingDlg::HasPendingAttributeEdit() const
{
    const int index = SelectedRow(m_attributeList);
    if (index < 0)
        return false;
    const stTivraAttribute &attribute = m_work.attributes[index];
    return m_attributeName->text() != TivraAttributeName(attribute) ||
           m_colour->currentIndex() != attribute.ColorNo || m_shape->currentIndex() != attribute.Shape ||
           m_groupNumber->currentIndex() != attribute.GroupNo;
}

bool CTivraSettingDlg::HasPendingGroupEdit() const
{
    const int group = SelectedRow(m_groupList);
    return group >= 0 && m_groupName->text() != TivraGroupName(m_work, group);
}

void CTivraSettingDlg::accept()
{
    if (HasPendingAttributeEdit() || HasPendingGroupEdit()) {
        CCoreServices *services = CCoreServices::Instance();
        // Cancel returns to the open dialog. No drops just the open edit; entries decided before
        // are still stored below. Without core services nobody can be asked, and the answer is
        // taken as No.
        const CCoreServices::Answer answer =
            services
                ? services->MessageBox(GetMessageCatalog().SaveChangedSettingsQuestion(),
                                       CCoreServices::Icon::Question, CCoreServices::Buttons::YesNoCancel)
                : CCoreServices::Answer::No;
        if (answer == CCoreServices::Answer::Cancel)
            return;
        if (answer == CCoreServices::Answer::Yes) {
            // Both handlers run even if only one side has an open edit; the one without a selected
            // row returns at once.
            OnAttributeDecide();
            OnGroupDecide();
        }
    }
    // An OK that changes no value neither sets the flag nor marks the document modified.
    if (StoreIntoDocument()) {
        m_changeFlags = TivraSettingDlg::TablesChanged;
        MarkDocumentModified();
    }
    QDialog::accept();
}

bool CTivraSettingDlg::StoreIntoDocument()
{
    stTivraNames &names = m_data.tivraNames;
    bool changed = false;
    // Assigns only on a difference and records it in changed, which one differing value is enough
    // to set. Being generic, it serves both the names and the numeric fields; target must be a
    // reference into the document.
    auto copy = [&changed](auto &target, const auto &value) {
        if (target == value)
            return;
        target = value;
        changed = true;
    };
    for (int group = 0; group < stTivraNames::kGroupCount; ++group)
        copy(TivraGroupName(names, group), TivraGroupName(m_work, group));
    for (int index = 0; index < stTivraNames::kAttributeCount; ++index) {
        stTivraAttribute &target = names.attributes[index];
        const stTivraAttribute &work = m_work.attributes[index];
        copy(TivraAttributeName(target), TivraAttributeName(work));
        copy(target.ColorNo, work.ColorNo);
        copy(target.Shape, work.Shape);
        copy(target.GroupNo, work.GroupNo);
    }
    return changed;
}
