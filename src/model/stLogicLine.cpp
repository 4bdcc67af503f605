#include "model/stLogicLine.h"

bool IsLineKind(int kind)
{
    return (kind >= LineKind::Fn && kind <= LineKind::Blank) ||
           (kind >= LineKind::TransitState && kind <= LineKind::EndFor) || kind == LineKind::Empty;
}

bool IsActionKind(int kind)
{
    return kind == LineKind::Do || kind == LineKind::TransitState || kind == LineKind::Attribute;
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
