#include "model/CReachabilityMemo.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QCoreApplication>

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {
constexpr uint64_t kFirstId = 1749605806;
constexpr uint64_t kSecondId = 290934651;
constexpr uint64_t kThirdId = 1945173367;

using Path = OutlinePath;
using Positions = std::set<OutlinePath>;

class FunctionHolderTest : public DocumentFixture
{
};

TEST_F(FunctionHolderTest, IdsFollowTheDefaultSeededSequenceAndSkipTakenIds)
{
    EXPECT_EQ(Root().InternalID, kFirstId);
    EXPECT_EQ(Create("B").InternalID, kSecondId);

    ResetIdGenerator();
    Holder().CreateWithId(kSecondId);
    CZupFunction &next = Create("C");
    // The root already holds the first id and the second is taken as well.
    EXPECT_EQ(next.InternalID, kThirdId);
}

TEST_F(FunctionHolderTest, NewFunctionTakesDocumentDefaultsAndStaysUnplaced)
{
    Data().environment.UnNecessaryReasoningDefault = 0;
    CZupFunction &f = Create("F");
    EXPECT_EQ(f.UnNecessaryReasoning, 0);
    EXPECT_EQ(f.UniqueLabel, "002");
    EXPECT_TRUE(f.Children.isEmpty());
    EXPECT_EQ(f.PrimaryParent, nullptr);

    CZupFunction &raw = *Holder().CreateRawFunction("raw");
    EXPECT_TRUE(raw.UniqueLabel.isEmpty());
}

TEST_F(FunctionHolderTest, SharedFunctionHasEveryPlaceAndItsPrimaryOne)
{
    CZupFunction &b = Create("B");
    CZupFunction &c = Create("C");
    Call(Root(), b);
    Call(Root(), c);
    Call(c, b);
    Holder().Update();

    EXPECT_EQ(b.OutlinePositions, (Positions{{1}, {2, 1}}));
    EXPECT_EQ(b.PlacementCount, 2);
    EXPECT_EQ(b.CallCount, 2);
    EXPECT_EQ(b.PrimaryParent, &Root());
    EXPECT_EQ(b.PrimaryOutlinePosition, (Path{1}));
    EXPECT_EQ(Root().OutlinePositions, (Positions{{}}));
    EXPECT_TRUE(Root().PrimaryOutlinePosition.empty());
    EXPECT_EQ(c.PrimaryOutlinePosition, (Path{2}));
}

// A refresh takes over what the one before found for records, children lists
// and primary parents that stayed as they were: each kind of change between
// two refreshes, made in place, must still be seen.
TEST_F(FunctionHolderTest, RefreshSeesChangesMadeInPlaceSinceTheLastOne)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    Call(Root(), a);
    Call(Root(), b);
    Holder().Update();
    ASSERT_EQ(b.OutlinePositions, (Positions{{2}}));

    Root().Children.swapItemsAt(0, 1);
    Holder().Update();
    EXPECT_EQ(b.OutlinePositions, (Positions{{1}}));
    EXPECT_EQ(a.OutlinePositions, (Positions{{2}}));
    EXPECT_EQ(CAbstractIndexItem::FindByPath(Holder().RootIndexItem(), {1}, 0)->function, &b);

    a.PrimaryParent = nullptr;
    Holder().Update();
    EXPECT_EQ(a.PrimaryParent, &Root());
    EXPECT_EQ(a.PrimaryOutlinePosition, (Path{2}));

    a.OutlinePositions.clear();
    a.PlacementCount = 0;
    Holder().Update();
    EXPECT_EQ(a.OutlinePositions, (Positions{{2}}));
    EXPECT_EQ(a.PlacementCount, 1);

    // Taken out through the map: the next refresh indexes the records anew.
    const qsizetype lines = Root().Lines.size();
    Holder().Functions().erase(b.InternalID);
    Holder().Update();
    EXPECT_EQ(Root().Children, QList<CZupFunction *>{&a});
    EXPECT_EQ(Root().Lines.size(), lines - 1);
    EXPECT_EQ(a.OutlinePositions, (Positions{{1}}));
    EXPECT_EQ(a.CallCount, 1);
}

