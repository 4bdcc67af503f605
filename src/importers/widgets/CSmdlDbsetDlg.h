#pragma once

#include "importers/widgets/CDictionaryDialog.h"

class CDocumentData;
class QLineEdit;
class QTreeWidget;

// The translation settings: edits the dictionary's three name tables row by
// row; the 種別 edit chooses the table a change goes to. Every change is
// committed at once. When the data source cannot be opened the dialog says
// why and does not show.
class CSmdlDbsetDlg : public CDictionaryDialog
{
    Q_OBJECT

  public:
    explicit CSmdlDbsetDlg(CDocumentData &document, QWidget *parent = nullptr);

    void OnAdd();
    void OnReplace();
    void OnDelete();
    void OnSearch();
    void RefreshList();

  private:
    void BuildControls();
    void OnInitDialog();
    void OnItemChanged();
    // The selected row's 原文, or nothing without a selection.
    std::optional<QString> SelectedSource() const;

    CTranslationDictionary::Rows m_rows;
    QTreeWidget *m_list = nullptr;
    QLineEdit *m_source = nullptr;
    QLineEdit *m_japanese = nullptr;
    QLineEdit *m_english = nullptr;
    QLineEdit *m_kind = nullptr;
    QLineEdit *m_searchText = nullptr;
    qsizetype m_lastFound = -1;
};
