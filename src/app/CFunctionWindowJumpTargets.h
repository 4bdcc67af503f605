#pragma once

#include <QString>

class CHeaderFormControls;
class CZUPView;

// Where a find hit or a jump into a function window puts the focus: a header
// field with the found text selected, or a line of the logic column.
class CFunctionWindowJumpTargets
{
  public:
    CFunctionWindowJumpTargets(CZUPView &view, CHeaderFormControls &controls);

    void SelectOutlineNumberHit(bool activate);
    void SelectNameHit(const QString &text, int count, qsizetype expectedStart);
    void SelectRequirementHit(const QString &text, int count, qsizetype expectedStart);
    void SelectCodeSymbolHit(const QString &text, int count, qsizetype expectedStart);
    // The 1-based logic line, or 0 and the header field's code.
    void JumpTo(int line, int fieldCode);

  private:
    // Puts the caret on the logic line in the logic column.
    void GoToLogicLine(int line);

    CZUPView &m_view;
    CHeaderFormControls &m_controls;
};
