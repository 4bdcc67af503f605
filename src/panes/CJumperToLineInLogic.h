#pragma once

#include "panes/CJumper.h"

// Puts the caret on a logic line (0-based index) of a unit function's window.
class CJumperToLineInLogic : public CJumper
{
  public:
    CJumperToLineInLogic(int64_t functionId, int64_t lineIndex)
        : m_functionId(functionId), m_lineIndex(lineIndex)
    {
    }
    void Jump() override;

  private:
    int64_t m_functionId;
    int64_t m_lineIndex;
};
