/*
 * Builds the replace dialog's controls, keeps its buttons in step with what is filled in, and
 * hands the choices out as one options value. The constructor creates the controls with Japanese
 * texts and numeric ids, then finds them again by id to put in the catalogue's texts. User input
 * runs through UpdateControls, which decides whether a pass can be asked for. The dialog does no
 * replacing itself: a button emits its mode, and the receiver can read the choices through
 * Options.
 */
#include "panes/dialogs/CAllReplaceDlg.h"

#include "catalogue/CMessageCatalog.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"
#include "ui/SingleLineField.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

namespace Id {
// SetTexts looks controls up by these numbers, so a control must be given the same one in
// BuildControls that SetTexts lists for it.
constexpr int FindLabel = 1458, FindField = 1459, ReplaceLabel = 1467, ReplaceField = 1468;
constexpr int TargetGroup = 1460, Names = 1080, Content = 1796, Logic = 1797;
constexpr int LogicGroup = 1794, Members = 1461, States = 1462, Particles = 1795, Comments = 1645;
constexpr int RangeGroup = 1463, AllFunctions = 1464, Descendants = 1465, CurrentOnly = 1466;
constexpr int Continue = 1078, Replace = 2781, ReplaceAll = 2782, FindNext = 2783;
} // namespace Id

QCheckBox *MakeCheck(QWidget *parent, int id, const QString &text, bool checked)
{
    auto *box = new QCheckBox(text, parent);
    SetControlId(box, id);
    box->setChecked(checked);
    return box;
}