// A refresh that repeats the start of the last one's walk takes the paths
// there as they stand: a function placed both there and further on must
// still get its later place anew.
TEST_F(FunctionHolderTest, RefreshFindsAMovedPlaceOfAFunctionWhoseFirstPlaceStayed)
{
    CZupFunction &a = Create("A");
    CZupFunction &c = Create("C");
    CZupFunction &s = Create("S");
    CZupFunction &x = Create("X");
    Root().Children = {&a, &c};
    a.Children = {&s};
    c.Children = {&x, &s};
    Holder().Update();
    ASSERT_EQ(s.OutlinePositions, (Positions{{1, 1}, {2, 2}}));

    c.Children = {&s, &x};
    Holder().Update();
    EXPECT_EQ(s.OutlinePositions, (Positions{{1, 1}, {2, 1}}));
    EXPECT_EQ(s.PrimaryOutlinePosition, (Path{1, 1}));
    EXPECT_EQ(x.OutlinePositions, (Positions{{2, 2}}));

    c.Children = {&s};
    Holder().Update();
    EXPECT_TRUE(x.OutlinePositions.empty());
    EXPECT_TRUE(x.PrimaryOutlinePosition.empty());
    EXPECT_EQ(a.OutlinePositions, (Positions{{1}}));
}

// The refresh keeps its marks by record number: a root that is not a record of
// the holder must not be walked.
TEST_F(FunctionHolderTest, RootOutsideTheHolderIsNotWalked)
{
    CZupFunction &root = Root();
    CZupFunction stranger;
    Holder().SetRoot(&stranger);
    Holder().RecomputeOutline();
    EXPECT_EQ(Holder().GetRoot(), nullptr);
    EXPECT_TRUE(root.OutlinePositions.empty());
}

// A refresh reuses the positions that stay and must drop every one that went.
TEST_F(FunctionHolderTest, RefreshAfterAMoveKeepsOnlyTheNewPositions)
{
    CZupFunction &b = Create("B");
    CZupFunction &c = Create("C");
    CZupFunction &d = Create("D");
    Root().Children = {&b, &c};
    c.Children = {&b};
    Holder().Update();
    ASSERT_EQ(b.OutlinePositions, (Positions{{1}, {2, 1}}));

    Root().Children = {&c, &b};
    c.Children = {&d, &b};
    Holder().Update();
    Holder().Update();

    EXPECT_EQ(b.OutlinePositions, (Positions{{1, 2}, {2}}));
    EXPECT_EQ(c.OutlinePositions, (Positions{{1}}));
    EXPECT_EQ(d.OutlinePositions, (Positions{{1, 1}}));
    EXPECT_EQ(Root().OutlinePositions, (Positions{{}}));
    EXPECT_EQ(b.PrimaryOutlinePosition, (Path{2}));
}

TEST_F(FunctionHolderTest, LabelsOfPlacedAndUnplacedFunctions)
{
    CZupFunction &b = Create("B");
    CZupFunction &c = Create("C");
    Call(Root(), b);
    Call(Root(), c);
    Call(c, b);
    CZupFunction &loose = Create("loose");
    Holder().Update();

    // The map an import makes once finds what the single look-up finds, and no more labels.
    const CFunctionHolder::LabelMap labels = Holder().MapLabels();
    const std::pair<QString, CZupFunction *> cases[] = {
        {"+1", &loose}, {"1", &b}, {"1/2.1", &b}, {"2", &c}, {"0", &Root()}, {"3", nullptr}, {"2.1", nullptr},
    };
    for (const auto &[label, function] : cases) {
        EXPECT_EQ(Holder().FindByLabel(label), function) << label.toStdString();
        const auto found = labels.find(label);
        EXPECT_EQ(found == labels.end() ? nullptr : found->second, function) << label.toStdString();
    }
    EXPECT_EQ(labels.size(), 5u);
}

