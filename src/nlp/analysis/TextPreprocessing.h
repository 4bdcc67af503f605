#pragma once

#include "nlp/analysis/CaboChaResult.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

// One element of a preprocess pattern.
struct stPatternElement
{
    enum Kinds : int32_t { Required = 0, Optional = 1, Free = 2 };

    int32_t Kind = Required;
    std::set<QString> Alternatives;
    QString CaptureName;
};

// One pattern of the preprocess template: its elements and what replaces their match.
struct stPreprocessPattern
{
    int64_t FirstRow = -1;
    uint8_t LineStart = 0;
    uint8_t LineEnd = 0;
    uint8_t TemporarySave = 0;
    std::vector<stPatternElement> Elements;
    QStringList OutputItems;
    // 0-based row of the closing output directive.
    int64_t OutputRow = 0;

    // The 1-based row that names the pattern to the user.
    int64_t ShownRow() const { return (FirstRow >= 0 ? FirstRow : OutputRow) + 1; }
    // Without a required element the pattern matches empty text, everywhere, for ever.
    bool CanMatchEmpty() const;
};

// Patterns the preprocessing would not apply, by the 1-based rows that name them.
struct stPreprocessRefusals
{
    // Patterns that could match empty text.
    std::vector<int64_t> EmptyMatchRows;
    // Patterns that kept matching their own output; the text is kept as it was before them.
    std::vector<int64_t> RunawayRows;

    bool IsEmpty() const { return EmptyMatchRows.empty() && RunawayRows.empty(); }
};

// The engine that draws the keys of set-aside texts: one for the process, seeded from the
// system's random source unless a test seeds it.
std::mt19937 &TemporaryKeyEngine();
void SeedTemporaryKeys(uint32_t seed);
// Eight letters a to z.
QString MakeTemporaryKey();

std::vector<stPreprocessPattern> ReadPreprocessPatterns(const QList<QStringList> &rows);

// Rewrites the text with the template's patterns, each over the whole text in turn. The
// report gets the first row of every pattern that changed the text; set-aside texts go
// into the table under their keys.
QString PreprocessText(const QString &text, const QList<QStringList> &rows, std::set<uint64_t> &report,
                       TemporarySaveTable &saves, stPreprocessRefusals *refusals = nullptr);
