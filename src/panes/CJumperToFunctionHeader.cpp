/*
 * Unfolds the header only when the id still finds its function.
 */
#include "panes/CJumperToFunctionHeader.h"

#include "panes/JumpHooks.h"

void CJumperToFunctionHeader::Jump()
{
    if (ShowFunction(m_functionId) && JumpHooks().unfoldHeader)
        JumpHooks().unfoldHeader();
}
