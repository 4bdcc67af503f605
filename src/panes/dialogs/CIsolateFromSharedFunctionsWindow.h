#pragma once

#include <QDialog>

class CDocumentData;
class QLineEdit;
class QPushButton;

// Asks the name of the copy that replaces a shared unit function (dialog 821),
// starting from a proposed name. OK needs a name that is not empty and, while the
// document does not allow duplicate names, not in use.
class CIsolateFromSharedFunctionsWindow : public QDialog
{
    Q_OBJECT

  public:
    CIsolateFromSharedFunctionsWindow(CDocumentData &document, const QString &proposal,
                                      QWidget *parent = nullptr);

    // The entered name, after OK.
    QString Name() const { return m_name; }

    void accept() override;

  private:
    CDocumentData &m_document;
    QLineEdit *m_nameField = nullptr;
    QPushButton *m_ok = nullptr;
    QString m_name;
};
