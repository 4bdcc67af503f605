/*
 * Describes how a document is printed: one settings record per print target, a title page of
 * several items, fonts, margins, and header and footer items. The enums in stPrintSettings double
 * as array indexes, and their last enumerators give the array sizes. Member initialisers supply
 * the common defaults, and the constructor adds those that depend on the index. Print-target
 * choices live in a separate shared record, so comparing or resetting the settings leaves them
 * out.
 */
#pragma once

#include "model/stLogicLine.h"

#include <QString>

#include <array>
#include <cstdint>

// Settings of one print target (index, unit functions, results, notes).
struct stPrintTargetSettings
{
    static constexpr uint16_t kDefaultObject = 19455;

    int32_t Scope = 0;
    uint16_t Zoom = 100;
    int32_t Order = 0;
    uint16_t Omission = 0;
    uint16_t NonEmbodiment = 1;
    uint16_t NonWrited = 1;
    uint16_t Object = kDefaultObject;

    bool operator==(const stPrintTargetSettings &other) const = default;
};

// One item of the title page.
struct stPrintTitleItem
{
    static constexpr int kTextCapacity = 24;

    QString text;
    uint16_t Point = 0;
    uint16_t Border = 0;

    bool operator==(const stPrintTitleItem &other) const = default;
};

// The document's print settings; construction gives the defaults that every
// reset restores.
struct stPrintSettings
{
    // A new target goes before TargetCount; inserting it between others renumbers the later ones.
    enum Target { Lexicographical, Hierarchical, Single, Output, Memo, TargetCount };
    enum TitleItem { Title, FileName, Version, Str1, Str2, TitleItemCount };
    static constexpr int kHeaderFooterTextCapacity = 16;
    static constexpr uint16_t kTitleFontSize = 360;
    static constexpr uint16_t kOtherFontSize = 180;

    stPrintSettings();

    std::array<stPrintTargetSettings, TargetCount> targets;
    std::array<stPrintTitleItem, TitleItemCount> titleItems;
    stCharFormat titleFont;
    stCharFormat otherFont;
    int32_t marginLeft = 5;
    int32_t marginRight = 5;
    int32_t marginTop = 5;
    int32_t marginBottom = 5;
    std::array<uint16_t, 3> headerItems{0, 0, 0};
    std::array<uint16_t, 3> footerItems{0, 8, 0};
    QString headerFooterText1;
    QString headerFooterText2;
    uint16_t PrintType = 0;

    // Compares member by member, so a field added to the struct takes part by itself.
    bool operator==(const stPrintSettings &other) const = default;
};

// The process-wide print-target choices, outside the document data.
struct stPrintTargetChoice
{
    int32_t PSPrintedObject = 2;
    int32_t PSPrintedObjects = 4;

    bool operator==(const stPrintTargetChoice &other) const = default;
};
stPrintTargetChoice &GetPrintTargetChoice();
