#pragma once

#include "model/CRecordArena.h"
#include "model/CZupFunction.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The records of a function holder, indexed once for one refresh. The holder's
// map keeps every record in a node of its own, so walking it, or looking up a
// callee id in it, chases scattered pointers one level at a time; on a large
// document those cache misses cost more than the work itself. Here records are
// numbered in id order and found by id or by address in flat hash tables, so
// the walks can keep their per-function marks in plain arrays. Valid until a
// record is added or deleted.
class CFunctionIndex
{
  public:
    static constexpr size_t kNone = SIZE_MAX;

    CFunctionIndex() = default;
    explicit CFunctionIndex(RecordMap<CZupFunction> &functions);
    // Indexes the records anew, keeping the tables' memory for the next refresh.
    void Rebuild(RecordMap<CZupFunction> &functions);

    size_t Size() const { return m_byNumber.size(); }
    // Every record, in id order: a record's number is its place here.
    const std::vector<CZupFunction *> &InIdOrder() const { return m_byNumber; }
    CZupFunction *FindById(uint64_t id) const;
    // The number of the record with the id, or kNone.
    size_t NumberOfId(uint64_t id) const { return Find(m_byId, id); }
    // The record's number, or kNone for a pointer to no record of the holder.
    size_t NumberOf(const CZupFunction *function) const;

  private:
    struct Slot
    {
        uint64_t key = 0;
        size_t number = kNone; // kNone marks an empty slot
    };

    size_t FirstSlot(uint64_t key) const;
    void Insert(std::vector<Slot> &table, uint64_t key, size_t number) const;
    size_t Find(const std::vector<Slot> &table, uint64_t key) const;

    std::vector<CZupFunction *> m_byNumber;
    // Open addressing with linear probing, at most half full.
    std::vector<Slot> m_byId;
    std::vector<Slot> m_byAddress;
    int m_shift = 0;
};
