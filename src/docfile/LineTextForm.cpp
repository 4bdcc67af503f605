/*
 * Builds the text of a logic line from its indentation, its keyword and its parts. GetLineText
 * checks the index, indents by the line's Top and then branches: an Fn line gets its surrounding
 * text from the callee found in the holder, while other kinds get their keyword from the
 * construction table and their brackets from a switch on ConstNo. Nothing is stored between calls.
 */
#include "docfile/LineTextForm.h"

#include "model/CFunctionHolder.h"
#include "model/ConstructionTable.h"

#include <algorithm>

namespace {

// Parts of a for line come in three groups of four, joined by "; ".
constexpr int kForGroups = 3;
constexpr int kPartsPerGroup = 4;
// No line is indented beyond the width the logic column renders a line into;
// an offset read from a file cannot make the text grow without bound.
constexpr int64_t kMaxIndentation = 1024;

QString ConditionText(const stLogicLine &line, int firstPart)
{
    // Reads four parts from firstPart on without a range check, so the line must hold at least
    // firstPart + 4 of them.
    const auto &parts = line.Parts;
    return QStringLiteral("<") + parts[firstPart].Text + QStringLiteral(">") + parts[firstPart + 1].Text +
           QStringLiteral("{") + parts[firstPart + 2].Text + QStringLiteral("}") + parts[firstPart + 3].Text;
}

QString FnLineText(const CZupFunction &caller, qsizetype lineIndex, const stLogicLine &line,
                   const CFunctionHolder &holder)
{
    const QString &name = line.Parts[0].Text;
    const CZupFunction *callee = holder.FindById(line.FunctionDescriptor);
    // A descriptor the holder doesn't know still gives a line: the name stands between the general
    // opening and closing.
    if (!callee)
        return FormatFnLineOpening() + name + FormatFnLineClosing();
    return callee->FormatFnOpening(caller, lineIndex, &holder) + name +
           callee->FormatFnClosing(caller, lineIndex);
}

QString ForLineText(const QString &keyword, const stLogicLine &line)
{
    QString text = keyword;
    for (int group = 0; group < kForGroups; ++group) {
        if (group > 0)
            text += QStringLiteral("; ");
        // The groups start at parts 0, 4 and 8, so a for line needs twelve parts.
        text += ConditionText(line, group * kPartsPerGroup);
    }
    return text;
}

QString KeywordAndParts(const QString &keyword, const stLogicLine &line)
{
    const auto &parts = line.Parts;
    switch (line.ConstNo) {
    case LineKind::If:
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
        return keyword + ConditionText(line, 0);
    case LineKind::Switch:
        return keyword + QStringLiteral(" <") + parts[0].Text + QStringLiteral(">") + parts[1].Text;
    case LineKind::Case:
        return keyword + QStringLiteral("{") + parts[0].Text + QStringLiteral("}") + parts[1].Text;
    case LineKind::Comment:
        return keyword + parts[0].Text;
    case LineKind::For:
        return ForLineText(keyword, line);
    // Kinds not listed show their keyword alone, and their parts are left out.
    default:
        return keyword;
    }
}

} // namespace

QString GetLineText(const CZupFunction &function, qsizetype lineIndex, const CFunctionHolder &holder,
                    const ConstructionTable &constructs)
{
    if (lineIndex < 0 || lineIndex >= function.Lines.size())
        return QString();
    const stLogicLine &line = function.Lines[lineIndex];
    // A Top of -3 gives no spaces, and one of 5000 gives 1024.
    const QString indentation(qsizetype(std::clamp<int64_t>(line.Top, 0, kMaxIndentation)), u' ');
    if (line.ConstNo == LineKind::Fn)
        return indentation + FnLineText(function, lineIndex, line, holder);
    return indentation + KeywordAndParts(constructs.GetKeyword(line.ConstNo), line);
}
