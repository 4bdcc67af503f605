/*
 * Reads the cases of print-settings.xml over a prefilled state and compares the result with
 * expected states, then writes a choice of zeros and reads it back. The expected states build on
 * Before(), directly or through Empty(), so a field they don't mention is expected to keep its
 * earlier value.
 */
#include "docfile/settings/PrintSettingsElement.h"

#include "SettingsCases.h"
#include "docfile/settings/FontTableElement.h"

#include <gtest/gtest.h>

namespace {

// Joins the two objects ReadPrintSettings fills, so that one comparison covers both.
struct PrintState
{
    stPrintSettings settings;
    stPrintTargetChoice choice;

    bool operator==(const PrintState &other) const = default;
};

PrintState Before()
{
    PrintState before;
    // Differs from the {2, 4} of Empty(), which tells a choice that was reset from one that was
    // never touched.
    before.choice = {3, 5};
    before.settings.targets[stPrintSettings::Hierarchical].Zoom = 33;
    before.settings.headerFooterText1 = QStringLiteral("kept");
    // Carried into all expected states, so a reader that took the print type from the file would
    // fail wherever the file holds another value.
    before.settings.PrintType = 4;
    return before;
}

// What a "PrintSettings" element without children gives.
PrintState Empty()
{
    PrintState state = Before();
    state.choice = {2, 4};
    return state;
}

// Only face and size depart from the canonical format; the other fields stay canonical.
stCharFormat Font(uint16_t size)
{
    stCharFormat format = CanonicalCharFormat();
    format.Face = QStringLiteral("Arial");
    format.Size = size;
    return format;
}

PrintState Missing()
{
    PrintState state = Empty();
    // Only this member drops to 0; the other keeps the value set by Empty().
    state.choice.PSPrintedObjects = 0;
    stPrintSettings &settings = state.settings;
    // A target without a zoom prints at the whole size, not at none.
    settings.targets[stPrintSettings::Single] = {1, 100, 0, 0, 0, 0, 0};
    settings.targets[stPrintSettings::Output] = {0, 100, 0, 0, 0, 0, 0};
    settings.titleItems[stPrintSettings::Str1] = {QStringLiteral("012345678901234567890123"), 0, 0};
    // A title page without fonts has both in the canonical format.
    settings.titleFont = settings.otherFont = CanonicalCharFormat();
    settings.footerItems = {3, 0, 0};
    settings.headerFooterText2 = QStringLiteral("abcdefghijklmnop");
    // Margins are not kept one by one: beside a top margin of 9 the other three become 0.
    settings.marginLeft = settings.marginRight = settings.marginBottom = 0;
    settings.marginTop = 9;
    return state;
}

PrintState Values()
{
    PrintState state = Before();
    state.choice = {0, 63};
    stPrintSettings &settings = state.settings;
    // All five targets are replaced, so the zoom of 33 set in Before() must be gone.
    settings.targets = {{{1, 90, 3, 1, 0, 0, 8},
                         {2, 80, 0, 0, 0, 0, 0},
                         {0, 70, 0, 0, 0, 0, 19463},
                         {0, 60, 0, 0, 0, 0, 1},
                         {0, 50, 0, 1, 0, 0, 0}}};
    settings.titleItems = {{{"", 2, 0}, {"", 0, 1}, {"", 9, 0}, {"入力一", 7, 0}, {"入力二", 8, 0}}};
    settings.titleFont = Font(240);
    // Bold and the sizes 240 and 120 differ between the two fonts, so reading one into the other
    // would show.
    settings.titleFont.Bold = 1;
    settings.otherFont = Font(120);
    settings.headerItems = {1, 2, 3};
    settings.footerItems = {13, 0, 14};
    settings.headerFooterText1 = QStringLiteral("ヘッダ");
    settings.headerFooterText2 = QStringLiteral("フッタ");
    settings.marginLeft = 1;
    settings.marginRight = 2;
    settings.marginTop = 3;
    settings.marginBottom = 50;
    return state;
}

// The left margin is read as 4 while the other three give 0, and everything else is as for an
// element without children.
PrintState BlankBeside()
{
    PrintState state = Empty();
    state.settings.marginLeft = 4;
    state.settings.marginRight = state.settings.marginTop = state.settings.marginBottom = 0;
    return state;
}

} // namespace

// The print type is carried in the file but never read.
TEST(PrintSettingsElementTest, PrintSettingsCases)
{
    const SettingsCases cases("print-settings.xml");
    // Adapts the reader, which fills two objects, to the single state that ExpectReadCases passes.
    const auto read = [](pugi::xml_node environment, PrintState &state) {
        ReadPrintSettings(environment, state.settings, state.choice);
    };
    ExpectReadCases(cases, Before(), read,
                    std::vector<ReadCase<PrintState>>{
                        {"absent", Before()},
                        {"empty", Empty()},
                        {"missing", Missing()},
                        {"values", Values()},
                        {"blank beside", BlankBeside()},
                    });
}

TEST(PrintSettingsElementTest, NoTargetChosenSurvives)
{
    const WrittenElements file([](CXmlTextWriter &writer) {
        WritePrintSettings(writer, stPrintSettings(), {0, 0});
    });
    // Starts from non-zero values, so the zeros checked below must come from the read and not from
    // the initial state.
    stPrintTargetChoice read{2, 4};
    stPrintSettings settings;
    ReadPrintSettings(file.Root(), settings, read);
    EXPECT_EQ(read.PSPrintedObject, 0);
    EXPECT_EQ(read.PSPrintedObjects, 0);
}
