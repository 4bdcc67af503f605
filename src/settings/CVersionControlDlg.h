#pragma once

#include <QDialog>

class CDocumentData;
class QCheckBox;
class QRadioButton;

// How saving treats stored versions (dialog 607): whether a plain save offers
// to store a new version and which part of its number grows.
class CVersionControlDlg : public QDialog
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 607;
    enum ControlId { UseVersions = 1078, NumberGroup = 1568, Remain = 1383, Major = 1056, Minor = 1057 };

    explicit CVersionControlDlg(CDocumentData &data, QWidget *parent = nullptr);

    void accept() override;

  private:
    CDocumentData &m_data;
    QCheckBox *m_useVersions = nullptr;
    QRadioButton *m_remain = nullptr;
    QRadioButton *m_major = nullptr;
    QRadioButton *m_minor = nullptr;
};