TEST_F(FunctionHolderTest, MutualCallsAreMarkedAsCycle)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    CZupFunction &caller = Create("caller");
    Call(Root(), a);
    Call(a, b);
    Call(b, a);
    Call(caller, a);
    Holder().Update();

    EXPECT_EQ(a.OutlinePositions, (Positions{{1}, {1, 1, 1}}));
    // Meeting A again closes the cycle but is no second place of A.
    EXPECT_EQ(a.PlacementCount, 1);
    EXPECT_TRUE(a.OnCycle);
    EXPECT_EQ(a.FormatPlacementCount(), "∞");
    EXPECT_FALSE(a.IsShared());
    EXPECT_EQ(b.PlacementCount, 1);
    EXPECT_FALSE(b.OnCycle);
    EXPECT_EQ(b.FormatPlacementCount(), "1");
    EXPECT_TRUE(Holder().DetectFnCycle(&a, {}));
    EXPECT_TRUE(Holder().DetectFnCycle(&caller, {}));
    EXPECT_TRUE(Holder().DetectFnCycle(&Root(), {}));
}

TEST_F(FunctionHolderTest, CycleSearchIsFalseWithoutCycleAndTrueForFunctionsOnThePath)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    Call(a, b);
    Call(a, b);
    AppendFnLine(a, 987654321);
    EXPECT_FALSE(Holder().DetectFnCycle(&a, {}));
    EXPECT_FALSE(Holder().DetectFnCycle(&b, {}));
    EXPECT_TRUE(Holder().DetectFnCycle(&a, {&b}));
    EXPECT_FALSE(Holder().DetectFnCycle(&b, {&a}));
}

TEST_F(FunctionHolderTest, SelfCallIsPlacedOnceBelowItselfWithNothingBelow)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    Call(Root(), a);
    Call(a, a);
    Call(a, b);
    Holder().Update();

    EXPECT_EQ(a.OutlinePositions, (Positions{{1}, {1, 1}}));
    EXPECT_EQ(b.OutlinePositions, (Positions{{1, 2}}));
    EXPECT_EQ(a.PlacementCount, 1);
    EXPECT_TRUE(a.OnCycle);
    EXPECT_EQ(a.FormatPlacementCount(), "∞");
    EXPECT_EQ(a.CallCount, 2);
}

// A function that is both shared and on a cycle keeps both: its count stays
// the number of its places and the cycle is a state of its own, so a later
// place elsewhere cannot turn the cycle mark into an ordinary number.
TEST_F(FunctionHolderTest, SharedFunctionOnCycleKeepsItsCycleMark)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    CZupFunction &c = Create("C");
    Call(Root(), c);
    Call(Root(), a);
    Call(c, b);
    Call(b, a);
    Call(a, b);
    Holder().Update();

    EXPECT_EQ(b.PlacementCount, 2);
    EXPECT_EQ(a.PlacementCount, 2);
    EXPECT_TRUE(a.OnCycle);
    EXPECT_TRUE(b.OnCycle);
    EXPECT_EQ(c.PlacementCount, 1);
    EXPECT_FALSE(c.OnCycle);
}

// Root calls A and B, A calls B and B calls A: each stands in two places and
// on the cycle, and shows as shared wherever it is named.
TEST_F(FunctionHolderTest, MutuallyCallingSharedFunctionsShowAsSharedAndOnCycle)
{
    Data().environment.DistinguishPrimaryOutlineNumber = 0;
    Data().environment.ShowOutlineNumberInFnStatement = 0;
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    Call(Root(), a);
    Call(Root(), b);
    Call(a, b);
    Call(b, a);
    Holder().Update();

    for (CZupFunction *function : {&a, &b}) {
        EXPECT_EQ(function->PlacementCount, 2) << function->Name.toStdString();
        EXPECT_TRUE(function->OnCycle);
        EXPECT_TRUE(function->IsShared());
        EXPECT_EQ(function->FormatPlacementCount(), "∞");
    }
    const CAbstractIndexItem &root = Holder().RootIndexItem();
    EXPECT_EQ(root.children[0].GetDisplayName(), "[A]");
    EXPECT_EQ(root.children[1].GetDisplayName(), "[B]");
    EXPECT_EQ(root.children[0].children[0].GetDisplayName(), "[B]");
    EXPECT_EQ(b.FormatFnClosing(a, 0), " ]! ");
    EXPECT_EQ(a.FormatFnClosing(b, 0), " ]! ");
    EXPECT_EQ(a.FormatFnClosing(Root(), 0), " ]! ");
}

