#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

// Line kinds: the ConstNo codes of a logic line. Codes 15-18 and 25-98 are not kinds.
namespace LineKind {
inline constexpr uint8_t Fn = 0;
inline constexpr uint8_t If = 1;
inline constexpr uint8_t Else = 2;
inline constexpr uint8_t EndIf = 3;
inline constexpr uint8_t Do = 4;
inline constexpr uint8_t Switch = 5;
inline constexpr uint8_t Case = 6;
inline constexpr uint8_t Elsw = 7;
inline constexpr uint8_t EndSw = 8;
inline constexpr uint8_t DoNothing = 9;
inline constexpr uint8_t Comment = 10;
inline constexpr uint8_t Loop = 11;
inline constexpr uint8_t EndLp = 12;
inline constexpr uint8_t ExitLp = 13;
inline constexpr uint8_t Blank = 14;
// Older files store a blank line as 15; readers turn it into Blank.
inline constexpr uint8_t LegacyBlank = 15;
inline constexpr uint8_t TransitState = 19;
inline constexpr uint8_t Attribute = 20;
inline constexpr uint8_t While = 21;
inline constexpr uint8_t EndWhile = 22;
inline constexpr uint8_t For = 23;
inline constexpr uint8_t EndFor = 24;
inline constexpr uint8_t Empty = 99;
// True when the kind is one of the kinds.
inline bool IsOneOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
} // namespace LineKind

// What a condition line is to the state-transition table (stLogicLine::SttAttribute).
namespace SttAttributeKind {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t State = 1;
inline constexpr uint8_t Event = 2;
} // namespace SttAttributeKind

// True for the codes that name a line kind.
bool IsLineKind(int kind);
// Do, Transit State and Attribute share the part layout of an action.
bool IsActionKind(int kind);
// if, switch, loop, while and for open a block; endif, endsw, endlp, endwhile and
// endfor close the block of their kind.
bool OpensBlockKind(int kind);
bool ClosesBlockKind(int kind);
// Kinds whose four parts are member, particle, state and verb or closing particle.
bool IsFourPartKind(int kind);
// Number of text parts the kind gives a meaning to: 1 for Fn and comment lines, 4 for
// conditions and actions, 2 for switch and case, 12 for for lines, 0 for the others.
int UsedPartCount(int kind);

namespace LineLimits {
inline constexpr int FaceLength = 64;
inline constexpr int PartLength = 256;
inline constexpr int PartCount = 12;
inline constexpr int MemoLength = 255;
inline constexpr int LinkLength = 255;
inline constexpr int LinkCount = 3;
// The most logic lines one unit function holds; a file with more is refused at reading.
inline constexpr qsizetype LinesPerFunction = 50000;
} // namespace LineLimits

namespace FormatDefaults {
// Tenths of a point.
inline constexpr uint16_t LineSize = 105;
} // namespace FormatDefaults

// Bits of stLogicLine::Mark, the user's line marks, and the values of
// stLogicLine::QuantifierMark, the flag the quantifier explanation derives.
namespace MarkBits {
// The line marks a user sets: bits 0 to LineMarkCount - 1.
inline constexpr int LineMarkCount = 16;
inline constexpr int32_t LineMarks = (1 << LineMarkCount) - 1;
// The quantifier flags. Older files kept them in the mark mask, in the bits of
// attributes 14 and 15, so a reader of such a file sorts those bits out.
inline constexpr int32_t QuantifierExplanation = 0x2000;
inline constexpr int32_t QuantifierNote = 0x4000;
inline constexpr int32_t Quantifier = QuantifierExplanation | QuantifierNote;
} // namespace MarkBits

// Bits of stLogicLine::EditState; never saved.
namespace EditStateBits {
inline constexpr uint8_t Inserted = 0x01;
inline constexpr uint8_t Changed = 0x02;
} // namespace EditStateBits

// What a text part of a logic line holds, by kind and part.
enum class PartClass { MemberName = 0, StateName, CalleeName, Particle, AuxiliaryVerb, Comment, NoPart };

// Character format of a text part, a keyword, the content column or a document font.
// A default-constructed format is the initial format (InitCharFormat).
struct stCharFormat
{
    stCharFormat();

    QString Face; // at most LineLimits::FaceLength units
    uint16_t Size = FormatDefaults::LineSize;
    uint32_t Color = 0; // COLORREF, 0x00BBGGRR
    int32_t Bold = 0;
    int32_t Italic = 0;
    int32_t UnderLine = 0;
    uint8_t ColorNo = 0; // palette index 0-15, 255 when not a palette colour
    uint8_t StrikeOut = 0;

    bool operator==(const stCharFormat &other) const = default;
};

struct stLinePart
{
    QString Text; // at most LineLimits::PartLength units
    stCharFormat Format;

    bool operator==(const stLinePart &other) const = default;
};

// One logic line. A default-constructed line is the initialised state (InitLogicLine):
// kind Empty, no parts in use, every part empty in the initial format.
struct stLogicLine
{
    uint64_t FunctionDescriptor = 0; // callee id of an Fn line
    uint8_t ProvisionalPlacement = 0;
    int64_t Top = 0;
    int64_t Next = 0;
    int64_t Home = 0;
    int64_t Home2 = 0;
    int64_t End = 0;
    uint8_t ConstNo = LineKind::Empty;
    uint8_t DataNum = 0;
    std::array<stLinePart, LineLimits::PartCount> Parts;
    uint8_t AuVerbFlg = 0;
    uint16_t AuVerbID = 0;
    int32_t Mark = 0;           // the line marks the user set; bit i is attribute i
    int32_t QuantifierMark = 0; // 0 or a MarkBits quantifier flag; derived from the member
    // The bits MarkBits::Quantifier of a mask read from an older file, where they
    // may be the quantifier flag or the user's marks: the next quantifier refresh
    // keeps as marks those the flag it derives does not account for. Never saved.
    int32_t UnsortedMarks = 0;
    QString Memo;                                   // at most LineLimits::MemoLength units
    std::array<QString, LineLimits::LinkCount> URL; // each at most LineLimits::LinkLength units
    uint8_t EditState = 0;
    uint8_t SttAttribute = 0;
    uint8_t SelectMark = 0;
    uint8_t SignalKind = 0;
    // The quantifier explanation last written into Memo, so that a later refresh
    // replaces or clears only that and never a memo the user wrote. Never saved.
    QString QuantifierMemo;

    // The part whose columns hold the column of the rendered line, counting the
    // caret before and after a part's text as inside it; kNoPart before Home, in
    // a gap and for kinds without parts.
    static constexpr int kNoPart = 0x7FFFFFFF;
    int FindPartAtColumn(int64_t column) const;
    PartClass GetPartClassAtColumn(int64_t column) const;
    // First column of a part: Home, then one column behind each part, three
    // behind the fourth and eighth part of a for line.
    int64_t PartStart(int part) const;

    bool operator==(const stLogicLine &other) const = default;
};

stCharFormat &InitCharFormat(stCharFormat &format);
stLogicLine &InitLogicLine(stLogicLine &line);
// An Fn line that names a callee; an Fn line with callee id 0 calls nothing.
bool IsCallLine(const stLogicLine &line);
// What the mark margin shows of a line: its marks, and its quantifier flag in
// the bit the flag always had there.
int32_t ShownMarks(const stLogicLine &line);

// The face of every new or reset format: "ＭＳ ゴシック", whatever fonts the machine has.
QString GetDefaultFontFace();

// True when the text holds one of "<>[]{}", the characters that delimit the parts of a line.
bool ContainsNotationBracket(const QString &text);
