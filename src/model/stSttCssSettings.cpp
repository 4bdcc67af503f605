/*
 * Gives each cell class of the state-transition table its default look. MakeClass sets colours,
 * alignment and font, and leaves width, overflow and border at the member defaults.
 */
#include "model/stSttCssSettings.h"

namespace {
// One hex digit per channel: 0xCCC is 12 each for red, green and blue.
constexpr uint16_t kWhite = 0xFFF;
constexpr uint16_t kGrey = 0xCCC;
constexpr uint16_t kBlack = 0x000;

enum Alignment : int32_t { Left = 0, Center = 2 };
enum Weight : int32_t { Normal = 0, Bold = 1 };

stSttCssClass MakeClass(uint16_t background, int32_t alignment, int16_t fontSize, int32_t weight,
                        uint16_t fontColor)
{
    stSttCssClass cell;
    cell.BackColor = background;
    cell.TextAlign = alignment;
    cell.FontSize = fontSize;
    cell.FontWeight = weight;
    cell.FontColor = fontColor;
    return cell;
}
} // namespace

stSttCssSettings::stSttCssSettings()
{
    classes[State] = MakeClass(kWhite, Center, 14, Bold, kBlack);
    classes[Event] = MakeClass(kWhite, Center, 14, Bold, kBlack);
    classes[Header] = MakeClass(kGrey, Center, 12, Bold, kWhite);
    classes[Action] = MakeClass(kWhite, Left, 11, Normal, kBlack);
    classes[Ignore] = MakeClass(kGrey, Center, 20, Bold, kBlack);
}
