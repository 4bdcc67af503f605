/*
 * Classifies line kinds and maps a column of a rendered line to the part under it and to what that
 * part holds. PartStart adds up the text lengths from Home, FindPartAtColumn tests the column
 * against those starts, and GetPartClassAtColumn translates the part found according to the kind.
 * Columns are computed from the current texts at each call, so only Home has to be right
 * beforehand.
 */
#include "model/stLogicLine.h"

bool IsLineKind(int kind)
{
    // The range tests rely on the codes being contiguous from 0 to 14 and from 19 to 24.
    // LegacyBlank, 15, falls outside them and gives false, so it has to be turned into Blank
    // first.
    return (kind >= LineKind::Fn && kind <= LineKind::Blank) ||
           (kind >= LineKind::TransitState && kind <= LineKind::EndFor) || kind == LineKind::Empty;
}

bool IsActionKind(int kind)
{
    return kind == LineKind::Do || kind == LineKind::TransitState || kind == LineKind::Attribute;
}

bool OpensBlockKind(int kind)
{
    return kind == LineKind::If || kind == LineKind::Switch || kind == LineKind::Loop ||
           kind == LineKind::While || kind == LineKind::For;
}

bool ClosesBlockKind(int kind)
{
    return kind == LineKind::EndIf || kind == LineKind::EndSw || kind == LineKind::EndLp ||
           kind == LineKind::EndWhile || kind == LineKind::EndFor;
}

bool IsFourPartKind(int kind)
{
    return kind == LineKind::If || kind == LineKind::While || IsActionKind(kind);
}

int UsedPartCount(int kind)
{
    if (kind == LineKind::Fn || kind == LineKind::Comment)
        return 1;
    if (IsFourPartKind(kind))
        return 4;
    if (kind == LineKind::Switch || kind == LineKind::Case)
        return 2;
    if (kind == LineKind::For)
        return LineLimits::PartCount;
    return 0;
}

stCharFormat::stCharFormat() : Face(GetDefaultFontFace()) {}

stCharFormat &InitCharFormat(stCharFormat &format)
{
    format = stCharFormat();
    return format;
}

stLogicLine &InitLogicLine(stLogicLine &line)
{
    line = stLogicLine();
    return line;
}

bool IsCallLine(const stLogicLine &line)
{
    return line.ConstNo == LineKind::Fn && line.FunctionDescriptor != 0;
}

int32_t ShownMarks(const stLogicLine &line)
{
    // A user mark on bit 13 or 14 and the quantifier flag with the same bit show as one mark.
    return line.Mark | line.QuantifierMark;
}

// A stored name, not a choice among the installed faces: a file written on any
// machine means the same format, and the display maps the name to a face it has.
QString GetDefaultFontFace()
{
    return QStringLiteral("ＭＳ ゴシック");
}

bool ContainsNotationBracket(const QString &text)
{
    static const QString brackets = QStringLiteral("<>[]{}");
    for (const QChar c : text) {
        if (brackets.contains(c))
            return true;
    }
    return false;
}

int64_t stLogicLine::PartStart(int part) const
{
    int64_t start = Home;
    // With Home 4 and the texts "ab" and "c" in an if line, part 2 starts at 4 + 2 + 1 + 1 + 1 =
    // 9.
    for (int k = 0; k < part; ++k)
        start += Parts[k].Text.size() + (ConstNo == LineKind::For && (k == 3 || k == 7) ? 3 : 1);
    return start;
}

int stLogicLine::FindPartAtColumn(int64_t column) const
{
    int count = 0;
    // Fn and comment lines get a second part here although UsedPartCount gives them one. After a
    // three-unit callee name at Home 0, columns 0 to 3 are part 0 and column 4 is the empty part
    // 1.
    if (ConstNo == LineKind::Fn || ConstNo == LineKind::Switch || ConstNo == LineKind::Case ||
        ConstNo == LineKind::Comment)
        count = 2;
    else
        count = UsedPartCount(ConstNo);
    for (int part = 0; part < count; ++part) {
        const int64_t start = PartStart(part);
        // Both ends count as inside, yet no column fits two parts, because the next part starts at
        // least one column after this end.
        if (column >= start && column <= start + Parts[part].Text.size())
            return part;
    }
    return kNoPart;
}

PartClass stLogicLine::GetPartClassAtColumn(int64_t column) const
{
    using enum PartClass;
    const int part = FindPartAtColumn(column);
    switch (ConstNo) {
    case LineKind::Fn:
        return part == 0 ? CalleeName : NoPart;
    case LineKind::If:
    case LineKind::While: {
        static constexpr PartClass classes[] = {MemberName, Particle, StateName, AuxiliaryVerb};
        // The bound also catches kNoPart, which is far beyond the array.
        return part < 4 ? classes[part] : NoPart;
    }
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute: {
        static constexpr PartClass classes[] = {MemberName, Particle, StateName, Particle};
        return part < 4 ? classes[part] : NoPart;
    }
    case LineKind::Switch:
        return part == 0 ? MemberName : part == 1 ? Particle : NoPart;
    case LineKind::Case:
        return part == 0 ? StateName : part == 1 ? AuxiliaryVerb : NoPart;
    case LineKind::Comment:
        return part == 0 ? Comment : NoPart;
    case LineKind::For: {
        static constexpr PartClass classes[] = {MemberName, Particle, StateName, Particle,
                                                MemberName, Particle, StateName, AuxiliaryVerb,
                                                MemberName, Particle, StateName, Particle};
        return part < LineLimits::PartCount ? classes[part] : NoPart;
    }
    default:
        return NoPart;
    }
}
