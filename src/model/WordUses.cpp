/*
 * Records names used in logic lines, in capped lists of uses and in uncapped histories whose
 * weights are updated with each added name.
 */
#include "model/WordUses.h"

namespace {

int AddUse(QList<CWordUses::stUse> &uses, uint64_t functionId, int64_t line, const QString &text)
{
    if (text.isEmpty())
        return -1;
    // Removed before the size test, so repeating a text in a full list drops no other entry: 30
    // become 29, then 30 again.
    uses.removeIf([&text](const CWordUses::stUse &use) { return use.text == text; });
    if (uses.size() >= CWordUses::kMaxUses)
        uses.removeFirst();
    uses.append({functionId, line, text});
    return int(uses.size() - 1);
}

void AddName(QStringList &history, CWordUses::stWeights &weights, const QString &text)
{
    if (text.isEmpty())
        return;
    // Weights that no longer stand for the history (it was set directly) are left
    // for the reader to compute afresh.
    if (weights.entries == history.size()) {
        for (double &weight : weights.weights)
            weight /= 2;
        // A new text starts from 0. Adding A, B, A gives A 0.25 + 1 = 1.25, B 0.5 and a total of
        // 1.75.
        weights.weights[text] += 1;
        weights.total = weights.total / 2 + 1;
        // Counts the entry prepended below, so the next call finds both sizes equal.
        weights.entries = history.size() + 1;
    }
    history.prepend(text);
}

} // namespace

int CWordUses::AddUnregisteredMemberUse(uint64_t functionId, int64_t line, const QString &text)
{
    return AddUse(UnregisteredMemberUses, functionId, line, text);
}

int CWordUses::AddUnregisteredStateUse(uint64_t functionId, int64_t line, const QString &text)
{
    return AddUse(UnregisteredStateUses, functionId, line, text);
}

void CWordUses::AddMemberName(const QString &text)
{
    AddName(MemberNameHistory, m_memberWeights, text);
}

void CWordUses::AddStateName(const QString &text)
{
    AddName(StateNameHistory, m_stateWeights, text);
}

void CWordUses::ClearDocumentLists()
{
    UnregisteredMemberUses.clear();
    UnregisteredStateUses.clear();
}

CWordUses &GetWordUses()
{
    static CWordUses uses;
    return uses;
}
