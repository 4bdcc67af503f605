/*
 * Answers reachability over Fn lines from a memo shared through a thread-local pointer, or by a
 * plain search of the holder when no memo applies. The first memo made on a thread installs itself
 * there, and the static IsReachable finds it. Reaches then makes one depth-first walk with its own
 * stack and stores an answer, per target, for each function it finishes, so later walks stop at
 * those functions.
 */
#include "model/CReachabilityMemo.h"

#include <algorithm>
#include <vector>

CReachabilityMemo::CReachabilityMemo() : m_installed(Current() == nullptr)
{
    if (m_installed)
        Current() = this;
}

CReachabilityMemo::~CReachabilityMemo()
{
    if (m_installed)
        Current() = nullptr;
}

CReachabilityMemo *&CReachabilityMemo::Current()
{
    thread_local CReachabilityMemo *current = nullptr;
    return current;
}

const CZupFunction *CReachabilityMemo::CalleeOf(const stLogicLine &line) const
{
    return line.ConstNo == LineKind::Fn ? m_holder->FindById(line.FunctionDescriptor) : nullptr;
}

size_t CReachabilityMemo::FunctionsWalked()
{
    const CReachabilityMemo *memo = Current();
    return memo ? memo->m_functionsWalked : 0;
}

bool CReachabilityMemo::IsReachable(const CFunctionHolder &holder, const CZupFunction *from,
                                    const CZupFunction *target)
{
    CReachabilityMemo *memo = Current();
    // The memo binds to the first holder it walks. A question over another holder is searched
    // without storing anything, since the kept answers hold only for the first one's Fn lines.
    if (!memo || (memo->m_holder && memo->m_holder != &holder)) {
        CFunctionHolder::ConstFunctionSet visited;
        return holder.IsReachableViaFn(from, target, visited);
    }
    if (!from)
        return false;
    // A function reaches itself even with no Fn line, and the walk never has to start at its own
    // target.
    if (from == target)
        return true;
    memo->m_holder = &holder;
    return memo->Reaches(from, target);
}

bool CReachabilityMemo::Reaches(const CZupFunction *from, const CZupFunction *target)
{
    Answers &known = m_answers[target];
    if (const auto found = known.find(from); found != known.end())
        return found->second;
    // One walk finds the groups of unit functions that call each other round (each group is
    // complete once every function it calls is): a group reaches the target when one of its
    // functions calls the target or a complete group that reaches it. Functions answered by
    // an earlier walk are not entered again.
    struct stNode
    {
        size_t index;
        // The lowest index of an open function found reachable from here; it still equals index at
        // the end when the function heads its group.
        size_t low;
        bool reaches;
        bool open;
    };
    struct stFrame
    {
        const CZupFunction *function;
        qsizetype nextLine;
    };
    std::unordered_map<const CZupFunction *, stNode> nodes;
    std::vector<const CZupFunction *> open;
    std::vector<stFrame> walk;
    const auto enter = [&](const CZupFunction *function) {
        const size_t index = nodes.size();
        nodes.emplace(function, stNode{index, index, false, true});
        open.push_back(function);
        walk.push_back({function, 0});
        ++m_functionsWalked;
    };
    enter(from);
    while (!walk.empty()) {
        // The frame must not be used after enter(), whose push may move the stack's elements. The
        // node reference stays good, because an unordered_map keeps its elements in place when it
        // grows.
        stFrame &frame = walk.back();
        stNode &node = nodes.at(frame.function);
        if (frame.nextLine < frame.function->Lines.size()) {
            const CZupFunction *callee = CalleeOf(frame.function->Lines[frame.nextLine++]);
            if (!callee)
                continue;
            if (callee == target) {
                node.reaches = true;
            } else if (const auto answered = known.find(callee); answered != known.end()) {
                node.reaches = node.reaches || answered->second;
            } else if (const auto met = nodes.find(callee); met == nodes.end()) {
                enter(callee);
            } else if (met->second.open) {
                node.low = std::min(node.low, met->second.index);
            }
            continue;
        }
        const CZupFunction *finished = frame.function;
        walk.pop_back();
        stNode *caller = walk.empty() ? nullptr : &nodes.at(walk.back().function);
        // A lower figure means an earlier open function belongs to the same group, so this one
        // stays open and passes the figure on. A caller must exist here: the first function has
        // index 0, and nothing is lower.
        if (node.low != node.index) {
            caller->low = std::min(caller->low, node.low);
            continue;
        }
        // The function heads a complete group: the group's functions are the open ones from it on.
        const auto first = std::find(open.rbegin(), open.rend(), finished).base() - 1;
        // Flags are gathered over the whole group because they are not passed up inside a cycle.
        // If A calls B, and B calls A and the target, only B is flagged, yet both are stored as
        // reaching it.
        const bool reaches = std::any_of(
            first, open.end(), [&nodes](const CZupFunction *member) { return nodes.at(member).reaches; });
        for (auto member = first; member != open.end(); ++member) {
            nodes.at(*member).open = false;
            known.emplace(*member, reaches);
        }
        open.erase(first, open.end());
        if (caller)
            caller->reaches = caller->reaches || reaches;
    }
    return known.at(from);
}
