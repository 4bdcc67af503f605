#include "model/CRecordSerial.h"

#include <atomic>

uint64_t CRecordSerial::Next() noexcept
{
    // Records may be made on any thread; 0 stays free for "no record".
    static std::atomic<uint64_t> last{0};
    return ++last;
}
