#pragma once

#include "analysis/CInspectionOutput.h"

// A results pane that keeps nothing, for the benchmarks that time an inspection alone.
class CSilentInspectionOutput : public CInspectionOutput
{
  public:
    void AddTextLine(const QString &) override {}
    void AddLogicLine(const QString &, const CZupFunction &, uint32_t) override {}
    void AddFunctionLine(const QString &, const CZupFunction &) override {}
};
