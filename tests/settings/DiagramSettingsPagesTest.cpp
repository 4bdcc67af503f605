/*
 * Edits the controls of two diagram settings pages, calls OnOK and compares the document's
 * settings, the recorded messages and the change counts. Each page is built from the live
 * document, so a later page in the same test starts from what the earlier one stored. Setup values
 * therefore have to be written before a page is constructed. Refused input must leave the document
 * as it was, and untouched controls must not write back what they happen to show.
 */
#include "platform/ui/WidgetIds.h"
#include "settings/CHierarchicalIndexSettingsPage.h"
#include "settings/CStructurePage.h"
#include "support/CIndexTreeFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

namespace {

class DiagramSettingsPagesTest : public CIndexTreeFixture
{
  protected:
    template <class T> static T *Control(QWidget &page, int id)
    {
        T *control = FindControl<T>(&page, id);
        // All lookups fail on this shared line, so the id is printed to tell which control was
        // missing.
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static void Type(QWidget &page, int id, const QString &text)
    {
        Control<QLineEdit>(page, id)->setText(text);
    }
    static void Choose(QWidget &page, int id, int entry)
    {
        QComboBox *list = Control<QComboBox>(page, id);
        list->setCurrentIndex(entry);
        // Qt emits activated for a choice by the user but not for setCurrentIndex, so it is sent
        // by hand to make the page see a choice.
        Q_EMIT list->activated(entry);
    }

    stHierarchicalIndexSettings &Hierarchy() { return Document().indexView; }
    stStructureDiagramSettings &Structure() { return Document().environment.structureDiagram; }
};

using HierarchyPage = CHierarchicalIndexSettingsPage;

} // namespace

TEST_F(DiagramSettingsPagesTest, HierarchyPageReportsOnlyTheFirstBadEntry)
{
    HierarchyPage page(Document());
    Type(page, HierarchyPage::WidthEdit, "201");
    Type(page, HierarchyPage::VerticalGapEdit, "4");
    // Hierarchy() returns a reference into the document, so a copy is needed to compare the
    // settings before and after OnOK.
    const stHierarchicalIndexSettings before = Hierarchy();
    EXPECT_FALSE(page.OnOK());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().WidthOutOfRange());
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Warning);
    EXPECT_EQ(Hierarchy(), before);
    EXPECT_EQ(page.ChangeMask(), 0);

    // With 201 refused and 200 accepted, the width passes and the gap, bad all along, is reported
    // next; there 4 fails and 5 passes.
    Type(page, HierarchyPage::WidthEdit, "200");
    EXPECT_FALSE(page.OnOK());
    EXPECT_EQ(services.messages.last().text, GetMessageCatalog().VerticalMarginOutOfRange());
    Type(page, HierarchyPage::VerticalGapEdit, "5");
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(Hierarchy().HieBoxSizeX, 200);
    EXPECT_EQ(Hierarchy().HieBoxIntvY, 5);
    // The mask is compared whole, so an extra bit would fail. The two refused attempts must not
    // have raised modifiedCount.
    EXPECT_EQ(page.ChangeMask(), 1 | 4);
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(DiagramSettingsPagesTest, HierarchyPageKeepsAnUnofferedZoomUntilChosen)
{
    // The list shows entry 0 for 75, but choosing entry 0 stores 100 and sets HierZoomWindowAdj to
    // 1. Storing the shown entry unasked would lose the 75.
    Hierarchy().HierZoomVal = 75;
    {
        HierarchyPage page(Document());
        EXPECT_EQ(Control<QComboBox>(page, HierarchyPage::ZoomList)->currentIndex(), 0);
        EXPECT_TRUE(page.OnOK());
        EXPECT_EQ(page.ChangeMask(), 0) << "nothing touched, nothing changed";
        EXPECT_EQ(services.modifiedCount, 0);
        EXPECT_EQ(Hierarchy().HierZoomVal, 75);
        EXPECT_EQ(Hierarchy().HierZoomWindowAdj, 0);
    }
    HierarchyPage page(Document());
    Choose(page, HierarchyPage::ZoomList, 6);
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(Hierarchy().HierZoomVal, 50);
    EXPECT_EQ(Hierarchy().HierZoomWindowAdj, 0);
    HierarchyPage again(Document());
    Choose(again, HierarchyPage::ZoomList, 0);
    EXPECT_TRUE(again.OnOK());
    EXPECT_EQ(Hierarchy().HierZoomVal, 100);
    EXPECT_EQ(Hierarchy().HierZoomWindowAdj, 1);
}

TEST_F(DiagramSettingsPagesTest, StructurePageChecksHeightFirst)
{
    CStructurePage page(Document(), {});
    Type(page, CStructurePage::WidthEdit, "5");
    Type(page, CStructurePage::HeightEdit, "2000");
    // One message comes back, about the height, although the width was typed first. The refusal
    // also keeps the typed width of 5 out of the document.
    EXPECT_FALSE(page.OnOK());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().StructurePageHeightOutOfRange());
    EXPECT_EQ(Structure().StructureDiagramBoxWidth, 160);
    EXPECT_EQ(Structure().StructureDiagramBoxHeight, 43);
}

TEST_F(DiagramSettingsPagesTest, StructurePageStoresOnlyWhatChanged)
{
    // Counts the page's callback: an OnOK without changes must not run it, and one with several
    // changes runs it once.
    int applied = 0;
    Structure().StructureDiagramDefaultZoom = 75;
    {
        CStructurePage page(Document(), [&applied] { ++applied; });
        EXPECT_EQ(Control<QComboBox>(page, CStructurePage::ZoomList)->currentIndex(), 0);
        EXPECT_TRUE(page.OnOK());
        EXPECT_EQ(applied, 0);
        EXPECT_EQ(services.modifiedCount, 0);
        EXPECT_EQ(Structure().StructureDiagramDefaultZoom, 75);
    }
    CStructurePage page(Document(), [&applied] { ++applied; });
    Choose(page, CStructurePage::ZoomList, 4);
    QCheckBox *indicator = Control<QCheckBox>(page, CStructurePage::DepthIndicatorCheck);
    ASSERT_TRUE(indicator->isChecked());
    indicator->click();
    EXPECT_FALSE(Control<QLineEdit>(page, CStructurePage::OriginEdit)->isEnabled());
    EXPECT_FALSE(Control<QScrollBar>(page, CStructurePage::OriginSpin)->isEnabled());
    EXPECT_TRUE(page.OnOK());
    EXPECT_EQ(Structure().StructureDiagramDefaultZoom, 70);
    EXPECT_EQ(Structure().StructureDiagramShowDepthIndicator, 0);
    EXPECT_EQ(Structure().StructureDiagramDepthIndicatorOrigin, 0);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(services.modifiedCount, 1);

    CStructurePage fit(Document(), {});
    // Entry 0 was also shown for the unoffered 75 above, where nothing was stored; chosen on
    // purpose, it stores 0. This page has an empty callback, which OnOK has to cope with.
    Choose(fit, CStructurePage::ZoomList, 0);
    EXPECT_TRUE(fit.OnOK());
    EXPECT_EQ(Structure().StructureDiagramDefaultZoom, 0);
}
