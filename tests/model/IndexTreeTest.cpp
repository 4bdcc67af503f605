/*
 * Tests the tree of index nodes built from the functions' children lists, and the formatting of
 * outline numbers. A tree test creates functions, links them with Call(), runs Holder().Update()
 * and only then looks nodes up by path, since a path names positions as of the last build. One
 * function may have several nodes, so the tests check how the primary one is told apart, where a
 * cycle is cut and which marks survive a rebuild. Where windows or panes are involved, a local
 * CRecordingServices supplies the active window and records what was asked of it. The formatting
 * test at the end needs no document.
 */
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {
using Path = OutlinePath;

class IndexTreeTest : public DocumentFixture
{
  protected:
    CAbstractIndexItem &Tree() { return Holder().RootIndexItem(); }
    // The lookup result is dereferenced unchecked, so the path has to exist; checks for missing
    // paths call FindByPath directly.
    CAbstractIndexItem &Node(const Path &path) { return *CAbstractIndexItem::FindByPath(Tree(), path, 0); }
};

// The root counts as a node, its empty path is shown as 0, and it is primary and referenced
// although no function calls it.
TEST_F(IndexTreeTest, RootOnlyDocumentHasOneNode)
{
    EXPECT_EQ(CAbstractIndexItem::CountItems(Tree()), 1u);
    EXPECT_EQ(Tree().function, &Root());
    EXPECT_TRUE(Tree().path.empty());
    EXPECT_EQ(FormatOutlineNumber(Tree().path), "0");
    EXPECT_EQ(Tree().primaryPlacement, 1);
    EXPECT_TRUE(Tree().IsPrimaryPlacement());
    EXPECT_TRUE(Tree().IsReferenced());
}

TEST_F(IndexTreeTest, PathsFollowChildrenLists)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    CZupFunction &c = Create("C");
    Call(Root(), a);
    Call(Root(), b);
    Call(b, c);
    Holder().Update();

    EXPECT_EQ(Node({2, 1}).function, &c);
    EXPECT_EQ(Node({2, 1}).path, (Path{2, 1}));
    EXPECT_EQ(CAbstractIndexItem::FindParent(Tree(), Node({2, 1})), &Node({2}));
    EXPECT_EQ(CAbstractIndexItem::FindParent(Tree(), Tree()), nullptr);
    // Positions count from 1, so 0 names no child, and 3 is past the two children of the root.
    EXPECT_EQ(CAbstractIndexItem::FindByPath(Tree(), {0}, 0), nullptr);
    EXPECT_EQ(CAbstractIndexItem::FindByPath(Tree(), {3}, 0), nullptr);
    // The last argument is the number of path entries already used: the search starts at node 2,
    // skips the leading 2 and follows only the 1.
    EXPECT_EQ(CAbstractIndexItem::FindByPath(Tree().children[1], {2, 1}, 1), &Node({2, 1}));

    std::vector<CAbstractIndexItem *> nodes;
    CAbstractIndexItem::CollectSubtree(Tree(), nodes);
    std::vector<const CZupFunction *> order;
    for (const CAbstractIndexItem *node : nodes)
        order.push_back(node->function);
    // A node comes before its children, and siblings keep the order of the children list.
    EXPECT_EQ(order, (std::vector<const CZupFunction *>{&Root(), &a, &b, &c}));
}

TEST_F(IndexTreeTest, SharedFunctionGetsOneNodePerPlaceAndBracketedNames)
{
    CZupFunction &p = Create("P");
    CZupFunction &shared = Create("S");
    // The order of the calls matters: the root calls S before P does, so place 1 is the primary
    // one and 2.1 the secondary.
    Call(Root(), shared);
    Call(Root(), p);
    Call(p, shared);
    Holder().Update();

    CAbstractIndexItem &primary = Node({1});
    CAbstractIndexItem &secondary = Node({2, 1});
    EXPECT_EQ(primary.function, &shared);
    EXPECT_EQ(secondary.function, &shared);
    EXPECT_TRUE(primary.IsPrimaryPlacement());
    EXPECT_FALSE(secondary.IsPrimaryPlacement());
    EXPECT_EQ(primary.primaryPlacement, 1);
    EXPECT_EQ(secondary.primaryPlacement, 0);

    // Display names follow the current settings without another Update(). With 1 the secondary
    // place gets double brackets, with 0 both places read [S]; P, which has a single place, gets
    // none.
    Data().environment.DistinguishPrimaryOutlineNumber = 1;
    EXPECT_EQ(primary.GetDisplayName(), "[S]");
    EXPECT_EQ(secondary.GetDisplayName(), "[[S]]");
    EXPECT_EQ(Node({2}).GetDisplayName(), "P");
    Data().environment.DistinguishPrimaryOutlineNumber = 0;
    EXPECT_EQ(primary.GetDisplayName(), "[S]");
    EXPECT_EQ(secondary.GetDisplayName(), "[S]");
}

