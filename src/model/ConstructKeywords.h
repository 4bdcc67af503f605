#pragma once

#include "model/Construction.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class CDocumentData;
class CZupFunction;

// The user's keywords and colours of the constructs: their checks, their
// colour groups and how applying them moves the offsets of the logic lines.

// A blank is a space or a tab.
bool IsBlank(QChar character);
// True for an empty text.
bool IsOnlyBlanks(const QString &text);
// False for an empty text.
bool HasSurroundingBlanks(const QString &text);
void StripSurroundingBlanks(QString &text);

// Palette index of a construct kind's default keyword colour.
uint8_t DefaultConstructColorIndex(unsigned kind);
// The first-part offset of a keyword: its length plus what the kind puts behind it.
int64_t FirstPartOffset(int kind, const QString &keyword);
// A kind whose colour the user chooses: a construct alone or the leader of its group.
bool ChoosesOwnColor(int kind);
// The kinds that take the colour of a group leader, empty for other kinds.
QList<int> ColorGroupMembers(int kind);

struct stSymbolProblem
{
    enum class Kind { None, BadCharacters, Empty, OnlyBlanks, SurroundingBlanks, Duplicated };
    Kind kind = Kind::None;
    int position = -1;
    QString keyword;
};
// The first problem of the keywords in table order, then the first keyword
// that a later position repeats (exact comparison).
stSymbolProblem FindSymbolProblem(const QList<Construction> &working);

// Writes the keyword, format, code and first-part offset of each working
// construct into the document's table and moves Home, Home2 and End of the
// lines whose keyword changed length. The indent is never taken from the
// working copy, which may be older than the display page's change; a restored
// indent other than 0 rescales the logic to it. True when anything changed.
bool ApplyConstructKeywords(CDocumentData &data, const QList<Construction> &working, int restoredIndent = 0);

// Adds the difference of the first working construct of each line's kind to
// its Home, Home2 and End; blank lines and kinds without a construct stay.
void ShiftLineOffsets(CZupFunction &function, const QList<Construction> &working,
                      const std::vector<int16_t> &differences);
