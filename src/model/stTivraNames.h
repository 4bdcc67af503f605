#pragma once

#include <QString>

#include <array>
#include <cstdint>

// One line-mark attribute: its names, colour, shape and group.
struct stTivraAttribute
{
    QString Attribute;
    QString AttributeE;
    uint8_t ColorNo = 0;
    uint8_t Shape = 0;
    uint8_t GroupNo = 0;

    bool operator==(const stTivraAttribute &other) const = default;
};

// The sixteen line-mark attributes and their eight groups, in Japanese and
// English. Construction leaves every name empty and every number 0.
struct stTivraNames
{
    static constexpr int kGroupCount = 8;
    static constexpr int kAttributeCount = 16;
    // Group and attribute names are single lines of at most this many units.
    static constexpr int kNameLength = 32;

    std::array<QString, kGroupCount> GroupName;
    std::array<QString, kGroupCount> GroupNameE;
    std::array<stTivraAttribute, kAttributeCount> attributes;

    bool operator==(const stTivraNames &other) const = default;
};
