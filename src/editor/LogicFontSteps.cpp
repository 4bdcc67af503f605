/*
 * Supports the font command on logic lines: it decides whether the command may run, finds the
 * format a range of lines shares, and puts a chosen format into parts. A FontMask value goes along
 * with a format and says which of its attributes count. Comparison clears the bits the lines
 * disagree on, merging copies just the attributes whose bits are set, and two small translations
 * connect the mask with the font dialog's own bits.
 */
#include "editor/LogicFontSteps.h"

#include "editor/CFontDlg.h"
#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"

#include <functional>

namespace {

// Text of a class not listed here cannot be given a font through a selection inside a line.
bool IsFormattedClass(PartClass partClass)
{
    switch (partClass) {
    case PartClass::MemberName:
    case PartClass::StateName:
    case PartClass::CalleeName:
    case PartClass::Particle:
    case PartClass::Comment:
        return true;
    default:
        return false;
    }
}

// The parts left out include the auxiliary verbs: part 3 of if and while lines, part 1 of case
// lines and part 7 of for lines.
bool HasOwnFormat(int kind, int part)
{
    switch (kind) {
    case LineKind::Fn:
    case LineKind::Case:
    case LineKind::Comment:
        return part == 0;
    case LineKind::If:
    case LineKind::While:
        return part <= 2;
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
        return part <= 3;
    case LineKind::Switch:
        return part <= 1;
    case LineKind::For:
        return part != 7;
    default:
        return false;
    }
}

// Attributes compared one by one; each knows how to undo its value when the lines disagree.
struct stAttribute
{
    uint32_t bit;
    std::function<bool(const stCharFormat &, const stCharFormat &)> same;
    std::function<void(stCharFormat &)> mixed;
};

} // namespace

// A kind that yields 0 takes no part in the comparison of GetCommonLineFormat: its lines neither
// clear a bit nor open a value.
int GetFontPartCount(const stLogicLine &line)
{
    switch (line.ConstNo) {
    case LineKind::Fn:
    case LineKind::Case:
    case LineKind::Comment:
        return 1;
    case LineKind::If:
        return 3;
    case LineKind::Switch:
        return 2;
    case LineKind::Do:
    case LineKind::TransitState:
    case LineKind::Attribute:
        return 4;
    default:
        return 0;
    }
}

void ApplyFormatToFontParts(const stCharFormat &format, stLogicLine &line, uint32_t mask)
{
    // Goes by part number and not by text, so empty parts receive the format as well.
    for (int part = 0; part < LineLimits::PartCount; ++part) {
        if (HasOwnFormat(line.ConstNo, part))
            MergeCharFormat(line.Parts[part].Format, format, mask);
    }
}

void MergeCharFormat(stCharFormat &destination, const stCharFormat &source, uint32_t mask)
{
    // Face, size and colour have a value that means "left open" (empty, 0, kNoPaletteIndex), and
    // such a value is not copied even if its bit is set. The flags below have none, so for them
    // the mask alone decides.
    if ((mask & FontMask::Face) && !source.Face.isEmpty())
        destination.Face = source.Face;
    if ((mask & FontMask::Size) && source.Size != 0)
        destination.Size = source.Size;
    // Palette index and colour value move together, since the comparison of formats looks at both.
    if ((mask & FontMask::Color) && source.ColorNo != kNoPaletteIndex) {
        destination.ColorNo = source.ColorNo;
        destination.Color = source.Color;
    }
    if (mask & FontMask::Bold)
        destination.Bold = source.Bold;
    if (mask & FontMask::Italic)
        destination.Italic = source.Italic;
    if (mask & FontMask::Underline)
        destination.UnderLine = source.UnderLine;
    if (mask & FontMask::StrikeOut)
        destination.StrikeOut = source.StrikeOut;
}

