#pragma once

#include "settings/CEnvironmentPage.h"
#include "settings/SpinEdit.h"

#include <functional>

class CDocumentData;
class QCheckBox;

// The other settings page (dialog 804): automatic saving and its interval.
// Whether names may repeat and whether the primary occurrence is told apart
// belong to the same-name page; their hidden boxes here are not applied.
class COtherPage : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 804;
    enum ControlId {
        AutoSave = 1078,
        IntervalEdit = 1602,
        IntervalSpin = 1601,
        MinutesLabel = 1775,
        DuplicateNames = 1645,
        DistinguishPrimary = 1080,
    };
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 60;

    // restartAutoSave starts or stops the auto-save timer after the stored settings.
    COtherPage(CDocumentData &data, std::function<void()> restartAutoSave, QWidget *parent = nullptr);

  protected:
    void Fill() override;
    bool Check() override;
    bool Apply() override;

  private:
    bool IntervalIsValid() const;
    void UpdateInterval();

    CDocumentData &m_data;
    std::function<void()> m_restartAutoSave;
    QCheckBox *m_autoSave = nullptr;
    stSpinEdit m_interval;
};
