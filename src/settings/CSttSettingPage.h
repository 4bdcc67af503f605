#pragma once

#include "ui/CSheetPage.h"
#include "model/stSttCssSettings.h"
#include "settings/SpinEdit.h"

#include <array>

class CDocumentData;
class CMessageCatalog;
class QComboBox;

// The environment-settings page of the state-transition table's look: the
// table's margins, line height and border, and one block of cell, font and
// border settings per cell class. It edits a copy and writes the document's
// record on OK only when the copy differs.
class CSttSettingPage : public CSheetPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 837;
    // The sheet's refresh bit of the state-transition table.
    static constexpr int kChangedFlag = 0x20;
    enum ControlId {
        TopEdit = 1929,
        TopSpin = 1918,
        LeftEdit = 1959,
        LeftSpin = 1919,
        LineHeightEdit = 1956,
        LineHeightSpin = 1920,
        TableBorderSizeEdit = 1954,
        TableBorderSizeSpin = 1921,
        TableBorderStyleList = 1916,
        TableBorderRedList = 1960,
        TargetList = 1928,
        MaxWidthEdit = 1958,
        MaxWidthSpin = 1923,
        BackRedList = 1966,
        TextAlignList = 1926,
        OverflowList = 1927,
        FontSizeEdit = 1957,
        FontSizeSpin = 1922,
        FontWeightList = 1917,
        FontRedList = 1963,
        BorderSizeEdit = 1955,
        BorderSizeSpin = 1925,
        BorderStyleList = 1924,
        BorderRedList = 1969,
    };
    // The class blocks in the order of the target list.
    static constexpr std::array<stSttCssSettings::CellClass, 5> kTargets = {
        stSttCssSettings::State, stSttCssSettings::Event, stSttCssSettings::Header, stSttCssSettings::Action,
        stSttCssSettings::Ignore};

    explicit CSttSettingPage(CDocumentData &document, QWidget *parent = nullptr);

    bool Validate() override;
    bool Store() override;
    int ChangeMask() const override { return m_changeFlags; }

    // Puts the class block of the target into the class controls.
    void ShowClassSettings(int target);
    // Reads and checks the class controls into the target's block; false
    // (with the warning, the focus on the edit) at the first number out of range.
    bool StoreClassSettings(int target);
    int CurrentTarget() const { return m_currentTarget; }
    const stSttCssSettings &Settings() const { return m_settings; }

  private:
    struct stColourLists
    {
        std::array<QComboBox *, 3> lists{};
    };

    void BuildControls();
    void ShowTableSettings();
    void OnTargetChanged(int target);
    stColourLists MakeColourLists(int firstId);
    static void ShowColour(const stColourLists &lists, uint16_t colour);
    static uint16_t ReadColour(const stColourLists &lists);
    bool CheckRange(const stSpinEdit &field, int minimum, int maximum, const QStringList &path) const;
    QStringList ClassPath(int target, QString (CMessageCatalog::*group)() const,
                          QString (CMessageCatalog::*name)() const) const;

    CDocumentData &m_document;
    stSttCssSettings m_settings;
    int m_currentTarget = 0;
    int m_changeFlags = 0;

    stSpinEdit m_top;
    stSpinEdit m_left;
    stSpinEdit m_lineHeight;
    stSpinEdit m_tableBorderSize;
    QComboBox *m_tableBorderStyle = nullptr;
    stColourLists m_tableBorderColour;
    QComboBox *m_target = nullptr;
    stSpinEdit m_maxWidth;
    stColourLists m_backColour;
    QComboBox *m_textAlign = nullptr;
    QComboBox *m_overflow = nullptr;
    stSpinEdit m_fontSize;
    QComboBox *m_fontWeight = nullptr;
    stColourLists m_fontColour;
    stSpinEdit m_borderSize;
    QComboBox *m_borderStyle = nullptr;
    stColourLists m_borderColour;
};
