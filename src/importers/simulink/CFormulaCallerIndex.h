#pragma once

#include <QString>

#include <cstddef>
#include <unordered_map>
#include <vector>

// Which records of the formula listing may name a unit function's label ("Fn [name]")
// in their member lists, so that a label is looked for only where it may stand and not
// in every earlier record. A record is filed under every "Fn [" … "]" run of its text
// (by hash); a label is found only in records filed under its own first such run, so
// the candidates are never fewer than the records that hold it. Texts that change are
// filed again; what they held before stays filed, which only adds candidates.
class CFormulaCallerIndex
{
  public:
    void File(size_t record, const QString &members);
    // The records before `before` that may hold the label, in increasing order; every
    // record before it when the label has no such run.
    std::vector<size_t> Candidates(const QString &label, size_t before) const;

  private:
    std::unordered_map<size_t, std::vector<size_t>> m_records;
};
