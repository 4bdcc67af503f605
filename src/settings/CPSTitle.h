#pragma once

#include "settings/CPrintSettingsPage.h"
#include "settings/stPrintSheetCopy.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// The title page's layout: where the title, the file name, the version and
// two input texts stand, their frames and the two fonts; it also edits the
// document title, in the sheet's copy like everything else.
class CPSTitle : public CPrintSettingsPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 579;
    static constexpr int kTitleLength = 128;
    static constexpr int kInputLength = 24;
    static constexpr int kFaceLength = 64;
    enum Control {
        TitleEdit = 1618,
        TitleList = 1282,
        TitleBorder = 1078,
        Text1Edit = 1300,
        Text2Edit = 1217,
        TitleFaceList = 1286,
        TitleSizeList = 1287,
        OtherFaceList = 1288,
        OtherSizeList = 1289
    };
    static constexpr uint16_t kSizes[] = {80,  90,  100, 105, 110, 120, 140, 160, 180,
                                          200, 220, 240, 260, 280, 360, 480, 720};

    explicit CPSTitle(stPrintSheetCopy &copy, QWidget *parent = nullptr);

  protected:
    bool Apply() override;

  private:
    struct stItemControls
    {
        QLineEdit *edit = nullptr; // null for the file name and the version
        QComboBox *positions = nullptr;
        QCheckBox *border = nullptr;
    };
    void UpdateEnabling();

    stPrintSheetCopy &m_copy;
    stItemControls m_controls[5];
    QComboBox *m_faces[2] = {};
    QComboBox *m_sizes[2] = {};
};
