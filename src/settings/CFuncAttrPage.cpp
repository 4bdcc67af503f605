/*
 * Runs the settings page for function attributes (symbol and explanation), requirement
 * inheritance, the omit-reason default and the cost units. The attributes are edited in m_items, a
 * working list loaded from the document, and a row of m_list stands for the item of the same
 * index, so a change to one must be matched in the other. Typing goes through CopyEdits into the
 * selected item, while the buttons change m_items and redraw the list. The page writes to the
 * document only in Store, which counts on Validate having accepted the list and the factors first;
 * ChangeMask then reports what has to be refreshed.
 */
#include "settings/CFuncAttrPage.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/FunctionAttributeTable.h"
#include "platform/ui/DialogControls.h"
#include "settings/ExchangeDialogs.h"
#include "settings/VocabularyIds.h"
#include "ui/DialogTexts.h"
#include "ui/EnvironmentRefresh.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace ExchangeDialogs;

namespace {

constexpr int kSymbolLimit = 4;
constexpr int kExplanationLimit = 64;

// Makes a label without text; the table at the end of the constructor fills it by id. Word wrap
// lets the long help texts break instead of widening the page.
QLabel *WrappedLabel(QWidget *parent, int id)
{
    QLabel *label = MakeLabel(parent, id, QString());
    label->setWordWrap(true);
    return label;
}

} // namespace