// In short display 1.2.3 and 5.2.3 both read 2-3; only the paths tell the
// primary place from another one.
TEST_F(IndexTreeTest, PrimaryPlacementComparesPathsNotDisplayTexts)
{
    CZupFunction &leaf = Create("leaf");
    CZupFunction &shared = Create("S");
    CZupFunction &mid1 = Create("M1");
    CZupFunction &mid5 = Create("M5");
    for (int i = 1; i <= 5; ++i)
        Call(Root(), Create(QString("F%1").arg(i)));
    // The leaf takes place 1, so that mid1 and mid5 become place 2 below F1 and F5. The two leaves
    // inside each of them then push S to place 3, which puts it at 1.2.3 and 5.2.3.
    Call(*Root().Children[0], leaf);
    Call(*Root().Children[0], mid1);
    Call(*Root().Children[4], leaf);
    Call(*Root().Children[4], mid5);
    for (CZupFunction *mid : {&mid1, &mid5}) {
        Call(*mid, leaf);
        Call(*mid, leaf);
        Call(*mid, shared);
    }
    shared.PrimaryParent = &mid1;
    Holder().Update();
    Data().environment.OutlineShortDisplay = 1;

    CAbstractIndexItem &atFive = Node({5, 2, 3});
    ASSERT_EQ(atFive.function, &shared);
    ASSERT_EQ(shared.PrimaryOutlinePosition, (Path{1, 2, 3}));
    // If the two texts differed, the checks below would pass even for a comparison by text, so
    // their equality has to be certain first.
    ASSERT_EQ(FormatOutlineNumber(atFive.path), FormatOutlineNumber(shared.PrimaryOutlinePosition));
    EXPECT_FALSE(atFive.IsPrimaryPlacement());
    EXPECT_TRUE(Node({1, 2, 3}).IsPrimaryPlacement());
}

TEST_F(IndexTreeTest, RepeatedChildGivesTwoNodesAndOneFirstCall)
{
    CZupFunction &a = Create("A");
    Call(Root(), a);
    Call(Root(), a);
    Holder().Update();

    ASSERT_EQ(Tree().children.size(), 2u);
    EXPECT_EQ(Tree().children[0].function, &a);
    EXPECT_EQ(Tree().children[1].function, &a);
    // The index counts from 0: the call at 1 repeats A and is not the first, while 2 lies past the
    // last call and -1 before the first, and both throw.
    EXPECT_TRUE(IsFirstCallOfCallee(Root(), 0));
    EXPECT_FALSE(IsFirstCallOfCallee(Root(), 1));
    EXPECT_THROW(IsFirstCallOfCallee(Root(), 2), std::invalid_argument);
    EXPECT_THROW(IsFirstCallOfCallee(Root(), -1), std::invalid_argument);
}

TEST_F(IndexTreeTest, FunctionBelowItselfIsCutOffAsCycle)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    Call(Root(), a);
    Call(a, b);
    Call(b, a);
    Holder().Update();

    // The second A still gets a node, but one flagged as a cycle and without children, since
    // expanding it would never end. The count of 4 is the root, 1, 1.1 and 1.1.1.
    CAbstractIndexItem &again = Node({1, 1, 1});
    EXPECT_EQ(again.function, &a);
    EXPECT_EQ(again.cycle, 1);
    EXPECT_TRUE(again.children.empty());
    EXPECT_EQ(Node({1}).cycle, 0);
    EXPECT_EQ(CAbstractIndexItem::CountItems(Tree()), 4u);
}

TEST_F(IndexTreeTest, UnplacedFunctionHasNoNodeAndNoWindowNode)
{
    CRecordingServices services;
    CZupFunction &loose = Create("loose");
    Holder().Update();
    EXPECT_EQ(CAbstractIndexItem::CountItems(Tree()), 1u);

    // The window shows a function that exists in the document but stands in no children list, so
    // there is no node to return.
    services.activeWindow = CCoreServices::ActiveWindow{&loose, false, {}};
    EXPECT_EQ(GetSelectedIndexItem(Tree()), nullptr);
}

