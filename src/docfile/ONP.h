#pragma once

#include <QList>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// One difference block: the elements of the first input that have no partner in
// the second between two common elements, then those of the second input.
template <typename T> struct stHunk
{
    QList<T> first;
    QList<T> second;
};

// The O(NP) sequence comparison of Wu, Manber, Myers and Miller: a shortest
// edit script between two sequences, compared through Equal.
// A is always the shorter sequence (the first one on equal lengths), B the longer.
class ONP
{
  public:
    enum class EditType : int32_t { Deleted = -1, Common = 0, Added = 1 };

    // x indexes A and y indexes B, -1 when the entry has no element there; the
    // type speaks of the inputs: Added is an element of the second input alone.
    struct stEdit
    {
        int32_t x = -1;
        int32_t y = -1;
        EditType type = EditType::Common;
    };

    virtual ~ONP() = default;

    // Bounds the search to about that many steps along the diagonals; a search
    // that needs more stops unfinished (the subclass then finds a script its own way).
    void SetWorkLimit(int64_t steps) { m_workLimit = steps; }
    // Asked now and then while a comparison runs, and once at its start: false
    // stops it, leaving no script.
    void SetKeepGoing(std::function<bool()> keepGoing) { m_keepGoing = std::move(keepGoing); }
    bool WasCancelled() const { return m_cancelled; }

    const std::vector<stEdit> &GetEditScript() const { return m_editScript; }
    int32_t GetEditDistance() const { return m_editDistance; }
    // True when the first input was the longer one, so that A is the second input.
    bool IsSwapped() const { return m_swapped; }

  protected:
    // Takes the input lengths and returns true when A is to be the second input.
    // Throws std::length_error when the lengths do not fit the 32-bit indices.
    bool Setup(qsizetype firstLength, qsizetype secondLength);
    // Compares A and B as set up, leaving the edit script and distance behind;
    // false when the work limit or the keep-going question stopped it first.
    // A subclass passes a call of its own Equal, so that the comparison, made
    // once for every step along every diagonal, needs no virtual dispatch.
    template <typename Equality> bool Run(const Equality &equal);
    // A script found otherwise, in the terms of A and B as set up; the distance
    // is its entries that are not common.
    void TakeEditScript(std::vector<stEdit> script);
    // The keep-going question, asked now; a no is remembered.
    bool KeepGoing();
    // Groups the edit script into hunks; a and b are A and B as compared.
    template <typename T> QList<stHunk<T>> CollectHunks(const QList<T> &a, const QList<T> &b) const;

    // True when element x of A equals element y of B.
    virtual bool Equal(int32_t x, int32_t y) const = 0;

  private:
    struct stPoint
    {
        int32_t x;
        int32_t y;
    };

    template <typename Equality> bool Search(const Equality &equal);
    // Follows equal elements from the point until the end of A or of B.
    template <typename Equality> static stPoint Slide(stPoint point, stPoint end, const Equality &equal);
    template <typename Equality> std::vector<stPoint> TraceRoute(const Equality &equal) const;
    uint64_t *ReserveDirections(int64_t snakeCount, int32_t p);
    void Finish(int32_t lastPass);
    std::vector<int32_t> RouteDiagonals() const;
    bool CameFromBelow(int32_t p, int32_t k) const;
    void BuildEditScript(const std::vector<stPoint> &route);

    bool m_swapped = false;
    bool m_cancelled = false;
    int64_t m_workLimit = std::numeric_limits<int64_t>::max();
    std::function<bool()> m_keepGoing;
    std::vector<stEdit> m_editScript;
    int64_t m_M = 0;
    int64_t m_N = 0;
    int32_t m_offset = 1;
    int32_t m_delta = 0;
    int32_t m_editDistance = 0;
    int32_t m_lastPass = 0;
    // The furthest y reached on each diagonal, indexed by diagonal + offset.
    std::vector<int32_t> m_fp;
    // One bit per snake in the order the snakes ran, set when the snake went on
    // from the furthest point of diagonal k+1 rather than k-1. The shortest path
    // is traced back from these bits, so no point needs to be kept.
    std::vector<uint64_t> m_fromBelow;
};

template <typename Equality> bool ONP::Run(const Equality &equal)
{
    if (!Search(equal))
        return false;
    BuildEditScript(TraceRoute(equal));
    return true;
}

