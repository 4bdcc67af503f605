#pragma once

#include <cstdint>

class CFunctionHolder;
class CZupFunction;

// A unit function as something that outlives a command keeps it (an undo
// history, a revision): by id and by the serial of the record that held the id,
// never by its address, which the next new record may take. It still names the
// function while the holder has a record under the id with that serial.
struct stFunctionRef
{
    uint64_t id = 0;
    uint64_t serial = 0; // 0: the id named no record when the reference was taken

    bool operator==(const stFunctionRef &other) const = default;
};

stFunctionRef RefOf(const CZupFunction &function);
// What the id names in the holder now; serial 0 when no record holds it.
stFunctionRef RefOf(const CFunctionHolder &holder, uint64_t id);
// The record the reference names, when the holder still has it; null otherwise.
CZupFunction *Resolve(CFunctionHolder &holder, const stFunctionRef &ref);
const CZupFunction *Resolve(const CFunctionHolder &holder, const stFunctionRef &ref);
