#pragma once

#include "importers/widgets/CDictionaryEditorDialog.h"

class CDocumentData;
class QFormLayout;
class QLineEdit;

// The meaning settings: edits the dictionary's glossary row by row; closing
// only releases the connection. When the data source cannot be opened the
// dialog says why and does not show.
class CSmdlDbmeanDlg : public CDictionaryEditorDialog
{
    Q_OBJECT

  public:
    explicit CSmdlDbmeanDlg(CDocumentData &document, QWidget *parent = nullptr);

    void OnAdd() override;
    void OnReplace() override;
    void OnDelete() override;

  private:
    void BuildControls();
    void OnInitDialog();
    void OnItemChanged() override;
    void RefreshList();
    void RefreshKeepingPosition(qsizetype row);
    QLineEdit *AddEdit(QFormLayout *form, int id, int labelId, const QString &label, int maxLength);

    QLineEdit *m_source = nullptr;
    QLineEdit *m_meaningJa = nullptr;
    QLineEdit *m_meaningEn = nullptr;
    QLineEdit *m_functionJa = nullptr;
    QLineEdit *m_functionEn = nullptr;
};
