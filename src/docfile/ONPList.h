#pragma once

#include "docfile/ONP.h"

#include <functional>

// The O(NP) comparison of two lists of records under an equality predicate,
// for records that have no text of their own to compare.
template <typename T, typename Equality = std::equal_to<T>> class ONPList final : public ONP
{
  public:
    explicit ONPList(Equality equality = {}) : m_equality(std::move(equality)) {}

    // The hunks of the two lists in order of position; the lists are copied.
    // Nothing, and no script, when the work limit or the keep-going question stopped it.
    QList<stHunk<T>> Compare(const QList<T> &first, const QList<T> &second)
    {
        const bool swapped = Setup(first.size(), second.size());
        m_A = swapped ? second : first;
        m_B = swapped ? first : second;
        if (!Run([this](int32_t x, int32_t y) { return ONPList::Equal(x, y); }))
            return {};
        return CollectHunks(m_A, m_B);
    }

  protected:
    bool Equal(int32_t x, int32_t y) const override { return m_equality(m_A.at(x), m_B.at(y)); }

  private:
    Equality m_equality;
    QList<T> m_A;
    QList<T> m_B;
};
