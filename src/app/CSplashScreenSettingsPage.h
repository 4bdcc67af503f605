#pragma once

#include "app/CStartUpDialog.h"
#include "ui/CSheetPage.h"

class CMainFrame;
class QComboBox;

// The environment-settings page of the splash window (dialog 830): how many
// seconds "StartUpWait" shows the splash at the next start.
class CSplashScreenSettingsPage : public CSheetPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 830;
    static constexpr int kSecondsList = 1589;
    static constexpr int kShowTimeLabel = 1771;
    static constexpr int kSecondsLabel = 1772;
    static constexpr int kSecondsHelp = 1773;
    static constexpr int kExplanation = 2604;
    static constexpr int kMaxSeconds = CStartUpDialog::kMaxWaitSeconds;

    explicit CSplashScreenSettingsPage(QWidget *parent = nullptr);

    QComboBox *SecondsList() const { return m_seconds; }
    // Writes the chosen number of seconds; nothing when none is chosen.
    bool Store() override;

    // Adds the page to the frame's environment settings.
    static void Register(CMainFrame &frame);

  private:
    QComboBox *m_seconds = nullptr;
};
