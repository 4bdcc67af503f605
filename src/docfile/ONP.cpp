#include "docfile/ONP.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr int32_t kNone = -1;
// The diagonal arrays reach two diagonals beyond each end and are indexed by 32-bit numbers.
constexpr int64_t kSizeMargin = 4;
constexpr int64_t kLargestTotalLength = std::numeric_limits<int32_t>::max() - kSizeMargin;
constexpr size_t kLargestPointCount = std::numeric_limits<int32_t>::max();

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
    m_size = static_cast<int32_t>(m_M + m_N + kSizeMargin);
    m_fp.assign(m_size, kNone);
    m_path.assign(m_size, kNone);
    m_points.clear();
    m_points.reserve(2 * static_cast<size_t>(m_size) + 2);
    m_editDistance = 0;
    m_editScript.clear();
    return m_swapped;
}

void ONP::Run()
{
    int32_t p = -1;
    do {
        ++p;
        for (int32_t k = -p; k < m_delta; ++k)
            Snake(k);
        for (int32_t k = m_delta + p; k > m_delta; --k)
            Snake(k);
        Snake(m_delta);
    } while (m_fp[m_delta + m_offset] != m_N);
    m_editDistance = m_delta + 2 * p;
    BuildEditScript();
}

void ONP::Snake(int32_t k)
{
    if (m_points.size() == m_points.capacity())
        MakeRoomForPoint();
    const int32_t index = k + m_offset;
    const int32_t above = m_fp[index - 1] + 1;
    const int32_t below = m_fp[index + 1];
    const auto M = static_cast<int32_t>(m_M);
    const auto N = static_cast<int32_t>(m_N);
    int32_t y = std::max(above, below);
    int32_t x = y - k;
    while (x < M && y < N && Equal(x, y)) {
        ++x;
        ++y;
    }
    // A tie takes diagonal k-1, which decides which of two equally short scripts is reported.
    m_points.push_back({x, y, above < below ? m_path[index + 1] : m_path[index - 1]});
    m_path[index] = static_cast<int32_t>(m_points.size() - 1);
    m_fp[index] = y;
}

void ONP::MakeRoomForPoint()
{
    DiscardUnreachablePoints();
    // Grow only when at least half the points are still live, so that
    // discarding costs a constant amount per point appended.
    if (m_points.size() <= m_points.capacity() / 2)
        return;
    if (m_points.capacity() >= kLargestPointCount)
        throw std::length_error("list too long");
    m_points.reserve(std::min(2 * m_points.capacity(), kLargestPointCount));
}

// Most points end on diagonals that no shortest path goes through; dropping the
// ones no diagonal still leads back to keeps memory near the live paths instead
// of growing with every point examined. Predecessors always precede their
// successors, so compacting in order keeps every link pointing backwards.
void ONP::DiscardUnreachablePoints()
{
    m_renumbered.assign(m_points.size(), kNone);
    constexpr int32_t kReachable = 0;
    for (int32_t start : m_path) {
        for (int32_t i = start; i != kNone && m_renumbered[i] == kNone; i = m_points[i].predecessor)
            m_renumbered[i] = kReachable;
    }
    int32_t kept = 0;
    for (size_t i = 0; i < m_points.size(); ++i) {
        if (m_renumbered[i] == kNone)
            continue;
        stPoint point = m_points[i];
        if (point.predecessor != kNone)
            point.predecessor = m_renumbered[point.predecessor];
        m_renumbered[i] = kept;
        m_points[kept++] = point;
    }
    m_points.resize(kept);
    for (int32_t &entry : m_path) {
        if (entry != kNone)
            entry = m_renumbered[entry];
    }
}

void ONP::BuildEditScript()
{
    std::vector<stPoint> route;
    for (int32_t i = m_path[m_delta + m_offset]; i != kNone; i = m_points[i].predecessor)
        route.push_back(m_points[i]);
    std::reverse(route.begin(), route.end());

    const EditType onlyInB = m_swapped ? EditType::Deleted : EditType::Added;
    const EditType onlyInA = m_swapped ? EditType::Added : EditType::Deleted;
    m_editScript.reserve(m_size);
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
