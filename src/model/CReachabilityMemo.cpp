#include "model/CReachabilityMemo.h"

#include <utility>

CReachabilityMemo::CReachabilityMemo() : m_outer(Current())
{
    Current() = this;
}

CReachabilityMemo::~CReachabilityMemo()
{
    Current() = m_outer;
}

CReachabilityMemo *&CReachabilityMemo::Current()
{
    thread_local CReachabilityMemo *current = nullptr;
    return current;
}

bool CReachabilityMemo::IsReachable(const CFunctionHolder &holder, const CZupFunction *from,
                                    const CZupFunction *target)
{
    CReachabilityMemo *memo = Current();
    if (!memo || (memo->m_holder && memo->m_holder != &holder)) {
        CFunctionHolder::ConstFunctionSet visited;
        return holder.IsReachableViaFn(from, target, visited);
    }
    memo->m_holder = &holder;
    CFunctionHolder::ConstFunctionSet &unreaching = memo->m_unreaching[target];
    // A walk that finds the target leaves its path among the visited ones: only a walk that
    // does not find it tells which functions cannot reach the target.
    CFunctionHolder::ConstFunctionSet visited = unreaching;
    if (holder.IsReachableViaFn(from, target, visited))
        return true;
    unreaching = std::move(visited);
    return false;
}
