/*
 * Builds the editor for one rule and writes the result into the caller's list. Both constructors
 * build the controls, show a rule if there is one and set the state of the action fields. From
 * then on the fields hold the working text, and accept reads them back, checks them and stores the
 * rule. The list is held by reference, so an accepted change reaches the caller's list at once; a
 * refused OK or a Cancel leaves it untouched.
 */
#include "panes/dialogs/CIntelligenceDialog.h"

#include "catalogue/CMessageCatalog.h"
#include "panes/dialogs/InspectionDialogHelpers.h"
#include "panes/dialogs/InspectionDialogIds.h"
#include "platform/ui/DialogControls.h"
#include "platform/ui/WidgetIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace InspectionDialogs;

namespace {

// Indexes into m_edits. Build and ShowRule fill arrays in this same order, and each status must
// directly follow its member because MakePairGroup takes two neighbouring edits starting at the
// member.
enum Edit { If1Member, If1Status, If2Member, If2Status, DoMember, DoStatus };

// The edits must exist already; adding them to the grid makes them children of the group. The
// created labels go back through the array so that Build can set their texts later.
QGroupBox *MakePairGroup(QWidget *parent, int groupId, const int labelIds[2], QLineEdit *edits[2],
                         QLabel *labels[2])
{
    QGroupBox *group = MakeGroup(parent, groupId, QString());
    auto *grid = new QGridLayout(group);
    for (int i = 0; i < 2; ++i) {
        labels[i] = MakeLabel(group, labelIds[i], QString());
        grid->addWidget(labels[i], i, 0);
        grid->addWidget(edits[i], i, 1);
    }
    return group;
}

} // namespace

CIntelligenceDialog::CIntelligenceDialog(IntraMemberRules &rules, int index, QWidget *parent)
    : QDialog(parent), m_rules(rules), m_index(index)
{
    Build();
    // An index outside the list becomes -1, which accept treats as a new rule: with 5 rules, index
    // 5 opens an empty editor and OK appends.
    if (m_index >= 0 && m_index < int(m_rules.size()))
        ShowRule(m_rules[m_index]);
    else
        m_index = -1;
    // An unchecked box that stays unchecked emits no toggled signal, so the first state of the
    // action fields has to be set by hand.
    EnableAction();
}

// m_index keeps its -1 and m_prefilled is set, so accept neither replaces nor appends. The
// proposal is still checked against the list, and the caller takes the result from Rule().
CIntelligenceDialog::CIntelligenceDialog(IntraMemberRules &rules, const stNonInconsistency &proposal,
                                         QWidget *parent)
    : QDialog(parent), m_rules(rules), m_prefilled(true), m_rule(proposal)
{
    Build();
    ShowRule(proposal);
    EnableAction();
}

void CIntelligenceDialog::Build()
{
    SetDialogId(this, IntelligenceDlg::Dialog);
    const int editIds[6] = {IntelligenceDlg::If1Member, IntelligenceDlg::If1Status,
                            IntelligenceDlg::If2Member, IntelligenceDlg::If2Status,
                            IntelligenceDlg::DoMember,  IntelligenceDlg::DoStatus};
    for (int i = 0; i < 6; ++i)
        m_edits[i] = MakeLineEdit(this, editIds[i], stNonInconsistency::kNameCapacity);
    m_edits[If2Member]->setReadOnly(true);
    // The second member is read-only and copies the first on every change, so typing cannot make
    // the two differ.
    connect(m_edits[If1Member], &QLineEdit::textChanged, m_edits[If2Member], &QLineEdit::setText);

    auto *layout = new QVBoxLayout(this);
    QLabel *labels[2];
    const int first[2] = {IntelligenceDlg::If1MemberLabel, IntelligenceDlg::If1StatusLabel};
    const int second[2] = {IntelligenceDlg::If2MemberLabel, IntelligenceDlg::If2StatusLabel};
    const int action[2] = {IntelligenceDlg::DoMemberLabel, IntelligenceDlg::DoStatusLabel};
    QLabel *firstLabels[2];
    QLabel *secondLabels[2];
    QGroupBox *group1 =
        MakePairGroup(this, IntelligenceDlg::Assumption1Group, first, &m_edits[If1Member], firstLabels);
    QGroupBox *group2 =
        MakePairGroup(this, IntelligenceDlg::Assumption2Group, second, &m_edits[If2Member], secondLabels);
    QGroupBox *clearance =
        MakePairGroup(this, IntelligenceDlg::ClearanceGroup, action, &m_edits[DoMember], labels);
    m_actionLabels[0] = labels[0];
    m_actionLabels[1] = labels[1];
    m_useClearance = new QCheckBox(this);
    SetControlId(m_useClearance, IntelligenceDlg::UseClearance);
    QLabel *explanation = MakeLabel(clearance, IntelligenceDlg::Explanation, QString());
    explanation->setWordWrap(true);
    // The cast relies on MakePairGroup giving the group a grid layout. Its pairs fill rows 0 and
    // 1, so the check box and the explanation take rows 2 and 3 across both columns.
    auto *clearanceGrid = static_cast<QGridLayout *>(clearance->layout());
    clearanceGrid->addWidget(m_useClearance, 2, 0, 1, 2);
    clearanceGrid->addWidget(explanation, 3, 0, 1, 2);
    connect(m_useClearance, &QCheckBox::toggled, this, &CIntelligenceDialog::EnableAction);
    layout->addWidget(group1);
    layout->addWidget(group2);
    layout->addWidget(clearance);
    AddOkCancelRow(this, layout);

    const CMessageCatalog &catalog = GetMessageCatalog();
    // Runs before the specific texts below, so that those are the ones that remain.
    catalog.TranslateDialogCaptions(this);
    setWindowTitle(catalog.ConsistencyVocabularyAndSentences());
    group1->setTitle(catalog.Assumption1());
    group2->setTitle(catalog.Assumption2());
    clearance->setTitle(Capitalize(catalog.StateClearance()));
    for (QLabel *label : {firstLabels[0], secondLabels[0], labels[0]})
        label->setText(catalog.MemberName());
    for (QLabel *label : {firstLabels[1], secondLabels[1], labels[1]})
        label->setText(catalog.StateName());
    explanation->setText(catalog.StateClearanceExplanation());
    m_useClearance->setText(catalog.UseStateClearance());
}

