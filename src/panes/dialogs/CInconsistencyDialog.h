#pragma once

#include "analysis/SemanticRelationRules.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

// Edits one semantic relation (dialog 621): up to ten member/state pairs in
// their order and the relation's message. OK asks to drop empty pairs,
// refuses half-written pairs, a relation without pairs and one without a
// message, and otherwise stores the relation.
class CInconsistencyDialog : public QDialog
{
    Q_OBJECT

  public:
    // A new relation appended to the list (index -1), or the list's relation at the index changed.
    CInconsistencyDialog(SemanticRelations &relations, int index, QWidget *parent = nullptr);

    const std::vector<stRelationPair> &Pairs() const { return m_pairs; }
    void OnNew();
    void OnDelete();
    void accept() override;

  private:
    void FillList();
    void ShowPair(int index);
    void UpdateControls();
    void EditChanged();
    int SelectionMark() const;

    SemanticRelations &m_relations;
    int m_index = -1;
    std::vector<stRelationPair> m_pairs;
    QTreeWidget *m_list = nullptr;
    QLineEdit *m_member = nullptr;
    QLineEdit *m_state = nullptr;
    QLineEdit *m_message = nullptr;
    QPushButton *m_delete = nullptr;
    bool m_writeBack = true;
    bool m_notify = true;
};