// The order of the steps matters: controls, connections, values from the document, and the texts
// last, because SetControlText looks a control up by its id and so needs it to exist.
CFuncAttrPage::CFuncAttrPage(CDocumentData &data, QWidget *parent)
    : CSheetPage(QStringLiteral("    ") + GetMessageCatalog().HeaderOfFunction(), parent), m_data(data)
{
    SetDialogId(this, VocabularyDialog::FunctionAttributePage);
    auto *layout = new QVBoxLayout(this);
    auto *attributes = WithControlId(new QGroupBox(this), FunctionAttributeControl::Group);
    auto *grid = new QGridLayout(attributes);
    m_list = WithControlId(new QListWidget(attributes), FunctionAttributeControl::List);
    m_symbol = MakeLineEdit(attributes, FunctionAttributeControl::Symbol, kSymbolLimit);
    m_explanation = MakeLineEdit(attributes, FunctionAttributeControl::Explanation, kExplanationLimit);
    m_delete = MakeButton(attributes, FunctionAttributeControl::Delete, QStringLiteral("削除"));
    QPushButton *add = MakeButton(attributes, FunctionAttributeControl::New, QStringLiteral("新規"));
    QPushButton *defaults =
        MakeButton(attributes, FunctionAttributeControl::Default, QStringLiteral("デフォルト"));
    grid->addWidget(MakeLabel(attributes, FunctionAttributeControl::ListLabel, QString()), 0, 0);
    // The list spans grid rows 1 to 4, so that the three buttons stand beside it in rows 1 to 3.
    grid->addWidget(m_list, 1, 0, 4, 1);
    grid->addWidget(add, 1, 1);
    grid->addWidget(m_delete, 2, 1);
    grid->addWidget(defaults, 3, 1);
    grid->addWidget(MakeLabel(attributes, FunctionAttributeControl::SymbolLabel, QString()), 5, 0);
    grid->addWidget(m_symbol, 6, 0, 1, 2);
    grid->addWidget(MakeLabel(attributes, FunctionAttributeControl::ExplanationLabel, QString()), 7, 0);
    grid->addWidget(m_explanation, 8, 0, 1, 2);
    grid->addWidget(WrappedLabel(attributes, FunctionAttributeControl::Help), 9, 0, 1, 2);
    layout->addWidget(attributes);

    auto *inherit = WithControlId(new QGroupBox(this), FunctionAttributeControl::InheritGroup);
    auto *inheritLayout = new QVBoxLayout(inherit);
    m_topDown = WithControlId(new QCheckBox(inherit), FunctionAttributeControl::TopDown);
    m_bottomUp = WithControlId(new QCheckBox(inherit), FunctionAttributeControl::BottomUp);
    inheritLayout->addWidget(m_topDown);
    inheritLayout->addWidget(m_bottomUp);
    inheritLayout->addWidget(WrappedLabel(inherit, FunctionAttributeControl::InheritHelp));
    layout->addWidget(inherit);
    m_omitReason = WithControlId(new QCheckBox(this), FunctionAttributeControl::OmitReason);
    layout->addWidget(m_omitReason);
    layout->addWidget(WrappedLabel(this, FunctionAttributeControl::OmitReasonHelp));

    // The effort units are kept but not offered.
    auto *units = WithControlId(new QGroupBox(this), FunctionAttributeControl::UnitGroup);
    auto *unitsLayout = new QHBoxLayout(units);
    m_units = new QButtonGroup(this);
    const int unitIds[] = {FunctionAttributeControl::ManMonth, FunctionAttributeControl::ManDay,
                           FunctionAttributeControl::ManHour};
    for (int i = 0; i < 3; ++i) {
        auto *radio = WithControlId(new QRadioButton(units), unitIds[i]);
        // The button id is the stored unit value 0, 1 or 2, so button() and checkedId() translate
        // directly between the radio buttons and the document.
        m_units->addButton(radio, i);
        unitsLayout->addWidget(radio);
    }
    units->hide();
    layout->addWidget(units);
    // Hidden like the units, yet its three fields are filled below and read back by Validate and
    // Store, so they must be made all the same.
    auto *conversion = WithControlId(new QGroupBox(this), FunctionAttributeControl::ConversionGroup);
    auto *conversionGrid = new QGridLayout(conversion);
    // Each row holds the ids of label, edit field and unit text. The row order year, month, day is
    // shared by the factor arrays here, in Validate and in Store, and has to stay the same in all
    // of them.
    const int factorRows[3][3] = {{FunctionAttributeControl::YearLabel, FunctionAttributeControl::YearToMonth,
                                   FunctionAttributeControl::YearUnit},
                                  {FunctionAttributeControl::MonthLabel, FunctionAttributeControl::MonthToDay,
                                   FunctionAttributeControl::MonthUnit},
                                  {FunctionAttributeControl::DayLabel, FunctionAttributeControl::DayToHour,
                                   FunctionAttributeControl::DayUnit}};
    for (int row = 0; row < 3; ++row) {
        m_factors[row] = MakeLineEdit(conversion, factorRows[row][1], 32);
        conversionGrid->addWidget(MakeLabel(conversion, factorRows[row][0], QString()), row, 0);
        conversionGrid->addWidget(m_factors[row], row, 1);
        conversionGrid->addWidget(MakeLabel(conversion, factorRows[row][2], QString()), row, 2);
    }
    conversion->hide();
    layout->addWidget(conversion);
    layout->addStretch();

    connect(m_list, &QListWidget::currentRowChanged, this, &CFuncAttrPage::ShowSelection);
    // textEdited comes from the user's typing and not from setText, so showing an item does not
    // count as a change of the list.
    connect(m_symbol, &QLineEdit::textEdited, this, &CFuncAttrPage::CopyEdits);
    connect(m_explanation, &QLineEdit::textEdited, this, &CFuncAttrPage::CopyEdits);
    connect(add, &QPushButton::clicked, this, &CFuncAttrPage::NewDefinition);
    connect(m_delete, &QPushButton::clicked, this, &CFuncAttrPage::DeleteDefinition);
    connect(defaults, &QPushButton::clicked, this, &CFuncAttrPage::DefaultDefinitions);

    // m_usedKeys accompanies m_items through loading, resetting and storing, so these calls must
    // all get the same set.
    AppendFunctionAttributeItems(m_data, m_items, m_usedKeys);
    Refill();
    // A stored unit of 3 or more has no button. None is checked then, checkedId() gives -1 in
    // Store, and the stored value stays as it was.
    const uint8_t unit = m_data.idTable.Unit;
    if (unit < 3)
        m_units->button(unit)->setChecked(true);
    const stWorkTable &work = m_data.workTable;
    const float factors[] = {work.UnitYearToMonth, work.UnitMonthToDay, work.UnitDayToHour};
    // Two decimals are shown, so a stored 7.756 reads 7.76. On OK, FactorDiffers decides whether
    // the text counts as a change.
    for (int row = 0; row < 3; ++row)
        m_factors[row]->setText(QString::asprintf("%.2f", double(factors[row])));
    m_omitReason->setChecked(m_data.environment.UnNecessaryReasoningDefault != 0);
    m_topDown->setChecked(m_data.environment.InheritRequirementsDown != 0);
    m_bottomUp->setChecked(m_data.environment.InheritRequirementsUp != 0);

    const CMessageCatalog &catalog = GetMessageCatalog();
    // The general translation runs first, so that the texts below win on the controls both of them
    // reach.
    catalog.TranslateDialogCaptions(this);
    const std::pair<int, QString> texts[] = {
        {FunctionAttributeControl::Group, catalog.FunctionAttributePlural()},
        {FunctionAttributeControl::ListLabel, catalog.FunctionAttributePlural()},
        {FunctionAttributeControl::SymbolLabel, catalog.SymbolAttribute()},
        {FunctionAttributeControl::ExplanationLabel, catalog.ExplanationAttribute()},
        {FunctionAttributeControl::Help, catalog.FunctionalSafetyAttributeHelp()},
        {FunctionAttributeControl::InheritGroup, catalog.InheritRequirements()},
        {FunctionAttributeControl::TopDown, catalog.TopDown()},
        {FunctionAttributeControl::BottomUp, catalog.BottomUp()},
        {FunctionAttributeControl::InheritHelp, catalog.RequirementInheritanceHelp()},
        {FunctionAttributeControl::OmitReason, catalog.TurnOnOmitReasonForNewFunctions()},
        {FunctionAttributeControl::OmitReasonHelp, catalog.OmitReasonDefaultHelp()},
        {FunctionAttributeControl::UnitGroup, catalog.UnitsOfCost()},
        {FunctionAttributeControl::ManMonth, LanguageText(u"人月", u"man month")},
        {FunctionAttributeControl::ManDay, LanguageText(u"人日", u"man day")},
        {FunctionAttributeControl::ManHour, LanguageText(u"人時", u"man hour")},
        {FunctionAttributeControl::ConversionGroup, LanguageText(u"単位の換算", u"conversion of units")},
        {FunctionAttributeControl::YearLabel, LanguageText(u"1人年=", u"1 man year =")},
        {FunctionAttributeControl::YearUnit, LanguageText(u"人月", u"man months")},
        {FunctionAttributeControl::MonthLabel, LanguageText(u"1人月=", u"1 man month =")},
        {FunctionAttributeControl::MonthUnit, LanguageText(u"人日", u"man days")},
        {FunctionAttributeControl::DayLabel, LanguageText(u"1人日=", u"1 man day =")},
        {FunctionAttributeControl::DayUnit, LanguageText(u"人時", u"man hours")},
    };
    for (const auto &[id, text] : texts)
        SetControlText(this, id, text);
}

