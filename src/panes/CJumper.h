#pragma once

#include <cstdint>

class CZupFunction;

// The jump target of a results-pane line. Targets hold ids, never pointers:
// the unit function is looked up at each jump, so a target stays harmless
// when its unit function is renamed, moved or deleted.
class CJumper
{
  public:
    virtual ~CJumper() = default;
    virtual void Jump() = 0;

  protected:
    // Makes the unit function's window current; null when the function is gone.
    static CZupFunction *ShowFunction(int64_t functionId);
};
