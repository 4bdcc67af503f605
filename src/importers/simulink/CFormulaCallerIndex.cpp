/*
 * Files records under the hash of each closed "Fn [" run in their text and answers which earlier
 * records may hold a label. Two different runs can share a hash, so a candidate still has to be
 * compared with the label itself.
 */
#include "importers/simulink/CFormulaCallerIndex.h"

#include <QHashFunctions>

#include <algorithm>
#include <numeric>

namespace {

const QString kCallOpening = QStringLiteral("Fn [");

// The hash of the run from the "Fn [" at `at` to the first "]" after it; false when none closes it.
bool CallRunHash(const QString &text, qsizetype at, size_t &hash)
{
    const qsizetype close = text.indexOf(u']', at + kCallOpening.size());
    if (close < 0)
        return false;
    hash = qHash(QStringView(text).mid(at, close - at + 1));
    return true;
}

} // namespace

void CFormulaCallerIndex::File(size_t record, const QString &members)
{
    size_t hash = 0;
    // The search goes on one unit after the opening, so a run inside another is filed too: "Fn [a
    // Fn [b]" is filed whole and as "Fn [b]". An opening that nothing closes ends the loop, since
    // no later one can be closed either.
    for (qsizetype at = members.indexOf(kCallOpening); at >= 0 && CallRunHash(members, at, hash);
         at = members.indexOf(kCallOpening, at + 1)) {
        std::vector<size_t> &records = m_records[hash];
        if (records.empty() || records.back() != record)
            records.push_back(record);
    }
}

std::vector<size_t> CFormulaCallerIndex::Candidates(const QString &label, size_t before) const
{
    size_t hash = 0;
    if (!label.startsWith(kCallOpening) || !CallRunHash(label, 0, hash)) {
        std::vector<size_t> all(before);
        std::iota(all.begin(), all.end(), size_t(0));
        return all;
    }
    const auto found = m_records.find(hash);
    if (found == m_records.end())
        return {};
    std::vector<size_t> records;
    std::copy_if(found->second.begin(), found->second.end(), std::back_inserter(records),
                 [before](size_t record) { return record < before; });
    // Filing a record again can put it out of order or in twice, and unique drops only neighbours,
    // so the sort must come first.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    return records;
}