// Gives the current row only if m_items holds an item of that index, otherwise -1. Callers can
// therefore use a result of 0 or more as an index without another check.
int CFuncAttrPage::Selected() const
{
    const int row = m_list->currentRow();
    return row >= 0 && size_t(row) < m_items.Count() ? row : -1;
}

// Rebuilds the rows from m_items and keeps the row number, not the item. After row 1 of three is
// deleted, the former row 2 takes its place and is shown; after row 2 is deleted, 2 is no longer
// below the count of 2 and nothing is selected.
void CFuncAttrPage::Refill()
{
    const int selected = m_list->currentRow();
    {
        // Without the blocker, clearing and reselecting would call ShowSelection on a half-built
        // list; it is called once afterwards instead.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (size_t i = 0; i < m_items.Count(); ++i)
            m_list->addItem(m_items.ItemAt<CFunctionTypeListedSettingsItem>(i).symbol);
        m_list->setCurrentRow(selected < m_list->count() ? selected : -1);
    }
    ShowSelection();
}

// Shows the selected item in the edit fields, or empties and locks them when nothing is selected.
// m_editsLive is off meanwhile, so that CopyEdits cannot write half-filled fields back into the
// item.
void CFuncAttrPage::ShowSelection()
{
    m_editsLive = false;
    const int selected = Selected();
    const auto *item =
        selected >= 0 ? &m_items.ItemAt<CFunctionTypeListedSettingsItem>(size_t(selected)) : nullptr;
    m_symbol->setText(item ? item->symbol : QString());
    m_explanation->setText(item ? item->explanation : QString());
    m_symbol->setReadOnly(!item);
    m_explanation->setReadOnly(!item);
    m_delete->setEnabled(item != nullptr);
    m_editsLive = true;
}

// Carries every edit into the item and its row at once, so Store needs nothing more from the two
// fields. Both fields are copied whichever of them changed.
void CFuncAttrPage::CopyEdits()
{
    const int selected = Selected();
    if (!m_editsLive || selected < 0)
        return;
    auto &item = m_items.ItemAt<CFunctionTypeListedSettingsItem>(size_t(selected));
    item.symbol = m_symbol->text();
    item.explanation = m_explanation->text();
    m_list->item(selected)->setText(item.symbol);
    m_listChanged = true;
}

// Adds an empty item for the user to fill in; one that stays empty is asked about by CheckList. At
// kMaxFunctionAttributes items nothing is added, the selection is dropped and a warning appears.
void CFuncAttrPage::NewDefinition()
{
    if (m_items.Count() >= size_t(kMaxFunctionAttributes)) {
        m_list->setCurrentRow(-1);
        Warn(GetMessageCatalog().TooManyFunctionAttributes());
        return;
    }
    // The item must be in m_items before its row becomes current, because Selected refuses a row
    // at or beyond the item count and the fields would stay locked.
    m_items.Append(std::make_unique<CFunctionTypeListedSettingsItem>(QString(), QString()));
    m_list->addItem(QString());
    m_list->setCurrentRow(m_list->count() - 1);
    ShowSelection();
    m_listChanged = true;
}