TEST_F(FunctionHolderTest, UnplacedFunctionsAreNumberedInIdOrder)
{
    CZupFunction &f40 = *Holder().CreateWithId(40);
    CZupFunction &f7 = *Holder().CreateWithId(7);
    CZupFunction &f1000 = *Holder().CreateWithId(1000);
    Holder().Update();

    EXPECT_EQ(f7.UnplacedNumber, 1);
    EXPECT_EQ(f40.UnplacedNumber, 2);
    EXPECT_EQ(f1000.UnplacedNumber, 3);
    EXPECT_EQ(Root().UnplacedNumber, 0);
    EXPECT_EQ(Holder().FindByLabel("+3"), &f1000);
}

TEST_F(FunctionHolderTest, LookupsByNameAndUniqueLabel)
{
    CZupFunction &first = *Holder().CreateWithId(5);
    CZupFunction &second = *Holder().CreateWithId(6);
    first.Name = "same";
    second.Name = "same";
    second.UniqueLabel = "L2";

    EXPECT_EQ(Holder().FindByName("same"), &first);
    EXPECT_EQ(Holder().FindByName("Same"), nullptr);
    EXPECT_EQ(Holder().FindByUniqueLabel("L2"), &second);
    EXPECT_EQ(Holder().FindById(6), &second);
    EXPECT_EQ(Holder().FindById(8), nullptr);

    CFunctionHolder::FunctionSet found;
    Holder().CollectByName("same", found);
    EXPECT_EQ(found, (CFunctionHolder::FunctionSet{&first, &second}));
    Holder().CollectAllFunctions(found);
    EXPECT_EQ(found.size(), 3u);

    QString duplicate;
    EXPECT_TRUE(Holder().FindDuplicateName(duplicate));
    EXPECT_EQ(duplicate, "same");
}

TEST_F(FunctionHolderTest, EmptyNamesAreNeverDuplicates)
{
    Holder().CreateWithId(5);
    Holder().CreateWithId(6)->Name = "x";
    QString duplicate = "untouched";
    EXPECT_FALSE(Holder().FindDuplicateName(duplicate));
    EXPECT_EQ(duplicate, "untouched");
}

TEST_F(FunctionHolderTest, DeletingTheRootIsRefused)
{
    CRecordingServices services;
    const size_t count = Holder().Functions().size();
    Holder().DeleteFunction(&Root());

    EXPECT_EQ(Holder().Functions().size(), count);
    ASSERT_NE(Holder().GetRoot(), nullptr);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().RootFunctionCannotBeDeleted());
    EXPECT_EQ(services.messages[0].icon, CCoreServices::Icon::Error);
    EXPECT_EQ(services.refreshCount, 0);
}

TEST_F(FunctionHolderTest, DeletingASharedFunctionLeavesNoReference)
{
    CRecordingServices services;
    CZupFunction &p = Create("P");
    CZupFunction &q = Create("Q");
    CZupFunction &shared = Create("S");
    Call(Root(), p);
    Call(Root(), q);
    Call(p, shared);
    Call(q, shared);
    AppendFnLine(q, shared.InternalID);
    Holder().Update();
    const QString label = shared.UniqueLabel;
    const CZupFunction *gone = &shared;

    Holder().DeleteFunction(&shared);

    EXPECT_EQ(Holder().FindByName("S"), nullptr);
    EXPECT_TRUE(p.Children.isEmpty());
    EXPECT_TRUE(q.Children.isEmpty());
    EXPECT_TRUE(p.Lines.isEmpty());
    EXPECT_TRUE(q.Lines.isEmpty());
    EXPECT_EQ(q.LineCount, 0);
    EXPECT_TRUE(Data().uniqueLabels.extinctLabels.contains(label));
    EXPECT_EQ(services.closedWindows, QList<const CZupFunction *>{gone});
    EXPECT_EQ(services.refreshCount, 0);
    EXPECT_EQ(CAbstractIndexItem::CountItems(Holder().RootIndexItem()), 3u);
}

