#pragma once

#include "settings/CEnvironmentPage.h"

class CDocumentData;
class QCheckBox;

// The content-column page (dialog 831): whether every function window gives
// its content column the one shared height.
class CExplanationSettingsPage : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 831;
    enum ControlId { SharedHeight = 1078 };

    explicit CExplanationSettingsPage(CDocumentData &data, QWidget *parent = nullptr);

  protected:
    void Fill() override;
    bool Apply() override;

  private:
    CDocumentData &m_data;
    QCheckBox *m_sharedHeight = nullptr;
};
