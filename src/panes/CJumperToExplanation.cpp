/*
 * Selects the stretch only if the function still exists.
 */
#include "panes/CJumperToExplanation.h"

#include "panes/JumpHooks.h"

void CJumperToExplanation::Jump()
{
    if (ShowFunction(m_functionId) && JumpHooks().selectContent)
        JumpHooks().selectContent(m_start, m_length);
}
