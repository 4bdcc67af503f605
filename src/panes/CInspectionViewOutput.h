#pragma once

#include "analysis/CInspectionOutput.h"

class CInspectionView;

// The inspections' lines written into the results pane, each with its jump
// target. Interface thread only.
class CInspectionViewOutput : public CInspectionOutput
{
  public:
    explicit CInspectionViewOutput(CInspectionView &view) : m_view(view) {}

    void AddTextLine(const QString &text) override;
    void AddLogicLine(const QString &text, const CZupFunction &function, uint32_t lineIndex) override;
    void AddFunctionLine(const QString &text, const CZupFunction &function) override;
    void AddRuleProposalLine(const QString &text, const QString &member, const QString &firstState,
                             const QString &secondState) override;

  private:
    CInspectionView &m_view;
};