// A whole set goes in one step (a requirements item read over the document):
// each one's window closes and its label is never given again; the root stays.
TEST_F(FunctionHolderTest, DeletingSeveralAtOnceKeepsTheRootAndEveryRule)
{
    CRecordingServices services;
    CZupFunction &p = Create("P");
    CZupFunction &q = Create("Q");
    CZupFunction &kept = Create("K");
    Call(Root(), p);
    Call(p, q);
    Call(Root(), kept);
    AppendFnLine(kept, q.InternalID);
    Holder().Update();
    const QStringList labels{p.UniqueLabel, q.UniqueLabel};

    Holder().DeleteFunctions({&p, &Root(), &q});

    ASSERT_NE(Holder().GetRoot(), nullptr);
    EXPECT_EQ(Holder().Functions().size(), 2u);
    EXPECT_EQ(Holder().FindByName("P"), nullptr);
    EXPECT_EQ(Holder().FindByName("Q"), nullptr);
    EXPECT_EQ(Root().Children.size(), 1);
    EXPECT_TRUE(kept.Lines.isEmpty()) << "no Fn line names a deleted function";
    for (const QString &label : labels)
        EXPECT_TRUE(Data().uniqueLabels.extinctLabels.contains(label));
    EXPECT_EQ(services.closedWindows.size(), 2);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(CAbstractIndexItem::CountItems(Holder().RootIndexItem()), 2u);
}

// Deleting a few records and then most of the rest: the ones kept stay where they were,
// and the deleted labels join the extinct ones among those already there, in any order.
TEST_F(FunctionHolderTest, DeletingFewOrMostKeepsTheRestInPlaceAndEveryLabelExtinct)
{
    std::set<QString> &extinct = Data().uniqueLabels.extinctLabels;
    extinct = {QStringLiteral("0"), QStringLiteral("0055"), QStringLiteral("zz")};
    std::vector<CZupFunction *> functions;
    for (int i = 0; i < 10; ++i)
        functions.push_back(&Create(QStringLiteral("F%1").arg(i)));
    std::set<QString> expected = extinct;
    auto deleteAndCheck = [&](std::vector<CZupFunction *> doomed) {
        // Out of label order, and the root among them.
        std::reverse(doomed.begin(), doomed.end());
        for (const CZupFunction *function : doomed)
            expected.insert(function->UniqueLabel);
        std::vector<CZupFunction *> kept;
        for (auto &[id, function] : Holder().Functions()) {
            if (std::find(doomed.begin(), doomed.end(), &function) == doomed.end())
                kept.push_back(&function);
        }
        doomed.push_back(&Root());
        Holder().DeleteFunctions(doomed);
        std::vector<CZupFunction *> left;
        for (auto &[id, function] : Holder().Functions())
            left.push_back(&function);
        EXPECT_EQ(left, kept);
        EXPECT_EQ(extinct, expected);
    };
    deleteAndCheck({functions[3], functions[7]});
    deleteAndCheck({functions[0], functions[1], functions[2], functions[5], functions[6], functions[9]});
    EXPECT_EQ(Holder().Functions().size(), 3u);
}

// Many deleted records are destroyed between turns of the event loop, gone from every lookup
// at once; a few go at once, and the next record takes the place of the last.
TEST_F(FunctionHolderTest, ManyDeletedRecordsGoBetweenTurnsAndAFewAtOnce)
{
    std::vector<CZupFunction *> many;
    for (int i = 0; i < 300; ++i)
        many.push_back(&Create(QStringLiteral("M%1").arg(i)));
    const uint64_t firstId = many.front()->InternalID;
    Holder().DeleteFunctions(many);
    EXPECT_EQ(Holder().ReleasedPending(), many.size());
    EXPECT_EQ(Holder().FindById(firstId), nullptr);
    EXPECT_EQ(Holder().Functions().size(), 1u);
    while (Holder().ReleasedPending() != 0)
        QCoreApplication::processEvents();

    CZupFunction &few = Create("F");
    const void *place = &few;
    Holder().DeleteFunction(&few);
    EXPECT_EQ(Holder().ReleasedPending(), 0u);
    EXPECT_EQ(static_cast<const void *>(&Create("G")), place);
}

TEST_F(FunctionHolderTest, OrphanBecomesUnplacedWhenItsParentIsDeleted)
{
    CZupFunction &parent = Create("P");
    CZupFunction &child = Create("F");
    Call(Root(), parent);
    Call(parent, child);
    Holder().Update();
    ASSERT_EQ(child.PrimaryParent, &parent);

    Holder().DeleteFunction(&parent);

    EXPECT_EQ(child.PrimaryParent, nullptr);
    EXPECT_TRUE(child.OutlinePositions.empty());
    EXPECT_EQ(child.UnplacedNumber, 1);
    EXPECT_EQ(child.GetLabel(), "+1");
}

