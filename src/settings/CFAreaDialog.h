/*
 * Declares a settings page that edits one CDocumentData through spin edits, check boxes and combo
 * boxes. Fill, Check and Apply override the base page and are protected, so they are reached
 * through the CEnvironmentPage interface and not by users of this class. The widget pointers start
 * as null, so nothing may use them before they are assigned.
 */
#pragma once

#include "settings/CEnvironmentPage.h"
#include "settings/SpinEdit.h"

class CDocumentData;
class QCheckBox;
class QComboBox;
class QLabel;

// The logic display page (dialog 424): indent width, nesting depth, line and
// outline numbers, the lines of if constructs with their colours, the colour
// of changed lines and the number of completion candidates.
class CFAreaDialog : public CEnvironmentPage
{
    Q_OBJECT

  public:
    static constexpr int kDialogId = 424;
    enum ControlId {
        IndentLabel = 1763,
        IndentEdit = 1597,
        IndentSpin = 1596,
        DepthLabel = 1766,
        DepthEdit = 1598,
        DepthSpin = 1599,
        ShowGroup = 1764,
        LineNumbers = 1087,
        OutlineNumbers = 1678,
        IfLinesGroup = 1015,
        ShowIfLines = 1645,
        SameColor = 1079,
        Color1Label = 1080,
        Color2Label = 1082,
        Color3Label = 1086,
        // The ids follow no fixed step: Color1 + 1 is 1082, which is Color2Label. A loop over the
        // three colours therefore needs a table of ids, not arithmetic.
        Color1 = 1081,
        Color2 = 1084,
        Color3 = 1088,
        ColorGroup = 1765,
        ChangesLabel = 1076,
        ChangesColor = 1045,
        CandidateGroup = 1832,
        RegisteredLabel = 1835,
        RegisteredEdit = 1833,
        RegisteredSpin = 1834,
        UnregisteredLabel = 1836,
        UnregisteredEdit = 1184,
        UnregisteredSpin = 1837,
        RegisteredMembers = 1078,
        RegisteredStates = 1083,
    };
    static constexpr int kMinDepth = 8;
    static constexpr int kMaxDepth = 16;
    // Must stay within the two bounds above, as 8 <= 12 <= 16 does now.
    static constexpr int kDefaultDepth = 12;
    static constexpr int kMaxCandidates = 60;

    explicit CFAreaDialog(CDocumentData &data, QWidget *parent = nullptr);

  protected:
    void Fill() override;
    bool Check() override;
    bool Apply() override;

  private:
    void UpdateLineControls();

    // Held by reference, so the document must outlive the page.
    CDocumentData &m_data;
    stSpinEdit m_indent;
    stSpinEdit m_depth;
    stSpinEdit m_registered;
    stSpinEdit m_unregistered;
    QCheckBox *m_lineNumbers = nullptr;
    QCheckBox *m_outlineNumbers = nullptr;
    QCheckBox *m_ifLines = nullptr;
    QCheckBox *m_sameColor = nullptr;
    QCheckBox *m_registeredMembers = nullptr;
    QCheckBox *m_registeredStates = nullptr;
    QComboBox *m_colors[3] = {};
    QLabel *m_colorLabels[3] = {};
    QComboBox *m_changes = nullptr;
};
