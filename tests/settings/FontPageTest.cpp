/*
 * Exercises the font settings page against a document model held by the fixture. Tests seed the
 * document, build a page over it, pick an element and then drive the page through its numbered
 * controls. What the page has staged is read back with ElementFormat, while OnOK is the step that
 * writes to the document, so fonts are seeded before MakePage. The list of faces is fixed at two
 * names instead of being taken from the machine.
 */
#include "editor/CFontInfo.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "platform/ui/FontMapping.h"
#include "platform/ui/WidgetIds.h"
#include "settings/CFontPage.h"

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

class FontPageTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        data.ResetToDefaults();
        info.EnumerateFaces({QStringLiteral("Arial"), QStringLiteral("Verdana")});
    }

    // OnOK writes back into data, so a page refers to the fixture's document and does not own it.
    // Pages are locals of the test body and are destroyed before the fixture members they refer
    // to.
    std::unique_ptr<CFontPage> MakePage(CFontPage::stHooks hooks = {})
    {
        return std::make_unique<CFontPage>(data, info, std::move(hooks));
    }

    CDocumentData data;
    CFontInfo info;
};

TEST_F(FontPageTest, ElementsEnableTheirControlsAndSizeLists)
{
    auto page = MakePage();
    const auto enabled = [&page](int id) { return FindControl(page.get(), id)->isEnabled(); };
    page->SelectElement(CFontPage::ConstructionElement);
    EXPECT_FALSE(enabled(2217));
    EXPECT_FALSE(enabled(1040));
    EXPECT_FALSE(enabled(2225));
    EXPECT_TRUE(enabled(2223));
    page->SelectElement(CFontPage::AuVerb1Element);
    EXPECT_FALSE(enabled(2217));
    EXPECT_TRUE(enabled(1040));
    EXPECT_FALSE(enabled(2225));
    // The size list is refilled for each element, so the same combo box is read twice: its last
    // entry is 72 for content and 20 for logic.
    auto *sizes = FindControl<QComboBox>(page.get(), 2223);
    page->SelectElement(CFontPage::ContentElement);
    EXPECT_EQ(sizes->itemText(sizes->count() - 1), QStringLiteral("72"));
    page->SelectElement(CFontPage::LogicElement);
    EXPECT_EQ(sizes->itemText(sizes->count() - 1), QStringLiteral("20"));
}

TEST_F(FontPageTest, AStoredFaceNotInstalledShowsItsNameAndDrawsInAnInstalledFace)
{
    data.ExplanationFont.Face = QStringLiteral("ＭＳ ゴシック");
    auto page = MakePage();
    page->SelectElement(CFontPage::ContentElement);
    auto *faces = FindControl<QComboBox>(page.get(), 2225);
    EXPECT_EQ(faces->currentText(), QStringLiteral("ＭＳ ゴシック"));
    // The entry's text is the stored name, but the font it is drawn in goes through
    // DisplayFontFamily, so the two are checked apart.
    const QFont shown = faces->itemData(faces->currentIndex(), Qt::FontRole).value<QFont>();
    EXPECT_EQ(shown.family(), DisplayFontFamily(QStringLiteral("ＭＳ ゴシック")));
    // Leaving the element and coming back makes the page list the face again. findText returns the
    // first match, so the comparison fails if an older copy still stands before the current row.
    page->SelectElement(CFontPage::LogicElement);
    page->SelectElement(CFontPage::ContentElement);
    EXPECT_EQ(faces->findText(QStringLiteral("ＭＳ ゴシック")), faces->currentIndex()) << "listed once";
    EXPECT_EQ(page->ElementFormat(CFontPage::ContentElement).Face, QStringLiteral("ＭＳ ゴシック"));
}

TEST_F(FontPageTest, DefaultsLeaveTheFontsOfNewContentAndLogicAlone)
{
    data.ExplanationFont.Size = 140;
    data.LogicFont.Size = 90;
    data.outputFont.Size = 200;
    auto page = MakePage();
    page->SelectElement(CFontPage::ResultsElement);
    FindControl<QAbstractButton>(page.get(), 1546)->click();
    EXPECT_EQ(page->ElementFormat(CFontPage::ContentElement).Size, 140);
    EXPECT_EQ(page->ElementFormat(CFontPage::LogicElement).Size, 90);
    CDocumentData defaults;
    defaults.ResetToDefaults();
    EXPECT_EQ(page->ElementFormat(CFontPage::ResultsElement), defaults.outputFont);
}

TEST_F(FontPageTest, OkWritesOnlyChangesAndTellsWhatToRefresh)
{
    auto unchanged = MakePage();
    ASSERT_TRUE(unchanged->OnOK());
    EXPECT_EQ(unchanged->ChangeMask(), 0);

    int resultsApplied = 0;
    CFontPage::stHooks hooks;
    // A change of the results font alone is delivered through this hook and leaves the change mask
    // at 0; the index font below reports through the mask instead.
    hooks.applyResultsFont = [&resultsApplied](const stCharFormat &) { ++resultsApplied; };
    auto results = MakePage(hooks);
    results->SelectElement(CFontPage::ResultsElement);
    FindControl<QAbstractButton>(results.get(), 2217)->click();
    ASSERT_TRUE(results->OnOK());
    EXPECT_EQ(data.outputFont.Bold, 1);
    EXPECT_EQ(resultsApplied, 1);
    EXPECT_EQ(results->ChangeMask(), 0);

    auto index = MakePage();
    index->SelectElement(CFontPage::HieElement);
    FindControl<QAbstractButton>(index.get(), 2218)->click();
    ASSERT_TRUE(index->OnOK());
    EXPECT_EQ(index->ChangeMask(), 1 | 2 | 4);
}

TEST_F(FontPageTest, AColourOutsideThePaletteIsKeptUntilOneIsPicked)
{
    // This colour matches no palette entry, so the combo box has no current row. OnOK has to take
    // index -1 as "nothing picked" and leave the stored colour as it is.
    data.outputFont.Color = 0x123456;
    data.outputFont.ColorNo = 255;
    auto page = MakePage();
    page->SelectElement(CFontPage::ResultsElement);
    EXPECT_EQ(FindControl<QComboBox>(page.get(), 1040)->currentIndex(), -1);
    ASSERT_TRUE(page->OnOK());
    EXPECT_EQ(data.outputFont.Color, 0x123456u);
}

} // namespace
