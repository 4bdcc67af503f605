#pragma once

#include "panes/CJumper.h"

// Makes a unit function's window current.
class CJumperToFunction : public CJumper
{
  public:
    explicit CJumperToFunction(int64_t functionId) : m_functionId(functionId) {}
    void Jump() override;

  private:
    int64_t m_functionId;
};
