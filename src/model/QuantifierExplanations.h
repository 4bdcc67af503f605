#pragma once

#include <QList>

class CFunctionHolder;
struct stQuantifier;

// Refreshes the quantifier marks and memos of every line of every unit function
// in the holder against the list: a read document's lines are explained once its
// own list is known. The functions are shared among a few threads.
void ExplainQuantifiersOfHolder(CFunctionHolder &holder, const QList<stQuantifier> &quantifiers);
