#pragma once

#include "settings/CPrintSettingsPage.h"

#include <utility>
#include <vector>

struct stPrintTargetSettings;
class QCheckBox;
class QComboBox;
class QRadioButton;

// How unit functions are printed: range, zoom, the one-line option, which
// unit functions are skipped and which items of each are printed.
class CPSSingle : public CPrintSettingsPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 580;
    enum Control {
        LogicCheck = 1092,
        AntecedentCheck = 1093,
        ConsequentCheck = 1094,
        LineNumberCheck = 1095,
        SkipUnplacedCheck = 1080,
        SkipWithoutLogicCheck = 1081
    };
    // The item bits the page offers; the others of the block stay as they are.
    static constexpr uint16_t kOfferedItems = 0x0003 | 0x0008 | 0x0400 | 0x0800 | 0x1000 | 0x2000 | 0x4000;

    explicit CPSSingle(stPrintTargetSettings &block, QWidget *parent = nullptr);

  protected:
    bool Apply() override;

  private:
    void UpdateLogicItems();

    stPrintTargetSettings &m_block;
    QRadioButton *m_range[3] = {};
    QComboBox *m_zoom = nullptr;
    QCheckBox *m_omission = nullptr;
    QCheckBox *m_skipUnplaced = nullptr;
    QCheckBox *m_skipWithoutLogic = nullptr;
    QCheckBox *m_logic = nullptr;
    // Item boxes with their bits, the logic box's three dependants last.
    std::vector<std::pair<QCheckBox *, uint16_t>> m_items;
};
