#pragma once

#include <QDialog>

class CDocumentData;
class CZupFunction;
class QLineEdit;

// Changes a unit function's name (dialog 870): on OK the new name goes into the
// function and into every Fn line that calls it. A name in use is refused while
// the document does not allow duplicate names, the function's own name included.
class CFunctionNameChangeDlg : public QDialog
{
    Q_OBJECT

  public:
    CFunctionNameChangeDlg(CDocumentData &document, CZupFunction &function, QWidget *parent = nullptr);

    void accept() override;

  private:
    CDocumentData &m_document;
    CZupFunction &m_function;
    QLineEdit *m_nameField = nullptr;
};
