#pragma once

#include "model/stLogicLine.h"

#include <QList>

// The structural rules of the notation over a unit function's lines, read from
// the lines' kinds alone (indents may wait for the next render): every
// construct closed by its own lines in their order (if, else, endif; switch,
// its cases, elsw, endsw; each loop kind with its own closing line); nothing
// but comments and blank lines between a switch and its first case; exitlp
// only inside a loop and last in its branch; a branch holding "Do nothing"
// holds no other statement. Empty branches are allowed: constructs are made so.
bool KeepsNotationRules(const QList<stLogicLine> &lines);

// The first line that breaks a rule, -1 when none does; a construct left open
// at the end is reported at the line count.
qsizetype FirstRuleBreak(const QList<stLogicLine> &lines);
