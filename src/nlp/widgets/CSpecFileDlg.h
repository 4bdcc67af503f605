#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class CDocumentData;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The single file operations of the requirements-document conversion, and the one
// place where the user names the morphological analyser and its code page.
class CSpecFileDlg : public QDialog
{
    Q_OBJECT

  public:
    CSpecFileDlg(CDocumentData &data, QString workFolder, QWidget *parent = nullptr);

    int GetOperation() const;
    void SetOperation(int index);
    void SetPaths(const QString &input, const QString &output);
    // Carries the selected operation out; false after its message.
    bool OnRun();
    void accept() override;

  private:
    void BuildControls();
    void Browse(QLineEdit *edit, const QString &title, const QString &filter);

    CDocumentData &m_data;
    QString m_workFolder;
    QString m_shownProgram;
    QLineEdit *m_input = nullptr;
    QLineEdit *m_output = nullptr;
    QLineEdit *m_analyser = nullptr;
    QComboBox *m_codePage = nullptr;
    QList<QRadioButton *> m_operations;
    QPushButton *m_run = nullptr;
};
