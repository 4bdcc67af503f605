#pragma once

#include "importers/widgets/CDictionaryDialog.h"

class CDocumentData;
class QPushButton;
class QTreeWidget;

// The translation registration: enters the names used in the logic of a range
// of unit functions into the name tables with empty translations, and empties
// the name tables. When the data source cannot be opened the dialog says why
// and does not show.
class CSmdlDbregDlg : public CDictionaryDialog
{
    Q_OBJECT

  public:
    explicit CSmdlDbregDlg(CDocumentData &document, QWidget *parent = nullptr);

    void OnRegister();
    void OnDeleteAll();
    void RefreshList();

  private:
    void BuildControls();
    void OnInitDialog();

    CDocumentData &m_document;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_register = nullptr;
};
