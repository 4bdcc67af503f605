/*
 * Computes from the line records what is to be drawn beside the logic text: the guides of the if
 * constructs and a line's mark symbol. The functions share no state and draw nothing themselves.
 * Guides come in the order of their endif lines, so an inner guide precedes the one around it.
 */
#include "editor/LogicGuides.h"

#include "model/Palette.h"
#include "model/stTivraNames.h"

#include <algorithm>

namespace {

// A COLORREF keeps red in its lowest byte.
constexpr uint32_t kRed = 0x0000FF; // COLORREF

} // namespace

QList<stBlockGuide> BlockGuides(const QList<stLogicLine> &lines, int64_t step)
{
    QList<stBlockGuide> guides;
    QList<std::pair<int64_t, qsizetype>> open;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const stLogicLine &line = lines[i];
        if (line.ConstNo == LineKind::If) {
            open.append({line.Top, i});
        } else if (line.ConstNo == LineKind::EndIf && !open.isEmpty()) {
            const auto [top, ifLine] = open.takeLast();
            // Top 20 with step 4 gives depth 5 and so pen 2; a step of 0 gives depth 0 instead of
            // a division by zero.
            const int64_t depth = step > 0 ? top / step : 0;
            guides.append({ifLine, i, top, int(depth % 3)});
        }
    }
    return guides;
}

stMarkSymbol MarkSymbolOf(const stLogicLine &line, const stTivraNames &names, const QString &symbols)
{
    stMarkSymbol mark;
    const int32_t shown = ShownMarks(line);
    if (shown == 0 || symbols.isEmpty())
        return mark;
    for (int bit = 0; bit < MarkBits::LineMarkCount; ++bit) {
        if (!(shown & (int32_t(1) << bit)))
            continue;
        if (!mark.symbol.isEmpty()) {
            // Two attributes or more: one red double circle.
            mark.symbol = symbols.right(1);
            mark.color = kRed;
            break;
        }
        const stTivraAttribute &attribute = names.attributes[bit];
        // The shape picks one character of `symbols`; an index past the end falls back to the last
        // one.
        mark.symbol = symbols.mid(std::min<int>(attribute.Shape, int(symbols.size()) - 1), 1);
        mark.color = PaletteColor(attribute.ColorNo);
    }
    // Reached when the bits set lie beyond the line marks; a line without a symbol is not
    // underlined either.
    if (mark.symbol.isEmpty())
        return mark;
    mark.underlined =
        std::any_of(line.URL.cbegin(), line.URL.cend(), [](const QString &url) { return !url.isEmpty(); });
    return mark;
}
