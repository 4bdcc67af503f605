/*
 * Checks the box that stands for one function placement in the hierarchical view: how it is
 * painted, how it shortens its number, and what its toggle and a click do. Painting is tested by
 * rendering a box to an image and probing single pixels, so those checks depend on the box's fixed
 * measures. A fake view owns the boxes and records the calls they make back to it, while the item
 * behind a box holds the selection and the open state. Boxes are made on first use and stand side
 * by side on one canvas.
 */
#include "panes/CFunctionUnit.h"
#include "panes/CHierarchicalViewBase.h"
#include "panes/CStaticEx.h"
#include "panes/CToggleButton.h"
#include "support/CIndexTreeFixture.h"

#include <QImage>

#include <map>
#include <memory>

namespace {

// Stands in for the hierarchical view: keeps a box per node and records the calls.
class CFakeHierarchicalView : public CHierarchicalViewBase
{
  public:
    void RevealBox(CFunctionUnit &box) override { revealed.append(&box); }
    void Relayout(bool resetScroll) override { relayouts.append(resetScroll); }
    // Besides counting, it clears the items' selection, because the click test looks at the state
    // of the box selected before.
    void ClearBoxSelection() override
    {
        ++selectionClears;
        for (const auto &[outline, box] : boxes)
            box->Item()->selected = 0;
    }

    // Owns the boxes, keyed by outline number.
    std::map<QString, std::unique_ptr<CFunctionUnit>> boxes;
    QList<CFunctionUnit *> revealed;
    QList<bool> relayouts;
    int selectionClears = 0;
};

constexpr int kGap = 20;
constexpr int kButtonSide = 14;

// Root calls A and B; S is shared under A (its primary number 1.1) and B;
// B calls C provisionally; C calls itself; A's S has children S1 and S2, S1 has S11.
class FunctionUnitTest : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        canvas.resize(1200, 800);
        CZupFunction *a = AddChild(Root(), QStringLiteral("A"));
        CZupFunction *b = AddChild(Root(), QStringLiteral("B"));
        CZupFunction *s = AddChild(a, QStringLiteral("S"));
        Place(b, s);
        c = AddChild(b, QStringLiteral("C"));
        // Marks the line just added for C, which makes 2.2 a provisional placement with a dashed
        // frame.
        b->Lines.last().ProvisionalPlacement = 1;
        Place(c, c);
        CZupFunction *s1 = AddChild(s, QStringLiteral("S1"));
        AddChild(s, QStringLiteral("S2"));
        AddChild(s1, QStringLiteral("S11"));
        // A child is visible to Qt only if its parent is, and the toggle test asks for
        // isVisible().
        canvas.show();
    }

    // Boxes for the nodes at the outline numbers, in a row; a node with children gets its toggle.
    CFunctionUnit &Box(const QString &outline)
    {
        // operator[] adds an empty entry for a new number, so the map's size already counts this
        // box: the first goes to x = 10 + 150 * 0 = 10, the second to 160.
        std::unique_ptr<CFunctionUnit> &box = view.boxes[outline];
        if (box)
            return *box;
        box = std::make_unique<CFunctionUnit>(view, &canvas);
        CAbstractIndexItem &item = Node(outline);
        box->SetItem(&item);
        // Judged along the way from the root, node "0", down to the item.
        box->SetProvisional(CAbstractIndexItem::IsProvisionalPlacement(Node("0"), item));
        box->SetVerticalGap(kGap);
        box->move(10 + 150 * static_cast<int>(view.boxes.size() - 1), 10);
        box->SetToggle(!item.children.empty(), !item.openInHierarchicalIndex,
                       QSize(kButtonSide, kButtonSide));
        box->show();
        return *box;
    }

    static QImage Render(CFunctionUnit &box) { return box.grab().toImage(); }
    static bool IsInk(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
    // Pure red has a gray value of 87 and passes as ink too, but a paler red such as (255, 79, 79)
    // comes to 139 and does not. That is why the frame checks ask for either.
    static bool IsRed(const QImage &image, int x, int y)
    {
        const QRgb pixel = image.pixel(x, y);
        return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
    }
    // The longest run of inked pixels along the top edge, and whether the edge has gaps.
    static std::pair<int, bool> TopEdgeRuns(const QImage &image)
    {
        int longest = 0;
        int run = 0;
        bool gaps = false;
        // Reads row 1, where the frame's top line runs, and leaves out two pixels at both ends so
        // that the sides don't count as part of it. A row without ink gives a run of 0 and gaps.
        for (int x = 2; x < image.width() - 2; ++x) {
            const bool ink = IsInk(image, x, 1) || IsRed(image, x, 1);
            run = ink ? run + 1 : 0;
            gaps = gaps || !ink;
            longest = std::max(longest, run);
        }
        return {longest, gaps};
    }
    static int InkRowsAtTop(const QImage &image)
    {
        // Counts inked rows among the top five at x = 20, which gives the thickness of the top
        // line: 1 for a plain box, 2 for a selected one.
        int rows = 0;
        for (int y = 0; y < 5; ++y)
            rows += IsInk(image, 20, y) || IsRed(image, 20, y) ? 1 : 0;
        return rows;
    }

    // Declared before the view, so it is destroyed after it. The boxes are children of the canvas
    // but owned by the view; the other way round the canvas would delete them first and the view a
    // second time.
    QWidget canvas;
    CFakeHierarchicalView view;
    CZupFunction *c = nullptr;
};