TEST_F(FunctionHolderTest, PrimaryParentMovesOnlyWhenTheOldOneLetGo)
{
    CZupFunction &p = Create("P");
    CZupFunction &q = Create("Q");
    CZupFunction &f = Create("F");
    Call(Root(), p);
    Call(Root(), q);
    Call(q, f);
    Call(p, f);
    f.PrimaryParent = &q;
    Holder().Update();
    EXPECT_EQ(f.PrimaryParent, &q);
    EXPECT_EQ(f.PrimaryOutlinePosition, (Path{2, 1}));

    q.Children.clear();
    q.Lines.clear();
    Holder().Update();
    EXPECT_EQ(f.PrimaryParent, &p);
    EXPECT_EQ(f.PrimaryOutlinePosition, (Path{1, 1}));
}

TEST_F(FunctionHolderTest, PurgeKeepsDanglingCallsForTheRecompute)
{
    CZupFunction &f = Create("F");
    CZupFunction &gone = Create("gone");
    AppendFnLine(f, 0);
    AppendFnLine(f, gone.InternalID);
    AppendLine(f, LineKind::Do, {"m", "を", "s", "せよ"});
    Holder().Functions().erase(gone.InternalID);

    Holder().PurgeEmptyFnLines();
    ASSERT_EQ(f.Lines.size(), 2);
    EXPECT_EQ(f.LineCount, 2);

    Holder().RecomputeOutline();
    ASSERT_EQ(f.Lines.size(), 1);
    EXPECT_EQ(f.Lines[0].ConstNo, LineKind::Do);
    EXPECT_EQ(f.LineCount, 1);
}

TEST_F(FunctionHolderTest, ReachabilityFollowsFnLines)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    CZupFunction &c = Create("C");
    Call(a, b);
    Call(b, c);
    Call(c, b);

    CFunctionHolder::ConstFunctionSet visited;
    EXPECT_TRUE(Holder().IsReachableViaFn(&a, &c, visited));
    visited.clear();
    EXPECT_FALSE(Holder().IsReachableViaFn(&c, &a, visited));
    EXPECT_EQ(visited, (CFunctionHolder::ConstFunctionSet{&b, &c}));
    visited.clear();
    EXPECT_TRUE(Holder().IsReachableViaFn(&a, &a, visited));
    EXPECT_FALSE(Holder().IsReachableViaFn(nullptr, &a, visited));
}

TEST_F(FunctionHolderTest, AReachabilityMemoGivesTheAnswersOfFreshWalks)
{
    // D calls A, A calls B, B and C call each other; E calls nothing.
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    CZupFunction &c = Create("C");
    CZupFunction &d = Create("D");
    CZupFunction &e = Create("E");
    Call(d, a);
    Call(a, b);
    Call(b, c);
    Call(c, b);
    const std::vector<const CZupFunction *> all{&d, &e, &a, &b, &c};
    std::vector<bool> fresh;
    for (const CZupFunction *target : all) {
        for (const CZupFunction *from : all) {
            CFunctionHolder::ConstFunctionSet visited;
            fresh.push_back(Holder().IsReachableViaFn(from, target, visited));
        }
    }
    // Asked in the same order under one memo, where a walk that found its target comes before
    // walks for the same target that do not: the answers are the same.
    const CReachabilityMemo memo;
    std::vector<bool> remembered;
    for (const CZupFunction *target : all) {
        for (const CZupFunction *from : all)
            remembered.push_back(IsFunctionReachable(from, target, &Holder()));
    }
    EXPECT_EQ(remembered, fresh);
    EXPECT_TRUE(IsFunctionReachable(&d, &c, &Holder()));
    EXPECT_FALSE(IsFunctionReachable(&e, &c, &Holder()));
    EXPECT_TRUE(IsFunctionReachable(&a, &c, &Holder()));
}

