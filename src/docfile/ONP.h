#pragma once

#include <QList>

#include <cstdint>
#include <vector>

// One difference block: the elements of the first input that have no partner in
// the second between two common elements, then those of the second input.
template <typename T> struct stHunk
{
    QList<T> first;
    QList<T> second;
};

// The O(NP) sequence comparison of Wu, Manber, Myers and Miller: a shortest
// edit script between two sequences, compared through one virtual Equal.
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

    const std::vector<stEdit> &GetEditScript() const { return m_editScript; }
    int32_t GetEditDistance() const { return m_editDistance; }
    // True when the first input was the longer one, so that A is the second input.
    bool IsSwapped() const { return m_swapped; }

  protected:
    // Takes the input lengths and returns true when A is to be the second input.
    // Throws std::length_error when the lengths do not fit the 32-bit indices.
    bool Setup(qsizetype firstLength, qsizetype secondLength);
    // Compares A and B as set up, leaving the edit script and distance behind.
    void Run();
    // Groups the edit script into hunks; a and b are A and B as compared.
    template <typename T> QList<stHunk<T>> CollectHunks(const QList<T> &a, const QList<T> &b) const;

    // True when element x of A equals element y of B.
    virtual bool Equal(int32_t x, int32_t y) const = 0;

  private:
    struct stPoint
    {
        int32_t x;
        int32_t y;
        int32_t predecessor;
    };

    void Snake(int32_t k);
    void MakeRoomForPoint();
    void DiscardUnreachablePoints();
    void BuildEditScript();

    bool m_swapped = false;
    std::vector<stEdit> m_editScript;
    int64_t m_M = 0;
    int64_t m_N = 0;
    int32_t m_offset = 1;
    int32_t m_delta = 0;
    int32_t m_size = 4;
    int32_t m_editDistance = 0;
    std::vector<int32_t> m_fp;
    std::vector<int32_t> m_path;
    std::vector<stPoint> m_points;
    std::vector<int32_t> m_renumbered;
};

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