// Raises only a first letter from a to z: "range" becomes "Range", while an empty text or one that
// starts with a Japanese character comes back unchanged.
QString Capitalised(QString text)
{
    if (!text.isEmpty() && text[0] >= u'a' && text[0] <= u'z')
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

CAllReplaceDlg::CAllReplaceDlg(QWidget *parent) : QDialog(parent)
{
    SetDialogId(this, kDialogId);
    // The order matters: SetTexts searches for controls that BuildControls has made, and
    // UpdateControls reads the fields and boxes through members that are null until then.
    BuildControls();
    SetTexts();
    UpdateControls();
}

void CAllReplaceDlg::BuildControls()
{
    auto *fields = new QGridLayout;
    fields->addWidget(MakeLabel(this, Id::FindLabel, QStringLiteral("検索する文字列:")), 0, 0);
    m_find = MakeLineEdit(this, Id::FindField, kTextLimit);
    fields->addWidget(m_find, 0, 1);
    fields->addWidget(MakeLabel(this, Id::ReplaceLabel, QStringLiteral("置換後の文字列:")), 1, 0);
    // What replaces goes into names and logic parts, which hold one line each.
    m_replace = MakeSingleLineEdit(this, Id::ReplaceField, kTextLimit);
    fields->addWidget(m_replace, 1, 1);

    auto *targets = new QGroupBox(QStringLiteral("対象"), this);
    SetControlId(targets, Id::TargetGroup);
    auto *targetLayout = new QVBoxLayout(targets);
    m_names = MakeCheck(targets, Id::Names, QStringLiteral("機能名"), false);
    m_content = MakeCheck(targets, Id::Content, QStringLiteral("機能内容"), false);
    // Logic starts checked, which agrees with the four detail boxes below starting enabled;
    // OnLogicClicked keeps the two in step from then on.
    m_logic = MakeCheck(targets, Id::Logic, QStringLiteral("論理"), true);
    for (QCheckBox *box : {m_names, m_content, m_logic})
        targetLayout->addWidget(box);

    auto *details = new QGroupBox(QStringLiteral("論理の対象"), this);
    SetControlId(details, Id::LogicGroup);
    auto *detailLayout = new QVBoxLayout(details);
    m_members = MakeCheck(details, Id::Members, QStringLiteral("メンバー名"), true);
    m_states = MakeCheck(details, Id::States, QStringLiteral("状態名"), true);
    m_particles = MakeCheck(details, Id::Particles, QStringLiteral("助動詞・助詞"), false);
    m_comments = MakeCheck(details, Id::Comments, QStringLiteral("コメント"), true);
    for (QCheckBox *box : {m_members, m_states, m_particles, m_comments})
        detailLayout->addWidget(box);

    auto *range = new QGroupBox(QStringLiteral("範囲"), this);
    SetControlId(range, Id::RangeGroup);
    auto *rangeLayout = new QVBoxLayout(range);
    const std::pair<int, const char16_t *> radios[] = {{Id::AllFunctions, u"すべての機能"},
                                                       {Id::Descendants, u"現在の機能と子孫"},
                                                       {Id::CurrentOnly, u"現在の機能"}};
    // The position in `radios` carries meaning: Options reads index 1 as the current function with
    // its descendants and index 2 as the current one alone.
    for (int i = 0; i < 3; ++i) {
        m_ranges[i] = new QRadioButton(QString::fromUtf16(radios[i].second), range);
        SetControlId(m_ranges[i], radios[i].first);
        rangeLayout->addWidget(m_ranges[i]);
    }
    m_ranges[0]->setChecked(true);

    m_continue =
        MakeCheck(this, Id::Continue, QStringLiteral("字数制限を超える箇所をとばして置換を続ける"), false);

    auto *buttons = new QVBoxLayout;
    const std::pair<int, const char16_t *> actions[] = {
        {Id::Replace, u"置換"}, {Id::ReplaceAll, u"すべて置換"}, {Id::FindNext, u"次を検索"}};
    for (int i = 0; i < 3; ++i) {
        m_buttons[i] = MakeButton(this, actions[i].first, QString::fromUtf16(actions[i].second));
        // The mode is the button's position plus one, so the third button, at index 2, emits 3 for
        // find next. The lambda copies it, as the variable ends with each turn of the loop.
        const int mode = i + 1;
        connect(m_buttons[i], &QPushButton::clicked, this, [this, mode] { Q_EMIT ReplaceRequested(mode); });
        buttons->addWidget(m_buttons[i]);
    }
    // Enter in a field triggers a single replace rather than replacing everything.
    m_buttons[0]->setDefault(true);
    QPushButton *close = MakeButton(this, StandardControl::Cancel, QStringLiteral("閉じる"));
    // Hiding keeps the dialog object, so the texts and targets are still there when it is shown
    // again; only the box for skipping over-length places is cleared.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    buttons->addWidget(close);
    buttons->addStretch();

    auto *groups = new QHBoxLayout;
    groups->addWidget(targets);
    groups->addWidget(details);
    groups->addWidget(range);
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(groups);
    left->addWidget(m_continue);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    connect(m_find, &QLineEdit::textChanged, this, &CAllReplaceDlg::UpdateControls);
    connect(m_replace, &QLineEdit::textChanged, this, &CAllReplaceDlg::UpdateControls);
    // `clicked` comes from the user and not from setChecked, so code that sets one of these boxes
    // has to call UpdateControls itself. The logic box is left out here because its own handler
    // ends with that call.
    for (QCheckBox *box : {m_names, m_content, m_members, m_states, m_particles, m_comments})
        connect(box, &QCheckBox::clicked, this, &CAllReplaceDlg::UpdateControls);
    connect(m_logic, &QCheckBox::clicked, this, &CAllReplaceDlg::OnLogicClicked);
}

// Replaces the Japanese texts from BuildControls with the catalogue's. The general translation of
// captions comes first, so the texts set explicitly below have the last word.
void CAllReplaceDlg::SetTexts()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(Capitalised(catalog.Replace()));
    const std::pair<int, QString> texts[] = {
        {Id::FindLabel, catalog.FindWhat()},
        {Id::ReplaceLabel, catalog.ReplaceWithLabel()},
        {Id::Names, catalog.FunctionNamePlural()},
        {Id::Content, catalog.ExplanationUI()},
        {Id::Logic, catalog.LogicUI()},
        {Id::Members, catalog.MemberNamePlural()},
        {Id::States, catalog.StateNamePlural()},
        {Id::Particles, catalog.AuxiliaryVerbsAndParticles()},
        {Id::Comments, catalog.CommentPlural()},
        {Id::AllFunctions, catalog.AllFunctions()},
        {Id::Descendants, catalog.CurrentFunctionAndDescendants()},
        {Id::CurrentOnly, catalog.CurrentFunction()},
        {Id::Continue, catalog.ContinueReplacingOverLength()},
        {Id::Replace, catalog.Replace()},
        {Id::ReplaceAll, catalog.ReplaceAll()},
        {Id::FindNext, catalog.SearchFor()},
    };
    for (const auto &[id, text] : texts) {
        QWidget *control = FindControl(this, id);
        const QString shown = Capitalised(text);
        // Check boxes, radio buttons and push buttons all derive from QAbstractButton, so two
        // casts cover every kind of control in the table. A control that is neither is passed
        // over.
        if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(shown);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(shown);
    }
    // A group box has a title instead of a text and is neither a label nor a button, so the three
    // groups are set apart from the loop.
    FindControl<QGroupBox>(this, Id::TargetGroup)->setTitle(Capitalised(catalog.TargetLabel()));
    FindControl<QGroupBox>(this, Id::LogicGroup)->setTitle(Capitalised(catalog.TargetInLogic()));
    FindControl<QGroupBox>(this, Id::RangeGroup)->setTitle(Capitalised(catalog.Range()));
}