TEST_F(IndexTreeTest, WindowNodeComesFromItsIndexPositionOrItsOutlineNumber)
{
    // This object is not passed to the calls below, yet they see its activeWindow, so it has to
    // live as long as they run.
    CRecordingServices services;
    CZupFunction &p = Create("P");
    CZupFunction &shared = Create("S");
    Call(Root(), p);
    Call(Root(), shared);
    Call(p, shared);
    Holder().Update();

    EXPECT_EQ(GetSelectedIndexItem(Tree()), nullptr);
    services.activeWindow = CCoreServices::ActiveWindow{&shared, false, {}};
    // S stands at 1.1 and 2. With the setting on, the window belongs to 2, below the function that
    // called S first; with it off, to 1.1, which a depth-first walk reaches first.
    Data().environment.DistinguishPrimaryOutlineNumber = 1;
    EXPECT_EQ(GetSelectedIndexItem(Tree()), &Node({2}));
    Data().environment.DistinguishPrimaryOutlineNumber = 0;
    EXPECT_EQ(GetSelectedIndexItem(Tree()), &Node({1, 1}));

    // With the flag set the given position decides. Node 2 holds S and is returned; for P the same
    // position gives null, because another function stands there, and P's real place at 1 is not
    // tried instead.
    services.activeWindow = CCoreServices::ActiveWindow{&shared, true, {2}};
    EXPECT_EQ(GetSelectedIndexItem(Tree()), &Node({2}));
    services.activeWindow = CCoreServices::ActiveWindow{&p, true, {2}};
    EXPECT_EQ(GetSelectedIndexItem(Tree()), nullptr);
    // A window without a function leads to the root, unlike having no active window at all, which
    // gave null above.
    services.activeWindow = CCoreServices::ActiveWindow{nullptr, false, {}};
    EXPECT_EQ(GetSelectedIndexItem(Tree()), &Tree());
}

TEST_F(IndexTreeTest, RebuildKeepsExpansionOfExistingSubtrees)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    CZupFunction &leaf = Create("leaf");
    Call(Root(), a);
    Call(a, leaf);
    Holder().Update();
    Node({1}).openInToc = 0;
    Node({1}).checkMark = 1;
    b.CloseInHierarchicalIndex = 1;

    // Prepending B shifts A from 1 to 2. The marks belong to the function's node and not to the
    // position, so A's closed state and check mark are expected at 2. The new node at 1 takes
    // openInHierarchicalIndex from B's close flag, where 1 becomes 0, and starts with openInToc at
    // 1.
    Root().Children.prepend(&b);
    Holder().Update();

    EXPECT_EQ(Node({1}).function, &b);
    EXPECT_EQ(Node({1}).openInHierarchicalIndex, 0);
    EXPECT_EQ(Node({1}).openInToc, 1);
    EXPECT_EQ(Node({2}).function, &a);
    EXPECT_EQ(Node({2}).openInToc, 0);
    EXPECT_EQ(Node({2}).checkMark, 1);
    EXPECT_EQ(Node({2, 1}).function, &leaf);
}

TEST_F(IndexTreeTest, ProvisionalPlacementComesFromTheMatchingFnLine)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    AppendLine(Root(), LineKind::Comment, {"note"});
    Call(Root(), a, false);
    Call(Root(), b, true);
    Holder().Update();

    EXPECT_FALSE(CAbstractIndexItem::IsProvisionalPlacement(Tree(), Node({1})));
    EXPECT_TRUE(CAbstractIndexItem::IsProvisionalPlacement(Tree(), Node({2})));
    EXPECT_FALSE(CAbstractIndexItem::IsProvisionalPlacement(Tree(), Tree()));
    // The lines are read at the time of the call: with B's Fn line gone, the answer turns false
    // without an Update().
    Root().Lines.removeLast();
    EXPECT_FALSE(CAbstractIndexItem::IsProvisionalPlacement(Tree(), Node({2})));
}

TEST_F(IndexTreeTest, NodesOfUncalledFunctionsAreNotReferenced)
{
    CZupFunction &a = Create("A");
    // A stands in the children list while no Fn line calls it, so it has a node that counts as
    // unreferenced until the line is added below.
    Root().Children.append(&a);
    Holder().Update();
    EXPECT_FALSE(Node({1}).IsReferenced());
    AppendFnLine(Root(), a.InternalID);
    Holder().Update();
    EXPECT_TRUE(Node({1}).IsReferenced());
    EXPECT_FALSE(CAbstractIndexItem().IsReferenced());
}

