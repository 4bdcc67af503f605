#pragma once

#include "model/CZupFunction.h"

#include <QString>

class CAbstractIndexItem;
class CDocumentData;
class CIndexCommandHost;

// Moving a placement of a unit function to another outline number, and
// isolating a placement of a shared unit function into a copy of its own.
// Both change children lists only; the parents' Fn lines follow through
// CFnChildSync. Refusals are error boxes that change nothing.

// Reads a dotted outline number such as "1.2.3" (digits and "." only, no empty
// number); false for anything else. A position 0 parses and fails as a destination.
bool ParseOutlineNumber(const QString &text, OutlinePath &positions);

// Moves the node's placement to the outline number; true only when the document
// changed. The node must belong to the document's index tree.
bool MoveToOutlineNumber(CDocumentData &document, CAbstractIndexItem &node, const QString &text);

// Removes the placement marked as move source from its parent's children list,
// on the index tree as it stood before the move.
void RemoveMarkedChildLinks(CDocumentData &document);

// Replaces the node's placement of a shared unit function by a copy, and with
// the descendants scope every placement below it too; asks the host for the
// scope and the name.
void IsolateFromSharedFunctions(CDocumentData &document, CIndexCommandHost &host, CAbstractIndexItem &node);

// Fills a freshly created unit function with the content, header figures, logic
// lines and children of the source; the target keeps its name, id and label.
void CopyFunctionForIsolation(const CZupFunction &source, CZupFunction &target);
