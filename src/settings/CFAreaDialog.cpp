/*
 * Edits how logic is displayed: indent, nesting depth, line and outline numbers, line colours and
 * the sizes of the candidate list. Fill copies the settings into the controls and replaces
 * unusable numbers by fallbacks, Check refuses numbers beyond the limits, and Apply writes the
 * values back. Apply tests no range itself, so it relies on Check having passed. The values live
 * in two structures, logicView and environment, while the indent goes through LogicIndent.
 */
#include "settings/CFAreaDialog.h"

#include "platform/ui/DialogControls.h"
#include "ui/EnvironmentRefresh.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/LogicIndent.h"
#include "settings/SettingsPageSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <tuple>

namespace {

int Bounded(int value, int minimum, int maximum, int fallback)
{
    // Both ends count as valid, and a value outside gives the fallback, not the nearest end: with
    // limits 0 and 60 and fallback 0, 60 stays 60 but 61 becomes 0.
    return value >= minimum && value <= maximum ? value : fallback;
}

} // namespace

CFAreaDialog::CFAreaDialog(CDocumentData &data, QWidget *parent)
    : CEnvironmentPage(QStringLiteral("        ") + GetMessageCatalog().ViewInLogic(), kDialogId, parent),
      m_data(data)
{
    // The four number fields are made with the page as parent. The two candidate rows go into a
    // group box's layout further down, and Qt then moves their widgets to that box.
    m_indent = MakeSpinEdit(this, IndentEdit, IndentSpin, LogicIndent::kMinimum, LogicIndent::kMaximum, 2);
    m_depth = MakeSpinEdit(this, DepthEdit, DepthSpin, kMinDepth, kMaxDepth, 2);
    m_registered = MakeSpinEdit(this, RegisteredEdit, RegisteredSpin, 0, kMaxCandidates, 3);
    m_unregistered = MakeSpinEdit(this, UnregisteredEdit, UnregisteredSpin, 0, kMaxCandidates, 3);
    // The candidate counts take any text, so that a sign reaches the range check.
    m_registered.edit->setValidator(nullptr);
    m_unregistered.edit->setValidator(nullptr);

    auto *layout = new QVBoxLayout(this);
    auto *numbers = new QGridLayout;
    numbers->addWidget(MakeLabel(this, IndentLabel, QStringLiteral("インデント (1-16):")), 0, 0);
    numbers->addLayout(m_indent.row, 0, 1);
    numbers->addWidget(MakeLabel(this, DepthLabel, QStringLiteral("構文の最大階層数:")), 1, 0);
    numbers->addLayout(m_depth.row, 1, 1);
    numbers->setColumnStretch(2, 1);
    layout->addLayout(numbers);

    auto *show = WithControlId(new QGroupBox(QStringLiteral("表示"), this), ShowGroup);
    auto *showLayout = new QHBoxLayout(show);
    m_lineNumbers = WithControlId(new QCheckBox(QStringLiteral("行番号"), show), LineNumbers);
    m_outlineNumbers = WithControlId(new QCheckBox(QStringLiteral("アウトライン番号"), show), OutlineNumbers);
    showLayout->addWidget(m_lineNumbers);
    showLayout->addWidget(m_outlineNumbers);
    layout->addWidget(show);

    auto *ifLines = WithControlId(new QGroupBox(QStringLiteral("if構文の線"), this), IfLinesGroup);
    auto *ifGrid = new QGridLayout(ifLines);
    m_ifLines = WithControlId(new QCheckBox(QStringLiteral("if構文の線を表示する"), ifLines), ShowIfLines);
    m_sameColor = WithControlId(new QCheckBox(QStringLiteral("すべて同一色"), ifLines), SameColor);
    ifGrid->addWidget(m_ifLines, 0, 0, 1, 2);
    ifGrid->addWidget(m_sameColor, 1, 0, 1, 2);
    const int labelIds[3] = {Color1Label, Color2Label, Color3Label};
    const int listIds[3] = {Color1, Color2, Color3};
    // The two check boxes take grid rows 0 and 1, so the colours follow in rows 2 to 4. The
    // captions count from one, hence i + 1.
    for (int i = 0; i < 3; ++i) {
        m_colorLabels[i] = MakeLabel(ifLines, labelIds[i], QStringLiteral("線色%1:").arg(i + 1));
        m_colors[i] = MakeColorList(ifLines, listIds[i]);
        ifGrid->addWidget(m_colorLabels[i], 2 + i, 0);
        ifGrid->addWidget(m_colors[i], 2 + i, 1);
    }
    layout->addWidget(ifLines);

    auto *color = WithControlId(new QGroupBox(QStringLiteral("色"), this), ColorGroup);
    auto *colorLayout = new QHBoxLayout(color);
    m_changes = MakeColorList(color, ChangesColor);
    colorLayout->addWidget(MakeLabel(color, ChangesLabel, QStringLiteral("変更行:")));
    colorLayout->addWidget(m_changes, 1);
    layout->addWidget(color);

    auto *candidates = WithControlId(
        new QGroupBox(QStringLiteral("メンバー名や状態名の候補表からの選択"), this), CandidateGroup);
    auto *candidateGrid = new QGridLayout(candidates);
    candidateGrid->addWidget(
        MakeLabel(candidates, RegisteredLabel, QStringLiteral("参照辞書から候補表\nへの引用数 (0-60)")), 0,
        0);
    candidateGrid->addLayout(m_registered.row, 0, 1);
    candidateGrid->addWidget(
        MakeLabel(candidates, UnregisteredLabel, QStringLiteral("論理記述欄から候補表\nへの引用数 (0-60)")),
        1, 0);
    candidateGrid->addLayout(m_unregistered.row, 1, 1);
    layout->addWidget(candidates);

    // Kept for the document's values; not offered.
    m_registeredMembers =
        WithControlId(new QCheckBox(QStringLiteral("登録メンバー名選択"), this), RegisteredMembers);
    m_registeredStates =
        WithControlId(new QCheckBox(QStringLiteral("登録状態名選択"), this), RegisteredStates);
    // Fill sets these two boxes, but Apply doesn't read them, so IsDispRegisterMember and
    // IsDispRegisterStatus keep the values the document has.
    m_registeredMembers->hide();
    m_registeredStates->hide();
    layout->addStretch();

    // Which colour lists can be used depends on both boxes, so each of them triggers the same
    // recalculation.
    connect(m_ifLines, &QCheckBox::toggled, this, &CFAreaDialog::UpdateLineControls);
    connect(m_sameColor, &QCheckBox::toggled, this, &CFAreaDialog::UpdateLineControls);
}

