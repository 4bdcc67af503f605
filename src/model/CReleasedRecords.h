#pragma once

#include "model/CRecordArena.h"
#include "model/CZupFunction.h"

#include <QObject>

#include <cstddef>

// Records deleted from a holder, no longer among its unit functions, destroyed a slice
// at a time between turns of the event loop: destroying tens of thousands of records with
// their lines at once would hold the interface well past a command's wait. A few go at
// once, leaving their places to the next records; so do all on a thread whose loop is not
// the application's. Whatever is left goes with this.
class CReleasedRecords
{
  public:
    using FunctionMap = RecordMap<CZupFunction>;

    CReleasedRecords() = default;
    CReleasedRecords(const CReleasedRecords &) = delete;
    CReleasedRecords &operator=(const CReleasedRecords &) = delete;

    void Release(FunctionMap records);
    // Records released and not yet destroyed.
    size_t Pending() const { return m_records.size(); }

  private:
    void Schedule();
    void DestroySlice();

    FunctionMap m_records;
    // The slices run in its name: none runs once it is gone.
    QObject m_turns;
    bool m_scheduled = false;
};
