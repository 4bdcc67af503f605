#include "docfile/ONPStrlist.h"

#include <QHashFunctions>

#include <array>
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

// Numbers the texts through an open-addressing table keyed by hash. A slot holds
// the upper half of the hash beside one more than the place of the first text
// seen with it (places of B follow those of A), so that a slot of another text
// is passed over without a look at any text, and the number of a text is that
// place: equal texts get equal numbers without a list of the distinct texts.
// The slots are looked up at random places in text order: the hash of a text a
// few places ahead is taken first, so that its slot is fetched from memory while
// the current one is looked up.
void ONPStrlist::NumberTexts()
{
    constexpr size_t kFetchAhead = 16;
    constexpr uint64_t kPlaceBits = 0xffffffffu;
    // At most four slots in five are taken even when every text differs: probes
    // stay short, and the table is no larger than that needs, since its memory
    // is fetched fresh from the system and costs as much as the probes.
    const size_t textCount = static_cast<size_t>(m_A.size() + m_B.size());
    const size_t slotCount = std::bit_ceil(textCount + textCount / 4 + 1);
    const size_t mask = slotCount - 1;
    // 0 marks a free slot.
    std::vector<uint64_t> table(slotCount, 0);
    const size_t seed = QHashSeed::globalSeed();
    // Read through const lists: the lists share their data with the caller's,
    // and a writable access would copy them whole.
    const QStringList &a = m_A;
    const QStringList &b = m_B;
    const auto textAt = [&a, &b](uint64_t place) -> const QString & {
        const qsizetype index = static_cast<qsizetype>(place) - 1;
        return index < a.size() ? a[index] : b[index - a.size()];
    };
    const auto number = [&](const QStringList &texts, uint64_t firstPlace, std::vector<int32_t> &out) {
        const size_t count = static_cast<size_t>(texts.size());
        // The hashes of the texts from t on, at t modulo kFetchAhead.
        std::array<size_t, kFetchAhead> ahead{};
        const auto fetch = [&](size_t t) {
            ahead[t % kFetchAhead] = qHash(texts[qsizetype(t)], seed);
            __builtin_prefetch(&table[ahead[t % kFetchAhead] & mask]);
        };
        for (size_t t = 0; t < std::min(count, kFetchAhead); ++t)
            fetch(t);
        out.resize(count);
        for (size_t t = 0; t < count; ++t) {
            const size_t hash = ahead[t % kFetchAhead];
            if (t + kFetchAhead < count)
                fetch(t + kFetchAhead);
            const uint64_t tag = static_cast<uint64_t>(hash) & ~kPlaceBits;
            size_t i = hash & mask;
            while (table[i] != 0 && ((table[i] & ~kPlaceBits) != tag ||
                                     !SameCodeUnits(textAt(table[i] & kPlaceBits), texts[qsizetype(t)])))
                i = (i + 1) & mask;
            if (table[i] == 0)
                table[i] = tag | (firstPlace + t);
            out[t] = static_cast<int32_t>(table[i] & kPlaceBits);
        }
    };
    number(a, 1, m_idsOfA);
    number(b, 1 + static_cast<uint64_t>(a.size()), m_idsOfB);
}
