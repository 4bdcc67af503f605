#include "docfile/ONP.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr int32_t kNone = -1;
// The diagonal arrays reach two diagonals beyond each end and are indexed by 32-bit numbers.
constexpr int64_t kSizeMargin = 4;
constexpr int64_t kLargestTotalLength = std::numeric_limits<int32_t>::max() - kSizeMargin;
constexpr int64_t kBitsPerWord = 64;

} // namespace

bool ONP::Setup(qsizetype firstLength, qsizetype secondLength)
{
    if (firstLength + secondLength > kLargestTotalLength)
        throw std::length_error("list too long");
    m_swapped = firstLength > secondLength;
    m_M = m_swapped ? secondLength : firstLength;
    m_N = m_swapped ? firstLength : secondLength;
    m_offset = static_cast<int32_t>(m_M + 1);
    m_delta = static_cast<int32_t>(m_N - m_M);
    m_fp.assign(static_cast<size_t>(m_M + m_N + kSizeMargin), kNone);
    m_fromBelow.clear();
    m_lastPass = 0;
    m_editDistance = 0;
    m_editScript.clear();
    m_cancelled = false;
    return m_swapped;
}

bool ONP::KeepGoing()
{
    if (!m_cancelled && m_keepGoing && !m_keepGoing())
        m_cancelled = true;
    return !m_cancelled;
}

void ONP::TakeEditScript(std::vector<stEdit> script)
{
    m_editScript = std::move(script);
    m_editDistance = static_cast<int32_t>(std::count_if(m_editScript.begin(), m_editScript.end(), [](const stEdit &edit) {
        return edit.type != EditType::Common;
    }));
}

// Pass p runs 2p + delta + 1 snakes; their bits are cleared before they are set.
uint64_t *ONP::ReserveDirections(int64_t snakeCount, int32_t p)
{
    const int64_t snakesAfterPass = snakeCount + 2 * int64_t{p} + m_delta + 1;
    m_fromBelow.resize((snakesAfterPass + kBitsPerWord - 1) / kBitsPerWord);
    return m_fromBelow.data();
}

void ONP::Finish(int32_t lastPass)
{
    m_lastPass = lastPass;
    m_editDistance = m_delta + 2 * lastPass;
}

// Pass p snakes the diagonals -p up to delta-1, then delta+p down to delta+1, then delta.
bool ONP::CameFromBelow(int32_t p, int32_t k) const
{
    const int64_t pass = p;
    const int64_t passStart = pass * pass + pass * m_delta;
    int64_t inPass = m_delta + 2 * pass;
    if (k < m_delta)
        inPass = k + pass;
    else if (k > m_delta)
        inPass = 2 * (m_delta + pass) - k;
    const int64_t index = passStart + inPass;
    return (m_fromBelow[index / kBitsPerWord] >> (index % kBitsPerWord)) & 1;
}

// The diagonals of the furthest points on the shortest path, from the start to
// the end. A snake's predecessor ran earlier in the same pass when it lies
// further from delta (or the snake is on delta), else in the pass before; it
// does not exist when its diagonal had not been reached by then.
std::vector<int32_t> ONP::RouteDiagonals() const
{
    std::vector<int32_t> diagonals;
    int32_t p = m_lastPass;
    int32_t k = m_delta;
    for (;;) {
        diagonals.push_back(k);
        const int32_t next = CameFromBelow(p, k) ? k + 1 : k - 1;
        const bool samePass = k == m_delta || (k < m_delta) == (next < k);
        const int32_t pass = samePass ? p : p - 1;
        if (pass < 0 || next < -pass || next > m_delta + pass)
            break;
        p = pass;
        k = next;
    }
    std::reverse(diagonals.begin(), diagonals.end());
    return diagonals;
}

void ONP::BuildEditScript(const std::vector<stPoint> &route)
{
    const EditType onlyInB = m_swapped ? EditType::Deleted : EditType::Added;
    const EditType onlyInA = m_swapped ? EditType::Added : EditType::Deleted;
    // Every element of A and of B has one entry, a common pair one for both.
    m_editScript.reserve(static_cast<size_t>(m_M + m_N + m_editDistance) / 2);
    int32_t px = 0;
    int32_t py = 0;
    for (const stPoint &point : route) {
        while (px < point.x || py < point.y) {
            if (point.y - point.x > py - px) {
                m_editScript.push_back({kNone, py++, onlyInB});
            } else if (point.y - point.x < py - px) {
                m_editScript.push_back({px++, kNone, onlyInA});
            } else {
                m_editScript.push_back({px++, py++, EditType::Common});
            }
        }
    }
}
