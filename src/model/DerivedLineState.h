#pragma once

#include "model/stLogicLine.h"

#include <QString>

class CFunctionHolder;
class ConstructionTable;
class CZupFunction;

// The state of logic lines that follows from the rest of the document: the
// callee's current name in part 0 of a linked Fn line, and the indentation
// (Top, with the offsets that move with it) that the nesting of the constructs
// gives every line. The model keeps both in step where lines are read, made or
// bound and where a callee is renamed, so printing, exports, the requirements
// link, translation and the function windows all read the same lines.

// Indents every line by the nesting of its constructs, one step (the indent
// width of the if construct) per level; a closing or intermediate keyword
// without its opener indents as level 0. The indent is stored as Top, Next and
// Home follow from the construct table, the later columns move with Top. Only
// lines whose columns change are written.
void IndentLines(CZupFunction &function, const ConstructionTable &constructs);

// Writes the callee's name into part 0 of an Fn line; End moves with the name's length.
void SetCalleeName(stLogicLine &line, const QString &name);

// Gives every Fn line whose callee is in the holder that callee's name, and
// indents the lines, in every unit function of the holder.
void RefreshLineState(CFunctionHolder &holder, const ConstructionTable &constructs);
