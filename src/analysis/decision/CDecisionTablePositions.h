#pragma once

#include <memory>
#include <set>

// The positions of a literal in a decision-table rule, shared read-only by every rule that
// holds the same antecedent: a rule's copy costs a pointer, not the set, so that rules on
// one long path do not each hold every position of the path.
class CDecisionTablePositions
{
  public:
    CDecisionTablePositions() : m_positions(Empty()) {}
    explicit CDecisionTablePositions(std::set<int> positions)
        : m_positions(std::make_shared<const std::set<int>>(std::move(positions)))
    {
    }

    const std::set<int> &Get() const { return *m_positions; }
    operator const std::set<int> &() const { return *m_positions; }
    std::set<int>::const_iterator begin() const { return m_positions->begin(); }
    std::set<int>::const_iterator end() const { return m_positions->end(); }
    // The same shared set: equal without comparing.
    bool SameAs(const CDecisionTablePositions &other) const { return m_positions == other.m_positions; }

    friend bool operator<(const CDecisionTablePositions &a, const CDecisionTablePositions &b)
    {
        return !a.SameAs(b) && a.Get() < b.Get();
    }
    friend bool operator==(const CDecisionTablePositions &a, const std::set<int> &b) { return a.Get() == b; }

  private:
    static const std::shared_ptr<const std::set<int>> &Empty()
    {
        static const std::shared_ptr<const std::set<int>> empty = std::make_shared<const std::set<int>>();
        return empty;
    }

    std::shared_ptr<const std::set<int>> m_positions;
};
