#pragma once

#include "settings/CPrintSettingsPage.h"
#include "settings/SpinEdit.h"

struct stPrintSettings;
class QComboBox;
class QLineEdit;

// Page margins, the items of the page header and footer and their two input
// texts. A margin outside 0 to 50 millimetres is refused with its message.
class CPSOther : public CPrintSettingsPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 578;
    static constexpr int kMaxMargin = 50;
    static constexpr int kTextLength = 16;
    static constexpr uint16_t kNoItem = 65535;
    enum Control {
        LeftEdit = 1287,
        RightEdit = 1288,
        TopEdit = 1289,
        BottomEdit = 1290,
        HeaderLeftList = 1267,
        FooterCenterList = 1271,
        Text1Edit = 1281,
        Text2Edit = 1282
    };

    explicit CPSOther(stPrintSettings &settings, QWidget *parent = nullptr);

    // The fifteen header and footer items as the lists show them.
    static QStringList ItemTexts();

  protected:
    bool Apply() override;

  private:
    stPrintSettings &m_settings;
    stSpinEdit m_margins[4];
    QComboBox *m_lists[6] = {};
    QLineEdit *m_texts[2] = {};
};
