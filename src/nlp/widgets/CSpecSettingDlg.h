#pragma once

#include <QDialog>

class CDocumentData;
class QCheckBox;

// The conversion's one setting: delete the blanks in front of heading titles.
class CSpecSettingDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CSpecSettingDlg(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

  private:
    CDocumentData &m_data;
    QCheckBox *m_deleteBlanks = nullptr;
};
