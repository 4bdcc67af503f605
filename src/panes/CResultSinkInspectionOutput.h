#pragma once

#include "analysis/CInspectionOutput.h"

class CResultLineSink;

// The inspections' lines handed to a results sink, so that a worker thread
// can write them: the sink carries them to the pane in the order written.
class CResultSinkInspectionOutput : public CInspectionOutput
{
  public:
    explicit CResultSinkInspectionOutput(CResultLineSink &sink) : m_sink(sink) {}

    void AddTextLine(const QString &text) override;
    void AddLogicLine(const QString &text, const CZupFunction &function, uint32_t lineIndex) override;
    void AddFunctionLine(const QString &text, const CZupFunction &function) override;
    void AddRuleProposalLine(const QString &text, const QString &member, const QString &firstState,
                             const QString &secondState) override;

  private:
    CResultLineSink &m_sink;
};
