#pragma once

#include "analysis/IntraMemberConsistencyRules.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

// Edits one same-member rule (dialog 619): the member and state of two
// assumptions (the second member follows the first) and, with state
// clearance, the action between them. OK refuses an incomplete rule and one
// the list already holds, and otherwise keeps the list sorted.
class CIntelligenceDialog : public QDialog
{
    Q_OBJECT

  public:
    // A new rule appended to the list (index -1), or the list's rule at the index changed.
    CIntelligenceDialog(IntraMemberRules &rules, int index, QWidget *parent = nullptr);
    // A proposed rule, which the caller adds to the list itself after OK.
    CIntelligenceDialog(IntraMemberRules &rules, const stNonInconsistency &proposal,
                        QWidget *parent = nullptr);

    // The rule as OK stored it.
    const stNonInconsistency &Rule() const { return m_rule; }
    void accept() override;

  private:
    void Build();
    void ShowRule(const stNonInconsistency &rule);
    void EnableAction();
    stNonInconsistency ReadRule() const;

    IntraMemberRules &m_rules;
    int m_index = -1;
    bool m_prefilled = false;
    stNonInconsistency m_rule;
    QLineEdit *m_edits[6] = {};
    QCheckBox *m_useClearance = nullptr;
    QLabel *m_actionLabels[2] = {};
};
