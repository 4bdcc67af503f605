/*
 * Turns each kind of inspection line into one call on the sink, passing a function by its
 * InternalID, so the sink receives no reference to the function itself.
 */
#include "panes/CResultSinkInspectionOutput.h"

#include "model/CZupFunction.h"
#include "panes/CTextSearchEngine.h"

void CResultSinkInspectionOutput::AddTextLine(const QString &text)
{
    // Plain text belongs to no function, so both function id and value are 0.
    m_sink.AddLine(text, 0, 0);
}

void CResultSinkInspectionOutput::AddLogicLine(const QString &text, const CZupFunction &function,
                                               uint32_t lineIndex)
{
    // Widening from unsigned 32 bits keeps every line index non-negative.
    m_sink.AddLine(text, function.InternalID, int64_t(lineIndex));
}

void CResultSinkInspectionOutput::AddFunctionLine(const QString &text, const CZupFunction &function)
{
    m_sink.AddFunctionLine(text, function.InternalID);
}

void CResultSinkInspectionOutput::AddRuleProposalLine(const QString &text, const QString &member,
                                                      const QString &firstState, const QString &secondState)
{
    m_sink.AddRuleProposalLine(text, member, firstState, secondState);
}
