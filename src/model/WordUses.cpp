#include "model/WordUses.h"

namespace {

int AddUse(QList<CWordUses::stUse> &uses, uint64_t functionId, int64_t line, const QString &text)
{
    if (text.isEmpty())
        return -1;
    uses.removeIf([&text](const CWordUses::stUse &use) { return use.text == text; });
    if (uses.size() >= CWordUses::kMaxUses)
        uses.removeFirst();
    uses.append({functionId, line, text});
    return int(uses.size() - 1);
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
