#pragma once

#include "model/CFunctionHolder.h"

#include <unordered_map>

class CZupFunction;

// While one is alive on a thread, the questions asked there whether a unit function reaches
// another through Fn lines share what their walks learn: the unit functions a walk found not
// to reach a target are not walked again for that target. Meant for a series of questions over
// a document that does not change meanwhile, such as the writing of a function's lines, where
// each Fn line asks about the same caller.
class CReachabilityMemo
{
  public:
    CReachabilityMemo();
    ~CReachabilityMemo();
    CReachabilityMemo(const CReachabilityMemo &) = delete;
    CReachabilityMemo &operator=(const CReachabilityMemo &) = delete;

    // Whether the target is the function or can be reached from it over the holder's Fn lines,
    // with what the thread's memo knows, if there is one.
    static bool IsReachable(const CFunctionHolder &holder, const CZupFunction *from,
                            const CZupFunction *target);

  private:
    static CReachabilityMemo *&Current();

    CReachabilityMemo *m_outer;
    const CFunctionHolder *m_holder = nullptr;
    std::unordered_map<const CZupFunction *, CFunctionHolder::ConstFunctionSet> m_unreaching;
};
