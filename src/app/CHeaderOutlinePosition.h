#pragma once

#include "model/CZupFunction.h"

#include <QString>

class CHeaderFormControls;
class CZUPView;

// The outline position a function window stands for: the number the header
// shows, the window's title, and moving the unit function to another number
// from the header's arrows or its outline-number field.
class CHeaderOutlinePosition
{
  public:
    CHeaderOutlinePosition(CZUPView &view, CHeaderFormControls &controls);

    // The pinned position, else the primary or the smallest one of the unit
    // function; false when it has none.
    bool GetOutlinePosition(OutlinePath &position) const;
    QString GetOutlineNumberText() const;
    void RefreshOutlineNumber();
    void UpdateFrameTitle();
    // The window was opened from an index node at that path: the form shows that position.
    void PinOutlinePosition(const OutlinePath &path);
    bool IsOutlinePinned() const { return m_bOutlinePinned; }
    const OutlinePath &PinnedOutlinePosition() const { return m_OutlinePosition; }

    static QString MakeSwapTarget(const QString &outlineNumber, bool up);
    static QString MakeMoveChildTarget(const QString &outlineNumber);
    // Shows the refusal and returns an empty target at the top level or for an unplaced label.
    static QString MakeMoveParentTarget(const QString &outlineNumber);
    void MoveToOutlineNumber(const QString &target);
    void OnBnClickedMoveUp();
    void OnBnClickedMoveDown();
    void OnBnClickedMoveChild();
    void OnBnClickedMoveParent();
    void OnEnKillfocusEditId();

  private:
    // The unit function of the window, else the root function.
    CZupFunction *OutlineFunction() const;

    CZUPView &m_view;
    CHeaderFormControls &m_controls;
    OutlinePath m_OutlinePosition;
    uint8_t m_bOutlinePinned = 0;
};
