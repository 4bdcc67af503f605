#pragma once

#include "panes/CJumper.h"

// The target of a plain line: banners, counts, blank lines, headings.
class CJumperToAnywhere : public CJumper
{
  public:
    void Jump() override;
};
