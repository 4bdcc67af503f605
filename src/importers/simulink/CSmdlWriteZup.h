#pragma once

#include "importers/CWriteZupLogic.h"

#include <QString>

struct stSmdlTableSet;

// The Simulink importer's form of the logic text reader: the tree of a converted model
// takes the root's place and the document keeps the conversion's tables.
class CSmdlWriteZup : public CWriteZupLogic
{
  public:
    // Reads the logic text of a conversion, written from `written`, into the document in one
    // step that Edit > Undo takes back, and stores the tables with it. False, after the
    // reader's message, when the logic text cannot be read; nothing changes then.
    bool ImportConversion(const QString &logicTextPath, const QString &written, const stSmdlTableSet &tables);
};
