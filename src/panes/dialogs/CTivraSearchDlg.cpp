/*
 * Asks what a mark search should look for and keeps the answer as a mode and an index. The
 * constructor builds the controls, then fills them from the document's names; accept turns the
 * checked radio button and the position of its combo into the pair that Mode() and Index() return.
 * Button ids double as Mode values, so the radio table, the grid rows and the enum must keep the
 * same order.
 */
#include "panes/dialogs/CTivraSearchDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/TivraDefaults.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "ui/DialogTexts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Mode = CTivraMarkSearch::Mode;

} // namespace

CTivraSearchDlg::CTivraSearchDlg(const CDocumentData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    SetDialogId(this, TivraSearchDlg::Dialog);
    BuildControls();
    OnInitDialog();
}

void CTivraSearchDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeLabel(this, TivraSearchDlg::Help, QString()));
    auto *target = WithControlId(new QGroupBox(QStringLiteral("検索対象")), TivraSearchDlg::TargetGroup);
    auto *grid = new QGridLayout(target);
    m_target = new QButtonGroup(this);
    const std::pair<int, const char16_t *> radios[] = {{TivraSearchDlg::AllMarks, u"すべてのマーク"},
                                                       {TivraSearchDlg::Group, u"グループ"},
                                                       {TivraSearchDlg::Attribute, u"属性"}};
    for (int row = 0; row < 3; ++row) {
        auto *radio =
            WithControlId(new QRadioButton(QString::fromUtf16(radios[row].second)), radios[row].first);
        // The row is the button's id: the attribute radio in row 2 makes checkedId() return 2,
        // which accept casts to a Mode.
        m_target->addButton(radio, row);
        grid->addWidget(radio, row, 0);
    }
    m_groups = WithControlId(new QComboBox, TivraSearchDlg::GroupCombo);
    m_attributes = WithControlId(new QComboBox, TivraSearchDlg::AttributeCombo);
    grid->addWidget(m_groups, 1, 1);
    grid->addWidget(m_attributes, 2, 1);
    layout->addWidget(target);
    AddOkCancelRow(this, layout);
    // idClicked comes from user clicks, not from setChecked, so OnInitDialog has to call
    // EnableCombos itself.
    connect(m_target, &QButtonGroup::idClicked, this, &CTivraSearchDlg::EnableCombos);
}

void CTivraSearchDlg::OnInitDialog()
{
    m_target->button(int(Mode::AllMarks))->setChecked(true);
    const stTivraNames &names = m_data.tivraNames;
    // The number shown starts at 1 but the item position at 0: the first group, if named "A",
    // reads "1: A" and gives index 0.
    for (int group = 0; group < stTivraNames::kGroupCount; ++group)
        m_groups->addItem(QStringLiteral("%1: %2").arg(group + 1).arg(TivraGroupName(names, group)));
    for (const stTivraAttribute &attribute : names.attributes)
        m_attributes->addItem(TivraAttributeName(attribute));
    m_groups->setCurrentIndex(0);
    m_attributes->setCurrentIndex(0);
    EnableCombos();

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.ExaminationProcessSearch());
    FindControl<QLabel>(this, TivraSearchDlg::Help)->setText(catalog.ExaminationProcessSearchHelp());
    FindControl<QGroupBox>(this, TivraSearchDlg::TargetGroup)->setTitle(LanguageText(u"検索対象", u"target"));
    m_target->button(int(Mode::AllMarks))->setText(catalog.AllMarks());
    m_target->button(int(Mode::Group))->setText(LanguageText(u"グループ", u"group"));
    m_target->button(int(Mode::Attribute))->setText(LanguageText(u"属性", u"attribute"));
}

// Leaves enabled only the combo that belongs to the checked radio; with all marks chosen, both are
// disabled.
void CTivraSearchDlg::EnableCombos()
{
    m_groups->setEnabled(m_target->checkedId() == int(Mode::Group));
    m_attributes->setEnabled(m_target->checkedId() == int(Mode::Attribute));
}

void CTivraSearchDlg::accept()
{
    m_mode = CTivraMarkSearch::Mode(m_target->checkedId());
    switch (m_mode) {
    case Mode::AllMarks:
        m_index = 0;
        break;
    case Mode::Group:
        // An empty combo has position -1, which the cast to uint8_t would turn into 255; the lower
        // bound makes it 0.
        m_index = uint8_t(std::max(0, m_groups->currentIndex()));
        break;
    case Mode::Attribute:
        m_index = uint8_t(std::max(0, m_attributes->currentIndex()));
        break;
    }
    QDialog::accept();
}
