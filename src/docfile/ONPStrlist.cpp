#include "docfile/ONPStrlist.h"

#include "docfile/ONPList.h"

#include <QHashFunctions>

#include <algorithm>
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

int64_t WorkLimitOfLines(qsizetype lines)
{
    return std::max(ONPStrlist::kLeastWork, ONPStrlist::kWorkPerLine * static_cast<int64_t>(lines));
}

// Far fewer steps than the search takes, when lines that must be deleted or
// added alone make the distance at least that: distance = delta + 2p, and the
// passes up to p take about p * p + p * delta steps.
int64_t LeastWorkOfOneSidedLines(int64_t oneSided, int64_t delta)
{
    const int64_t p = std::max<int64_t>(0, (oneSided - delta) / 2);
    return p * p + p * delta;
}

} // namespace

QList<stHunk<QString>> ONPStrlist::Compare(const QStringList &first, const QStringList &second)
{
    const bool swapped = Setup(first.size(), second.size());
    m_A = swapped ? second : first;
    m_B = swapped ? first : second;
    NumberTexts();
    const int64_t limit = WorkLimitOfLines(m_A.size() + m_B.size());
    const stPartneredLines partnered = PartneredLines();
    const int64_t oneSided = m_A.size() + m_B.size() - partnered.numbersOfA.size() - partnered.numbersOfB.size();
    if (LeastWorkOfOneSidedLines(oneSided, m_B.size() - m_A.size()) <= limit) {
        SetWorkLimit(limit);
        if (Run([this](int32_t x, int32_t y) { return ONPStrlist::Equal(x, y); }))
            return CollectHunks(m_A, m_B);
        if (WasCancelled())
            return {};
    }
    // Nothing set aside would make the search below the one that just stopped.
    std::vector<std::pair<int32_t, int32_t>> pairs =
        oneSided == 0 ? CommonStartAndEnd() : CommonPairsOfPartneredLines(partnered);
    if (WasCancelled())
        return {};
    TakeEditScript(ScriptOfCommonPairs(pairs));
    return CollectHunks(m_A, m_B);
}

// A text of B that equals one of A carries the number of that text of A, which
// is at most the length of A; the others are numbered past it.
ONPStrlist::stPartneredLines ONPStrlist::PartneredLines() const
{
    const auto sizeOfA = static_cast<int32_t>(m_A.size());
    std::vector<char> numberInB(static_cast<size_t>(sizeOfA) + 1, 0);
    for (int32_t number : m_idsOfB) {
        if (number <= sizeOfA)
            numberInB[static_cast<size_t>(number)] = 1;
    }
    stPartneredLines lines;
    for (int32_t x = 0; x < sizeOfA; ++x) {
        if (numberInB[static_cast<size_t>(m_idsOfA[size_t(x)])]) {
            lines.placesInA.push_back(x);
            lines.numbersOfA.append(m_idsOfA[size_t(x)]);
        }
    }
    for (int32_t y = 0; y < static_cast<int32_t>(m_idsOfB.size()); ++y) {
        if (m_idsOfB[size_t(y)] <= sizeOfA) {
            lines.placesInB.push_back(y);
            lines.numbersOfB.append(m_idsOfB[size_t(y)]);
        }
    }
    return lines;
}

// The lines that no line of the other list equals are never common: the
// shortest script of the rest, with them set aside, is a shortest one of all.
std::vector<std::pair<int32_t, int32_t>> ONPStrlist::CommonPairsOfPartneredLines(const stPartneredLines &lines)
{
    ONPList<int32_t> partnered;
    partnered.SetWorkLimit(WorkLimitOfLines(lines.numbersOfA.size() + lines.numbersOfB.size()));
    partnered.SetKeepGoing([this] { return KeepGoing(); });
    partnered.Compare(lines.numbersOfA, lines.numbersOfB);
    if (partnered.WasCancelled())
        return {};
    if (partnered.GetEditScript().empty() && !(lines.numbersOfA.isEmpty() && lines.numbersOfB.isEmpty()))
        return CommonStartAndEnd();
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const stEdit &edit : partnered.GetEditScript()) {
        if (edit.type != EditType::Common)
            continue;
        const int32_t inA = partnered.IsSwapped() ? edit.y : edit.x;
        const int32_t inB = partnered.IsSwapped() ? edit.x : edit.y;
        pairs.emplace_back(lines.placesInA[size_t(inA)], lines.placesInB[size_t(inB)]);
    }
    return pairs;
}

std::vector<std::pair<int32_t, int32_t>> ONPStrlist::CommonStartAndEnd() const
{
    const auto sizeOfA = static_cast<int32_t>(m_A.size());
    const auto sizeOfB = static_cast<int32_t>(m_B.size());
    int32_t start = 0;
    while (start < sizeOfA && m_idsOfA[size_t(start)] == m_idsOfB[size_t(start)])
        ++start;
    int32_t end = 0;
    while (end < sizeOfA - start &&
           m_idsOfA[size_t(sizeOfA - 1 - end)] == m_idsOfB[size_t(sizeOfB - 1 - end)])
        ++end;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t i = 0; i < start; ++i)
        pairs.emplace_back(i, i);
    for (int32_t i = end; i > 0; --i)
        pairs.emplace_back(sizeOfA - i, sizeOfB - i);
    return pairs;
}

// Between two common pairs, the lines of A alone, then those of B alone.
std::vector<ONP::stEdit>
ONPStrlist::ScriptOfCommonPairs(const std::vector<std::pair<int32_t, int32_t>> &pairs) const
{
    const EditType onlyInA = IsSwapped() ? EditType::Added : EditType::Deleted;
    const EditType onlyInB = IsSwapped() ? EditType::Deleted : EditType::Added;
    const auto sizeOfA = static_cast<int32_t>(m_A.size());
    const auto sizeOfB = static_cast<int32_t>(m_B.size());
    std::vector<stEdit> script;
    script.reserve(static_cast<size_t>(sizeOfA + sizeOfB));
    int32_t x = 0;
    int32_t y = 0;
    const auto upTo = [&](int32_t toX, int32_t toY) {
        while (x < toX)
            script.push_back({x++, -1, onlyInA});
        while (y < toY)
            script.push_back({-1, y++, onlyInB});
    };
    for (const auto &[inA, inB] : pairs) {
        upTo(inA, inB);
        script.push_back({x++, y++, EditType::Common});
    }
    upTo(sizeOfA, sizeOfB);
    return script;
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
