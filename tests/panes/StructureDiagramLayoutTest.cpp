/*
 * Checks the geometry of the structure diagram without a widget: places of boxes, connectors, hit
 * tests, outlines, texts, scaling and the choice of what to draw for a range of rows. A test grows
 * a tree under the root, turns it into places with a depth and a row, and lets a geometry made
 * from settings and scale convert these into pixels. With the fixture's settings at scale 1 a box
 * is 160 by 43, columns lie 180 apart and rows 63, starting at x 20 and y 40. Index numbers follow
 * the tree: "1.2" is the second child of the root's first child.
 */
#include "panes/StructureDiagramLayout.h"

#include "support/CIndexTreeFixture.h"

#include <algorithm>

using namespace StructureDiagramLayout;

namespace {

class StructureDiagramLayoutTest : public CIndexTreeFixture
{
  protected:
    stStructureDiagramSettings &Settings() { return Document().environment.structureDiagram; }
    // Without an argument the scale is 1 to 1, so expected coordinates can be written in the units
    // of the settings.
    stGeometry Geometry(stScale scale = {}) { return stGeometry{Settings(), scale}; }
    CAbstractIndexItem &RootNode() { return Holder().RootIndexItem(); }

    // The result refers into the vector passed in, which therefore has to outlive it. The first
    // place with the name wins, so names should be unique within a test's tree.
    const stPlace &PlaceOf(const std::vector<stPlace> &places, const QString &name)
    {
        const auto it = std::find_if(places.begin(), places.end(),
                                     [&](const stPlace &p) { return p.item->GetName() == name; });
        EXPECT_NE(it, places.end()) << name.toStdString();
        return *it;
    }

    // Root calls A and B; A calls A1 and A2.
    void BuildTwoLevels()
    {
        // The order of the calls fixes the index numbers: A is 1, B is 2, A1 is 1.1 and A2 is 1.2.
        CZupFunction *a = AddChild(Root(), QStringLiteral("A"));
        AddChild(Root(), QStringLiteral("B"));
        AddChild(a, QStringLiteral("A1"));
        AddChild(a, QStringLiteral("A2"));
    }
};

} // namespace

TEST_F(StructureDiagramLayoutTest, RootAloneSitsAtTheMarginsWithoutCircle)
{
    EXPECT_EQ(CountDiagramLevels(RootNode()), 1);
    EXPECT_EQ(CountDiagramRows(RootNode()), 1);
    const std::vector<stPlace> places = Places(RootNode());
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(Geometry().BoxRect(0, 0), QRect(20, 40, 160, 43));
    // A root without children has no fold circle, so the point where one would sit, x 190 and y
    // 61, hits nothing. The top left corner of the box, in contrast, already belongs to the box.
    const QPoint circle(Geometry().GapMiddle(0), Geometry().RowCentre(0));
    EXPECT_EQ(HitTest(RootNode(), Geometry(), circle).item, nullptr);
    EXPECT_EQ(HitTest(RootNode(), Geometry(), QPoint(20, 40)).item, &RootNode());
    // One column of 180 plus 40 makes the width, one row of 43 plus 60 the height.
    EXPECT_EQ(ContentSize(Settings(), ShapeOf(RootNode()), {}), QSize(220, 103));
}

TEST_F(StructureDiagramLayoutTest, FurtherChildrenGoBelowTheFirstChildsSubtree)
{
    BuildTwoLevels();
    const std::vector<stPlace> places = Places(RootNode());
    // A first child stays in its parent's row, and a further child starts below all rows of the
    // sibling before it. A fills rows 0 and 1 with A1 and A2, so B goes to row 2.
    EXPECT_EQ(PlaceOf(places, "A").row, 0);
    EXPECT_EQ(PlaceOf(places, "A1").row, 0);
    EXPECT_EQ(PlaceOf(places, "A2").row, 1);
    EXPECT_EQ(PlaceOf(places, "B").row, 2);
    EXPECT_EQ(PlaceOf(places, "A2").depth, 2);
    EXPECT_EQ(CountDiagramLevels(RootNode()), 3);
    EXPECT_EQ(CountDiagramRows(RootNode()), 3);

    const stGeometry g = Geometry();
    // The root comes first among the places. Its line to the first child runs from box to box, the
    // one to B starts at the middle of the gap, and the vertical line joins the two. Row 2 has its
    // centre at 61 + 2 x 63 = 187.
    const std::vector<QLine> lines = Connectors(g, places[0], {PlaceOf(places, "A"), PlaceOf(places, "B")});
    // Row centres 61 and 187; box right 180, gap middle 190, next column 200.
    const std::vector<QLine> expected = {QLine(180, 61, 200, 61), QLine(190, 187, 200, 187),
                                         QLine(190, 61, 190, 187)};
    EXPECT_EQ(lines, expected);
}

