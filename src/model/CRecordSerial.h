#pragma once

#include <cstdint>

// The number that tells one record of a unit function from every other record
// of the process, also from a later one that holds the same id (a deleted
// function's id may be given again, and the holder's place with it). Every
// record made, copied or assigned anew gets a number of its own.
class CRecordSerial
{
  public:
    CRecordSerial() noexcept : m_value(Next()) {}
    CRecordSerial(const CRecordSerial &) noexcept : m_value(Next()) {}
    CRecordSerial &operator=(const CRecordSerial &) noexcept
    {
        m_value = Next();
        return *this;
    }

    uint64_t Value() const { return m_value; }

  private:
    static uint64_t Next() noexcept;

    uint64_t m_value;
};
