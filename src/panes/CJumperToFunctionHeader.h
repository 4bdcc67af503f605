#pragma once

#include "panes/CJumper.h"

// Makes a unit function's window current and unfolds its header.
class CJumperToFunctionHeader : public CJumper
{
  public:
    explicit CJumperToFunctionHeader(int64_t functionId) : m_functionId(functionId) {}
    void Jump() override;

  private:
    int64_t m_functionId;
};