// The furthest point of the neighbour just snaked is passed on in a register
// rather than read back from the array it was stored into, which keeps the
// chain of dependent steps from one diagonal to the next short.
template <typename Equality> bool ONP::Search(const Equality &equal)
{
    constexpr int64_t kBitsPerWord = 64;
    // Steps between two keep-going questions: a few milliseconds of work.
    constexpr int64_t kStepsBetweenQuestions = int64_t{1} << 20;
    int64_t nextQuestion = 0;
    int32_t *const fp = m_fp.data() + m_offset;
    const int32_t delta = m_delta;
    const stPoint end{static_cast<int32_t>(m_M), static_cast<int32_t>(m_N)};
    int64_t snakeCount = 0;
    uint64_t *directions = nullptr;
    // fpAbove and fpBelow are the furthest points of diagonals k-1 and k+1.
    const auto snake = [&](int32_t k, int32_t fpAbove, int32_t fpBelow) {
        const int32_t above = fpAbove + 1;
        const int32_t below = fpBelow;
        // A tie takes diagonal k-1, which decides which of two equally short scripts is reported.
        const bool fromBelow = above < below;
        const int32_t y = fromBelow ? below : above;
        directions[snakeCount / kBitsPerWord] |= uint64_t{fromBelow} << (snakeCount % kBitsPerWord);
        ++snakeCount;
        return fp[k] = Slide({y - k, y}, end, equal).y;
    };
    int32_t p = -1;
    do {
        ++p;
        if (snakeCount > m_workLimit)
            return false;
        if (m_keepGoing && snakeCount >= nextQuestion) {
            nextQuestion = snakeCount + kStepsBetweenQuestions;
            if (!KeepGoing())
                return false;
        }
        directions = ReserveDirections(snakeCount, p);
        int32_t last = fp[-p - 1];
        for (int32_t k = -p; k < delta; ++k)
            last = snake(k, last, fp[k + 1]);
        last = fp[delta + p + 1];
        for (int32_t k = delta + p; k > delta; --k)
            last = snake(k, fp[k - 1], last);
        snake(delta, fp[delta - 1], fp[delta + 1]);
    } while (fp[delta] != end.y);
    Finish(p);
    return true;
}

template <typename Equality> ONP::stPoint ONP::Slide(stPoint point, stPoint end, const Equality &equal)
{
    while (point.x < end.x && point.y < end.y && equal(point.x, point.y)) {
        ++point.x;
        ++point.y;
    }
    return point;
}

// Replays the snakes of the shortest path only: a snake without predecessor
// starts on the first row, the others one step down or right from the
// predecessor's furthest point.
template <typename Equality> std::vector<ONP::stPoint> ONP::TraceRoute(const Equality &equal) const
{
    const std::vector<int32_t> diagonals = RouteDiagonals();
    const stPoint end{static_cast<int32_t>(m_M), static_cast<int32_t>(m_N)};
    std::vector<stPoint> route;
    route.reserve(diagonals.size());
    stPoint point = Slide({-diagonals.front(), 0}, end, equal);
    route.push_back(point);
    for (size_t i = 1; i < diagonals.size(); ++i) {
        if (diagonals[i] > diagonals[i - 1])
            ++point.y;
        else
            ++point.x;
        point = Slide(point, end, equal);
        route.push_back(point);
    }
    return route;
}

template <typename T> QList<stHunk<T>> ONP::CollectHunks(const QList<T> &a, const QList<T> &b) const
{
    QList<stHunk<T>> hunks;
    stHunk<T> open;
    qsizetype ia = 0;
    qsizetype ib = 0;
    for (const stEdit &edit : m_editScript) {
        if (edit.type == EditType::Common) {
            if (!open.first.isEmpty() || !open.second.isEmpty()) {
                hunks.append(std::move(open));
                open = {};
            }
            ++ia;
            ++ib;
        } else if (edit.x == -1) {
            (m_swapped ? open.first : open.second).append(b[ib++]);
        } else {
            (m_swapped ? open.second : open.first).append(a[ia++]);
        }
    }
    if (!open.first.isEmpty() || !open.second.isEmpty())
        hunks.append(std::move(open));
    return hunks;
}