void CIntelligenceDialog::ShowRule(const stNonInconsistency &rule)
{
    const QString texts[6] = {rule.If1Member, rule.If1Status, rule.If2Member,
                              rule.If2Status, rule.DoMember,  rule.DoStatus};
    // The order matters: setting edit 0 copies its text into edit 2, and the later step for edit 2
    // then puts in the rule's own second member.
    for (int i = 0; i < 6; ++i)
        m_edits[i]->setText(texts[i]);
    m_useClearance->setChecked(rule.DoFlg != 0);
}

void CIntelligenceDialog::EnableAction()
{
    // Disabled action fields keep their text, so unchecking and checking the box again loses
    // nothing, and ReadRule returns that text even with DoFlg 0.
    const bool on = m_useClearance->isChecked();
    m_edits[DoMember]->setEnabled(on);
    m_edits[DoStatus]->setEnabled(on);
    m_actionLabels[0]->setEnabled(on);
    m_actionLabels[1]->setEnabled(on);
}

stNonInconsistency CIntelligenceDialog::ReadRule() const
{
    stNonInconsistency rule;
    rule.DoFlg = m_useClearance->isChecked() ? 1 : 0;
    rule.If1Member = m_edits[If1Member]->text();
    rule.If1Status = m_edits[If1Status]->text();
    rule.If2Member = m_edits[If2Member]->text();
    rule.If2Status = m_edits[If2Status]->text();
    rule.DoMember = m_edits[DoMember]->text();
    rule.DoStatus = m_edits[DoStatus]->text();
    return rule;
}

void CIntelligenceDialog::accept()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stNonInconsistency rule = ReadRule();
    // The action pair counts only with state clearance: four filled assumption fields are enough
    // while DoFlg is 0, but all six are needed when it is 1.
    const bool incomplete = rule.If1Member.isEmpty() || rule.If1Status.isEmpty() ||
                            rule.If2Member.isEmpty() || rule.If2Status.isEmpty() ||
                            (rule.DoFlg && (rule.DoMember.isEmpty() || rule.DoStatus.isEmpty()));
    if (incomplete) {
        Ask(catalog.NotAllItemsEntered(), CCoreServices::Icon::Warning);
        return;
    }
    // The search covers the whole list, including the rule being edited, so a hit may be that rule
    // itself.
    const int found = FindIntraMemberConsistencyRule(m_rules, rule);
    if (found >= 0) {
        // An unchanged rule closes the editor, also where another rule of the list equals it.
        if (!m_prefilled && m_index >= 0 && FindIntraMemberConsistencyRule({m_rules[m_index]}, rule) == 0) {
            QDialog::accept();
            return;
        }
        Ask(Capitalize(catalog.AlreadyRegistered()), CCoreServices::Icon::Warning);
        return;
    }
    // Stored only after all checks have passed, so a refused OK leaves Rule() as it was.
    m_rule = rule;
    if (m_index >= 0)
        m_rules[m_index] = rule;
    else if (!m_prefilled)
        m_rules.push_back(rule);
    // Sorting can move the rule away from m_index, so a caller must not go on using its old row
    // number.
    SortIntraMemberConsistencyRules(m_rules);
    QDialog::accept();
}
