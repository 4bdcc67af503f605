#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>

class CDocumentData;
class CLineWriter;
class CZupFunction;
struct stLogicLine;

// How the text of a rendered line went back into its record.
struct stReadBackResult
{
    enum class Outcome {
        Refused,  // no such line or no text: nothing changed
        Accepted, // the parts, Home2 and End now hold what the text says
        TooLong,  // a part would exceed its limit: the record is unchanged
        Damaged,  // the separators between the parts were edited: the record is unchanged
    };
    Outcome outcome = Outcome::Refused;
    // TooLong: the characters by which the first overlong part outgrew its stored text.
    int64_t excess = 0;
    // Accepted, but the text held more or less than the parts (a for line cut
    // into too few pieces): the record keeps its parts and the line shows them again.
    bool showRecordAgain = false;
    bool calleeNameChanged = false;
    bool auxiliaryVerbFlagChanged = false;
};

// Splits the text of a rendered line at the separators the writer put
// between its parts and stores the parts into the record. The text must be
// what the writer gives for the parsed parts; anything else, such as an edit
// across a separator, leaves the record as it was.
stReadBackResult ReadLineBack(const CLineWriter &writer, CZupFunction &function, qsizetype index,
                              const QString &text);

// Takes the verb id and flag of an if or case line's verb from the document's
// table; true when the flag changed.
bool RefreshLineAuxiliaryVerb(const CDocumentData &data, stLogicLine &line);