TEST_F(IndexTreeTest, SelectAndActivateMarkOneNodeAndTellThePanes)
{
    CRecordingServices services;
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    Call(Root(), a);
    Call(Root(), b);
    Holder().Update();
    Node({1}).highlighted = 1;
    Node({2}).moveSource = 1;

    CAbstractIndexItem::Select(Tree(), Node({1}));
    // Activating also selects, which takes the selection away from node 1, and it alone shows a
    // window. Hence two selections are recorded but one window.
    CAbstractIndexItem::Activate(Tree(), Node({2}));

    EXPECT_EQ(Node({1}).selected, 0);
    EXPECT_EQ(Node({2}).selected, 1);
    ASSERT_EQ(services.shownWindows.size(), 1);
    EXPECT_EQ(services.shownWindows[0].first, &b);
    EXPECT_EQ(services.shownWindows[0].second, (Path{2}));
    EXPECT_EQ(services.selectedItems.size(), 2);

    // Called on the root, the clearing reaches the nodes below it. Move-source marks have a call
    // of their own.
    Tree().ClearMarks();
    Tree().ClearMoveSourceMarks();
    EXPECT_EQ(Node({1}).highlighted, 0);
    EXPECT_EQ(Node({2}).moveSource, 0);
    Node({2}).EnsureVisibleInTree();
    EXPECT_EQ(services.visibleItems.size(), 1);
}

// Reset brings back the defaults as well as dropping function and children: openInToc was set to 0
// and has to be 1 again, and the primary flag is gone.
TEST_F(IndexTreeTest, ResetReturnsANewNode)
{
    CZupFunction &a = Create("A");
    Call(Root(), a);
    Holder().Update();
    Tree().openInToc = 0;
    Tree().Reset();
    EXPECT_TRUE(Tree().children.empty());
    EXPECT_EQ(Tree().function, nullptr);
    EXPECT_EQ(Tree().openInToc, 1);
    EXPECT_EQ(Tree().primaryPlacement, 0);
}

struct OutlineCase
{
    Path path;
    bool shortDisplay;
    bool customize;
    // Null leaves the delimiters of a new settings object as they are.
    const char16_t *delimiters;
    const char16_t *expected;
};

// Short display keeps the last two positions, but only from three positions on, so 1.2 is not
// shortened. In the custom form the nth delimiter follows the nth position: 1, 2, 3 with - and _
// gives 1-2_3. Seventeen positions need 16 delimiters and the string has 15, so the last gap falls
// back to a dot.
TEST(OutlineNumberTest, FormatsInFullShortAndCustomForms)
{
    const OutlineCase cases[] = {
        {{}, false, false, nullptr, u"0"},
        {{7}, false, false, nullptr, u"7"},
        {{1, 2, 3}, false, false, nullptr, u"1.2.3"},
        {{1, 2, 3}, true, false, nullptr, u"2-3"},
        {{5, 2, 3}, true, false, nullptr, u"2-3"},
        {{4, 1, 2, 3}, true, false, nullptr, u"2-3"},
        {{1, 2, 3, 4}, true, false, nullptr, u"3-4"},
        {{1, 2}, true, false, nullptr, u"1.2"},
        {{1, 2}, true, true, u"-_:::::::::::::", u"1-2"},
        {{1, 2, 3}, true, true, u"-_:::::::::::::", u"2-3"},
        {{1, 2, 3}, false, true, nullptr, u"1.2.3"},
        {{1, 2, 3}, false, true, u"-_:::::::::::::", u"1-2_3"},
        {{10, 20}, false, true, u"ー・::::::::::::", u"10ー20"},
        {{1, 2, 3}, false, true, u"", u"1.2.3"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         false,
         true,
         u"abcdefghijklmno",
         u"1a2b3c4d5e6f7g8h9i10j11k12l13m14n15o16.17"},
    };
    for (const OutlineCase &c : cases) {
        stEnvironmentSettings settings;
        settings.OutlineShortDisplay = c.shortDisplay;
        settings.OutlineCustomize = c.customize;
        if (c.delimiters)
            settings.OutlineDelimiterStr = QString::fromUtf16(c.delimiters);
        SCOPED_TRACE(JoinOutlinePosition(c.path).toStdString());
        EXPECT_EQ(FormatOutlineNumber(c.path, settings), QString::fromUtf16(c.expected));
        // Joined one level below the parent's joined positions, as a walk down the tree does.
        const OutlinePath parent(c.path.begin(), c.path.empty() ? c.path.end() : c.path.end() - 1);
        // For 1.2.3 the parent is 1.2, and the two-argument form adds the 3 to its joined text.
        // The root has no last position to drop, so its parent is empty too and the result must
        // still read 0.
        const QString joined = JoinOutlinePosition(JoinOutlinePosition(parent), c.path);
        EXPECT_EQ(FormatJoinedOutlineNumber(joined, settings), QString::fromUtf16(c.expected));
    }
}
} // namespace