TEST_F(FunctionUnitTest, SharedFunctionShowsBarsInEveryBoxAndTheTriangleAtItsPrimaryNumber)
{
    struct Case
    {
        QString outline;
        bool bars;
        bool triangle;
    };
    const Case cases[] = {{"1.1", true, true}, {"2.1", true, false}, {"1", false, false}};
    for (const Case &test : cases) {
        SCOPED_TRACE(test.outline.toStdString());
        const QImage image = Render(Box(test.outline));
        // The separator lies at a third of the box; the bars run below it, 9 pixels in.
        EXPECT_TRUE(IsInk(image, 20, 16));
        EXPECT_EQ(IsInk(image, 10, 20), test.bars);
        EXPECT_EQ(IsInk(image, 131, 20), test.bars);
        EXPECT_EQ(IsInk(image, 138, 18), test.triangle);
        // Blank in each case, so the triangle seen at (138, 18) does not reach down to here.
        EXPECT_FALSE(IsInk(image, 134, 24));
    }
}

TEST_F(FunctionUnitTest, FrameShowsHowTheItemIsPlaced)
{
    CZupFunction *loose = Holder().CreateFunction(QStringLiteral("loose"));
    Holder().Update();
    // The item is built by hand, since a function that is called nowhere has no node in the tree
    // to bind a box to.
    CAbstractIndexItem unreferenced;
    unreferenced.function = loose;
    unreferenced.path = {3};
    CFunctionUnit dotted(view, &canvas);
    dotted.SetItem(&unreferenced);
    dotted.show();

    const auto [solidRun, solidGaps] = TopEdgeRuns(Render(Box("1")));
    EXPECT_FALSE(solidGaps);
    const auto [dotRun, dotGaps] = TopEdgeRuns(Render(dotted));
    EXPECT_TRUE(dotGaps);
    // Dots and dashes both leave gaps, so the longest run tells them apart: at most 2 pixels for
    // dots, at least 3 for dashes.
    EXPECT_LE(dotRun, 2);
    const auto [dashRun, dashGaps] = TopEdgeRuns(Render(Box("2.2")));
    EXPECT_TRUE(dashGaps);
    EXPECT_GE(dashRun, 3);
}

TEST_F(FunctionUnitTest, SelectionWidensTheFrameButACycleStaysThinAndRed)
{
    CFunctionUnit &plain = Box("1");
    EXPECT_EQ(InkRowsAtTop(Render(plain)), 1);
    plain.Item()->selected = 1;
    EXPECT_EQ(InkRowsAtTop(Render(plain)), 2);

    CFunctionUnit &cycle = Box("2.2.1");
    ASSERT_TRUE(cycle.Item()->cycle);
    // Selected as well, yet the line stays one row thick: for a cycle the red frame takes
    // precedence over the widening.
    cycle.Item()->selected = 1;
    const QImage image = Render(cycle);
    EXPECT_TRUE(IsRed(image, 20, 1));
    EXPECT_TRUE(IsRed(image, 20, 16));
    EXPECT_EQ(InkRowsAtTop(image), 1);
}

TEST_F(FunctionUnitTest, LongOutlineNumbersKeepTheirBeginningAndEnd)
{
    // Measures one unit per character, so the widths below are character counts and don't depend
    // on a font.
    const auto characters = [](const QString &text) { return static_cast<int>(text.size()); };
    struct Case
    {
        int width;
        QString shown;
    };
    // The dots take 3 and the rest is split evenly: width 12 gives (12 - 3) / 2 = 4 at each end,
    // 11 characters in all, and width 10 gives 3. One character stays at each end even where that
    // is too wide, as at width 2.
    const Case cases[] = {
        {13, "1.12.3.4.15.2"}, {12, "1.12...15.2"}, {11, "1.12...15.2"}, {10, "1.1...5.2"}, {2, "1...2"}};
    for (const Case &test : cases)
        EXPECT_EQ(CFunctionUnit::ShortenOutlineNumber("1.12.3.4.15.2", test.width, characters), test.shown)
            << test.width;

    CAbstractIndexItem deep;
    deep.function = c;
    deep.path = {1, 12, 3, 4, 15, 2};
    CFunctionUnit box(view, &canvas);
    box.SetItem(&deep);
    // Two pixels short of the whole number in the box's own font, so it has to be shortened on any
    // machine.
    box.resize(QFontMetrics(box.font()).horizontalAdvance("1.12.3.4.15.2") - 2, 50);
    // Both parts are equally long, and shorter than the whole number.
    const QString number = QStringLiteral("1.12.3.4.15.2");
    const QString shown = box.ShownOutlineNumber();
    // How many characters fit depends on the font, so the count is worked back from the result:
    // what is left without the three dots, halved.
    const qsizetype n = (shown.size() - 3) / 2;
    EXPECT_LT(n, number.size());
    EXPECT_EQ(shown, number.left(n) + "..." + number.right(n));
}

