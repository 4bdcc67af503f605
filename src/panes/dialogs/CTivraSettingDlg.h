#pragma once

#include "model/stTivraNames.h"

#include <QDialog>

class CDocumentData;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The line-mark settings: the names of the eight groups and the name, icon
// colour, icon shape and group of the sixteen attributes, in the interface
// language. Decide stores an edit in a working copy; OK writes what differs
// back into the document.
class CTivraSettingDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CTivraSettingDlg(CDocumentData &data, QWidget *parent = nullptr);

    // TivraSettingDlg::TablesChanged after an OK that changed the tables, else 0.
    int ChangeFlags() const { return m_changeFlags; }

    void accept() override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void BuildControls();
    void OnInitDialog();
    void SetTexts();
    void OnGroupSelected();
    void OnAttributeSelected();
    void OnEditChanged();
    void OnGroupDecide();
    void OnAttributeDecide();
    void OnGroupDefault();
    void OnAttributeDefault();
    void EnableAttributeEditors(bool enable);
    bool HasPendingAttributeEdit() const;
    bool HasPendingGroupEdit() const;
    bool StoreIntoDocument();

    CDocumentData &m_data;
    int m_changeFlags = 0;
    stTivraNames m_work;

    QListWidget *m_groupList = nullptr;
    QLineEdit *m_groupName = nullptr;
    QPushButton *m_groupDecide = nullptr;
    QPushButton *m_groupDefault = nullptr;
    QListWidget *m_attributeList = nullptr;
    QLineEdit *m_attributeName = nullptr;
    QComboBox *m_colour = nullptr;
    QComboBox *m_groupNumber = nullptr;
    QComboBox *m_shape = nullptr;
    QPushButton *m_attributeDecide = nullptr;
    QPushButton *m_attributeDefault = nullptr;
};
