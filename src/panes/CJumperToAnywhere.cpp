/*
 * Lets plain lines have a jump target that does nothing.
 */
#include "panes/CJumperToAnywhere.h"

void CJumperToAnywhere::Jump() {}
