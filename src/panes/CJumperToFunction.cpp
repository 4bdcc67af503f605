/*
 * Shows the function's window; an id without a function does nothing.
 */
#include "panes/CJumperToFunction.h"

void CJumperToFunction::Jump()
{
    ShowFunction(m_functionId);
}
