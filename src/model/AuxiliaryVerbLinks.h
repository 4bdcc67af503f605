#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class CDocumentData;
class CZupFunction;

// A verb of the edited table as the relinking sees it. A verb that carries
// its identity over from the document's table (linkedById) takes along the
// lines that refer to its id, also under a new text; a verb that only reuses
// an id (the default verbs) is found by its text alone.
struct stVerbLink
{
    uint16_t id = 0;
    QString text;
    uint8_t aware = 0;
    bool linkedById = true;
};

// The verb part of if and case lines.
int AuxiliaryVerbPart(int kind);

// Relinks every if and case line of the function: a line whose id belongs to
// a verb linked by id takes that verb's text and aware flag; else a line whose
// verb text is a verb's text takes that verb's id and flag; any other line
// keeps its text and is unlinked (id and flag 0).
void RelinkAuxiliaryVerbs(CZupFunction &function, const std::vector<stVerbLink> &verbs);
void RelinkAuxiliaryVerbs(CDocumentData &data, const std::vector<stVerbLink> &verbs);
