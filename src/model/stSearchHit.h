#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

class CZupFunction;

// One occurrence of a searched text, with what its results line shows and
// what finds the occurrence again.
struct stSearchHit
{
    enum Kind : int32_t {
        OutlineLabel = 0,
        Name = 1,
        UniqueLabel = 2,
        Requirements = 3,
        CodeSymbol = 4,
        ContentLine = 5,
        LogicPart = 6,
    };

    QString text;
    int32_t end = 0; // offset just past the occurrence
    // Logic hits: 0-based line index; content hits: 1-based line number; header hits: 0.
    int32_t line = 0;
    QString searchText;
    int32_t ordinal = 0; // 1-based within the searched text
    int32_t part = 0;    // logic hits: the line part 0-11
    int32_t kind = OutlineLabel;
    const CZupFunction *function = nullptr;
    int32_t start = 0;
};

Q_DECLARE_METATYPE(stSearchHit)