// Random call graphs with cycles, self-calls and unknown callees: under one memo, every pair
// asked in a shuffled order gets the answer of a fresh walk.
TEST_F(FunctionHolderTest, MemoAnswersAsFreshWalksOnRandomCallGraphs)
{
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        // Each round's functions call only each other.
        std::vector<CZupFunction *> all;
        for (int i = 0; i < 12; ++i)
            all.push_back(&Create(QString("R%1.%2").arg(round).arg(i)));
        std::uniform_int_distribution<int> pick(0, int(all.size()) - 1);
        for (int call = 0; call < 16; ++call)
            Call(*all[size_t(pick(random))], *all[size_t(pick(random))]);
        std::vector<std::pair<const CZupFunction *, const CZupFunction *>> pairs;
        for (const CZupFunction *from : all)
            for (const CZupFunction *target : all)
                pairs.emplace_back(from, target);
        std::shuffle(pairs.begin(), pairs.end(), random);
        const CReachabilityMemo memo;
        for (const auto &[from, target] : pairs) {
            CFunctionHolder::ConstFunctionSet visited;
            ASSERT_EQ(IsFunctionReachable(from, target, &Holder()),
                      Holder().IsReachableViaFn(from, target, visited))
                << "round " << round << ": " << from->Name.toStdString() << " to "
                << target->Name.toStdString();
        }
    }
}

// A caller of many callees, each calling on down a chain that ends back at the caller or
// not: asking about every callee in turn reads each unit function's lines once in all, where
// a walk per line would read the chains again for every line.
TEST_F(FunctionHolderTest, MemoReadsEachFunctionOnceForAllLinesOfACaller)
{
    constexpr int kCallees = 200;
    CZupFunction &caller = Create("caller");
    CZupFunction *previous = nullptr;
    for (int i = 0; i < kCallees; ++i) {
        CZupFunction &callee = Create(QString("C%1").arg(i));
        Call(caller, callee);
        // Every callee calls the one before it: the walks from later lines meet earlier ones.
        if (previous)
            Call(callee, *previous);
        previous = &callee;
    }
    Call(*previous, caller);
    const CReachabilityMemo memo;
    int reaching = 0;
    for (const CZupFunction *callee : caller.Children)
        reaching += IsFunctionReachable(callee, &caller, &Holder()) ? 1 : 0;
    EXPECT_EQ(reaching, 1) << "only the last callee leads back";
    EXPECT_LE(CReachabilityMemo::FunctionsWalked(), size_t(kCallees));
    // A memo made inside it asks the outer one, which knows the answers already.
    {
        const CReachabilityMemo inner;
        for (const CZupFunction *callee : caller.Children)
            IsFunctionReachable(callee, &caller, &Holder());
    }
    EXPECT_LE(CReachabilityMemo::FunctionsWalked(), size_t(kCallees));
}

// Every function of a level calls both functions of the next level, so the
// number of call paths doubles per level; the searches must not walk them all.
TEST_F(FunctionHolderTest, CallGraphSearchesStayLinearOnHeavilySharedGraphs)
{
    constexpr int kLevels = 64;
    std::vector<std::array<CZupFunction *, 2>> levels;
    for (int i = 0; i < kLevels; ++i)
        levels.push_back({&Create(QString("L%1a").arg(i)), &Create(QString("L%1b").arg(i))});
    for (int i = 0; i + 1 < kLevels; ++i) {
        for (CZupFunction *caller : levels[i]) {
            Call(*caller, *levels[i + 1][0]);
            Call(*caller, *levels[i + 1][1]);
        }
    }
    CZupFunction &top = *levels[0][0];
    CZupFunction &bottom = *levels[kLevels - 1][1];

    EXPECT_FALSE(Holder().DetectFnCycle(&top, {}));
    CFunctionHolder::ConstFunctionSet visited;
    EXPECT_FALSE(Holder().IsReachableViaFn(&bottom, &top, visited));

    Call(bottom, top);
    EXPECT_TRUE(Holder().DetectFnCycle(&top, {}));
}

