#pragma once

#include <QDialog>

class CDocumentData;
class QCheckBox;
class QLineEdit;

// Writes the logic-vocabulary file (dialog 835): every member name and pair
// the logic uses, with or without the definitions.
class CExportMemberNamesAndStateNamesWindow : public QDialog
{
    Q_OBJECT

  public:
    explicit CExportMemberNamesAndStateNamesWindow(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

  private:
    CDocumentData &m_data;
    QLineEdit *m_path = nullptr;
    QCheckBox *m_withDefinitions = nullptr;
};

// The import command of the logic-vocabulary file: a file chosen in the
// documents folder is read into the vocabulary with a report in the results pane.
void ImportMemberAndStateNames(CDocumentData &data, QWidget *parent);
// The same for a chosen path; false when the file was refused.
bool ImportMemberAndStateNamesFrom(CDocumentData &data, const QString &path);
