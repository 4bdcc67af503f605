#pragma once

#include "importers/CWriteZupLogic.h"

#include <QString>

#include <functional>
#include <optional>

class CDocumentData;
class CZupFunction;

// The plan of the CP932 logic text file at the path, which a converter has just written from
// `written`, worked out without touching the document; nothing, after the reader's message,
// when the file cannot be read or holds no heading. The texts whose characters CP932 reads
// back as others come back as written (LogicTextReadBack::AsWritten).
std::optional<stLogicTextPlan> ReadLogicTextPlan(CWriteZupLogic &writer, const QString &path,
                                                 const QString &written);

// The root goes back to an empty unit function: no name, lines, content or children.
void EmptyRoot(CZupFunction &root);

// Empties the root and builds the plan's tree under it as one step that Edit > Undo
// takes back whole. `alsoStore` changes what else the import keeps in the document,
// inside the same step. False, after a message, when the calls could not be placed
// below their callers (CWriteZupLogic::ApplyPlan). False without a message when the
// writer's build hook stopped the building (CWriteZupLogic::BuildStopped): the document
// is then put back as it was, unmodified.
bool ReplaceRootTree(CWriteZupLogic &writer, const stLogicTextPlan &plan,
                     const std::function<void(CDocumentData &)> &alsoStore = {});