TEST_F(StructureDiagramLayoutTest, ClosedItemTakesOneRowAndIsHitOnItsCircle)
{
    BuildTwoLevels();
    CAbstractIndexItem &a = Node("1");
    // The layout functions read this flag at each call, so it takes effect without an update of
    // the tree. A1 and A2 then take no rows, and B moves up from row 2 to row 1.
    a.openInStructureDiagram = 0;
    EXPECT_EQ(CountDiagramRows(RootNode()), 2);
    EXPECT_EQ(CountDiagramLevels(RootNode()), 2);
    const std::vector<stPlace> places = Places(RootNode());
    EXPECT_EQ(places.size(), 3u);
    EXPECT_EQ(PlaceOf(places, "B").row, 1);

    const stGeometry g = Geometry();
    EXPECT_EQ(g.CircleRadius(), 5);
    // The hit area is the square around the circle: 5 to the right and 5 up is about 7 from the
    // centre, more than the radius, yet it counts. At 6 to the side it misses. A closed item keeps
    // its circle, without which a click could not open it again.
    const stHit circle = HitTest(RootNode(), g, QPoint(g.GapMiddle(1) + 5, g.RowCentre(0) - 5));
    EXPECT_EQ(circle.item, &a);
    EXPECT_TRUE(circle.onCircle);
    const stHit box = HitTest(RootNode(), g, g.BoxRect(1, 0).center());
    EXPECT_EQ(box.item, &a);
    EXPECT_FALSE(box.onCircle);
    EXPECT_EQ(HitTest(RootNode(), g, QPoint(g.GapMiddle(1) + 6, g.RowCentre(0))).item, nullptr);
}

TEST_F(StructureDiagramLayoutTest, OutlinesShowSharingProvisionalUncalledAndCycles)
{
    CZupFunction *a = AddChild(Root(), QStringLiteral("A"));
    CZupFunction *b = AddChild(Root(), QStringLiteral("B"));
    CZupFunction *s = AddChild(a, QStringLiteral("S"));
    // S now stands at 1.1 and 2.1. The flag goes on the last line of B, the one this placement has
    // just added. Placing C in itself further down makes the cycle at 1.2.1.
    Place(b, s);
    b->Lines.last().ProvisionalPlacement = 1;
    CZupFunction *c = AddChild(a, QStringLiteral("C"));
    Place(c, c);
    // A child without an Fn line, as semi-synchronised index commands leave it.
    b->InsertChild(Holder().CreateFunction(QStringLiteral("U")), b->Children.size());
    // Lines and children were edited directly, so the index is brought up to date before Node
    // looks up numbers such as 2.2, which U gets after S.
    Holder().Update();

    CAbstractIndexItem &root = RootNode();
    CAbstractIndexItem &primary = Node("1.1");
    CAbstractIndexItem &second = Node("2.1");
    EXPECT_EQ(BoxOutlineStyle(root, root), OutlineStyle::Solid);
    EXPECT_EQ(BoxOutlineStyle(root, primary), OutlineStyle::Solid);
    // The dashes come from the provisional flag on B's line and not from the sharing: the first
    // placement of S is shared as well and stays solid.
    EXPECT_EQ(BoxOutlineStyle(root, second), OutlineStyle::Dashed);
    EXPECT_EQ(BoxOutlineStyle(root, Node("2.2")), OutlineStyle::Dotted);
    EXPECT_TRUE(ShowsSharedBars(primary));
    EXPECT_TRUE(ShowsSharedBars(second));
    EXPECT_FALSE(ShowsSharedBars(Node("1")));
    EXPECT_TRUE(primary.IsPrimaryPlacement());
    EXPECT_FALSE(second.IsPrimaryPlacement());
    // 1.2.1 is C inside C. The repeated occurrence gets the marking colour, while the C above it
    // keeps the plain one.
    EXPECT_EQ(OutlineColorRef(Node("1.2.1")), 0x0000FFu);
    EXPECT_EQ(OutlineColorRef(Node("1.2")), 0u);

    EXPECT_EQ(BoxText(primary, Settings()), QStringLiteral("1.1 S"));
    // A placement that is not the primary one adds the number of the primary one in brackets. The
    // number in front and the one behind have a setting each.
    EXPECT_EQ(BoxText(second, Settings()), QStringLiteral("2.1 S (1.1)"));
    Settings().StructureDiagramShowPrefix = 0;
    Settings().StructureDiagramShowPostfix = 0;
    EXPECT_EQ(BoxText(second, Settings()), QStringLiteral("S"));
}

