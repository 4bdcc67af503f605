/*
 * Turns the four kinds of inspection output into lines of the results pane. Plain text and rule
 * proposals are handed on as they are, while logic and function lines get a newly made jumper that
 * is moved into the view with the text. A jumper takes the function's InternalID instead of its
 * address.
 */
#include "panes/CInspectionViewOutput.h"

#include "model/CZupFunction.h"
#include "panes/CInspectionView.h"
#include "panes/CJumperToFunction.h"
#include "panes/CJumperToLineInLogic.h"

void CInspectionViewOutput::AddTextLine(const QString &text)
{
    m_view.AddTextLine(text);
}

void CInspectionViewOutput::AddLogicLine(const QString &text, const CZupFunction &function,
                                         uint32_t lineIndex)
{
    m_view.AddJumpLine(text, std::make_unique<CJumperToLineInLogic>(int64_t(function.InternalID), lineIndex));
}

void CInspectionViewOutput::AddFunctionLine(const QString &text, const CZupFunction &function)
{
    m_view.AddJumpLine(text, std::make_unique<CJumperToFunction>(int64_t(function.InternalID)));
}

void CInspectionViewOutput::AddRuleProposalLine(const QString &text, const QString &member,
                                                const QString &firstState, const QString &secondState)
{
    m_view.AddRuleProposalLine(text, member, firstState, secondState);
}
