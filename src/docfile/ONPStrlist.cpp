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

// An open-addressing table of ids keyed by hash; each id keeps the first text
// seen with it, and texts are compared only when their hashes agree. Slots are
// kept small so that the table of a long list stays in the cache.
void ONPStrlist::NumberTexts()
{
    struct stSlot
    {
        uint32_t hashTag = 0;
        int32_t id = 0;
    };
    constexpr size_t kSlotsPerText = 2;
    constexpr int kTagShift = 32;
    const size_t slotCount = std::bit_ceil(kSlotsPerText * static_cast<size_t>(m_A.size() + m_B.size()) + 1);
    const size_t mask = slotCount - 1;
    std::vector<stSlot> table(slotCount);
    std::vector<QStringView> textOfId(1);
    textOfId.reserve(m_A.size() + m_B.size() + 1);
    const size_t seed = QHashSeed::globalSeed();
    const auto number = [&](const QStringList &texts, std::vector<int32_t> &out) {
        out.clear();
        out.reserve(texts.size());
        for (const QString &text : texts) {
            const size_t hash = qHash(text, seed);
            const auto tag = static_cast<uint32_t>(hash >> kTagShift);
            size_t i = hash & mask;
            while (table[i].id != 0 &&
                   (table[i].hashTag != tag || !SameCodeUnits(textOfId[table[i].id], text)))
                i = (i + 1) & mask;
            if (table[i].id == 0) {
                table[i] = {tag, static_cast<int32_t>(textOfId.size())};
                textOfId.push_back(text);
            }
            out.push_back(table[i].id);
        }
    };
    number(m_A, m_idsOfA);
    number(m_B, m_idsOfB);
}
