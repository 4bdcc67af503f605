#pragma once

#include <QString>

class CEditEx;
class CHeaderFormControls;
class CZUPView;

// Where a find hit or a jump into a function window puts the focus: a header
// field with the found text selected, or a line of the logic column.
class CFunctionWindowJumpTargets
{
  public:
    CFunctionWindowJumpTargets(CZUPView &view, CHeaderFormControls &controls);

    void SelectOutlineNumberHit(bool activate);
    // The count-th occurrence of the text, at its start when it is there, selected
    // in the header field that shows hits of the kind, which takes the focus for a
    // count of 1 or more. False for a kind that no line field shows.
    bool SelectFieldHit(int kind, const QString &text, int count, qsizetype expectedStart);
    // The 1-based logic line, or 0 and the header field's code.
    void JumpTo(int line, int fieldCode);

  private:
    // The header field that shows hits of the kind; null for a kind no line field shows.
    CEditEx *FieldOfHit(int kind) const;
    // Puts the caret on the logic line in the logic column.
    void GoToLogicLine(int line);

    CZUPView &m_view;
    CHeaderFormControls &m_controls;
};
