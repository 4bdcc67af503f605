#pragma once

#include "panes/CJumper.h"

// Selects a stretch of a unit function's content.
class CJumperToExplanation : public CJumper
{
  public:
    CJumperToExplanation(int64_t functionId, int32_t start, int32_t length)
        : m_functionId(functionId), m_start(start), m_length(length)
    {
    }
    void Jump() override;

  private:
    int64_t m_functionId;
    int32_t m_start;
    int32_t m_length;
};
