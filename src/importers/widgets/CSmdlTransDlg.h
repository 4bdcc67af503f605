#pragma once

#include "importers/widgets/CDictionaryDialog.h"

class CDocumentData;
class QPushButton;

// The translation run: replaces the names in the logic of a range of unit
// functions by their Japanese or English translations from the dictionary.
// When the data source cannot be opened the dialog says why and does not show.
class CSmdlTransDlg : public CDictionaryDialog
{
    Q_OBJECT

  public:
    explicit CSmdlTransDlg(CDocumentData &document, QWidget *parent = nullptr);

    void OnRun();

  private:
    void BuildControls();
    void OnInitDialog();

    CDocumentData &m_document;
    QPushButton *m_run = nullptr;
};