TEST_F(StructureDiagramLayoutTest, AdjustWidthScalesOnlyHorizontally)
{
    BuildTwoLevels();
    // Zoom 0 fits the diagram to the view width: 290 / 580 = 0.5 horizontally, while the vertical
    // scale keeps the DPI factor of 1.25. A view of 5000 would allow more than 8, but the DPI
    // factor is the cap, so a small tree is not blown up.
    Settings().StructureDiagramDefaultZoom = 0;
    // Three levels: 3 x 180 + 40 = 580 units wide.
    const stScale narrow = GetScale(Settings(), RootNode(), 1.25, 290);
    EXPECT_DOUBLE_EQ(narrow.sx, 0.5);
    EXPECT_DOUBLE_EQ(narrow.sy, 1.25);
    const stScale wide = GetScale(Settings(), RootNode(), 1.25, 5000);
    EXPECT_DOUBLE_EQ(wide.sx, 1.25);
    EXPECT_DOUBLE_EQ(wide.sy, 1.25);
    // The text zoom leaves the DPI factor out, so its cap is 1.0 and not 1.25.
    EXPECT_DOUBLE_EQ(TextZoom(Settings(), RootNode(), 290), 0.5);
    EXPECT_DOUBLE_EQ(TextZoom(Settings(), RootNode(), 5000), 1.0);

    Settings().StructureDiagramDefaultZoom = 50;
    // 192 DPI is twice the usual 96, and 2 x 0.5 = 1. With a fixed zoom the view width of 290 has
    // no influence.
    const stScale half = GetScale(Settings(), RootNode(), DpiFactor(192), 290);
    EXPECT_DOUBLE_EQ(half.sx, 1.0);
    EXPECT_DOUBLE_EQ(half.sy, 1.0);
    // A DPI of 0 falls back to factor 1 instead of scaling everything to nothing.
    EXPECT_DOUBLE_EQ(DpiFactor(0), 1.0);
}

TEST_F(StructureDiagramLayoutTest, DepthIndicatorNumbersTheLevelsFromTheOrigin)
{
    BuildTwoLevels();
    Settings().StructureDiagramDepthIndicatorOrigin = 1;
    const std::vector<stDepthBox> boxes = DepthIndicator(Geometry(), RootNode());
    ASSERT_EQ(boxes.size(), 3u);
    const QString texts[] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes[i].text, texts[i]);
        // The number boxes share x and width with the columns below them and end at y 20, above
        // the first row of boxes at y 40.
        EXPECT_EQ(boxes[i].rect, QRect(20 + 180 * i, 0, 160, 20));
    }
}

// A drawing of some rows passes only the places that meet them: the places in those rows and
// the places above whose subtrees reach into them. A connector keeps the first child, the
// children in the rows and the last child, so that its lines run as before.
TEST_F(StructureDiagramLayoutTest, ADrawingOfSomeRowsFindsThePlacesThatMeetThem)
{
    // Rows: root, A and A1 0; A2 1; B 2; C 3; D 4.
    BuildTwoLevels();
    AddChild(Root(), QStringLiteral("C"));
    AddChild(Root(), QStringLiteral("D"));
    // A takes two rows with its children, and B, C and D take one each, which makes 5.
    const stDiagramShape shape = ShapeOf(RootNode());
    EXPECT_EQ(shape.levels, 3);
    EXPECT_EQ(shape.rows, 5);
    // The root is recognised by its address, since the test gives it no name to rely on.
    const auto nameOf = [this](const stPlace &place) {
        return place.item == &RootNode() ? QStringLiteral("root") : place.item->GetName();
    };
    const auto meeting = [&](int first, int last) {
        QStringList texts;
        for (const size_t index : PlacesMeetingRows(shape, first, last))
            texts.append(nameOf(shape.places[index]));
        return texts.join(u' ');
    };
    const auto rootChildren = [&](int first, int last) {
        QStringList texts;
        // 0 is the index of the root in shape.places, the parent whose children are asked for.
        for (const stPlace &place : ChildrenForRows(shape, 0, first, last))
            texts.append(nameOf(place));
        return texts.join(u' ');
    };
    // For row 1 the result has A, whose subtree holds A2 there, but not A1. Ranges may reach
    // outside the tree: rows 4 to 9 find D, and -3 to 99 the whole tree. Past the last row the
    // root's children shrink to A, while above the first row A and D remain.
    const struct
    {
        int first;
        int last;
        const char *places;
        const char *rootChildren;
    } cases[] = {
        {0, 0, "root A A1", "A D"},
        {1, 1, "root A A2", "A D"},
        {2, 3, "root B C", "A B C D"},
        {4, 9, "root D", "A D"},
        {5, 9, "", "A"},
        {-3, -1, "", "A D"},
        {-3, 99, "root A A1 A2 B C D", "A B C D"},
    };
    // The names are compared as joined strings, so their order counts too: a parent before its
    // children, siblings from top to bottom.
    for (const auto &test : cases) {
        EXPECT_EQ(meeting(test.first, test.last), QString::fromUtf8(test.places))
            << test.first << ".." << test.last;
        EXPECT_EQ(rootChildren(test.first, test.last), QString::fromUtf8(test.rootChildren))
            << test.first << ".." << test.last;
    }
}
