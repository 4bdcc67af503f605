#pragma once

#include "importers/widgets/CDictionaryDialog.h"

class CDocumentData;
class QFormLayout;
class QLineEdit;
class QTreeWidget;

// The meaning settings: edits the dictionary's glossary row by row. Every
// change is committed at once; closing only releases the connection. When the
// data source cannot be opened the dialog says why and does not show.
class CSmdlDbmeanDlg : public CDictionaryDialog
{
    Q_OBJECT

  public:
    explicit CSmdlDbmeanDlg(CDocumentData &document, QWidget *parent = nullptr);

    void OnAdd();
    void OnReplace();
    void OnDelete();
    void OnSearch();

  private:
    void BuildControls();
    void OnInitDialog();
    void OnItemChanged();
    void RefreshList();
    void RefreshKeepingPosition(qsizetype row);
    QLineEdit *AddEdit(QFormLayout *form, int id, int labelId, const QString &label, int maxLength);

    CTranslationDictionary::Rows m_rows;
    QTreeWidget *m_list = nullptr;
    QLineEdit *m_source = nullptr;
    QLineEdit *m_meaningJa = nullptr;
    QLineEdit *m_meaningEn = nullptr;
    QLineEdit *m_functionJa = nullptr;
    QLineEdit *m_functionEn = nullptr;
    QLineEdit *m_searchText = nullptr;
    qsizetype m_lastFound = -1;
};