void CAllReplaceDlg::SetFindText(const QString &text)
{
    m_find->setText(text.left(kTextLimit));
    // Setting the text that is already there emits no textChanged, so the buttons are brought up
    // to date explicitly.
    UpdateControls();
}

void CAllReplaceDlg::FocusFindText()
{
    m_find->setFocus();
    // With the old text selected, typing replaces it at once.
    m_find->selectAll();
}

// A pass needs a text to find and at least one target, and if logic is among the targets, at least
// one of its details. Names and logic checked with all four details cleared therefore disables the
// buttons, although names alone would do. An empty replacement text is allowed, which deletes what
// is found.
void CAllReplaceDlg::UpdateControls()
{
    const bool anyTarget = m_names->isChecked() || m_content->isChecked() || m_logic->isChecked();
    const bool anyDetail = m_members->isChecked() || m_states->isChecked() || m_particles->isChecked() ||
                           m_comments->isChecked();
    const bool enabled = !m_find->text().isEmpty() && anyTarget && (!m_logic->isChecked() || anyDetail);
    // Find next follows the same condition as the two replacing buttons.
    for (QPushButton *button : m_buttons)
        button->setEnabled(enabled);
}

// The detail boxes are only disabled, not cleared, so checking logic again brings back the earlier
// selection.
void CAllReplaceDlg::OnLogicClicked()
{
    for (QCheckBox *box : {m_members, m_states, m_particles, m_comments})
        box->setEnabled(m_logic->isChecked());
    UpdateControls();
}

// Takes a snapshot of the controls. The four detail flags are copied as the boxes stand, so they
// can be true while `logic` is false.
stReplaceOptions CAllReplaceDlg::Options() const
{
    stReplaceOptions options;
    options.findText = m_find->text();
    options.replaceText = m_replace->text();
    options.names = m_names->isChecked();
    options.content = m_content->isChecked();
    options.logic = m_logic->isChecked();
    options.memberNames = m_members->isChecked();
    options.stateNames = m_states->isChecked();
    options.particles = m_particles->isChecked();
    options.comments = m_comments->isChecked();
    // Radio buttons in one group exclude each other, so testing two of them is enough; all
    // functions is what remains.
    options.range = m_ranges[1]->isChecked()   ? stReplaceOptions::CurrentAndDescendants
                    : m_ranges[2]->isChecked() ? stReplaceOptions::CurrentOnly
                                               : stReplaceOptions::AllFunctions;
    options.continueOverLength = m_continue->isChecked();
    return options;
}

void CAllReplaceDlg::showEvent(QShowEvent *event)
{
    // Permission to skip over-length places holds for one showing only and must be given anew each
    // time.
    m_continue->setChecked(false);
    QDialog::showEvent(event);
}

void CAllReplaceDlg::hideEvent(QHideEvent *event)
{
    // Cleared on hiding as well, so Options does not report the permission while the dialog is
    // hidden.
    m_continue->setChecked(false);
    QDialog::hideEvent(event);
}