TEST_F(FunctionHolderTest, RequirementsAreInheritedDownAndUpAsConfigured)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    Call(Root(), a);
    Call(a, b);
    Call(b, a);
    Root().Requirements = {"R0"};
    a.Requirements = {"RA"};
    b.Requirements = {"RB"};

    Data().environment.InheritRequirementsDown = 1;
    Data().environment.InheritRequirementsUp = 0;
    Holder().RecomputeOutline();
    EXPECT_EQ(b.EffectiveRequirements, (std::set<QString>{"R0", "RA", "RB"}));
    EXPECT_EQ(Root().EffectiveRequirements, (std::set<QString>{"R0"}));

    Data().environment.InheritRequirementsDown = 0;
    Data().environment.InheritRequirementsUp = 1;
    Holder().RecomputeOutline();
    EXPECT_EQ(Root().EffectiveRequirements, (std::set<QString>{"R0", "RA", "RB"}));
    EXPECT_EQ(b.EffectiveRequirements, (std::set<QString>{"RB"}));
}

TEST_F(FunctionHolderTest, EffortsRollUpPerPlaceAndStopWhereACycleCloses)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    CZupFunction &shared = Create("S");
    Call(Root(), a);
    Call(Root(), shared);
    Call(a, b);
    Call(a, shared);
    Call(b, a);
    a.WorkNum.Work = 1;
    b.WorkNum.Work = 2;
    shared.WorkNum.Work = 4;
    Holder().RecomputeOutline();

    EXPECT_FLOAT_EQ(b.WorkNum.Total, 2);
    EXPECT_FLOAT_EQ(a.WorkNum.Child, 6);
    EXPECT_FLOAT_EQ(a.WorkNum.Total, 7);
    EXPECT_FLOAT_EQ(Root().WorkNum.Total, 11);
}

TEST_F(FunctionHolderTest, AuxiliaryVerbIdsFollowTheTable)
{
    CZupFunction &f = Create("F");
    AppendLine(f, LineKind::If, {"m", "が", "s", "である"});
    AppendLine(f, LineKind::Case, {"s", "になった"});
    AppendLine(f, LineKind::If, {"m", "が", "s", "unknown"});
    f.Lines[2].AuVerbID = 9;
    AppendLine(f, LineKind::Do, {"m", "を", "s", "である"});

    Holder().RefreshAuxiliaryVerbIds();

    EXPECT_EQ(f.Lines[0].AuVerbID, 4);
    EXPECT_EQ(f.Lines[1].AuVerbID, 2);
    EXPECT_EQ(f.Lines[2].AuVerbID, 0);
    EXPECT_EQ(f.Lines[3].AuVerbID, 0);
}

TEST_F(FunctionHolderTest, UpdateViewsRefreshesThePanesAndSelectsTheActiveNode)
{
    CRecordingServices services;
    CZupFunction &a = Create("A");
    Call(Root(), a);
    Holder().Update();
    services.activeWindow = CCoreServices::ActiveWindow{&a, false, {}};

    Holder().UpdateViews();

    EXPECT_EQ(services.refreshCount, 1);
    ASSERT_EQ(services.selectedItems.size(), 1);
    EXPECT_EQ(services.selectedItems[0]->function, &a);
    EXPECT_EQ(Holder().RootIndexItem().children[0].selected, 1);
}

TEST_F(FunctionHolderTest, ClearForgetsEveryFunctionAndTheRoot)
{
    Create("A");
    Holder().Clear();
    EXPECT_TRUE(Holder().Functions().empty());
    EXPECT_EQ(Holder().GetRoot(), nullptr);
    Holder().RecomputeOutline();
}
} // namespace

// The refresh keeps the calls it read from lines that did not change; a line
// changed in place since then must be read again.
TEST_F(FunctionHolderTest, CallCountsFollowLinesChangedInPlaceBetweenRefreshes)
{
    CZupFunction &a = Create("A");
    CZupFunction &b = Create("B");
    CZupFunction &c = Create("C");
    Call(Root(), a);
    AppendFnLine(a, b.InternalID);
    Holder().Update();
    ASSERT_EQ(b.CallCount, 1);

    a.Lines[0].FunctionDescriptor = c.InternalID;
    Holder().Update();
    EXPECT_EQ(b.CallCount, 0);
    EXPECT_EQ(c.CallCount, 1);

    Holder().DeleteFunction(&c);
    EXPECT_TRUE(a.Lines.isEmpty());
    Holder().Update();
    EXPECT_EQ(b.CallCount, 0);
}
