#pragma once

#include "analysis/decision/CDecisionTableRule.h"

#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

// Merges the rules of one consequent as a scan from the first rule after every merge
// would: each time the first pair in rule order whose conditions differ in at most one
// member. It keeps what the scans learnt instead of comparing it again:
// - every rule before the cursor merges with no later rule; a merge changes only the
//   rule at the cursor, so only the pairs of that rule with the rules before it can
//   have become mergeable, and the merge goes back to the first of those;
// - the rules are indexed by their conditions with one member left out, so the rules
//   a rule may merge with are found by lookup instead of by comparing every pair.
class CDecisionTableReduction
{
  public:
    explicit CDecisionTableReduction(std::vector<CDecisionTableRule> &rules);

    // reached: the number of rules the cursor has passed, as it advances.
    void Run(const std::function<void(std::size_t)> &reached);
    // Pairs whose conditions were compared.
    uint64_t PairsCompared() const { return m_compared; }

  private:
    using Key = uint64_t;
    static constexpr std::size_t kNone = SIZE_MAX;

    std::vector<Key> KeysOf(const CDecisionTableRule &rule) const;
    void Index(std::size_t id);
    void Unindex(std::size_t id);
    bool Mergeable(std::size_t earlier, std::size_t later);
    // The first rule after the given one that merges with it; kNone when none does.
    std::size_t FirstPartnerAfter(std::size_t id);
    // The first rule before the given one that merges with it; kNone when none does.
    std::size_t FirstPartnerBefore(std::size_t id);
    void MergeInto(std::size_t kept, std::size_t absorbed);
    std::size_t NextAlive(std::size_t id) const;
    void KeepAlive();

    std::vector<CDecisionTableRule> &m_rules;
    std::vector<bool> m_alive;
    std::vector<std::vector<Key>> m_keys;
    std::unordered_map<Key, std::set<std::size_t>> m_buckets;
    uint64_t m_compared = 0;
};
