#include "model/CFnChildSync.h"
#include "model/CIndexItemCommands.h"
#include "model/IndexItemPlacement.h"
#include "model/TreeLimits.h"
#include "support/CIndexTreeFixture.h"

namespace {

// The root's first child heads a chain as deep as the depth limit allows; the
// root's second child L is a leaf. Every edit that would put anything below
// the chain's last function passes the limit.
class TreeLimitEditTest : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        CIndexItemCommands::EndPendingCutOrCopy();
        deepest = Root();
        for (uint64_t level = 0; level < TreeLimits::Depth; ++level) {
            CZupFunction *next = Holder().CreateFunction(QStringLiteral("C%1").arg(level));
            deepest->InsertChild(next, deepest->Children.size());
            AppendLine(deepest, FnLine(deepest, next));
            deepest = next;
        }
        leaf = Holder().CreateFunction("L");
        Root()->InsertChild(leaf, 1);
        AppendLine(Root(), FnLine(Root(), leaf));
        Holder().Update();
        functionCount = Holder().Functions().size();
        services.messages.clear();
    }

    static CAbstractIndexItem NodeOf(CZupFunction *function)
    {
        CAbstractIndexItem node;
        node.function = function;
        return node;
    }

    // Nothing changed but the one refusal naming the limit.
    void ExpectRefused(TreeLimit limit)
    {
        EXPECT_EQ(ErrorTexts(), QStringList{TreeLimitMessage(limit)});
        EXPECT_TRUE(deepest->Children.isEmpty());
        EXPECT_TRUE(deepest->Lines.isEmpty());
        EXPECT_EQ(ChildNames(Root()), (QStringList{"C0", "L"}));
        EXPECT_EQ(LineNames(Root()), (QStringList{"C0", "L"}));
        EXPECT_EQ(Holder().Functions().size(), functionCount);
        EXPECT_EQ(Holder().ExceededTreeLimit(), TreeLimit::None);
        EXPECT_EQ(services.modifiedCount, 0);
    }

    CIndexItemCommands commands{Document(), host};
    CZupFunction *deepest = nullptr;
    CZupFunction *leaf = nullptr;
    size_t functionCount = 0;
};

} // namespace

TEST_F(TreeLimitEditTest, CreatingPlacingAndPastingBelowTheDeepestAreRefused)
{
    CAbstractIndexItem node = NodeOf(deepest);
    host.names = {"new"};
    commands.CreateFunction(node, CIndexItemCommands::Place::Child);
    ExpectRefused(TreeLimit::Depth);

    services.messages.clear();
    services.activeWindow = ActiveWindowOf(leaf);
    commands.PlaceCurrentFunction(node, CIndexItemCommands::Place::Child);
    ExpectRefused(TreeLimit::Depth);

    services.messages.clear();
    CAbstractIndexItem copied = NodeOf(leaf);
    commands.Copy(copied);
    commands.Paste(node, CIndexItemCommands::Place::Child);
    ExpectRefused(TreeLimit::Depth);
    EXPECT_EQ(leaf->PrimaryParent, Root());
}

TEST_F(TreeLimitEditTest, MovingBelowTheDeepestIsRefused)
{
    QStringList levels;
    for (uint64_t level = 0; level <= TreeLimits::Depth; ++level)
        levels.append(QStringLiteral("1"));
    EXPECT_FALSE(MoveToOutlineNumber(Document(), Node("2"), levels.join('.')));
    ExpectRefused(TreeLimit::Depth);
    EXPECT_EQ(Node("2").function, leaf);
}

// The logic editor changes an Fn line first; the children then follow it,
// unless that carries the tree past a limit: then the line goes back too.
TEST_F(TreeLimitEditTest, FnLineWhoseChildWouldPassTheLimitIsTakenBack)
{
    CFnChildSync sync(*deepest, Document());
    AppendLine(deepest, FnLine(deepest, leaf));
    EXPECT_FALSE(sync.Synchronize());
    ExpectRefused(TreeLimit::Depth);
}

// A function placed a thousand times multiplies what is placed below it.
TEST_F(TreeLimitEditTest, ChildOfAFunctionSharedAThousandTimesPassesThePlacementLimit)
{
    CZupFunction *shared = Holder().CreateFunction("S");
    CZupFunction *below = Holder().CreateFunction("B");
    // With the chain and L: 1 + 1,000 + 1 + 1,000 * (1 + children) placements,
    // one more child a thousand more than the limit allows.
    const qsizetype children = qsizetype(TreeLimits::Placements - 1'002) / 1'000 - 1;
    shared->Children.fill(below, children);
    for (int copy = 0; copy < 1000; ++copy)
        Root()->Children.append(shared);
    ASSERT_EQ(Holder().ExceededTreeLimit(), TreeLimit::None);
    CAbstractIndexItem node = NodeOf(shared);
    host.names = {"one too many"};
    commands.CreateFunction(node, CIndexItemCommands::Place::Child);
    EXPECT_EQ(ErrorTexts(), QStringList{TreeLimitMessage(TreeLimit::Placements)});
    EXPECT_EQ(shared->Children.size(), children);
    EXPECT_EQ(Holder().Functions().size(), functionCount + 2);
}
