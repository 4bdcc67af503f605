/*
 * Ties two path fields and three button handlers to a document held by reference, so that document
 * must outlive the dialog.
 */
#pragma once

#include <QDialog>

class CDocumentData;
class QLineEdit;

// The function-attribute matrix (dialog 792): export, import and list.
class CAttributeDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CAttributeDlg(CDocumentData &data, QWidget *parent = nullptr);

  private:
    void Export();
    void Import();
    void List();

    CDocumentData &m_data;
    QLineEdit *m_exportPath = nullptr;
    QLineEdit *m_importPath = nullptr;
};
