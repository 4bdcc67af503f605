#pragma once

#include <QDialog>

class CDocumentData;
class QCheckBox;
class QTreeWidget;

// Chooses the two states to compare: a stored version first, then a later
// stored version or the working data. OK runs the comparison, whose report
// goes to the results pane, and closes the dialog.
class CShowDifferenceDialog : public QDialog
{
    Q_OBJECT

  public:
    explicit CShowDifferenceDialog(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

  private:
    void BuildControls();
    void OnInitDialog();
    void OnBnClickedShowDifferenceWithWorkingCopy();
    void Refuse(const QString &message);

    CDocumentData &m_data;
    QTreeWidget *m_firstList = nullptr;
    QTreeWidget *m_secondList = nullptr;
    QCheckBox *m_withWorkingData = nullptr;
};
