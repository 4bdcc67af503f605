#pragma once

#include "model/stLogicLine.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The rich text of a content as the RTF reader and writer exchange it: paragraphs
// of runs. A run is text in one character format, or a group the program does
// not understand (an embedded object, a picture, an ignorable destination) kept
// as its bytes, so that writing the content again gives the group back unchanged.
// RTF writes font sizes in half-points; stCharFormat::Size keeps tenths of a point.
inline constexpr int kRtfTenthsPerHalfPoint = 5;

struct stRtfRun
{
    QString Text; // "\t" for tabs, U+2028 for a line break inside the paragraph
    stCharFormat Format;
    QByteArray Group; // not empty: the run is this group, braces included
    // A background behind the text (COLORREF), or kNoBackColor.
    static constexpr uint32_t kNoBackColor = 0xFFFFFFFF;
    uint32_t BackColor = kNoBackColor;

    bool IsGroup() const { return !Group.isEmpty(); }
    bool operator==(const stRtfRun &other) const = default;
};

struct stRtfParagraph
{
    QList<stRtfRun> Runs;

    bool operator==(const stRtfParagraph &other) const = default;
};

struct stRtfContent
{
    QList<stRtfParagraph> Paragraphs;

    // The text with CR LF after every paragraph but the last, groups left out.
    QString PlainText() const;
    bool operator==(const stRtfContent &other) const = default;
};
