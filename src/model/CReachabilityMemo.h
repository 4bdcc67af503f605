#pragma once

#include "model/CFunctionHolder.h"
#include "model/stLogicLine.h"

#include <cstddef>
#include <unordered_map>

class CZupFunction;

// While one is alive on a thread, the questions asked there whether a unit function reaches
// another through Fn lines are answered from what one walk per target learnt: every unit
// function the walk met is known to reach the target or not, so that the writing of a window
// with many Fn lines reads each unit function's lines once, not once per line. A memo made
// while another is alive on the thread asks the outer one, so that every window written in one
// refresh shares it. Meant for questions over a document whose Fn lines do not change meanwhile.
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

    // The unit functions whose lines the walks of the thread's memo have read: each at most once
    // per target. 0 when no memo is alive.
    static size_t FunctionsWalked();

  private:
    // Per target: the unit functions met so far and whether each reaches it.
    using Answers = std::unordered_map<const CZupFunction *, bool>;

    static CReachabilityMemo *&Current();
    const CZupFunction *CalleeOf(const stLogicLine &line) const;
    bool Reaches(const CZupFunction *from, const CZupFunction *target);

    bool m_installed = false;
    const CFunctionHolder *m_holder = nullptr;
    std::unordered_map<const CZupFunction *, Answers> m_answers;
    size_t m_functionsWalked = 0;
};
