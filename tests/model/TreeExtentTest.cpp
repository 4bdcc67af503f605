#include "model/CFunctionIndex.h"
#include "model/CTreeExtent.h"
#include "support/DocumentFixture.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

class TreeExtentTest : public DocumentFixture
{
  protected:
    struct Figures
    {
        uint64_t placements = 0;
        uint64_t depth = 0;
        uint64_t levels = 0;
        bool operator==(const Figures &other) const = default;
    };

    static CTreeExtent Measure()
    {
        const CFunctionIndex index(Holder().Functions());
        CTreeExtent extent;
        extent.Measure(index, Holder().GetRoot());
        return extent;
    }

    static Figures Measured()
    {
        const CTreeExtent extent = Measure();
        EXPECT_EQ(extent.ExceededLimit(), TreeLimit::None);
        return {extent.Placements(), extent.Depth(), extent.OutlineLevels()};
    }

    // The same measure over plain children lists, numbering the functions by their place in the list.
    static Figures MeasuredFromLists(const std::vector<CZupFunction *> &functions)
    {
        CTreeExtent::ChildLists lists;
        for (const CZupFunction *function : functions) {
            lists.firstChild.push_back(lists.children.size());
            for (const CZupFunction *child : function->Children)
                lists.children.push_back(
                    size_t(std::find(functions.begin(), functions.end(), child) - functions.begin()));
        }
        lists.firstChild.push_back(lists.children.size());
        CTreeExtent extent;
        EXPECT_EQ(extent.Measure(std::move(lists), 0), TreeLimit::None);
        const Figures figures{extent.Placements(), extent.Depth(), extent.OutlineLevels()};
        EXPECT_EQ(figures, Measured());
        return figures;
    }

    // The figures of the index tree as the refresh builds it.
    static Figures Built()
    {
        Holder().Update();
        Figures figures;
        std::vector<const CAbstractIndexItem *> open{&Holder().RootIndexItem()};
        while (!open.empty()) {
            const CAbstractIndexItem *node = open.back();
            open.pop_back();
            ++figures.placements;
            figures.depth = std::max<uint64_t>(figures.depth, node->path.size());
            figures.levels += node->path.size();
            for (const CAbstractIndexItem &child : node->children)
                open.push_back(&child);
        }
        return figures;
    }

    // Functions F1..Fn below the root, each listing the next one `copies` times.
    static std::vector<CZupFunction *> Chain(int length, int copies = 1)
    {
        std::vector<CZupFunction *> chain{&Root()};
        for (int i = 0; i < length; ++i) {
            CZupFunction *next = Holder().CreateRawFunction(QString());
            for (int copy = 0; copy < copies; ++copy)
                chain.back()->Children.append(next);
            chain.push_back(next);
        }
        return chain;
    }
};

} // namespace

TEST_F(TreeExtentTest, MatchesTheBuiltTreeOnSharedAndCyclicDocuments)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    CZupFunction &c = Create("C");
    CZupFunction &d = Create("D");
    const std::vector<std::vector<std::pair<CZupFunction *, CZupFunction *>>> documents = {
        {},
        {{&Root(), &a}, {&a, &b}, {&b, &a}},
        {{&Root(), &a}, {&Root(), &b}, {&a, &b}, {&b, &a}},
        {{&Root(), &a}, {&a, &a}, {&a, &b}},
        {{&Root(), &a}, {&Root(), &a}, {&a, &b}, {&a, &c}, {&b, &d}, {&c, &d}, {&d, &b}},
        {{&Root(), &a}, {&a, &b}, {&b, &c}, {&c, &a}, {&c, &b}, {&b, &d}, {&d, &Root()}},
    };
    for (size_t i = 0; i < documents.size(); ++i) {
        for (CZupFunction *function : {&Root(), &a, &b, &c, &d})
            function->Children.clear();
        for (const auto &[parent, child] : documents[i])
            parent->Children.append(child);
        EXPECT_EQ(Measured(), Built()) << "document " << i;
    }
}

