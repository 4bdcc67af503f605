/*
 * Holds the single replace point, created with its defaults on first call.
 */
#include "model/stReplacePoint.h"

stReplacePoint &GetReplacePoint()
{
    static stReplacePoint point;
    return point;
}
