#pragma once

#include "docfile/ONP.h"

#include <QStringList>

// The O(NP) comparison of two lists of texts; texts are equal only when they
// are identical code unit for code unit.
class ONPStrlist final : public ONP
{
  public:
    // The hunks of the two lists in order of position; the lists are copied.
    QList<stHunk<QString>> Compare(const QStringList &first, const QStringList &second);

  protected:
    bool Equal(int32_t x, int32_t y) const override { return m_idsOfA[x] == m_idsOfB[y]; }

  private:
    void NumberTexts();

    QStringList m_A;
    QStringList m_B;
    // Equal texts get the same number, so comparing two texts costs one integer comparison.
    std::vector<int32_t> m_idsOfA;
    std::vector<int32_t> m_idsOfB;
};
