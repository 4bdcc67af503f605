#pragma once

#include "settings/CEnvironmentPage.h"

class CDocumentData;
class QCheckBox;

// The page of the index-ordered table of contents (dialog 812): the outline
// number before each name and, for a reused unit function, the outline number
// of its primary occurrence after it. Its hidden settings are not applied.
class COutlineNumberOrderdIndexSettingsPage : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 812;
    enum ControlId {
        ShowPrefix = 1080,
        ShowPostfix = 1679,
        ShowReuseSource = 1351,
        ShortNumbers = 1355,
        LeadingDelimiter = 1078,
        ShowNumbers = 1645,
    };

    explicit COutlineNumberOrderdIndexSettingsPage(CDocumentData &data, QWidget *parent = nullptr);

  protected:
    void Fill() override;
    bool Apply() override;

  private:
    CDocumentData &m_data;
    QCheckBox *m_prefix = nullptr;
    QCheckBox *m_postfix = nullptr;
};
