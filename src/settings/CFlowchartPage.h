#pragma once

#include <QDialog>
#include <QStringList>

class CDocumentData;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The process matrix (dialog 638): the sixteen process names, the row mode
// and the file. The names reach the document only with a written file.
class CFlowchartPage : public QDialog
{
    Q_OBJECT

  public:
    explicit CFlowchartPage(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;
    const QStringList &WorkingNames() const { return m_names; }

  private:
    QString LineText(int slot) const;
    void FillList();
    void ShowSelection();
    void NameEdited();
    void SetDefaults();

    CDocumentData &m_data;
    QStringList m_names;
    QLineEdit *m_path = nullptr;
    QListWidget *m_list = nullptr;
    QLineEdit *m_name = nullptr;
    QRadioButton *m_both = nullptr;
    QRadioButton *m_requirements = nullptr;
    QRadioButton *m_functions = nullptr;
};