void CFAreaDialog::UpdateLineControls()
{
    const bool lines = m_ifLines->isChecked();
    m_sameColor->setEnabled(lines);
    for (int i = 0; i < 3; ++i) {
        // The first colour is usable whenever lines are shown, the other two only when the lines
        // don't share one colour. With both boxes checked only list 0 is enabled; with the lines
        // off, all three are disabled, and so is the box for the same colour.
        const bool enabled = lines && (i == 0 || !m_sameColor->isChecked());
        m_colors[i]->setEnabled(enabled);
        m_colorLabels[i]->setEnabled(enabled);
    }
}

void CFAreaDialog::Fill()
{
    const stLogicViewSettings &view = m_data.logicView;
    const stEnvironmentSettings &environment = m_data.environment;
    m_ifLines->setChecked(view.IfLineDisp != 0);
    m_sameColor->setChecked(view.IfLineSameColor != 0);
    // SelectColor also adds the palette names on first use. An index outside the palette leaves
    // the list without a selection, and Apply then keeps the stored index.
    SelectColor(m_colors[0], view.IfLineColor1);
    SelectColor(m_colors[1], view.IfLineColor2);
    SelectColor(m_colors[2], view.IfLineColor3);
    SelectColor(m_changes, view.ModifyColor);
    m_registeredMembers->setChecked(view.IsDispRegisterMember != 0);
    m_registeredStates->setChecked(view.IsDispRegisterStatus != 0);
    m_lineNumbers->setChecked(view.IsDispLineNum != 0);
    m_outlineNumbers->setChecked(environment.ShowOutlineNumberInFnStatement != 0);
    SetSpinEditValue(m_indent, LogicIndent::Offered(m_data));
    // A depth outside the limits is shown as the default. Since the page now counts as shown, a
    // later Apply stores that default and treats it as a change.
    SetSpinEditValue(m_depth, Bounded(environment.MaxFunctionNest, kMinDepth, kMaxDepth, kDefaultDepth));
    // Each count is bounded on its own, with 0 as the fallback. Two stored counts can therefore
    // both be shown although their sum is too large; Check catches that.
    SetSpinEditValue(m_registered, Bounded(environment.SizeOfChoiceForRegisteredNames, 0, kMaxCandidates, 0));
    SetSpinEditValue(m_unregistered,
                     Bounded(environment.SizeOfChoiceForNotRegisteredNames, 0, kMaxCandidates, 0));
    // toggled is emitted only when a box changes its state. A box that was unchecked and is set to
    // unchecked again stays silent, so the enabled states must be brought in line here.
    UpdateLineControls();

    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    // Replaces the captions given in the constructor and must come after the general translation,
    // so that these texts win.
    SetControlTexts(this, {{IndentLabel, catalog.Indent()},
                           {DepthLabel, catalog.MaximumHierarchy()},
                           {ShowGroup, catalog.Show()},
                           {LineNumbers, catalog.LineNumbers()},
                           {OutlineNumbers, catalog.LogicViewOutlineNumbers()},
                           {IfLinesGroup, Capitalize(catalog.IndentLines())},
                           {ShowIfLines, Capitalize(catalog.ShowIndentLines())},
                           {SameColor, catalog.SameColor()},
                           {Color1Label, catalog.Color1()},
                           {Color2Label, catalog.Color2()},
                           {Color3Label, catalog.Color3()},
                           {ColorGroup, catalog.LogicViewColor()},
                           {ChangesLabel, catalog.Changes()},
                           {CandidateGroup, catalog.LogicViewChoose()},
                           {RegisteredLabel, catalog.RegisteredZeroToSixty()},
                           {UnregisteredLabel, catalog.NotRegisteredZeroToSixty()},
                           {RegisteredMembers, catalog.ChooseRegisteredMemberNames()},
                           {RegisteredStates, catalog.ChooseRegisteredStateNames()}});
}

