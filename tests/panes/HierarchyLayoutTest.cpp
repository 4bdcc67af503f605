/*
 * Checks the geometry of a hierarchy diagram: box positions, connector lines, the cutting of a
 * wide diagram into pages, and zoom and scroll arithmetic. The layout tests build a flat node
 * vector with stTree and run Layout, which writes positions into the nodes and page data into
 * stPages. ConnectorLines takes the same nodes afterwards, so Layout has to run first. With the
 * default metrics a box takes a slot of 140 + 20 = 160 across and 50 + 20 = 70 down.
 */
#include "panes/HierarchyLayout.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace HierarchyLayout;

namespace {

// Node 0 is the pseudo-root; Add appends a node under a parent and returns its index.
struct stTree
{
    // One default node makes index 0 exist from the start, so Add(0) works on a fresh tree.
    std::vector<stNode> nodes{1};

    size_t Add(size_t parent, bool collapsed = false)
    {
        nodes.push_back({});
        nodes.back().collapsed = collapsed;
        // The parent is reached by index after the push_back, because growing the vector can move
        // every node and would leave an earlier reference dangling.
        nodes[parent].children.push_back(nodes.size() - 1);
        return nodes.size() - 1;
    }
    void AddLeaves(size_t parent, int count)
    {
        for (int i = 0; i < count; ++i)
            Add(parent);
    }
};

const stMetrics kMetrics; // 140 x 50, gaps 20

bool HasHorizontalLine(const std::vector<QLine> &lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const QLine &l) { return l.y1() == l.y2(); });
}

} // namespace

TEST(HierarchyLayoutTest, RootOnlyGivesAnEmptySinglePage)
{
    stTree tree;
    stPages pages;
    const stLayout layout = Layout(tree.nodes, kMetrics, pages);
    EXPECT_EQ(layout.scrollWidth, 0);
    // Without boxes the gap below the diagram is the whole height. Two levels of boxes end at 120
    // and give 140.
    EXPECT_EQ(layout.height, kMetrics.gapY);
    EXPECT_EQ(pages.count, 1);
    EXPECT_TRUE(ConnectorLines(tree.nodes, kMetrics).empty());
}

TEST(HierarchyLayoutTest, SingleChildSitsBelowItsParentWithoutBusLine)
{
    stTree tree;
    const size_t a = tree.Add(0);
    const size_t a1 = tree.Add(a);
    stPages pages;
    Layout(tree.nodes, kMetrics, pages);
    EXPECT_EQ(tree.nodes[a].diagram, (stBoxRect{0, 0, 140, 50}));
    EXPECT_EQ(tree.nodes[a1].diagram, (stBoxRect{0, 70, 140, 120}));
    const std::vector<QLine> lines = ConnectorLines(tree.nodes, kMetrics);
    EXPECT_FALSE(HasHorizontalLine(lines));
    // Up from A, down from A to the gap, up from A1.
    EXPECT_EQ(lines.size(), 3u);
    // The stub starts at A's bottom edge, in the middle of the box (140 / 2 = 70), and runs half
    // the gap plus one pixel, to 61.
    EXPECT_EQ(lines[1], QLine(70, 50, 70, 50 + 10 + 1));
}

TEST(HierarchyLayoutTest, ParentIsCentredOverItsChildrenWithABusLine)
{
    stTree tree;
    const size_t a = tree.Add(0);
    tree.AddLeaves(a, 3);
    const size_t b = tree.Add(0);
    stPages pages;
    const stLayout layout = Layout(tree.nodes, kMetrics, pages);
    // Children at 0, 160, 320: A is centred at 160, B follows the subtree at 480.
    EXPECT_EQ(tree.nodes[a].diagram.left, 160);
    EXPECT_EQ(tree.nodes[b].diagram.left, 480);
    EXPECT_EQ(layout.scrollWidth, 620);
    EXPECT_EQ(layout.height, 140);
    const std::vector<QLine> lines = ConnectorLines(tree.nodes, kMetrics);
    // The bus joins the middles of the outer children, 0 + 70 and 320 + 70, at half the gap below
    // A: 50 + 10 = 60.
    EXPECT_NE(std::find(lines.begin(), lines.end(), QLine(70, 60, 390, 60)), lines.end());
}

TEST(HierarchyLayoutTest, CollapsedNodeTakesOneSlotAndKeepsItsStub)
{
    stTree tree;
    const size_t a = tree.Add(0, true);
    const size_t a1 = tree.Add(a);
    tree.Add(a);
    const size_t b = tree.Add(0);
    stPages pages;
    Layout(tree.nodes, kMetrics, pages);
    EXPECT_FALSE(tree.nodes[a1].placed);
    EXPECT_FALSE(tree.nodes[a1].Visible());
    // Two visible children would push B to 320; the collapsed A takes a single slot, so B starts
    // at 160.
    EXPECT_EQ(tree.nodes[b].diagram.left, 160);
    const std::vector<QLine> lines = ConnectorLines(tree.nodes, kMetrics);
    EXPECT_NE(std::find(lines.begin(), lines.end(), QLine(70, 50, 70, 61)), lines.end());
}

