#pragma once

#include <QSize>
#include <QString>

#include <initializer_list>
#include <map>

class CEditEx;
class CFloatEdit;
class QCheckBox;
class QComboBox;
class QFont;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the header form: built on the form as its resource lays them
// out, their texts in the document's language, and their layout across the
// form's width.
class CHeaderFormControls
{
  public:
    // Builds every control as a child of the form.
    explicit CHeaderFormControls(QWidget &form);

    // The control with that id of the form, or null.
    QWidget *Control(int id) const;
    // The size the resource gives the form in that font.
    static QSize FormSize(const QFont &font);

    // The labels, buttons and tooltips in the document's language.
    void SetTexts();
    // Right-anchored controls keep their size; the fields stretch up to them, the name
    // taking most of its row.
    void LayoutControls(int width);

    CEditEx *OutlineNumber() const { return m_editOutlineNumber; }
    CEditEx *Name() const { return m_editName; }
    CEditEx *Requirement() const { return m_editRequirement; }
    CEditEx *UniqueLabel() const { return m_editUniqueLabel; }
    CEditEx *CodeSymbol() const { return m_editCodeSymbol; }
    CEditEx *Subtotal() const { return m_editSubtotal; }
    CEditEx *Total() const { return m_editTotal; }
    CFloatEdit *OwnEffort() const { return m_editOwnEffort; }
    QLineEdit *Reason() const { return m_editReason; }
    QComboBox *Attribute() const { return m_comboAttribute; }
    QComboBox *OwnEffortUnit() const { return m_comboOwnEffortUnit; }
    QComboBox *TotalUnit() const { return m_comboTotalUnit; }
    QCheckBox *OmitReason() const { return m_chkOmitReason; }
    QPushButton *OpenClose() const { return m_btnOpenClose; }
    QGroupBox *FullHeader() const { return m_wndFullHeader; }

  private:
    void Build(QWidget &form);
    // Lines the controls up leftwards from `right`; returns the left end of the last, less the gap.
    int PlaceRightToLeft(std::initializer_list<int> ids, int right) const;
    // The field stretches up to the controls anchored at the right, listed right to left.
    void LayoutRow(int field, std::initializer_list<int> anchored, int right) const;
    void LayoutNameRow(int right) const;
    // The form's width that leaves every row its controls at the captions' and move buttons' own widths.
    int NeededWidth() const;
    int AnchoredWidth(std::initializer_list<int> ids) const;
    int DeepNumberWidth() const;
    // Where the fields begin when the captions keep only a few characters.
    int LeastFieldLeft() const;
    int LeastMoveButtonWidth() const;
    // The captioned fields begin at fieldLeft; their captions end before it, cut short where they must.
    void LayoutCaptionColumn(int fieldLeft);
    // The label ends before `right`, its text cut short with an ellipsis where it must.
    void FitLabelToRoom(int id, int right);

    std::map<int, QWidget *> m_controls;
    // The whole texts of the labels, which a narrow form shows cut short.
    std::map<int, QString> m_labelTexts;
    int m_fieldLeft = 0;
    int m_moveButtonWidth = 0;
    int m_outlineNumberWidth = 0;
    CEditEx *m_editOutlineNumber = nullptr;
    CEditEx *m_editName = nullptr;
    CEditEx *m_editRequirement = nullptr;
    CEditEx *m_editUniqueLabel = nullptr;
    CEditEx *m_editCodeSymbol = nullptr;
    CEditEx *m_editSubtotal = nullptr;
    CEditEx *m_editTotal = nullptr;
    CFloatEdit *m_editOwnEffort = nullptr;
    QLineEdit *m_editReason = nullptr;
    QComboBox *m_comboAttribute = nullptr;
    QComboBox *m_comboOwnEffortUnit = nullptr;
    QComboBox *m_comboTotalUnit = nullptr;
    QCheckBox *m_chkOmitReason = nullptr;
    QPushButton *m_btnOpenClose = nullptr;
    QGroupBox *m_wndFullHeader = nullptr;
};
