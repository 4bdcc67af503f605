/*
 * Turns a function record into an id and serial pair and back, looking the id up in the holder at
 * every call.
 */
#include "model/stFunctionRef.h"

#include "model/CFunctionHolder.h"

stFunctionRef RefOf(const CZupFunction &function)
{
    return {function.InternalID, function.Serial.Value()};
}

stFunctionRef RefOf(const CFunctionHolder &holder, uint64_t id)
{
    const CZupFunction *function = holder.FindById(id);
    return function ? RefOf(*function) : stFunctionRef{id, 0};
}

const CZupFunction *Resolve(const CFunctionHolder &holder, const stFunctionRef &ref)
{
    const CZupFunction *function = holder.FindById(ref.id);
    // A record found under the id with another serial counts as a different function and gives
    // null.
    return function && function->Serial.Value() == ref.serial ? function : nullptr;
}

CZupFunction *Resolve(CFunctionHolder &holder, const stFunctionRef &ref)
{
    CZupFunction *function = holder.FindById(ref.id);
    return function && function->Serial.Value() == ref.serial ? function : nullptr;
}
