/*
 * Jumps to the stored logic line, passing index 4 as 5.
 */
#include "panes/CJumperToLineInLogic.h"

#include "panes/JumpHooks.h"

void CJumperToLineInLogic::Jump()
{
    if (ShowFunction(m_functionId) && JumpHooks().goTo)
        JumpHooks().goTo(m_lineIndex + 1, 0);
}
