#pragma once

#include <cstdint>

class CHeaderFormControls;
class CHeaderOutlinePosition;
class CZUPView;

// The text fields of the header (name, attribute, code symbol, reason and its
// omission): each shows the unit function's value and commits an edit to it,
// marking the document modified when the value changes.
class CHeaderFields
{
  public:
    CHeaderFields(CZUPView &view, CHeaderFormControls &controls, CHeaderOutlinePosition &outline);

    void RefreshAttributeCombo();
    void RefreshReason();
    void RefreshOmitReason();
    // The name field lost the focus: a name the user typed is taken over.
    void LeaveNameField();
    void OnEnKillfocusEditName();
    void OnCbnSelchangeAttribute();
    void OnEnChangeCodeSymbol();
    void OnEnChangeReason();
    void OnBnClickedOmitReason();
    void OnBnClickedReasonDetail();

  private:
    CZUPView &m_view;
    CHeaderFormControls &m_controls;
    CHeaderOutlinePosition &m_outline;
    uint8_t m_bReasonNotify = 1;
    // The reason field shows the shortened first line of a reason of several lines.
    bool m_bReasonShortened = false;
};
