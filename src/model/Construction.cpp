/*
 * Builds a construct whose keyword colour follows from its line kind, while size and boldness come
 * from the base format.
 */
#include "model/Construction.h"

#include "model/Palette.h"

namespace {
constexpr uint8_t kConditionColor = 12;
constexpr uint8_t kActionColor = 2;
constexpr uint8_t kSwitchColor = 13;
constexpr uint8_t kOtherColor = 9;
} // namespace

// Column starts as the bare keyword length; whoever builds the construct adds the separator.
Construction::Construction(int32_t id, const QString &keyword, uint8_t indent, const QString &code,
                           const stCharFormat &baseFormat)
    : Id(id), Keyword(keyword), Column(keyword.size()), Indent(indent), Code(code)
{
    Format.Size = baseFormat.Size;
    Format.Bold = baseFormat.Bold;
    Format.ColorNo = DefaultColorIndex(id);
    Format.Color = PaletteColor(Format.ColorNo);
}

uint8_t Construction::DefaultColorIndex(int kind)
{
    // The range tests rely on each group's kinds being numbered without foreign kinds in between.
    if (kind >= LineKind::If && kind <= LineKind::EndIf)
        return kConditionColor;
    if (IsActionKind(kind))
        return kActionColor;
    if (kind >= LineKind::Switch && kind <= LineKind::EndSw)
        return kSwitchColor;
    return kOtherColor;
}
