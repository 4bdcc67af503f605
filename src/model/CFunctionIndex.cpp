/*
 * Numbers the records in the order of the holder's map and answers lookups by id or by address
 * with that number. Rebuild gives both tables the same size, so one shift serves them both, and
 * Insert and Find probe from the same hashed slot. Rebuild has to come before the first lookup,
 * since a default-made index has no slots to probe.
 */
#include "model/CFunctionIndex.h"

#include <bit>

namespace {
// Fibonacci hashing: the multiplier spreads aligned addresses and nearby ids
// over the top bits, which pick the slot.
constexpr uint64_t kHashMultiplier = 0x9E3779B97F4A7C15ull;
constexpr int kKeyBits = 64;

uint64_t AddressKey(const CZupFunction *function)
{
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(function));
}
} // namespace

CFunctionIndex::CFunctionIndex(RecordMap<CZupFunction> &functions)
{
    Rebuild(functions);
}

void CFunctionIndex::Rebuild(RecordMap<CZupFunction> &functions)
{
    // Three records ask for 7 slots and get 8, so the shift is 61; no records still give one slot.
    // At least one slot stays empty, and that is what ends the search for an absent key.
    const size_t slots = std::bit_ceil(2 * functions.size() + 1);
    m_shift = kKeyBits - std::countr_zero(slots);
    m_byId.assign(slots, Slot());
    m_byAddress.assign(slots, Slot());
    m_byNumber.clear();
    m_byNumber.reserve(functions.size());
    for (auto &[id, function] : functions) {
        // The size before push_back is the number this record is about to take.
        Insert(m_byId, id, m_byNumber.size());
        Insert(m_byAddress, AddressKey(&function), m_byNumber.size());
        m_byNumber.push_back(&function);
    }
}

size_t CFunctionIndex::FirstSlot(uint64_t key) const
{
    // A table of one slot shifts by the full width, which C++ leaves undefined.
    return m_shift >= kKeyBits ? 0 : static_cast<size_t>((key * kHashMultiplier) >> m_shift);
}

void CFunctionIndex::Insert(std::vector<Slot> &table, uint64_t key, size_t number) const
{
    const size_t mask = table.size() - 1;
    size_t slot = FirstSlot(key);
    while (table[slot].number != kNone)
        slot = (slot + 1) & mask;
    table[slot] = {key, number};
}

size_t CFunctionIndex::Find(const std::vector<Slot> &table, uint64_t key) const
{
    const size_t mask = table.size() - 1;
    for (size_t slot = FirstSlot(key);; slot = (slot + 1) & mask) {
        const Slot &entry = table[slot];
        if (entry.number == kNone || entry.key == key)
            return entry.number;
    }
}

CZupFunction *CFunctionIndex::FindById(uint64_t id) const
{
    const size_t number = Find(m_byId, id);
    return number == kNone ? nullptr : m_byNumber[number];
}

size_t CFunctionIndex::NumberOf(const CZupFunction *function) const
{
    return Find(m_byAddress, AddressKey(function));
}
