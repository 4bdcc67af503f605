#pragma once

#include "model/stLogicLine.h"

#include <QList>
#include <QString>

class CDocumentData;
class CFunctionHolder;
class ConstructionTable;
class CZupFunction;
struct stQuantifier;

// The state of logic lines that follows from the rest of the document: the
// callee's current name in part 0 of a linked Fn line, the indentation (Top,
// with the offsets that move with it) that the nesting of the constructs gives
// every line, and the quantifier marks and memos that the member phrase of a
// condition or action gives its line under the document's quantifier list.
// The model derives all of them here, where lines are read, made, bound or
// changed by a command and where a table they follow changes, so printing,
// exports, saving, the requirements link, translation and the function
// windows all read the same lines, and the file holds what the document holds.

// Indents every line by the nesting of its constructs, one step (the indent
// width of the if construct) per level; a closing or intermediate keyword
// without its opener indents as level 0. The indent is stored as Top, Next and
// Home follow from the construct table, the later columns move with Top. Only
// lines whose columns change are written.
void IndentLines(CZupFunction &function, const ConstructionTable &constructs);

// Writes the callee's name into part 0 of an Fn line; End moves with the name's length.
void SetCalleeName(stLogicLine &line, const QString &name);

// Explains the quantifiers of every condition and action line; only lines whose
// marks or memos change are written.
void ExplainQuantifiers(CZupFunction &function, const QList<stQuantifier> &quantifiers);

// Everything derived, for one unit function: callee names from the holder,
// indentation from the constructs, quantifier marks and memos from the list.
void RefreshLineState(CZupFunction &function, const CFunctionHolder &holder,
                      const ConstructionTable &constructs, const QList<stQuantifier> &quantifiers);
// The same for one unit function of the document, with the document's tables.
void RefreshLineState(CZupFunction &function, const CDocumentData &data);
// The same for every unit function of the holder, shared among a few threads.
void RefreshLineState(CFunctionHolder &holder, const ConstructionTable &constructs,
                      const QList<stQuantifier> &quantifiers);
