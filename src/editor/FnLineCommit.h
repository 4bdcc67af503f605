#pragma once

#include "model/stLogicLine.h"

#include <QList>

#include <functional>

class CDocumentData;
class CWordUses;
class CZupFunction;

// Binding an Fn line to the unit function it calls, and recording the words of
// a line, when the caret leaves it. No widgets: the question is the caller's.

// Asked when a new Fn line names an existing unit function and the document
// shares same-named functions on request: true shares, false makes a new one.
using SameNameQuestion = std::function<bool()>;

// Sets the callee of an Fn line of `owner` from its name: a callee of that
// name stays; otherwise an existing unit function of the name, the old callee
// renamed (when this line is the only place that calls it and the index shows
// it nowhere else), or a new unit function.
void ResolveFnCallee(CDocumentData &data, stLogicLine &line, const CZupFunction &owner,
                     const SameNameQuestion &ask);

// The words of line `index` of `owner` that the vocabulary lacks go to the
// lists of unregistered uses, and every word, newest first, to the histories.
void RegisterLineWords(CDocumentData &data, const CZupFunction &owner, qsizetype index, CWordUses &uses);
