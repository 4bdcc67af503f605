/*
 * Checks a working copy of the construct keywords and carries accepted ones into the document.
 * FindSymbolProblem judges the copy without changing anything. ApplyConstructKeywords then
 * compares each entry with the document's table, overwrites what differs and collects how far each
 * kind's first part moved. ShiftLineOffsets uses those distances to move the logic lines, so table
 * and lines stay in step. The colour group functions tell which kinds follow a leader's colour.
 */
#include "model/ConstructKeywords.h"

#include "model/CDocumentData.h"
#include "model/LogicIndent.h"

#include <algorithm>

namespace {

bool HasBadCharacter(const QString &keyword)
{
    static const QString bad = QStringLiteral("<>[]{}");
    for (QChar character : keyword) {
        if (bad.contains(character))
            return true;
    }
    return false;
}

// The order of the tests matters: IsOnlyBlanks also accepts an empty text, and a text of blanks
// also has surrounding blanks, so the narrower case must be tested first to be reported as itself.
stSymbolProblem::Kind FindKeywordProblem(const Construction &construct)
{
    using Kind = stSymbolProblem::Kind;
    // Comment keywords may contain brackets; they still go through the blank checks below.
    if (construct.Id != LineKind::Comment && HasBadCharacter(construct.Keyword))
        return Kind::BadCharacters;
    if (construct.Keyword.isEmpty())
        return Kind::Empty;
    if (IsOnlyBlanks(construct.Keyword))
        return Kind::OnlyBlanks;
    if (HasSurroundingBlanks(construct.Keyword))
        return Kind::SurroundingBlanks;
    return Kind::None;
}

} // namespace

bool IsBlank(QChar character)
{
    return character == u' ' || character == u'\t';
}

bool IsOnlyBlanks(const QString &text)
{
    return std::all_of(text.begin(), text.end(), IsBlank);
}

bool HasSurroundingBlanks(const QString &text)
{
    return !text.isEmpty() && (IsBlank(text.front()) || IsBlank(text.back()));
}

void StripSurroundingBlanks(QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    // Stopping at first keeps the length from going negative: a text of blanks only ends with
    // first equal to last and becomes empty.
    while (last > first && IsBlank(text[last - 1]))
        --last;
    text = text.mid(first, last - first);
}

uint8_t DefaultConstructColorIndex(unsigned kind)
{
    return Construction::DefaultColorIndex(int(kind));
}

int64_t FirstPartOffset(int kind, const QString &keyword)
{
    // These lengths must match the separator lengths in the default construct table, or unchanged
    // keywords would count as moved. For example, "if" gives 2 + 2 = 4 and "Do" gives 2 + 1 = 3.
    int extra = 0;
    switch (kind) {
    case LineKind::Fn:
        extra = 3;
        break;
    case LineKind::If:
    case LineKind::Switch:
    case LineKind::While:
    case LineKind::For:
        extra = 2;
        break;
    case LineKind::Do:
    case LineKind::Case:
    case LineKind::TransitState:
    case LineKind::Attribute:
        extra = 1;
        break;
    default:
        break;
    }
    return keyword.size() + extra;
}

QList<int> ColorGroupMembers(int kind)
{
    switch (kind) {
    case LineKind::If:
        return {LineKind::Else, LineKind::EndIf};
    case LineKind::Switch:
        return {LineKind::Case, LineKind::Elsw, LineKind::EndSw};
    case LineKind::Loop:
        return {LineKind::EndLp, LineKind::ExitLp};
    case LineKind::While:
        return {LineKind::EndWhile};
    case LineKind::For:
        return {LineKind::EndFor};
    default:
        return {};
    }
}

bool ChoosesOwnColor(int kind)
{
    // A kind is a follower when one of these leaders lists it, so a new group needs its leader
    // here as well as in ColorGroupMembers.
    for (int leader : {LineKind::If, LineKind::Switch, LineKind::Loop, LineKind::While, LineKind::For}) {
        if (ColorGroupMembers(leader).contains(kind))
            return false;
    }
    return true;
}

stSymbolProblem FindSymbolProblem(const QList<Construction> &working)
{
    for (int i = 0; i < working.size(); ++i) {
        const stSymbolProblem::Kind kind = FindKeywordProblem(working[i]);
        if (kind != stSymbolProblem::Kind::None)
            return {kind, i, working[i].Keyword};
    }
    // Duplicates are looked for only once every keyword has passed on its own. The position
    // returned is that of the earlier of the two equal keywords.
    for (int i = 0; i < working.size(); ++i) {
        for (int j = i + 1; j < working.size(); ++j) {
            if (working[i].Keyword == working[j].Keyword)
                return {stSymbolProblem::Kind::Duplicated, i, working[i].Keyword};
        }
    }
    return {};
}

bool ApplyConstructKeywords(CDocumentData &data, const QList<Construction> &working, int restoredIndent)
{
    ConstructionTable &table = data.constructionTable;
    std::vector<int16_t> differences(size_t(working.size()), 0);
    bool changed = false;
    bool shift = false;
    for (int i = 0; i < working.size(); ++i) {
        const Construction &construct = working[i];
        const int kind = construct.Id;
        const int64_t offset = FirstPartOffset(kind, construct.Keyword);
        // Taken before the table entry is overwritten below; afterwards the difference would be 0.
        // Changing "if" to "when" gives 6 - 4 = 2.
        differences[size_t(i)] = int16_t(offset - table.GetFirstPartOffset(kind));
        shift = shift || differences[size_t(i)] != 0;
        const bool differs = table.GetKeyword(kind) != construct.Keyword ||
                             !(table.GetFormat(kind) == construct.Format) ||
                             table.GetFirstPartOffset(kind) != offset;
        if (!differs)
            continue;
        changed = true;
        for (Construction &target : table.Constructs) {
            if (target.Id != kind)
                continue;
            target.Keyword = construct.Keyword;
            target.Format = construct.Format;
            target.Column = offset;
            target.Code = construct.Code;
        }
    }
    // A change of format alone leaves every difference at 0, so the lines need no walk.
    if (shift) {
        for (auto &[id, function] : data.functionHolder.Functions())
            ShiftLineOffsets(function, working, differences);
    }
    if (restoredIndent > 0)
        changed = LogicIndent::Rescale(data, restoredIndent) || changed;
    return changed;
}

void ShiftLineOffsets(CZupFunction &function, const QList<Construction> &working,
                      const std::vector<int16_t> &differences)
{
    for (stLogicLine &line : function.Lines) {
        if (line.ConstNo == LineKind::Blank)
            continue;
        // The index pairs each construct with its difference, so the loop ends at the shorter of
        // the two lists.
        for (int i = 0; i < working.size() && size_t(i) < differences.size(); ++i) {
            if (working[i].Id != line.ConstNo)
                continue;
            // All three move by the same amount, which keeps the distances between them: with a
            // difference of 2, Home 4 and End 10 become 6 and 12.
            line.Home += differences[size_t(i)];
            line.Home2 += differences[size_t(i)];
            line.End += differences[size_t(i)];
            break;
        }
    }
}