// Random documents of a few functions with repeated children and cycles of
// every shape: the measure counts what the tree holds.
TEST_F(TreeExtentTest, MatchesTheBuiltTreeOnRandomDocuments)
{
    std::mt19937 random(7);
    std::vector<CZupFunction *> functions{&Root()};
    for (int i = 0; i < 6; ++i)
        functions.push_back(&Create(QStringLiteral("F%1").arg(i)));
    std::uniform_int_distribution<size_t> anyFunction(0, functions.size() - 1);
    std::uniform_int_distribution<int> childCount(0, 3);
    for (int round = 0; round < 300; ++round) {
        for (CZupFunction *function : functions) {
            function->Children.clear();
            for (int n = childCount(random); n > 0; --n)
                function->Children.append(functions[anyFunction(random)]);
        }
        ASSERT_EQ(MeasuredFromLists(functions), Built()) << "round " << round;
    }
}

TEST_F(TreeExtentTest, EachLimitHoldsUpToItsValueAndIsPassedOneAbove)
{
    // The root and one placement of a leaf short of the limit: exactly the limit.
    CZupFunction &leaf = Create("leaf");
    QList<CZupFunction *> &children = Root().Children;
    children.fill(&leaf, TreeLimits::Placements - 1);
    EXPECT_EQ(Measure().ExceededLimit(), TreeLimit::None);
    EXPECT_EQ(Measure().Placements(), TreeLimits::Placements);
    children.append(&leaf);
    EXPECT_EQ(Measure().ExceededLimit(), TreeLimit::Placements);
    children.clear();

    const std::vector<CZupFunction *> chain = Chain(int(TreeLimits::Depth));
    EXPECT_EQ(Measure().ExceededLimit(), TreeLimit::None);
    EXPECT_EQ(Measure().Depth(), TreeLimits::Depth);
    chain.back()->Children.append(&leaf);
    EXPECT_EQ(Measure().ExceededLimit(), TreeLimit::Depth);

    // 1,400 leaves at level 1,000 and the chain above them (about 500,000
    // positions) hold fewer positions than the limit; 1,600 leaves more.
    ResetIdGenerator();
    Data().ResetToDefaults();
    CZupFunction &deepLeaf = Create("leaf");
    const std::vector<CZupFunction *> shorter = Chain(int(TreeLimits::Depth) - 1);
    shorter.back()->Children.fill(&deepLeaf, 1'400);
    EXPECT_EQ(Measure().ExceededLimit(), TreeLimit::None);
    shorter.back()->Children.fill(&deepLeaf, 1'600);
    EXPECT_EQ(Measure().ExceededLimit(), TreeLimit::OutlineLevels);
}

// The tree that a few lines of a file can describe: exponential sharing, a
// chain far deeper than any stack, and a cycle through every pair of twelve
// functions, whose paths the tree would unroll one by one.
TEST_F(TreeExtentTest, HostileShapesArePassedWithoutUnrollingThem)
{
    Chain(12, 4);
    EXPECT_EQ(Measure().ExceededLimit(), TreeLimit::Placements);

    ResetIdGenerator();
    Data().ResetToDefaults();
    Chain(100'000);
    EXPECT_EQ(Measure().ExceededLimit(), TreeLimit::Depth);

    ResetIdGenerator();
    Data().ResetToDefaults();
    std::vector<CZupFunction *> clique;
    for (int i = 0; i < 12; ++i)
        clique.push_back(&Create(QString()));
    for (CZupFunction *from : clique) {
        for (CZupFunction *to : clique) {
            if (from != to)
                from->Children.append(to);
        }
    }
    Root().Children.append(clique.front());
    EXPECT_EQ(Measure().ExceededLimit(), TreeLimit::Placements);
}

// A tree past a limit is not walked: the refresh leaves every function
// unplaced and the index tree at its root, instead of exhausting the machine.
TEST_F(TreeExtentTest, RefreshOfATreePastALimitBuildsNothing)
{
    Chain(30, 4);
    Holder().Update();
    EXPECT_EQ(Holder().ExceededTreeLimit(), TreeLimit::Placements);
    EXPECT_TRUE(Holder().RootIndexItem().children.empty());
    for (const auto &[id, function] : Holder().Functions()) {
        EXPECT_TRUE(function.OutlinePositions.empty());
        EXPECT_EQ(function.PlacementCount, 0);
    }
    EXPECT_EQ(Holder().TreeLimitRefusal(),
              GetMessageCatalog().TreeExceedsPlacementLimit(qsizetype(TreeLimits::Placements)));
}
