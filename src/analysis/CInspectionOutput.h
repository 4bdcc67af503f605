#pragma once

#include <QString>

#include <cstdint>

class CZupFunction;

// The results pane as the inspections see it. Every line carries its jump
// target: a plain line jumps nowhere, a logic line puts the caret on the
// line, a function line makes the unit function's window current. The
// application writes into the pane; tests record the lines.
class CInspectionOutput
{
  public:
    virtual ~CInspectionOutput() = default;
    virtual void AddTextLine(const QString &text) = 0;
    virtual void AddLogicLine(const QString &text, const CZupFunction &function, uint32_t lineIndex) = 0;
    virtual void AddFunctionLine(const QString &text, const CZupFunction &function) = 0;
    // A heading whose jump proposes the same-member rule that accepts the
    // member's first state followed by its second.
    virtual void AddRuleProposalLine(const QString &text, const QString &member, const QString &firstState,
                                     const QString &secondState)
    {
        AddTextLine(text);
    }
};
