#include "docfile/ONPStrlist.h"

#include <QHashFunctions>

#include <bit>
#include <cstring>

namespace {

// Plain code-unit equality; QString's own comparison also orders and is several
// times slower on the many texts numbered here.
bool SameCodeUnits(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(QChar)) == 0;
}

} // namespace

QList<stHunk<QString>> ONPStrlist::Compare(const QStringList &first, const QStringList &second)
{
    const bool swapped = Setup(first.size(), second.size());
    m_A = swapped ? second : first;
    m_B = swapped ? first : second;
    NumberTexts();
    Run([this](int32_t x, int32_t y) { return ONPStrlist::Equal(x, y); });
    return CollectHunks(m_A, m_B);
}

// An open-addressing table of ids keyed by hash. The table holds only the ids,
// four bytes a slot, so that it stays in the cache; each id keeps the hash and
// the first text seen with it, and texts are compared only when hashes agree.
void ONPStrlist::NumberTexts()
{
    struct stDistinctText
    {
        size_t hash;
        QStringView text;
    };
    constexpr size_t kSlotsPerText = 2;
    const size_t slotCount = std::bit_ceil(kSlotsPerText * static_cast<size_t>(m_A.size() + m_B.size()) + 1);
    const size_t mask = slotCount - 1;
    std::vector<int32_t> table(slotCount, 0);
    // Ids start at 1 so that 0 marks a free slot.
    std::vector<stDistinctText> distinct(1);
    distinct.reserve(m_A.size() + m_B.size() + 1);
    const size_t seed = QHashSeed::globalSeed();
    const auto number = [&](const QStringList &texts, std::vector<int32_t> &out) {
        out.clear();
        out.reserve(texts.size());
        for (const QString &text : texts) {
            const size_t hash = qHash(text, seed);
            size_t i = hash & mask;
            while (table[i] != 0 &&
                   (distinct[table[i]].hash != hash || !SameCodeUnits(distinct[table[i]].text, text)))
                i = (i + 1) & mask;
            if (table[i] == 0) {
                table[i] = static_cast<int32_t>(distinct.size());
                distinct.push_back({hash, text});
            }
            out.push_back(table[i]);
        }
    };
    number(m_A, m_idsOfA);
    number(m_B, m_idsOfB);
}
