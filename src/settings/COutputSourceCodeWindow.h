#pragma once

#include <QDialog>

class CDocumentData;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The source-code output (dialog 832): a template expanded for every unit
// function in outline order into one UTF-8 file. The template and the file
// name are stored in the document.
class COutputSourceCodeWindow : public QDialog
{
    Q_OBJECT

  public:
    explicit COutputSourceCodeWindow(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

  private:
    void CheckTemplate();
    void OnDefault();
    void OnBrowse();
    // Stores the file name and the template; the document is marked when they changed.
    void StoreSettings();

    CDocumentData &m_data;
    QLineEdit *m_path = nullptr;
    QPlainTextEdit *m_template = nullptr;
    QPushButton *m_ok = nullptr;
};
