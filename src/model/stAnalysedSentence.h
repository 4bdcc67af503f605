#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// One clause of a reading of an analysed prose sentence.
struct stAnalysedClause
{
    static constexpr int TextCount = 6;

    // The first four are the member, particle, state and closing particle of the line.
    std::array<QString, TextCount> texts;
    uint8_t condition = 0;
    uint8_t secondFlag = 0; // the analysis' own; not used for the logic lines
    uint8_t comment = 0;
    QString commentText;
};

using stAnalysedReading = std::vector<stAnalysedClause>;

// A sentence of the prose analysis with its readings and the one chosen.
struct stAnalysedSentence
{
    int32_t chosenReading = 0;
    std::vector<stAnalysedReading> readings;
};
