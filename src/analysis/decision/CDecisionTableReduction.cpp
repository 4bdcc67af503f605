/*
 * Finds rules that may merge through hash buckets and folds the later one into the earlier until
 * no pair is left. Each rule is filed under one key per member, and rules that share a bucket are
 * then compared in full. Rule ids are indexes into the caller's vector and stay fixed during the
 * run, with absorbed rules only marked dead; the vector is compacted at the end. After that the
 * ids no longer match the index, so an object serves for one Run.
 */
#include "analysis/decision/CDecisionTableReduction.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

constexpr uint64_t kUnconditional = 0x6a09e667f3bcc908ULL;

// Each step can be undone, as both multipliers are odd, so two different inputs never give the
// same output. Collisions come from the text hash and from combining values.
uint64_t Mix(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

uint64_t TextHash(const QString &text)
{
    return Mix(qHash(text, 0));
}

// Alternatives compare by their texts alone, conjunction by conjunction in set order.
uint64_t AlternativesHash(const DecisionTableAlternatives &alternatives)
{
    uint64_t hash = 0x243f6a8885a308d3ULL;
    for (const CDecisionTableConjunction &conjunction : alternatives) {
        for (const auto &entry : conjunction.texts)
            hash = Mix(hash ^ TextHash(entry.first));
        // Marks the end of a conjunction, so that one conjunction of a and b hashes differently
        // from two alternatives a and b.
        hash = Mix(hash + 1);
    }
    return hash;
}

} // namespace

CDecisionTableReduction::CDecisionTableReduction(std::vector<CDecisionTableRule> &rules)
    : m_rules(rules), m_alive(rules.size(), true), m_keys(rules.size())
{
    for (std::size_t id = 0; id < m_rules.size(); ++id)
        Index(id);
}

// One key per member: the members and all alternatives but that member's. Two rules
// share a key exactly when they may merge, up to a collision, which the comparison of
// the two rules rules out.
std::vector<CDecisionTableReduction::Key>
CDecisionTableReduction::KeysOf(const CDecisionTableRule &rule) const
{
    // The loop below would give such a rule no key, and so no bucket; the fixed key brings all
    // unconditional rules together.
    if (rule.conditions.empty())
        return {kUnconditional};
    std::vector<uint64_t> whole;
    std::vector<uint64_t> nameOnly;
    uint64_t sum = 0;
    for (const auto &[member, alternatives] : rule.conditions) {
        const uint64_t name = TextHash(member);
        whole.push_back(Mix(name ^ AlternativesHash(alternatives)));
        nameOnly.push_back(Mix(name + 1));
        sum += whole.back();
    }
    std::vector<Key> keys;
    // Unsigned sums wrap around, so the subtraction is exact. For members A, B and C, leaving out
    // B gives whole(A) + whole(C) + nameOnly(B). The name stays in so that rules testing another
    // member in B's place get a different key.
    for (std::size_t i = 0; i < whole.size(); ++i)
        keys.push_back(Mix(sum - whole[i] + nameOnly[i]));
    return keys;
}

void CDecisionTableReduction::Index(std::size_t id)
{
    m_keys[id] = KeysOf(m_rules[id]);
    for (Key key : m_keys[id])
        m_buckets[key].insert(id);
}

void CDecisionTableReduction::Unindex(std::size_t id)
{
    for (Key key : m_keys[id]) {
        const auto bucket = m_buckets.find(key);
        // Two equal keys of one rule lead here: the first pass may already have removed the
        // bucket.
        if (bucket == m_buckets.end())
            continue;
        bucket->second.erase(id);
        if (bucket->second.empty())
            m_buckets.erase(bucket);
    }
    m_keys[id].clear();
}

bool CDecisionTableReduction::Mergeable(std::size_t earlier, std::size_t later)
{
    // Counts comparisons rather than distinct pairs: a pair compared again after a merge counts
    // again.
    ++m_compared;
    return AreMergeable(m_rules[earlier], m_rules[later]);
}

std::size_t CDecisionTableReduction::FirstPartnerAfter(std::size_t id)
{
    std::size_t first = kNone;
    for (Key key : m_keys[id]) {
        // The bucket exists, because an indexed rule is itself in the bucket of each of its keys.
        const std::set<std::size_t> &bucket = m_buckets.at(key);
        // Ids in a bucket ascend, so each bucket needs searching only below the best partner so
        // far. For rule 2 with buckets {2, 5, 9} and {2, 4}, a match at 5 leaves only 4 to try in
        // the second.
        for (auto it = bucket.upper_bound(id); it != bucket.end() && *it < first; ++it) {
            if (Mergeable(id, *it)) {
                first = *it;
                break;
            }
        }
    }
    return first;
}

std::size_t CDecisionTableReduction::FirstPartnerBefore(std::size_t id)
{
    std::size_t first = kNone;
    for (Key key : m_keys[id]) {
        const std::set<std::size_t> &bucket = m_buckets.at(key);
        for (auto it = bucket.begin(); it != bucket.end() && *it < id && *it < first; ++it) {
            if (Mergeable(*it, id)) {
                first = *it;
                break;
            }
        }
    }
    return first;
}

void CDecisionTableReduction::MergeInto(std::size_t kept, std::size_t absorbed)
{
    // The old keys must leave the buckets before Index overwrites them, or the rule would stay
    // findable under conditions it no longer has. The absorbed rule is not filed again, so no
    // lookup returns it.
    Unindex(kept);
    Unindex(absorbed);
    m_rules[kept].Merge(m_rules[absorbed]);
    m_alive[absorbed] = false;
    Index(kept);
}

std::size_t CDecisionTableReduction::NextAlive(std::size_t id) const
{
    std::size_t next = id + 1;
    while (next < m_alive.size() && !m_alive[next])
        ++next;
    return next;
}

void CDecisionTableReduction::Run(const std::function<void(std::size_t)> &reached)
{
    // Every rule before the cursor merges with no rule after it; so does every rule up
    // to the farthest the cursor has been, but the cursor's own.
    std::size_t cursor = 0;
    std::size_t farthest = 0;
    while (cursor < m_rules.size()) {
        // Reports the farthest point and not the cursor, which can move back, so the number never
        // falls.
        if (reached)
            reached(farthest);
        if (const std::size_t later = FirstPartnerAfter(cursor); later != kNone) {
            MergeInto(cursor, later);
            for (std::size_t earlier = FirstPartnerBefore(cursor); earlier != kNone;
                 earlier = FirstPartnerBefore(cursor)) {
                MergeInto(earlier, cursor);
                cursor = earlier;
            }
            // Tries the same rule again, since its widened alternatives may now match a rule that
            // did not fit before.
            continue;
        }
        // If rule 3 was merged back into rule 1, the scan goes on after 3 once rule 1 has no
        // partner left, without visiting 2 again. With no live rule left, the result is the rule
        // count, which ends the loop.
        farthest = NextAlive(std::max(cursor, farthest));
        cursor = farthest;
    }
    KeepAlive();
}

void CDecisionTableReduction::KeepAlive()
{
    std::vector<CDecisionTableRule> kept;
    for (std::size_t id = 0; id < m_rules.size(); ++id) {
        if (m_alive[id])
            kept.push_back(std::move(m_rules[id]));
    }
    // The vector is the caller's own, so the caller sees the shortened list, with the survivors in
    // their old order.
    m_rules = std::move(kept);
}