void CFuncAttrPage::DeleteDefinition()
{
    const int selected = Selected();
    if (selected < 0)
        return;
    m_items.RemoveAt(size_t(selected));
    Refill();
    m_listChanged = true;
}

// Resets only the working items; the document keeps its attributes until Store runs.
void CFuncAttrPage::DefaultDefinitions()
{
    ResetFunctionAttributeItems(m_items, m_usedKeys);
    Refill();
    m_listChanged = true;
}

// Returns false whenever a problem was found, even if the user agreed to the repair, so OK has to
// be pressed again on the repaired list. With an empty item and one duplicated key, the first OK
// removes the empty item, the second the duplicate, and the third passes.
bool CFuncAttrPage::CheckList()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (m_items.HasEmptyItem()) {
        if (AskOkCancel(catalog.ConfirmDeleteEmptyFunctionAttributes())) {
            m_items.RemoveEmptyItems();
            Refill();
        }
        return false;
    }
    QString key;
    if (m_items.FindDuplicate(key)) {
        if (AskOkCancel(catalog.ConfirmDeleteDuplicateFunctionAttribute(key))) {
            m_items.RemoveDuplicatesOf(key);
            Refill();
        }
        return false;
    }
    return true;
}

// Refuses a factor of zero or less only if it differs from the stored one. Entering 0 over a
// stored 12 is refused, while a document that already holds 0 does not keep the user from pressing
// OK.
bool CFuncAttrPage::Validate()
{
    if (!CheckList())
        return false;
    const CMessageCatalog &catalog = GetMessageCatalog();
    const float *stored[] = {&m_data.workTable.UnitYearToMonth, &m_data.workTable.UnitMonthToDay,
                             &m_data.workTable.UnitDayToHour};
    const QString refusals[] = {catalog.ManMonthsPerYearOutOfRange(), catalog.ManDaysPerMonthOutOfRange(),
                                catalog.ManHoursPerDayOutOfRange()};
    for (int row = 0; row < 3; ++row) {
        const double entered = ParseLeadingNumber(m_factors[row]->text());
        if (entered <= 0 && FactorDiffers(*stored[row], entered)) {
            Warn(refusals[row]);
            m_factors[row]->setFocus();
            return false;
        }
    }
    return true;
}

// Writes back only what differs. Two results are gathered on the way: changes holds the flags for
// ChangeMask, and modified stands for a change that needs saving but no refresh. Refusing input is
// left to Validate, so the result is true in every case.
bool CFuncAttrPage::Store()
{
    stWorkTable &work = m_data.workTable;
    float *stored[] = {&work.UnitYearToMonth, &work.UnitMonthToDay, &work.UnitDayToHour};
    double entered[3];
    for (int row = 0; row < 3; ++row)
        entered[row] = ParseLeadingNumber(m_factors[row]->text());
    int changes = 0;
    bool modified = false;
    // m_listChanged only tells that the list was touched; the result of the call decides whether
    // that counts as a change.
    if (m_listChanged && StoreFunctionAttributeItems(m_data, m_items, m_usedKeys))
        changes |= EnvironmentChange::Documents;
    const int unit = m_units->checkedId();
    if (unit >= 0 && unit != m_data.idTable.Unit) {
        m_data.idTable.Unit = uint8_t(unit);
        changes |= EnvironmentChange::Documents;
    }
    for (int row = 0; row < 3; ++row) {
        // A factor of zero or less that Validate let through did not differ from the stored one,
        // and it is left alone here.
        if (entered[row] > 0 && FactorDiffers(*stored[row], entered[row])) {
            *stored[row] = float(entered[row]);
            changes |= EnvironmentChange::Documents;
        }
    }
    const uint8_t omitReason = m_omitReason->isChecked() ? 1 : 0;
    if (omitReason != m_data.environment.UnNecessaryReasoningDefault) {
        m_data.environment.UnNecessaryReasoningDefault = omitReason;
        // The omit-reason default sets no refresh flag; it only marks the document as modified.
        modified = true;
    }
    const uint8_t topDown = m_topDown->isChecked() ? 1 : 0;
    const uint8_t bottomUp = m_bottomUp->isChecked() ? 1 : 0;
    if (topDown != m_data.environment.InheritRequirementsDown ||
        bottomUp != m_data.environment.InheritRequirementsUp) {
        // Both settings are written before the function holder updates, so that Update and
        // UpdateViews work with the new pair. A change of either one is enough to get here.
        m_data.environment.InheritRequirementsDown = topDown;
        m_data.environment.InheritRequirementsUp = bottomUp;
        m_data.functionHolder.Update();
        m_data.functionHolder.UpdateViews();
        changes |= EnvironmentChange::IndexViews | EnvironmentChange::Documents;
    }
    m_changes |= changes;
    if (changes != 0 || modified) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->SetDocumentModified();
    }
    return true;
}