void GetCommonLineFormat(stCharFormat &format, const CZupFunction &function, qsizetype first, qsizetype last,
                         uint32_t &mask)
{
    // Size and colour are set to their open value on disagreement, so a later merge skips them.
    // The others have a no-op there, and the missing mask bit is the sole sign that they differ.
    const stAttribute attributes[] = {
        {FontMask::Face, [](auto &a, auto &b) { return a.Face == b.Face; }, [](auto &) {}},
        {FontMask::Size, [](auto &a, auto &b) { return a.Size == b.Size; }, [](auto &f) { f.Size = 0; }},
        {FontMask::Bold, [](auto &a, auto &b) { return a.Bold == b.Bold; }, [](auto &) {}},
        {FontMask::Italic, [](auto &a, auto &b) { return a.Italic == b.Italic; }, [](auto &) {}},
        {FontMask::Underline, [](auto &a, auto &b) { return a.UnderLine == b.UnderLine; }, [](auto &) {}},
        {FontMask::StrikeOut, [](auto &a, auto &b) { return a.StrikeOut == b.StrikeOut; }, [](auto &) {}},
        {FontMask::Color, [](auto &a, auto &b) { return a.ColorNo == b.ColorNo && a.Color == b.Color; },
         [](auto &f) { f.ColorNo = kNoPaletteIndex; }},
    };
    mask = 0;
    // Parts are compared with the incoming format, one pass per attribute, stopping at the first
    // difference. If it has size 10 and a part has 12, Size becomes 0 and its bit stays clear,
    // while the other attributes are still judged on their own. Empty parts are skipped, because
    // their format shows nowhere.
    for (const stAttribute &attribute : attributes) {
        bool same = true;
        for (qsizetype i = first; same && i <= last; ++i) {
            const stLogicLine &line = function.Lines.at(i);
            for (int part = 0; same && part < GetFontPartCount(line); ++part) {
                const stLinePart &linePart = line.Parts[part];
                same = linePart.Text.isEmpty() || attribute.same(linePart.Format, format);
            }
        }
        if (same)
            mask |= attribute.bit;
        else
            attribute.mixed(format);
    }
}

bool CanEditLogicFont(const CZupFunction *function, qsizetype caretLine, bool wholeLines,
                      int64_t selectionStart, int64_t selectionEnd)
{
    // Guards the index used below; it holds for whole-line selections too, so a missing function
    // or a caret outside the lines refuses both cases.
    if (!function || function->Lines.isEmpty() || caretLine < 0 || caretLine >= function->Lines.size())
        return false;
    if (wholeLines)
        return true;
    const stLogicLine &line = function->Lines[caretLine];
    // Both ends of the selection must lie in the same part, since the format belongs to a part and
    // not to single characters.
    const int part = line.FindPartAtColumn(selectionStart);
    if (part > LineLimits::PartCount - 1 || part != line.FindPartAtColumn(selectionEnd))
        return false;
    return !line.Parts[part].Text.isEmpty() && IsFormattedClass(line.GetPartClassAtColumn(selectionStart));
}

namespace {

struct stMaskPair
{
    int dialog;
    uint32_t font;
};
// One table serves both translations, which keeps them inverse to each other for the listed
// attributes. A new attribute needs a row here; bits without a row are dropped.
constexpr stMaskPair kMaskPairs[] = {
    {CFontDlg::MaskFace, FontMask::Face},           {CFontDlg::MaskSize, FontMask::Size},
    {CFontDlg::MaskColor, FontMask::Color},         {CFontDlg::MaskBold, FontMask::Bold},
    {CFontDlg::MaskItalic, FontMask::Italic},       {CFontDlg::MaskUnderline, FontMask::Underline},
    {CFontDlg::MaskStrikeOut, FontMask::StrikeOut},
};

} // namespace

uint32_t FontMaskFromDialog(int dialogMask)
{
    uint32_t mask = 0;
    for (const stMaskPair &pair : kMaskPairs) {
        if (dialogMask & pair.dialog)
            mask |= pair.font;
    }
    return mask;
}

int DialogMaskFromFontMask(uint32_t mask)
{
    int dialogMask = 0;
    for (const stMaskPair &pair : kMaskPairs) {
        if (mask & pair.font)
            dialogMask |= pair.dialog;
    }
    return dialogMask;
}

void ApplyFormatToSameWord(CFunctionHolder &holder, const QString &word, const stCharFormat &format)
{
    // Replaces the format as a whole, without a mask, unlike MergeCharFormat. The match is exact,
    // so case and a negation prefix count.
    const auto apply = [&](stLinePart &part) {
        if (part.Text == word)
            part.Format = format;
    };
    for (auto &[id, function] : holder.Functions()) {
        for (stLogicLine &line : function.Lines) {
            switch (line.ConstNo) {
            case LineKind::If:
            case LineKind::Do:
            case LineKind::TransitState:
            case LineKind::Attribute:
                apply(line.Parts[0]);
                apply(line.Parts[2]);
                break;
            case LineKind::Switch:
            case LineKind::Case:
                apply(line.Parts[0]);
                break;
            default:
                break;
            }
        }
    }
}
