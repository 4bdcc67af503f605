#pragma once

#include "model/stLogicLine.h"

#include <QList>
#include <QString>

#include <cstdint>

class CDocumentData;

// The rows of the antecedent and consequent columns beside the logic: row i
// restates logic line i. No widgets; the column views write what these give.
struct stColumnRow
{
    QString member;
    QString state;
    uint16_t size = 0; // tenths of a point

    bool operator==(const stColumnRow &other) const = default;
};

// Antecedent rows of lines first..first + count - 1. An else row restates the
// if of its own construct, found by nesting from the first line.
QList<stColumnRow> AntecedentRows(const CDocumentData &data, const QList<stLogicLine> &lines, qsizetype first,
                                  qsizetype count);
// The else line that belongs to the if line, or -1 when the if has none.
qsizetype MatchingElse(const QList<stLogicLine> &lines, qsizetype ifLine);
// The row of an else line that restates an if's member and state.
stColumnRow ElseRow(const CDocumentData &data, const QString &member, const QString &state, uint16_t size);
// The largest size among the base size and the line's non-empty parts (and verb).
uint16_t AntecedentRowSize(const CDocumentData &data, const stLogicLine &line);

// Consequent rows: the member and state of Do and Transit State lines.
QList<stColumnRow> ConsequentRows(const CDocumentData &data, const QList<stLogicLine> &lines);
