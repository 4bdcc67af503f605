#pragma once

#include "model/CListedSettings.h"

#include <QDialog>

class CDocumentData;
class CZupFunction;
class QLineEdit;
class QListWidget;
class QPushButton;

// The own requirement ids of one unit function (dialog 803); nothing reaches
// the unit function before OK, and OK refuses empty and repeated ids.
class CChangeRequirementDialog : public QDialog
{
    Q_OBJECT

  public:
    CChangeRequirementDialog(CDocumentData &data, CZupFunction &function, QWidget *parent = nullptr);

    void accept() override;

  private:
    void Refill();
    void ShowSelection();
    int Selected() const;

    CDocumentData &m_data;
    CZupFunction &m_function;
    CListedSettings m_items;
    QListWidget *m_list = nullptr;
    QLineEdit *m_id = nullptr;
    QPushButton *m_delete = nullptr;
};
