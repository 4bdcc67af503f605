#pragma once

#include <QDialog>

class CDocumentData;
class QLineEdit;
class QWidget;

// Asks for the file of the test specification. OK stores the name in the document and
// marks it modified; the command then writes the file.
class CTestSpecificationsDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CTestSpecificationsDlg(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

  private:
    void OnBrowse();

    CDocumentData &m_data;
    QLineEdit *m_fileName = nullptr;
};

// The test-specification command: the dialog, then the generation and its messages.
void RunTestSpecificationCommand(CDocumentData &data, QWidget *parent);
