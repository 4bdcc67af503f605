/*
 * Holds the one set of jump hooks, created on first use.
 */
#include "panes/JumpHooks.h"

stJumpHooks &JumpHooks()
{
    static stJumpHooks hooks;
    return hooks;
}