TEST_F(FunctionUnitTest, NameLabelSitsInTheLowerPartAndShowsTheName)
{
    CFunctionUnit &box = Box("1.1");
    Render(box);
    // Starts at y = 26, below the separator at 16.
    EXPECT_EQ(box.NameLabel()->geometry(), QRect(10, 26, 120, 23));
    EXPECT_EQ(box.NameLabel()->Text(), QStringLiteral("S"));
}

TEST_F(FunctionUnitTest, TipAddsTheLabelWhereItIsNotTheOutlineNumber)
{
    struct Case
    {
        uint8_t distinguishPrimary;
        QString outline;
        QString tip;
    };
    // With the setting on, only the secondary number gets double brackets and points to the
    // primary one. With it off, both placements look alike and list all the numbers.
    const Case cases[] = {
        {1, "1", "1 A"},
        {1, "1.1", "1.1 [S]"},
        {1, "2.1", "2.1 [[S]] (1.1)"},
        {0, "1.1", "1.1 [S] (1.1/2.1)"},
        {0, "2.1", "2.1 [S] (1.1/2.1)"},
    };
    for (const Case &test : cases) {
        Document().environment.DistinguishPrimaryOutlineNumber = test.distinguishPrimary;
        EXPECT_EQ(CStaticEx::TipText(Node(test.outline)), test.tip);
    }
}

TEST_F(FunctionUnitTest, ToggleFoldsTheItemAndAsksForALayout)
{
    CToggleButton *s = Box("1.1").Toggle();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Box("1.1.2").Toggle(), nullptr);
    EXPECT_EQ(s->Text(), QStringLiteral("-"));
    EXPECT_TRUE(s->isVisible());
    // Centred under the box, in the middle of the gap below it.
    const QRect box = Box("1.1").geometry();
    // With a gap of 20 and a button of 14, the button sits (20 - 14) / 2 = 3 pixels below the box.
    EXPECT_EQ(s->pos(), QPoint((box.left() + box.left() + box.width()) / 2 - kButtonSide / 2,
                               box.top() + box.height() + (kGap - kButtonSide) / 2));

    s->Toggle();
    EXPECT_EQ(s->Text(), QStringLiteral("+"));
    // The state is kept twice and in opposite senses: the item says whether it is open, the
    // function whether it is closed. Both have to change together.
    EXPECT_EQ(Box("1.1").Item()->openInHierarchicalIndex, 0);
    EXPECT_EQ(Box("1.1").Function()->CloseInHierarchicalIndex, 1);
    // False asks for a new layout without resetting the scroll position.
    EXPECT_EQ(view.relayouts, QList<bool>({false}));

    s->Toggle();
    EXPECT_EQ(s->Text(), QStringLiteral("-"));
    EXPECT_EQ(Box("1.1").Item()->openInHierarchicalIndex, 1);
    EXPECT_EQ(Box("1.1").Function()->CloseInHierarchicalIndex, 0);
    EXPECT_EQ(view.relayouts, QList<bool>({false, false}));

    // Bound to a leaf, the box has no button, and hiding it and showing it again shows none.
    Box("1.1").SetToggle(false, false, QSize(kButtonSide, kButtonSide));
    EXPECT_EQ(Box("1.1").Toggle(), nullptr);
    Box("1.1").hide();
    Box("1.1").show();
    // The old button is still read through its pointer here, so a box that loses its toggle has to
    // hide it and not delete it.
    EXPECT_TRUE(s->isHidden());
}

TEST_F(FunctionUnitTest, ClickOpensTheFunctionAndRevealsTheBox)
{
    CFunctionUnit &other = Box("1");
    other.Item()->selected = 1;
    CFunctionUnit &box = Box("2.1");
    box.OnClicked();
    EXPECT_EQ(view.selectionClears, 1);
    EXPECT_EQ(other.Item()->selected, 0);
    ASSERT_FALSE(services.shownWindows.isEmpty());
    EXPECT_EQ(services.shownWindows.first().first, box.Function());
    // The path is that of the clicked placement, not the function's primary number 1.1.
    EXPECT_EQ(services.shownWindows.first().second, (OutlinePath{2, 1}));
    EXPECT_EQ(services.openedWindows, QList<CZupFunction *>{box.Function()});
    EXPECT_EQ(view.revealed, QList<CFunctionUnit *>{&box});
    EXPECT_EQ(box.Item()->selected, 1);
}

} // namespace
