#pragma once

#include <QString>

#include <cstdint>

// Last choices of the decision-table maker or the test-specification generator.
struct stTableMakerSettings
{
    int32_t Type = 1;
    uint8_t Scope = 1;
    int32_t OptionOptimize = 1;
    int32_t OptionIfOnly = 0;
    int32_t OptionLayerOnly = 0;
    int64_t OptionLayer = 0;
    QString FileName;

    bool operator==(const stTableMakerSettings &other) const = default;
};

// The decision-table format chosen last. The document file does not keep it; it lasts
// until the document data is reset.
struct stDecisionTableFormat
{
    int32_t Direction = 1;        // 1 row, 0 column
    int32_t ConclusionsFirst = 1; // 1 first, 0 last

    bool operator==(const stDecisionTableFormat &other) const = default;
};

// Settings of the similar-name search.
struct stSimilarNameSettings
{
    static constexpr int32_t kShowLimit = 30000;
    static constexpr int32_t kFullAgreement = 100;
    static constexpr int32_t kMinLength = 1;
    static constexpr int32_t kMaxLength = 64;
    // 0 member names, 1 state names, 2 both.
    static constexpr int32_t kLastScope = 2;

    int32_t Agreement = 60;
    int32_t Scope = 2;
    int32_t Length = 10;
    int32_t Show = kShowLimit;
    int32_t Complete = 1;

    // A value beyond what the dialog offers takes its default: read as it stands, a length
    // of 100 would show cut to "10" and a scope of 5 with no target ticked, and the next
    // search would store either.
    void TakeDefaultsOutOfRange()
    {
        const stSimilarNameSettings defaults;
        if (Agreement < 0 || Agreement > kFullAgreement)
            Agreement = defaults.Agreement;
        if (Scope < 0 || Scope > kLastScope)
            Scope = defaults.Scope;
        if (Length < kMinLength || Length > kMaxLength)
            Length = defaults.Length;
    }

    bool operator==(const stSimilarNameSettings &other) const = default;
};
