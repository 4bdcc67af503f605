#pragma once

#include "settings/CPrintSettingsPage.h"

struct stPrintTargetSettings;
class QCheckBox;
class QComboBox;
class QRadioButton;

// The print pages of the outline-number index, the hierarchical index, the
// results and the notes: range (the indexes), zoom, the one-line option and
// the start-time line (results) of their target block.
class CPSTargetPage : public CPrintSettingsPage
{
    Q_OBJECT

  public:
    static CPSTargetPage *IDIndex(stPrintTargetSettings &block, QWidget *parent = nullptr);
    static CPSTargetPage *HirIndex(stPrintTargetSettings &block, QWidget *parent = nullptr);
    static CPSTargetPage *Output(stPrintTargetSettings &block, QWidget *parent = nullptr);
    static CPSTargetPage *Memo(stPrintTargetSettings &block, QWidget *parent = nullptr);

  protected:
    bool Apply() override;

  private:
    struct stLayout
    {
        int dialogId;
        const char *name;
        int rangeGroup; // 0: no range
        int radios[3];
        int zoomLabel;
        int zoomList;
        int percentLabel;
        int omission; // 0: none
        int stamp;    // 0: none
    };
    CPSTargetPage(const QString &title, const stLayout &layout, stPrintTargetSettings &block,
                  QWidget *parent);

    stPrintTargetSettings &m_block;
    QRadioButton *m_range[3] = {};
    QComboBox *m_zoom = nullptr;
    QCheckBox *m_omission = nullptr;
    QCheckBox *m_stamp = nullptr;
};
