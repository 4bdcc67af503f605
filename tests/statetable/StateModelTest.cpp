/*
 * Checks the steps beneath the state-transition table one at a time, on small inputs built by
 * hand. Collecting lines runs on the fixture, since it follows calls between functions of a
 * document; the other tests fill bare records, a model or a tree and call one method on it. Where
 * a test walks a list of cases, each case gets a fresh record or model, so no result leaks into
 * the next.
 */
#include "statetable/CXferZipcStruct.h"
#include "statetable/SttFixture.h"

namespace {

using StateModelTest = SttFixture;

// An index counts within the Lines of its own function, so each reference is read back through
// that function. A call shows as "Fn"; other lines show their third part, where AppendSttScript
// puts the text after "=".
QStringList Texts(const std::vector<CXferZipc::stLineRef> &lines)
{
    QStringList texts;
    for (const CXferZipc::stLineRef &ref : lines) {
        const stLogicLine &line = ref.function->Lines.at(ref.index);
        texts.append(line.ConstNo == LineKind::Fn ? QStringLiteral("Fn") : line.Parts[2].Text);
    }
    return texts;
}

TEST_F(StateModelTest, CollectLinesExpandsCallsOnceAlongACycle)
{
    // F becomes f1, call G, f2 and G becomes g1, call F, unknown call, g2, so the order of these
    // appends fixes the expected text. The starting function is not on the path itself: F is
    // opened once more inside G, and only there does its call of G stay a line.
    CZupFunction &f = *function;
    CZupFunction &g = Create(QStringLiteral("G"));
    Write(f, {QStringLiteral("Do m=f1")});
    AppendFnLine(f, g.InternalID);
    Write(f, {QStringLiteral("Do m=f2")});
    Write(g, {QStringLiteral("Do m=g1")});
    AppendFnLine(g, f.InternalID);
    AppendFnLine(g, 0xDEAD); // no such function: contributes nothing
    Write(g, {QStringLiteral("Do m=g2")});

    // Inside the inner copy of F the call of G is on the path and stays a line.
    EXPECT_EQ(Texts(xfer.CollectLinesOf(&f)), (QStringList{"f1", "g1", "f1", "Fn", "f2", "g2", "f2"}));
    EXPECT_TRUE(xfer.CollectLinesOf(nullptr).empty());
}

TEST(StateRecordsTest, SplitKindTakesSuffixesOff)
{
    struct Case
    {
        QString text;
        QString qualifierBefore;
        int kindAfter;
        QString name;
        QString qualifier;
    };
    // An event can lose two suffixes in one call, the qualifier and then the kind before it.
    // "@default" is taken off only while the qualifier is still empty, which is why the second
    // case keeps its whole text. A bare name gets kind 1, an unknown suffix kind 0.
    const Case events[] = {
        {"X@割り込み@default", "", 3, "X", "default"},
        {"X@default", "default", 0, "X@default", "default"},
        {"X@自動遷移", "", 9, "X", ""},
        {"X@unknown", "", 0, "X@unknown", ""},
        {"X", "", 1, "X", ""},
    };
    for (const Case &c : events) {
        stAbstractEvent event;
        event.Qualifier = c.qualifierBefore;
        event.SplitKind(c.text);
        EXPECT_EQ(event.Kind, c.kindAfter) << c.text.toStdString();
        EXPECT_EQ(event.Texts[2], c.name) << c.text.toStdString();
        EXPECT_EQ(event.Qualifier, c.qualifier) << c.text.toStdString();
    }

    // Unlike an event, a state loses just its last suffix: "S@default@並列" keeps "@default" in the
    // name.
    const std::pair<QString, std::pair<int, QString>> states[] = {
        {"S@default@並列", {2, "S@default"}}, {"S@default", {1, "S"}}, {"S@x", {0, "S@x"}}};
    for (const auto &[text, expected] : states) {
        stAbstractState state;
        state.SplitKind(text);
        EXPECT_EQ(state.Kind, expected.first) << text.toStdString();
        EXPECT_EQ(state.Texts[2], expected.second) << text.toStdString();
    }

    // The first two suffixes empty the text as well as setting the kind. An unknown one keeps the
    // text whole and is marked -1, apart from the 0 of a plain cell.
    const std::pair<QString, std::pair<int, QString>> cells[] = {{"a@不可", {2, ""}},
                                                                 {"a@無視", {1, ""}},
                                                                 {"a@ノーマル", {0, "a"}},
                                                                 {"a@x", {-1, "a@x"}},
                                                                 {"a", {0, "a"}}};
    for (const auto &[text, expected] : cells) {
        stActionCell cell;
        cell.SplitKind(text);
        EXPECT_EQ(cell.CellKind, expected.first) << text.toStdString();
        EXPECT_EQ(cell.Text, expected.second) << text.toStdString();
    }
}

TEST(StateRecordsTest, DisplayTextNamesTheMemberUnlessItIsTheEventWord)
{
    stAbstractEvent event;
    event.Texts = {QStringLiteral("イベント"), QString(), QStringLiteral("A"), QString(), QString()};
    EXPECT_EQ(event.GetDisplayText(), "A");
    // Any other member word must show, so the text becomes Texts[0] in angle brackets, Texts[2] in
    // braces and then Texts[3].
    event.Texts[0] = QStringLiteral("ボタン");
    event.Texts[3] = QStringLiteral("時");
    EXPECT_EQ(event.GetDisplayText(), "<ボタン>{A}時");
}

TEST(StateStructTest, MembersShareADisplayPositionOnlyWithinOneGroup)
{
    CXferZipcStruct model;
    // Members with -1 belong to no group and each take a position. Only neighbours share one: the
    // last 0 comes after group 1 and gets position 4, not the 2 of the earlier zeros.
    for (const int64_t group : {-1, -1, 0, 0, 1, 0})
        model.EventMembers.emplace_back().GroupId = group;
    model.NumberEventMembers();
    std::vector<int64_t> positions;
    for (const stEventMember &member : model.EventMembers)
        positions.push_back(member.DisplayIndex);
    EXPECT_EQ(positions, (std::vector<int64_t>{0, 1, 2, 2, 3, 4}));
}

TEST(StateStructTest, GroupsAreNumberedFromTheTreeNotFromChildCounts)
{
    struct Case
    {
        std::vector<int64_t> childCounts;
        std::vector<int64_t> ids; // -1: left alone
    };
    // Counts are listed parent first, each followed by its children's subtrees. In the second case
    // the group at index 2 is the last child of the first, so index 4 opens a new top-level group
    // with number 1.
    const Case cases[] = {
        // a nested group below a top-level one gets no number
        {{3, 2, 0, 0, 0, 0}, {0, -1, -1, -1, -1, -1}},
        // a nested group that closes its parent: the group after it is top-level again
        {{2, 0, 1, 0, 2, 0, 0}, {0, -1, -1, -1, 1, -1, -1}},
    };
    for (const Case &c : cases) {
        CXferZipcStruct model;
        for (const int64_t count : c.childCounts)
            model.StateGroups.emplace_back().ChildCount = count;
        // Preset to -1 so that an entry the numbering skips can be told from one given 0.
        for (stStateGroup &group : model.StateGroups)
            group.GroupId = -1;
        model.NumberStateGroups();
        std::vector<int64_t> ids;
        for (const stStateGroup &group : model.StateGroups)
            ids.push_back(group.GroupId);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(model.NextStateGroupId(), *std::max_element(c.ids.begin(), c.ids.end()) + 1);
    }
    EXPECT_EQ(CXferZipcStruct().NextEventGroupId(), 0);
}

TEST(StateTreeTest, MergingMovesTheChildrenOfDuplicatesToTheFirst)
{
    stEventTree root;
    stAbstractEvent a;
    a.Texts[0] = QStringLiteral("イベント");
    a.Texts[2] = QStringLiteral("A");
    stAbstractEvent b = a;
    b.Texts[2] = QStringLiteral("B");
    stEventTree &first = root.AddChild(a);
    first.AddChild(b);
    root.AddChild(b);
    // Duplicates the first child. Its own child A must move under first and stay there, since
    // merging compares siblings and not a node with its parent.
    root.AddChild(a).AddChild(a);
    root.MergeDuplicateSiblings();

    ASSERT_EQ(root.Children.size(), 2u);
    ASSERT_EQ(first.Children.size(), 2u);
    EXPECT_EQ(first.Children[1]->Parent, &first);
    EXPECT_EQ(first.Children[1]->GetTopGroupPosition(), 0);
    EXPECT_EQ(root.Children[1]->GetTopGroupPosition(), -1);
}

} // namespace
