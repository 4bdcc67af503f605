#pragma once

#include "settings/CEnvironmentPage.h"

class CDocumentData;
class QCheckBox;
class QComboBox;

// The logic-column page (dialog 227): which side columns the function windows
// show, their widths and the colours of member and state names in them.
class CDlgHeader : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 227;
    enum ControlId {
        SharedWidths = 1079,
        ShowInput = 1590,
        ShowOutput = 1591,
        SameSize = 1592,
        MemberColorLabel = 1202,
        MemberColor = 1204,
        StateColorLabel = 1203,
        StateColor = 1205,
    };

    explicit CDlgHeader(CDocumentData &data, QWidget *parent = nullptr);

  protected:
    void Fill() override;
    bool Apply() override;

  private:
    CDocumentData &m_data;
    QCheckBox *m_sharedWidths = nullptr;
    QCheckBox *m_input = nullptr;
    QCheckBox *m_output = nullptr;
    QCheckBox *m_sameSize = nullptr;
    QComboBox *m_memberColor = nullptr;
    QComboBox *m_stateColor = nullptr;
};
