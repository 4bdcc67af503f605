#pragma once

#include "analysis/IntraMemberConsistencyRules.h"

#include <QDialog>

class CDocumentData;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The list of the document's same-member rules (dialog 620) with CSV export
// and import. It works on a copy: OK stores the copy in the document and sets
// the modified flag when something changed; Cancel leaves the document as it was.
class CIntelligencePage : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kMaxRules = 1000;

    explicit CIntelligencePage(CDocumentData &data, QWidget *parent = nullptr);

    const IntraMemberRules &WorkingCopy() const { return m_rules; }
    bool Changed() const { return m_changed; }

    void OnAdd();
    void OnChange();
    void OnDelete();
    void OnExport();
    void OnImport();
    void accept() override;

  private:
    void FillList();
    void UpdateButtons();
    void BrowseExport();
    void BrowseImport();
    QString DefaultExportPath() const;

    CDocumentData &m_data;
    IntraMemberRules m_rules;
    bool m_changed = false;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_change = nullptr;
    QLineEdit *m_exportPath = nullptr;
    QLineEdit *m_importPath = nullptr;
};
