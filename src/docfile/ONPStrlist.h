#pragma once

#include "docfile/ONP.h"

#include <QStringList>

#include <utility>
#include <vector>

// The O(NP) comparison of two lists of texts; texts are equal only when they
// are identical code unit for code unit.
//
// Its time grows with the length times the distance, so where a text was
// largely rewritten it is bounded: where the search passes a work limit linear
// in the length, or the lines that no line of the other list equals show that
// it would, those lines are set aside (they cannot be common, so the script
// stays a shortest one) and the rest is compared under the same kind of limit;
// past that too, the lines between the common start and the common end form
// one block. The keep-going question stops it all.
class ONPStrlist final : public ONP
{
  public:
    // Steps of the search per line of the two lists, and at least, before the
    // comparison takes the bounded way.
    static constexpr int64_t kWorkPerLine = 250;
    static constexpr int64_t kLeastWork = int64_t{1} << 22;

    // The hunks of the two lists in order of position; the lists are copied.
    // Nothing when the keep-going question stopped the comparison.
    QList<stHunk<QString>> Compare(const QStringList &first, const QStringList &second);

  protected:
    bool Equal(int32_t x, int32_t y) const override { return m_idsOfA[x] == m_idsOfB[y]; }

  private:
    // The lines of A and of B that equal a line of the other list: their places and numbers.
    struct stPartneredLines
    {
        std::vector<int32_t> placesInA;
        QList<int32_t> numbersOfA;
        std::vector<int32_t> placesInB;
        QList<int32_t> numbersOfB;
    };

    void NumberTexts();
    stPartneredLines PartneredLines() const;
    // The common pairs, as places in A and B, of a shortest script found with
    // the lines without partner set aside; nothing after a no to the keep-going question.
    std::vector<std::pair<int32_t, int32_t>> CommonPairsOfPartneredLines(const stPartneredLines &lines);
    std::vector<std::pair<int32_t, int32_t>> CommonStartAndEnd() const;
    std::vector<stEdit> ScriptOfCommonPairs(const std::vector<std::pair<int32_t, int32_t>> &pairs) const;

    QStringList m_A;
    QStringList m_B;
    // Equal texts get the same number, so comparing two texts costs one integer comparison.
    std::vector<int32_t> m_idsOfA;
    std::vector<int32_t> m_idsOfB;
};
