#pragma once

#include <QPointer>

class CChildFrame;
class CMainFrame;
class CZupFunction;

// The function windows as the frame's tabs: the window of a unit function,
// their columns laid out anew, a jump into the active one, and the index
// selection that follows the tab made active.
class CFunctionWindowTabs
{
  public:
    explicit CFunctionWindowTabs(CMainFrame &frame);

    static CChildFrame *Find(const CZupFunction *function);
    // Lays out the logic row of every function window again after Input or Output changed.
    void ApplyColumnLayout(bool oldInputShown, bool oldOutputShown);
    // Puts the caret on the 1-based logic line, or, for line 0, the focus on the header field of the code.
    void JumpToLine(int line, int fieldCode);
    // Another function window became active: the index selection follows it.
    void OnActiveTabChanged();

  private:
    CMainFrame &m_frame;
    // The window whose index position the selection last followed.
    QPointer<CChildFrame> m_followed;
};
