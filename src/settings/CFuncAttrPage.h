#pragma once

#include "ui/CSheetPage.h"
#include "model/CListedSettings.h"

#include <set>

class CDocumentData;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The header page of the environment settings (dialog 806): the function
// attributes, the inheritance of requirement ids, the omit-reason default and
// the hidden effort units. OK validates everything before it stores anything.
class CFuncAttrPage : public CSheetPage
{
    Q_OBJECT

  public:
    explicit CFuncAttrPage(CDocumentData &data, QWidget *parent = nullptr);

    bool Validate() override;
    bool Store() override;
    int ChangeMask() const override { return m_changes; }

  private:
    void Refill();
    void ShowSelection();
    void CopyEdits();
    void NewDefinition();
    void DeleteDefinition();
    void DefaultDefinitions();
    int Selected() const;
    bool CheckList();

    CDocumentData &m_data;
    CListedSettings m_items;
    std::set<int> m_usedKeys;
    bool m_listChanged = false;
    bool m_editsLive = true;
    int m_changes = 0;
    QListWidget *m_list = nullptr;
    QLineEdit *m_symbol = nullptr;
    QLineEdit *m_explanation = nullptr;
    QPushButton *m_delete = nullptr;
    QCheckBox *m_topDown = nullptr;
    QCheckBox *m_bottomUp = nullptr;
    QCheckBox *m_omitReason = nullptr;
    QButtonGroup *m_units = nullptr;
    QLineEdit *m_factors[3] = {};
};
