#pragma once

#include "analysis/SemanticRelationRules.h"

#include <QDialog>

class CDocumentData;
class QListWidget;
class QPushButton;
class QTreeWidget;

// The list of the document's semantic relations (dialog 622). It works on a
// copy: OK stores the copy and sets the modified flag when something changed;
// Cancel leaves the document's list and the flag as they were.
class CInconsistencyPage : public QDialog
{
    Q_OBJECT

  public:
    explicit CInconsistencyPage(CDocumentData &data, QWidget *parent = nullptr);

    const SemanticRelations &WorkingCopy() const { return m_relations; }
    bool Changed() const { return m_changed; }

    void OnAdd();
    void OnChange();
    void OnDelete();
    void accept() override;

  private:
    void ShowSelectedPairs();
    void UpdateButtons();
    int SelectedRelation() const;

    CDocumentData &m_data;
    SemanticRelations m_relations;
    int m_listedNames = 0;
    bool m_changed = false;
    QListWidget *m_names = nullptr;
    QTreeWidget *m_pairs = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_change = nullptr;
};
