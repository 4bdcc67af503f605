/*
 * Builds a rule from the heading's member and states, has it edited in a modal dialog and writes
 * it to the document only after acceptance.
 */
#include "panes/CJumperToIntraMemberConsistency.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "panes/dialogs/CIntelligenceDialog.h"

#include <QApplication>

void CJumperToIntraMemberConsistency::Jump()
{
    const auto field = [](const QString &text) {
        return CutToField(text, stNonInconsistency::kNameCapacity);
    };
    stNonInconsistency proposal;
    // Both halves name the same member; only the two states differ.
    proposal.If1Member = field(m_member);
    proposal.If2Member = field(m_member);
    proposal.If1Status = field(m_firstState);
    proposal.If2Status = field(m_secondState);
    CDocumentData &data = GetDocumentData();
    // Working on a copy leaves the document's list unchanged when the dialog is cancelled.
    IntraMemberRules rules = CopyRules(data.nonInconsistencies);
    CIntelligenceDialog dialog(rules, proposal, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return;
    rules.push_back(dialog.Rule());
    SortIntraMemberConsistencyRules(rules);
    StoreRules(data.nonInconsistencies, rules);
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}
