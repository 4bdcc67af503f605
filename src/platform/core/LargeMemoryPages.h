#pragma once

#include <cstdint>

// Large memory pages for the heap while a large document is read.
//
// Opening a document of thousands of unit functions builds a hundred megabytes
// and more of line records within a fraction of a second. With the usual 4 KiB
// pages every first touch of that memory is a page fault, and on virtual
// machines the faults cost more than the reading itself. Where the system
// gives transparent huge pages to memory that asks for them, a reading of a
// large document grows the heap once by about what its records will take and
// asks for huge pages there; the readers' threads share that one heap. All of
// it happens inside the process, for every way a document is read. Nothing
// changes where the system offers no huge pages, under memory checkers, or
// for small documents.
class CLargeMemoryPages
{
  public:
    // Called first in main, before any thread allocates: the threads that read
    // a document take their memory from the heap whose pages are large.
    static void ShareOneHeap();

    // Asks for large pages for the records of a document file of this size;
    // the heap gives memory back as usual once the reading is over.
    explicit CLargeMemoryPages(int64_t fileBytes);
    ~CLargeMemoryPages();

    CLargeMemoryPages(const CLargeMemoryPages &) = delete;
    CLargeMemoryPages &operator=(const CLargeMemoryPages &) = delete;

    // True when the heap was grown and advised for this reading.
    bool Advised() const { return m_advised; }

  private:
    bool m_trimRaised = false;
    bool m_advised = false;
};
