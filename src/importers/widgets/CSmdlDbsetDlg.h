#pragma once

#include "importers/widgets/CDictionaryEditorDialog.h"

class CDocumentData;
class QLineEdit;

// The translation settings: edits the dictionary's three name tables row by
// row; the 種別 edit chooses the table a change goes to. When the data source
// cannot be opened the dialog says why and does not show.
class CSmdlDbsetDlg : public CDictionaryEditorDialog
{
    Q_OBJECT

  public:
    explicit CSmdlDbsetDlg(CDocumentData &document, QWidget *parent = nullptr);

    void OnAdd() override;
    void OnReplace() override;
    void OnDelete() override;
    void RefreshList();

  private:
    void BuildControls();
    void OnInitDialog();
    void OnItemChanged() override;
    // The selected row's 原文, or nothing without a selection.
    std::optional<QString> SelectedSource() const;

    QLineEdit *m_source = nullptr;
    QLineEdit *m_japanese = nullptr;
    QLineEdit *m_english = nullptr;
    QLineEdit *m_kind = nullptr;
};
