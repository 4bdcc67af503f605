#pragma once

class CHeaderFormControls;
class CZUPView;

// The effort fields of the header: the unit function's own effort in the unit
// chosen for it, the subtotal and total in theirs, and the one-step undo of a
// committed own effort.
class CHeaderEffortFields
{
  public:
    CHeaderEffortFields(CZUPView &view, CHeaderFormControls &controls);

    // Fills the unit lists, limits the effort field and shows the efforts.
    void SetUp();
    void RefreshEffortFields();
    void OnEnKillfocusEditOwnEffort();
    void OnCbnSelchangeOwnEffortUnit();
    void OnCbnSelchangeTotalUnit();
    bool CanUndoOwnEffort() const;
    void UndoOwnEffort();

  private:
    void ShowOwnEffort();
    void ShowTotals();

    CZUPView &m_view;
    CHeaderFormControls &m_controls;
    // Asking whether the field can undo forgets it once the field's own undo is possible.
    mutable float m_fPrevOwnEffort = -1.0f;
};
