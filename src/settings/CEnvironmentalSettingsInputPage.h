#pragma once

#include "settings/CEnvironmentPage.h"

#include <functional>

class CDocumentData;
class QLineEdit;

// The page that takes over the environment settings of another document file
// at once (dialog 836). After a successful read it refreshes everything and
// ends the sheet as Cancel, so that no other page writes its older values
// over the ones read.
class CEnvironmentalSettingsInputPage : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 836;
    enum ControlId { Explanation = 1824, Path = 1822, Open = 1823, Read = 1546 };

    // applyViewSettings gives the index panes and the results pane the settings read.
    CEnvironmentalSettingsInputPage(CDocumentData &data, std::function<void()> applyViewSettings,
                                    QWidget *parent = nullptr);

    // Reads the settings of the file named in the edit; false when it is no document.
    bool ReadSettings();

  protected:
    void Fill() override;
    bool Apply() override { return true; }

  private:
    void OnOpen();

    CDocumentData &m_data;
    std::function<void()> m_applyViewSettings;
    QLineEdit *m_path = nullptr;
};
