#pragma once

#include <QDialog>

class CDocumentData;
class QLineEdit;

// Asks the name of a unit function to be created (dialog 816). Any name of up to
// 256 characters is taken, the empty one too, except a name in use while the
// document does not allow duplicate names; the caller creates the function.
class CFunctionNameprompt : public QDialog
{
    Q_OBJECT

  public:
    explicit CFunctionNameprompt(CDocumentData &document, QWidget *parent = nullptr);

    // The entered name, after OK.
    QString Name() const { return m_name; }

    void accept() override;

  private:
    CDocumentData &m_document;
    QLineEdit *m_nameField = nullptr;
    QString m_name;
};
