#pragma once

#include "model/stLogicLine.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

struct stTivraNames;

// A dotted guide from an if keyword down to its endif, in pen depth % 3.
struct stBlockGuide
{
    qsizetype ifLine = 0;
    qsizetype endLine = 0;
    int64_t column = 0; // the if line's Top
    int pen = 0;

    bool operator==(const stBlockGuide &other) const = default;
};
// The guides of the if constructs, paired by nesting; an endif without its if draws none.
QList<stBlockGuide> BlockGuides(const QList<stLogicLine> &lines, int64_t step);

// The mark symbol of a line: its first attribute's shape in its colour, or a
// red "◎" for two or more; underlined when the line has a link.
struct stMarkSymbol
{
    QString symbol;     // empty: no mark
    uint32_t color = 0; // COLORREF
    bool underlined = false;

    bool operator==(const stMarkSymbol &other) const = default;
};
stMarkSymbol MarkSymbolOf(const stLogicLine &line, const stTivraNames &names, const QString &symbols);
