#pragma once

#include <QDialog>

class CDocumentData;
class QButtonGroup;
class QCheckBox;
class QLineEdit;

// Exports the document, or a chosen part of it, as one RTF file (dialog 840):
// table of contents, header fields, contents and logic of the unit functions.
class CZup2RtfDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CZup2RtfDlg(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

  private:
    int32_t CheckedItems() const;

    CDocumentData &m_data;
    QCheckBox *m_items[4] = {};
    QButtonGroup *m_range = nullptr;
    QLineEdit *m_path = nullptr;
};