TEST(HierarchyLayoutTest, WideDiagramIsSplitIntoPagesAndStraddlingBoxesHide)
{
    // 203 leaves, then P over two leaves: P is centred across the edge of page 1.
    stTree tree;
    tree.AddLeaves(0, 203);
    const size_t p = tree.Add(0);
    tree.AddLeaves(p, 2);
    stPages pages;
    const stLayout first = Layout(tree.nodes, kMetrics, pages);
    // A page holds whole slots: 32767 / 160 gives 204 slots, so the page is 32640 wide.
    const int pageWidth = 32767 - 32767 % 160;
    EXPECT_EQ(pages.width, pageWidth);
    // The 205 bottom slots end without a gap, at 32780, which is 140 more than one page.
    const int width = 205 * 160 - 20;
    EXPECT_EQ(pages.count, (width + pageWidth - 1) / pageWidth);
    EXPECT_EQ(first.scrollWidth, pageWidth);
    // P's leaves start at 32480 and 32640, so P spans 32560 to 32700 and crosses the edge at
    // 32640. A box cut by the edge is hidden on both pages.
    EXPECT_GT(tree.nodes[p].diagram.right, pageWidth);
    EXPECT_LT(tree.nodes[p].diagram.left, pageWidth);
    EXPECT_FALSE(tree.nodes[p].Visible());
    EXPECT_TRUE(tree.nodes[1].Visible());

    pages.page = 2;
    const stLayout second = Layout(tree.nodes, kMetrics, pages);
    EXPECT_EQ(pages.origin, pageWidth);
    EXPECT_EQ(second.scrollWidth, width - pageWidth);
    EXPECT_FALSE(tree.nodes[p].Visible());
    EXPECT_FALSE(tree.nodes[1].Visible());
    EXPECT_TRUE(tree.nodes.back().Visible());
    // The last leaf starts exactly on the page edge, so its position on page 2 is 0.
    EXPECT_EQ(tree.nodes.back().page.left, tree.nodes.back().diagram.left - pageWidth);
}

TEST(HierarchyLayoutTest, PageBeyondANarrowerDiagramFallsBackToItsLastPage)
{
    stTree tree;
    tree.AddLeaves(0, 3);
    stPages pages;
    // These values stand for a page chosen while the diagram was wider. Three leaves fit on one
    // page, so Layout has to correct both page and origin.
    pages.page = 2;
    pages.count = 2;
    Layout(tree.nodes, kMetrics, pages);
    EXPECT_EQ(pages.page, 1);
    EXPECT_EQ(pages.origin, 0);
    EXPECT_TRUE(tree.nodes[1].Visible());
}

TEST(HierarchyLayoutTest, ZoomScalesEachAxisByItsOwnZoom)
{
    const stMetrics m = ZoomedMetrics(140, 50, 20, 20, 50, 80);
    EXPECT_EQ(m.boxWidth, 70);
    EXPECT_EQ(m.gapX, 10);
    EXPECT_EQ(m.boxHeight, 40);
    EXPECT_EQ(m.gapY, 16);
    EXPECT_EQ(m.toggleWidth, 7);
    EXPECT_EQ(m.toggleHeight, 11);
    // The zoomed slot is 70 + 10 = 80, so the page is cut to a multiple of 80: 32720.
    EXPECT_EQ(PageWidth(m), 32767 - 32767 % 80);
    // A zoom of 0 leaves no slot width to divide by, which is why the page width falls back to a
    // constant.
    EXPECT_EQ(PageWidth(ZoomedMetrics(140, 50, 20, 20, 0, 0)), kMaxPageWidth);
}

TEST(HierarchyLayoutTest, FitZoomNeverStoresZero)
{
    const stUnzoomed settings{140, 50, 20, 20};
    // The extent is 1580 wide, so a 790 window gives 50 %, and a 5 window would round down to 0 %
    // without the lower limit of 1.
    const stBoxRect extent{0, 0, 10 * 160 - 20, 70};
    struct stCase
    {
        int width;
        int height;
        int zoom;
        int verticalZoom;
    };
    // Wide enough for all; half the width; too narrow for 1 %; height limited by the box ratio.
    const stCase cases[] = {
        {4000, 4000, 100, 100}, {790, 4000, 50, 100}, {5, 4000, 1, 4}, {4000, 25, 100, 20}};
    for (const stCase &c : cases) {
        // Starting from zeros makes the first call a change. The second call gets the values just
        // stored and has to report that nothing changed.
        stFit fit{0, 0};
        EXPECT_TRUE(FitZoom(c.width, c.height, extent, kMetrics, settings, fit)) << c.width;
        EXPECT_EQ(fit.zoom, c.zoom) << c.width;
        EXPECT_EQ(fit.verticalZoom, c.verticalZoom) << c.width;
        EXPECT_FALSE(FitZoom(c.width, c.height, extent, kMetrics, settings, fit)) << "unchanged";
    }
    stFit fit;
    EXPECT_FALSE(FitZoom(0, 0, extent, kMetrics, settings, fit)) << "a window not laid out";
}

TEST(HierarchyLayoutTest, ClickedBoxIsCentredWithinTheScrollRange)
{
    // The result is 1000 - 179 = 821. The next two cases come out at -79 and 4721 and are clamped
    // to 0 and to the maximum of 4500.
    EXPECT_EQ(CentringScroll(1000, 140, 500, 5000), 1000 - (499 - 140) / 2);
    EXPECT_EQ(CentringScroll(100, 140, 500, 5000), 0);
    EXPECT_EQ(CentringScroll(4900, 140, 500, 4500), 4500);
}

TEST(HierarchyLayoutTest, PageShowingABoxFollowsItsRightEdge)
{
    // Page 2 of 3 is shown and starts at 1000, so the edge passed in counts from there: -100 is
    // 900 in the diagram, on page 1, and 5000 is past the end and stops at page 3.
    stPages pages{2, 3, 1000, 1000};
    EXPECT_EQ(PageShowingBox(-100, pages), 1);
    EXPECT_EQ(PageShowingBox(500, pages), 2);
    EXPECT_EQ(PageShowingBox(1500, pages), 3);
    EXPECT_EQ(PageShowingBox(5000, pages), 3);
}