bool CFAreaDialog::Check()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stRangeCheck checks[] = {
        {&m_indent, LogicIndent::kMinimum, LogicIndent::kMaximum, catalog.IndentOutOfRange()},
        {&m_depth, kMinDepth, kMaxDepth, catalog.HierarchyNumberOutOfRange()},
        {&m_registered, 0, kMaxCandidates, catalog.RegisteredCountOutOfRange()},
        {&m_unregistered, 0, kMaxCandidates, catalog.NotRegisteredCountOutOfRange()},
    };
    // The single limits are tested before the sum, because the sum alone could hide a bad count:
    // with a limit of 60, -5 and 62 add up to 57 and would pass.
    if (!PassRangeChecks(checks))
        return false;
    const int registered = SpinEditValue(m_registered);
    const int unregistered = SpinEditValue(m_unregistered);
    // The two counts share one limit. If it is 60, 40 and 20 are accepted and 40 and 21 are
    // refused, with the focus put on the registered count.
    if (registered + unregistered > kMaxCandidates)
        return Refuse(catalog.RegisteredTotalOverSixty(), m_registered.edit);
    return true;
}

bool CFAreaDialog::Apply()
{
    const int registered = SpinEditValue(m_registered);
    const int unregistered = SpinEditValue(m_unregistered);
    stLogicViewSettings &view = m_data.logicView;
    stEnvironmentSettings &environment = m_data.environment;
    // Has to be a copy, since view refers to the live settings that are overwritten below.
    const stLogicViewSettings viewBefore = view;
    // The tuple holds copies of the four fields, so before keeps the old numbers while environment
    // changes, and a second call yields the new ones. A further environment field written by this
    // page must be listed here as well, or a change to it alone would go unnoticed.
    const auto fields = [&environment] {
        return std::tuple(environment.ShowOutlineNumberInFnStatement, environment.MaxFunctionNest,
                          environment.SizeOfChoiceForRegisteredNames,
                          environment.SizeOfChoiceForNotRegisteredNames);
    };
    const auto before = fields();
    view.IfLineDisp = m_ifLines->isChecked() ? 1 : 0;
    view.IfLineSameColor = m_sameColor->isChecked() ? 1 : 0;
    // Disabled lists are read as well, so the second and third colours survive while one colour is
    // used for all lines and are there again when that is switched off.
    view.IfLineColor1 = ChosenColor(m_colors[0], view.IfLineColor1);
    view.IfLineColor2 = ChosenColor(m_colors[1], view.IfLineColor2);
    view.IfLineColor3 = ChosenColor(m_colors[2], view.IfLineColor3);
    view.ModifyColor = ChosenColor(m_changes, view.ModifyColor);
    view.IsDispLineNum = m_lineNumbers->isChecked() ? 1 : 0;
    environment.ShowOutlineNumberInFnStatement = m_outlineNumbers->isChecked() ? 1 : 0;
    environment.MaxFunctionNest = SpinEditValue(m_depth);
    environment.SizeOfChoiceForRegisteredNames = registered;
    environment.SizeOfChoiceForNotRegisteredNames = unregistered;
    // Done in a statement of its own so that the rescaling happens whatever the comparisons below
    // give; its result joins them as one more sign of a change.
    const bool indentChanged = LogicIndent::Rescale(m_data, SpinEditValue(m_indent));
    // When every value comes back equal, nothing is marked and the document stays unmodified. A
    // number that Fill had replaced by a fallback does count as a difference, even if the user
    // touched nothing.
    if (indentChanged || !(view == viewBefore) || fields() != before)
        MarkChanged(EnvironmentChange::Documents);
    return true;
}
