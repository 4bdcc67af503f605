#pragma once

#include "importers/widgets/CDictionaryDialog.h"

class QHBoxLayout;
class QLineEdit;
class QTreeWidget;

// A dictionary dialog that edits a table row by row: the list of the rows,
// the search on 原文 and the add, replace and delete buttons. Every change is
// committed at once.
class CDictionaryEditorDialog : public CDictionaryDialog
{
  public:
    using CDictionaryDialog::CDictionaryDialog;

    virtual void OnAdd() = 0;
    virtual void OnReplace() = 0;
    virtual void OnDelete() = 0;
    void OnSearch();

  protected:
    // Shows the selected row in the edits.
    virtual void OnItemChanged() = 0;
    // A row of the search label and the search text (in m_searchText).
    QHBoxLayout *MakeSearchRow(int maxLength);
    // Connects the list's selection and the search, add, delete, replace and
    // cancel buttons, found by their ids; none of the buttons is a default.
    void ConnectEditorControls();
    // The captions the editors share: 原文, 検索 and the search, add, delete
    // and replace buttons.
    void TranslateEditorCaptions();

    CTranslationDictionary::Rows m_rows;
    QTreeWidget *m_list = nullptr;
    QLineEdit *m_searchText = nullptr;
    qsizetype m_lastFound = -1;
};
