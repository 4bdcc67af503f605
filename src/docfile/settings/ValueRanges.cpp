#include "docfile/settings/ValueRanges.h"

#include "docfile/settings/XmlValues.h"
#include "model/Palette.h"
#include "model/stEnvironmentSettings.h"
#include "model/stLogicLine.h"
#include "platform/core/Registry.h"

#include <QtGlobal>

#include <array>
#include <limits>

namespace {

using RangeDiagram = stStructureDiagramSettings;

constexpr int64_t kRangeInt32Least = std::numeric_limits<int32_t>::min();
constexpr int64_t kRangeInt32Most = std::numeric_limits<int32_t>::max();
// The sizes the font page offers, in tenths of a point: 8 to 72 points.
constexpr int64_t kSmallestFontSize = 80;
constexpr int64_t kLargestFontSize = 720;
constexpr int64_t kLargestColorRef = 0xFFFFFF;
constexpr int64_t kLastPaletteEntry = int64_t(kPalette.size()) - 1;
// The state-table page's spin boxes: four digits for lengths, three for sizes; its colours
// are three hex digits.
constexpr int64_t kLargestSttLength = 9999;
constexpr int64_t kLargestSttSize = 999;
constexpr int64_t kLargestSttColor = 0xFFF;

constexpr std::array kValueRanges = {
    // The attributes of "Environment" that the window and auto-save settings page edits.
    stValueRange{"Environment", "MaximumNumberOfTabs", 2, 10, 10},
    stValueRange{"Environment", "AutoSaveOnOff", 0, 1, 0},
    stValueRange{"Environment", "AutoSaveInterval", 1, 60, 10},
    // The structure-diagram keys, as its page offers them; the zoom keeps a value its list
    // lacks until the user picks one, and the flags read any value.
    stValueRange{"Environment", "StructureDiagramBoxWidth", RangeDiagram::kMinLength,
                 RangeDiagram::kMaxLength, 160},
    stValueRange{"Environment", "StructureDiagramBoxHeight", RangeDiagram::kMinLength,
                 RangeDiagram::kMaxLength, 43},
    stValueRange{"Environment", "StructureDiagramHorizontalSpace", RangeDiagram::kMinLength,
                 RangeDiagram::kMaxLength, 20},
    stValueRange{"Environment", "StructureDiagramVerticalSpace", RangeDiagram::kMinLength,
                 RangeDiagram::kMaxLength, 20},
    stValueRange{"Environment", "StructureDiagramDefaultZoom", kRangeInt32Least, kRangeInt32Most, 100},
    stValueRange{"Environment", "StructureDiagramShowPrefix", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "StructureDiagramShowPostfix", kRangeInt32Least, kRangeInt32Most, 1},
    stValueRange{"Environment", "StructureDiagramShowDepthIndicator", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"Environment", "StructureDiagramDepthIndicatorOrigin", 0, RangeDiagram::kMaxOrigin, 1},
    // Every character format: the document fonts, the content and notes fonts, the keyword
    // formats, the index and print fonts and each text part of a logic line.
    stValueRange{"FontTable", "Size", kSmallestFontSize, kLargestFontSize, FormatDefaults::LineSize},
    stValueRange{"FontTable", "Color", 0, kLargestColorRef, 0},
    stValueRange{"FontTable", "Bold", 0, 1, 0},
    stValueRange{"FontTable", "Italic", 0, 1, 0},
    stValueRange{"FontTable", "UnderLine", 0, 1, 0},
    stValueRange{"FontTable", "StrikeOut", 0, 1, 0},
    // The line marks a user sets, and the two quantifier bits older files kept among them.
    stValueRange{"Line", "Mark", 0, MarkBits::LineMarks, 0},
    // The print settings, as their pages offer them: the printed targets (one of six, and the
    // mask of the six), each target's range of functions, zoom, ticks and mask of printed
    // items (its order is kept as stored), the place (none or one of nine) and border of each
    // title item, the item of each header and footer place (none or one of fourteen), and the
    // page margins in millimetres.
    stValueRange{"PrintSettings", "PSPrintedObject", 0, 5, 2},
    stValueRange{"PrintSettings", "PSPrintedObjects", 0, 63, 4},
    stValueRange{"PSSingle", "Scope", 0, 2, 0},
    stValueRange{"PSSingle", "Zoom", 50, 150, 100},
    stValueRange{"PSSingle", "Order", kRangeInt32Least, kRangeInt32Most, 0},
    stValueRange{"PSSingle", "Omission", 0, 1, 0},
    stValueRange{"PSSingle", "NonEmbodiment", 0, 1, 0},
    stValueRange{"PSSingle", "NonWrited", 0, 1, 0},
    stValueRange{"PSSingle", "Object", 0, 0xFFFF, 0},
    stValueRange{"PSPoint", "Point", 0, 9, 0},
    stValueRange{"PSPoint", "Border", 0, 1, 0},
    stValueRange{"PSHF", "Left", 0, 14, 0},
    stValueRange{"PSHF", "Center", 0, 14, 0},
    stValueRange{"PSHF", "Right", 0, 14, 0},
    stValueRange{"PSBlank", "Left", 0, 50, 0},
    stValueRange{"PSBlank", "Right", 0, 50, 0},
    stValueRange{"PSBlank", "Top", 0, 50, 0},
    stValueRange{"PSBlank", "Bottom", 0, 50, 0},
    // The index views, as their pages set them: the ticks of the lexicographical index, the
    // places of the hierarchical index's numbers and names (left, centre, right), its colours
    // as palette entries, and its zoom in percent (0, not given, shows the whole size).
    stValueRange{"IndexViewTable", "LexIsDispReuseID", 0, 1, 1},
    stValueRange{"IndexViewTable", "LexIsDispShortenID", 0, 1, 0},
    stValueRange{"IndexViewTable", "HieIDAlign", 0, 2, 0},
    stValueRange{"IndexViewTable", "HieFuncAlign", 0, 2, 0},
    stValueRange{"IndexViewTable", "HieColorDescOn", 0, kLastPaletteEntry, 0},
    stValueRange{"IndexViewTable", "HieColorDescOff", 0, kLastPaletteEntry, 0},
    stValueRange{"IndexViewTable", "HieColorReuse", 0, kLastPaletteEntry, 0},
    stValueRange{"IndexViewTable", "HieColorReuseRef", 0, kLastPaletteEntry, 0},
    stValueRange{"IndexViewTable", "HierZoomVal", 0, 100, 0},
    stValueRange{"IndexViewTable", "HierZoomWindowAdj", 0, 1, 0},
    // The decision-table options, as its dialog sets them: three ticks (omitting redundancy
    // is on by default), the scope (current function, all, current and descendants), the
    // kind of table, and the level, which the dialog holds within the document's depth.
    stValueRange{"DecisionTable", "OptionOptimize", 0, 1, 1},
    stValueRange{"DecisionTable", "OptionIfOnly", 0, 1, 0},
    stValueRange{"DecisionTable", "OptionLayerOnly", 0, 1, 0},
    stValueRange{"DecisionTable", "OptionLayer", 0, kRangeInt32Most, 0},
    stValueRange{"DecisionTable", "Scope", 0, 2, 0},
    stValueRange{"DecisionTable", "Type", 0, 1, 0},
    // The state-table page's style, as its page takes it: margins, widths and sizes in
    // pixels (a cell's 0 sets none), the line height in percent, colours as three hex digits
    // and each style, alignment, overflow and weight as the index of its list.
    stValueRange{"SttCssSettings", "TblMargin_Top", 0, kLargestSttLength, 0},
    stValueRange{"SttCssSettings", "TblMargin_Left", 0, kLargestSttLength, 0},
    stValueRange{"SttCssSettings", "TblMargin_Right", 0, kLargestSttLength, 0},
    stValueRange{"SttCssSettings", "TblMargin_Bottom", 0, kLargestSttLength, 0},
    stValueRange{"SttCssSettings", "TblLineHeight", 1, kLargestSttLength, 150},
    stValueRange{"SttCssSettings", "TblBorderSize", 0, kLargestSttSize, 0},
    stValueRange{"SttCssSettings", "TblBorderColor", 0, kLargestSttColor, 0},
    stValueRange{"SttCssSettings", "TblBorderStyle", 0, 9, 0},
    stValueRange{"ClassSetting", "MaxWidth", 0, kLargestSttLength, 0},
    stValueRange{"ClassSetting", "BackColor", 0, kLargestSttColor, 0},
    stValueRange{"ClassSetting", "TextAlign", 0, 3, 0},
    stValueRange{"ClassSetting", "OverFlow", 0, 3, 0},
    stValueRange{"ClassSetting", "FontSize", 0, kLargestSttSize, 0},
    stValueRange{"ClassSetting", "FontWeight", 0, 3, 0},
    stValueRange{"ClassSetting", "FontColor", 0, kLargestSttColor, 0},
    stValueRange{"ClassSetting", "BorderSize", 0, kLargestSttSize, 0},
    stValueRange{"ClassSetting", "BorderStyle", 0, 9, 0},
    stValueRange{"ClassSetting", "BorderColor", 0, kLargestSttColor, 0},
    // The interface language: 1 Japanese, 0 English.
    stValueRange{"settings", "language", 0, 1, 1},
    // The seconds the start-up picture stays, as its settings page offers them.
    stValueRange{"settings", "StartUpWait", 0, 10, 3},
    // Whether a new document starts from the chosen template, as its page's box sets it.
    stValueRange{"settings", "UseTemplate", 0, 1, 0},
    // Whether the next start forgets the stored window layout.
    stValueRange{"settings", "ClearRegistryStateInNextExecution", 0, 1, 0},
};

bool StartsWithDigitAfterSign(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsXmlBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// The lenient value, saturated beyond 64 bits.
int64_t ParseRangedNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsXmlBlank(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    const uint64_t magnitude = ParseXmlUInt64(negative ? text.substr(i + 1) : text.substr(i));
    constexpr uint64_t most = uint64_t(std::numeric_limits<int64_t>::max());
    if (magnitude > most)
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return negative ? -int64_t(magnitude) : int64_t(magnitude);
}

} // namespace

std::span<const stValueRange> ValueRanges()
{
    return kValueRanges;
}

const stValueRange &FindValueRange(std::string_view owner, std::string_view name)
{
    for (const stValueRange &range : kValueRanges) {
        if (owner == range.owner && name == range.name)
            return range;
    }
    qFatal("No range for %.*s %.*s", int(owner.size()), owner.data(), int(name.size()), name.data());
}

int64_t TakeInRange(const stValueRange &range, int64_t value)
{
    return value < range.minimum || value > range.maximum ? range.fallback : value;
}

int64_t TakeTextInRange(const stValueRange &range, std::string_view text)
{
    if (!StartsWithDigitAfterSign(text))
        return range.fallback;
    return TakeInRange(range, ParseRangedNumber(text));
}

int64_t GetRangedXmlAttribute(pugi::xml_node element, const stValueRange &range)
{
    return TakeTextInRange(range, element.attribute(range.name).value());
}

int64_t GetRangedSetting(std::string_view name)
{
    const stValueRange &range = FindValueRange("settings", name);
    return TakeInRange(range, GetRegistryDword(QString::fromLatin1(name.data(), qsizetype(name.size())),
                                               int32_t(range.fallback)));
}
