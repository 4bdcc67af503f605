/*
 * Tests the moving of index items to a typed outline number and the separation of a shared
 * function from its other placements, both on a small document built by the fixture. A move goes
 * through Move(), which finds the source node by its number and hands over the destination as
 * text; an isolation takes its answers from lists put into host beforehand. Results are read back
 * from the children lists, the Fn lines, the error texts and the modified count, because children
 * and lines have to agree and a refused action must leave the document alone. The last test copies
 * a function without any document.
 */
#include "model/IndexItemPlacement.h"

#include "model/CAbstractIndexItem.h"
#include "support/CIndexTreeFixture.h"

namespace {

// Root with X (children A, B, C) and Y.
class IndexItemPlacement : public CIndexTreeFixture
{
  protected:
    // The base SetUp has to run first, because Root() is used right after it. The order of the
    // AddChild calls fixes the outline numbers written as literals in the tests: X is 1, Y is 2,
    // and A, B, C are 1.1, 1.2, 1.3.
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        x = AddChild(Root(), "X");
        y = AddChild(Root(), "Y");
        a = AddChild(x, "A");
        b = AddChild(x, "B");
        c = AddChild(x, "C");
    }

    // The source is looked up here and has to exist; the destination stays text, so that malformed
    // and out-of-range numbers reach the code under test.
    bool Move(const QString &from, const QString &to)
    {
        return MoveToOutlineNumber(Document(), Node(from), to);
    }

    // These point to functions of the current document and are replaced by each SetUp, so a test
    // that calls SetUp in a loop must not carry a copy over from an earlier round.
    CZupFunction *x = nullptr;
    CZupFunction *y = nullptr;
    CZupFunction *a = nullptr;
    CZupFunction *b = nullptr;
    CZupFunction *c = nullptr;
};

} // namespace

// Parsing judges the form alone: a leading zero is accepted, so 02 reads as 2, and 0 parses
// although a move to it is refused later. The same output object goes into each call, and a failed
// parse has to leave it empty.
TEST(OutlineNumber, ParsesDottedDecimalNumbersOnly)
{
    OutlinePath positions;
    EXPECT_TRUE(ParseOutlineNumber("1.02.30", positions));
    EXPECT_EQ(positions, OutlinePath({1, 2, 30}));
    EXPECT_TRUE(ParseOutlineNumber("0", positions));
    EXPECT_EQ(positions, OutlinePath({0}));
    EXPECT_TRUE(ParseOutlineNumber("99999999999", positions)) << "a huge number fails as a destination";
    // Besides misplaced dots and stray characters the list holds the hyphen form of the short
    // display and a full-width digit, which Unicode counts as a digit but the parser must not.
    for (const char *text : {"", "1.", ".1", "1..2", "1a", "1-2", "2-3", " 1", "１"}) {
        EXPECT_FALSE(ParseOutlineNumber(QString::fromUtf8(text), positions)) << text;
        EXPECT_TRUE(positions.empty());
    }
}

// The destination counts positions as they are before the item leaves. For 1.2 to 1.4, B is
// inserted behind C, giving A, B, C, B, and then the old B goes: A, C, B. For 1.2 to 1.3 the
// insertion gives A, B, B, C, which ends as A, B, C again; such a move still succeeds and counts
// as a modification.
TEST_F(IndexItemPlacement, MovesAmongSiblingsInsertBeforeTheyRemove)
{
    const struct
    {
        const char *from;
        const char *to;
        QStringList order;
    } cases[] = {
        {"1.2", "1.3", {"A", "B", "C"}}, {"1.2", "1.4", {"A", "C", "B"}}, {"1.3", "1.1", {"C", "A", "B"}},
        {"1.1", "1.1", {"A", "B", "C"}}, {"1.1", "1.2", {"A", "B", "C"}},
    };
    for (const auto &move : cases) {
        // Each case needs the untouched tree, and the check of modifiedCount against 1 relies on
        // the counter starting over as well.
        SetUp();
        EXPECT_TRUE(Move(move.from, move.to)) << move.from << " to " << move.to;
        EXPECT_EQ(ChildNames(x), move.order) << move.from << " to " << move.to;
        EXPECT_EQ(LineNames(x), move.order) << move.from << " to " << move.to;
        EXPECT_EQ(services.modifiedCount, 1);
    }
}

// Among siblings the Fn line moves with its child, as it was, to the line of the
// child whose place it takes, also past a whole block; a line never leaves the
// block or the branch it stands in, so such a move is refused and changes nothing.
TEST_F(IndexItemPlacement, SiblingsMoveWithTheirFnLinesWithinTheirBlocks)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const struct
    {
        // Goes into SynchronizeFn. With 0 the children list moves alone and the lines stay; with 1
        // or 2 both move, and the whole move is refused if the line would have to change its
        // branch.
        int mode;
        QList<uint8_t> between; // lines put after the Fn line of A, then C's line is wrapped in else
        const char *from;
        const char *to;
        QStringList children;
        // A line that calls no function is written as # and the number of its kind: #1 is If, #2
        // Else, #3 EndIf and #4 Do.
        QStringList lines;
    } cases[] = {
        {1, {}, "1.2", "1.1", {"B", "A", "C"}, {"B", "A", "#1", "#2", "C", "#3"}},
        {2, {}, "1.1", "1.3", {"B", "A", "C"}, {"B", "A", "#1", "#2", "C", "#3"}},
        {1, {}, "1.3", "1.2", {"A", "B", "C"}, {"A", "B", "#1", "#2", "C", "#3"}},
        {2, {}, "1.2", "1.4", {"A", "B", "C"}, {"A", "B", "#1", "#2", "C", "#3"}},
        {0, {}, "1.3", "1.2", {"A", "C", "B"}, {"A", "B", "#1", "#2", "C", "#3"}},
        {1,
         {LineKind::If, LineKind::Do, LineKind::EndIf},
         "1.2",
         "1.1",
         {"B", "A", "C"},
         {"B", "A", "#1", "#4", "#3", "#1", "#2", "C", "#3"}},
    };
    for (const auto &c : cases) {
        SetUp();
        Document().environment.SynchronizeFn = c.mode;
        // Index 1 is B's line only until the insertions below shift the lines.
        x->Lines[1].Memo = QStringLiteral("kept");
        // Turns A, B, C into A, B, If, Else, C, EndIf. A and B stay at the outer level and can
        // trade places, while C sits in the else branch, so C cannot take B's place and B cannot
        // go behind C.
        x->Lines.insert(2, KindLine(LineKind::If));
        x->Lines.insert(3, KindLine(LineKind::Else));
        x->Lines.append(KindLine(LineKind::EndIf));
        // Inserting at 1 + n keeps the order of the list and pushes B behind the new block, so B's
        // line has to pass If, Do and EndIf to reach A.
        for (qsizetype n = 0; n < c.between.size(); ++n)
            x->Lines.insert(1 + n, KindLine(c.between[n]));
        // The lines were inserted directly into the list, so the separate count is brought into
        // step by hand.
        x->LineCount = x->Lines.size();
        // Read before the move, while the children are still A, B, C: true when the case expects a
        // new order, false when it expects a refusal.
        const bool moved = c.children != ChildNames(x);
        const QString name = QStringLiteral("mode %1: %2 to %3").arg(c.mode).arg(c.from, c.to);
        EXPECT_EQ(Move(c.from, c.to), moved || c.mode == 0) << name.toStdString();
        EXPECT_EQ(ChildNames(x), c.children) << name.toStdString();
        EXPECT_EQ(LineNames(x), c.lines) << name.toStdString();
        // B's line is found by the id it calls, because its index differs from case to case. The
        // memo on it shows that the line itself was moved and not made anew.
        const uint64_t id = b->InternalID;
        const auto line = std::find_if(x->Lines.begin(), x->Lines.end(),
                                       [id](const stLogicLine &l) { return l.FunctionDescriptor == id; });
        // The next check dereferences the iterator, so a missing line has to end the test here.
        ASSERT_NE(line, x->Lines.end());
        EXPECT_EQ(line->Memo, QStringLiteral("kept")) << name.toStdString();
        EXPECT_EQ(ErrorTexts(),
                  moved || c.mode == 0 ? QStringList() : QStringList({catalog.CannotMoveToThisDestination()}))
            << name.toStdString();
        EXPECT_EQ(services.modifiedCount, moved || c.mode == 0 ? 1 : 0) << name.toStdString();
    }
}

TEST_F(IndexItemPlacement, MoveToAnotherParent)
{
    EXPECT_TRUE(Move("2", "1.1"));
    EXPECT_EQ(ChildNames(Root()), QStringList({"X"}));
    EXPECT_EQ(ChildNames(x), QStringList({"Y", "A", "B", "C"}));
    EXPECT_EQ(LineNames(Root()), QStringList({"X"}));
    EXPECT_EQ(y->PrimaryParent, x);

    // The numbers are those after the first move: with Y in front, C has become 1.4, and Root has
    // one child left, so 2 is the free place behind it.
    EXPECT_TRUE(Move("1.4", "2")) << "one past the last child appends";
    EXPECT_EQ(ChildNames(Root()), QStringList({"X", "C"}));
}

TEST_F(IndexItemPlacement, RefusedMovesChangeNothing)
{
    // Without this line the move of 2 to 1.1 succeeds, as in MoveToAnotherParent; with it, Y below
    // X would close a call cycle.
    AppendLine(y, FnLine(y, x)); // Y calls X, so X is reachable from Y
    const CMessageCatalog &catalog = GetMessageCatalog();
    // X has three children, so 1.4 would still append and 1.5 is one too far; 3.1 names a parent
    // that does not exist. The malformed numbers get a message of their own, apart from
    // well-formed ones that lead nowhere.
    const struct
    {
        const char *from;
        const char *to;
        QString refusal;
    } cases[] = {
        {"1.1", "", catalog.InvalidOutlineNumber()},
        {"1.1", "1.", catalog.InvalidOutlineNumber()},
        {"1.1", ".1", catalog.InvalidOutlineNumber()},
        {"1.1", "1..2", catalog.InvalidOutlineNumber()},
        {"1.1", "1a", catalog.InvalidOutlineNumber()},
        {"1.1", "1-2", catalog.InvalidOutlineNumber()},
        {"1.1", "0", catalog.CannotMoveToThisDestination()},
        {"1.1", "1.0", catalog.CannotMoveToThisDestination()},
        {"1.1", "1.5", catalog.CannotMoveToThisDestination()},
        {"1.1", "3.1", catalog.CannotMoveToThisDestination()},
        {"2", "1.1", catalog.CannotMoveToThisDestination()},
        {"2", "1.1.1", catalog.CannotMoveToThisDestination()},
        {"1", "1.1.1", catalog.CannotMoveToThisDestination()},
        {"0", "1.1", catalog.RootFunctionCannotBeMoved()},
    };
    for (const auto &move : cases) {
        // Cleared for each case so that ErrorTexts() holds one refusal; modifiedCount runs on over
        // all cases and must still be 0 at the end.
        services.messages.clear();
        EXPECT_FALSE(Move(move.from, move.to)) << move.from << " to " << move.to;
        EXPECT_EQ(ErrorTexts(), QStringList({move.refusal})) << move.from << " to " << move.to;
    }
    EXPECT_EQ(ChildNames(Root()), QStringList({"X", "Y"}));
    EXPECT_EQ(ChildNames(x), QStringList({"A", "B", "C"}));
    EXPECT_EQ(services.modifiedCount, 0);
}

// The setting changes how numbers are shown, not how they are read: 1-3 remains malformed input
// while short display is on.
TEST_F(IndexItemPlacement, ShortOutlineNumbersAreNotDestinations)
{
    Document().environment.OutlineShortDisplay = 1;
    EXPECT_FALSE(Move("1.1", "1-3"));
    EXPECT_EQ(ErrorTexts(), QStringList({GetMessageCatalog().InvalidOutlineNumber()}));
}

// A unit function cannot become its own descendant: a target inside its own
// subtree, or below another placement of itself, is refused, and no unit
// function is made for it.
TEST_F(IndexItemPlacement, MovesIntoItselfAreRefused)
{
    CIndexTreeFixture::Place(x, b); // B at 1.2 and 1.4
    const size_t functions = Document().functionHolder.Functions().size();
    // X now has four children, so 1.5 would be an ordinary append, but the new parent would be X
    // itself. 1.4.1 and 1.2.1 lie below the other placement of B, which is the same function under
    // another number.
    const struct
    {
        const char *from;
        const char *to;
    } cases[] = {{"1.2", "1.2.1"}, {"1", "1.1"}, {"1", "1.5"}, {"1.2", "1.4.1"}, {"1.4", "1.2.1"}};
    for (const auto &move : cases) {
        services.messages.clear();
        EXPECT_FALSE(Move(move.from, move.to)) << move.from << " to " << move.to;
        EXPECT_EQ(ErrorTexts(), QStringList({GetMessageCatalog().CannotMoveToThisDestination()}))
            << move.from << " to " << move.to;
    }
    EXPECT_EQ(Document().functionHolder.Functions().size(), functions);
    EXPECT_EQ(ChildNames(x), QStringList({"A", "B", "C", "B"}));
    EXPECT_EQ(LineNames(x), QStringList({"A", "B", "C", "B"}));
    EXPECT_EQ(services.modifiedCount, 0);
}

// The copy replaces B at the chosen place only: Y gets it in its children and in its Fn line,
// while X keeps the original, whose placement count is back at 1.
TEST_F(IndexItemPlacement, IsolationOfAPlacementWithItsNewName)
{
    CIndexTreeFixture::Place(y, b); // B at 1.2 and 2.1
    // The answers have to be in place before the call: the scope, then the name of the copy. The
    // name suggested to the user ends up in host.proposals.
    host.scopes = {IsolationScope::SelectedOnly};
    host.names = {"B2"};
    IsolateFromSharedFunctions(Document(), host, Node("2.1"));
    EXPECT_EQ(host.proposals, QStringList({"B"}));
    ASSERT_EQ(y->Children.size(), 1);
    CZupFunction *copy = y->Children.first();
    EXPECT_NE(copy, b);
    EXPECT_EQ(copy->Name, "B2");
    EXPECT_EQ(LineNames(y), QStringList({"B2"}));
    EXPECT_EQ(ChildNames(x), QStringList({"A", "B", "C"}));
    EXPECT_EQ(b->PlacementCount, 1);
    EXPECT_EQ(services.openedWindows, QList<CZupFunction *>({copy}));
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(IndexItemPlacement, IsolationRefusalsAndCancels)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // A has one placement and the root is not shared either, so the two calls leave the same
    // message twice.
    IsolateFromSharedFunctions(Document(), host, Node("1.1"));
    IsolateFromSharedFunctions(Document(), host, Node("0"));
    EXPECT_EQ(ErrorTexts(), QStringList(2, catalog.NotASharedFunction()));

    CIndexTreeFixture::Place(y, b);
    IsolateFromSharedFunctions(Document(), host, Node("2.1")); // the scope is cancelled
    // With a scope answered but no name supplied, this call gets one question further than the
    // previous one and still must not touch Y.
    host.scopes = {IsolationScope::SelectedOnly};
    IsolateFromSharedFunctions(Document(), host, Node("2.1")); // the name is cancelled
    EXPECT_EQ(y->Children, QList<CZupFunction *>({b}));
    EXPECT_EQ(services.modifiedCount, 0);
}

// A is shared only through its parent: X stands at 1 and 2.1, and both places use one children
// list. Replacing A there would show at both, so a notice naming A and X comes first, and Cancel
// leaves the list as it was.
TEST_F(IndexItemPlacement, JapaneseNoticeWhenTheParentIsSharedToo)
{
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
    CIndexTreeFixture::Place(y, x); // X and with it A, B, C are shared
    host.scopes = {IsolationScope::SelectedOnly};
    host.names = {"A2"};
    services.answers = {CCoreServices::Answer::Cancel};
    IsolateFromSharedFunctions(Document(), host, Node("2.1.1"));
    ASSERT_EQ(ErrorTexts(), QStringList({GetMessageCatalog().SharedFunctionChangeNotice("A", "X")}));
    EXPECT_EQ(services.messages.first().icon, CCoreServices::Icon::Information);
    EXPECT_EQ(ChildNames(x), QStringList({"A", "B", "C"}));
    // The catalog is shared by everything that calls GetMessageCatalog(), so the language is set
    // back for tests that run later.
    GetMessageCatalog().SetLanguage(kLanguageEnglish);
}

TEST_F(IndexItemPlacement, IsolationWithDescendantsCopiesEveryNodeOnce)
{
    CZupFunction *d = AddChild(a, "D");
    CIndexTreeFixture::Place(y, x); // X at 1 and 2.1, with A (D), B, C below
    host.scopes = {IsolationScope::WithDescendants};
    const size_t before = Holder().Functions().size();
    IsolateFromSharedFunctions(Document(), host, Node("2.1"));
    EXPECT_TRUE(host.proposals.isEmpty()) << "the copies keep their names";
    // Five copies are made, of X, A, D, B and C, and each is opened in a window.
    EXPECT_EQ(Holder().Functions().size(), before + 5);
    EXPECT_EQ(services.openedWindows.size(), 5);

    const CAbstractIndexItem &copy = Node("2.1");
    EXPECT_NE(copy.function, x);
    EXPECT_EQ(copy.GetName(), "X");
    // These are the nodes below the copied X, in the order A, D, B, C. A count of 1 shows that a
    // copy stands nowhere else, and the pointer check that it is not one of the originals.
    for (const char *outline : {"2.1.1", "2.1.1.1", "2.1.2", "2.1.3"}) {
        const CZupFunction *function = Node(outline).function;
        EXPECT_EQ(function->PlacementCount, 1) << outline;
        EXPECT_FALSE(function == a || function == b || function == c || function == d) << outline;
    }
    EXPECT_EQ(ChildNames(x), QStringList({"A", "B", "C"}));
    EXPECT_EQ(x->Children.first(), a);
    EXPECT_EQ(Node("2.1.1.1").GetName(), "D");
}

// D below itself gives a chain of descendants without end. The refusal has to come before any copy
// stays in the document, which the unchanged function count shows.
TEST_F(IndexItemPlacement, IsolationWithDescendantsRefusesACallCycle)
{
    CZupFunction *d = AddChild(a, "D");
    CIndexTreeFixture::Place(d, d); // D calls itself
    CIndexTreeFixture::Place(y, a); // A at 1.1 and 2.1
    host.scopes = {IsolationScope::WithDescendants};
    const size_t before = Holder().Functions().size();
    IsolateFromSharedFunctions(Document(), host, Node("2.1"));
    EXPECT_EQ(ErrorTexts(), QStringList({GetMessageCatalog().CannotIsolateCyclicDescendants()}));
    EXPECT_EQ(Holder().Functions().size(), before);
}

TEST(CopyForIsolation, TakesContentHeaderLinesAndChildrenButNotIdentity)
{
    CZupFunction source;
    source.Name = "S";
    source.InternalID = 7;
    source.UniqueLabel = "L7";
    source.Contents = "text";
    source.CompressedContents = QByteArray("zz");
    source.OriginalSize = 9;
    source.WorkNum.Unit = 3;
    source.WorkNum.Type = "T";
    source.WorkNum.Work = 2.5f;
    source.WorkNum.Sign = "sign";
    source.Requirements = {"R1"};
    source.EffectiveRequirements = {"R1", "R0"};
    source.Reasoning = "why";
    source.InputWidth = 11;
    source.Lines.append(stLogicLine());
    source.LineCount = 1;
    CZupFunction child;
    // The list is compared as pointers: source and copy refer to the same child, which is not
    // copied itself.
    source.Children = {&child};
    source.PrimaryParent = &child;
    source.CodeSymbol = "sym";
    source.CloseInLexicographical = 1;

    CZupFunction target;
    target.Name = "T";
    target.InternalID = 8;
    // Set beforehand, so that the null expected below shows the parent being cleared and not
    // merely left out of the copy.
    target.PrimaryParent = &child;
    CopyFunctionForIsolation(source, target);
    EXPECT_EQ(target.Name, "T");
    EXPECT_EQ(target.InternalID, 8u);
    EXPECT_TRUE(target.UniqueLabel.isEmpty());
    EXPECT_EQ(target.Contents, "text");
    EXPECT_EQ(target.CompressedContents, QByteArray("zz"));
    EXPECT_EQ(target.OriginalSize, 9);
    EXPECT_EQ(target.WorkNum.Unit, 3);
    EXPECT_EQ(target.WorkNum.Type, "T");
    EXPECT_EQ(target.WorkNum.Work, 2.5f);
    // Unlike Unit, Type and Work, the sign stays behind; in the same way Requirements are copied
    // but EffectiveRequirements are not.
    EXPECT_TRUE(target.WorkNum.Sign.isEmpty());
    EXPECT_EQ(target.Requirements, source.Requirements);
    EXPECT_TRUE(target.EffectiveRequirements.empty());
    EXPECT_EQ(target.Reasoning, "why");
    EXPECT_EQ(target.InputWidth, 11);
    EXPECT_EQ(target.Lines, source.Lines);
    EXPECT_EQ(target.LineCount, 1);
    EXPECT_EQ(target.Children, source.Children);
    EXPECT_EQ(target.PrimaryParent, nullptr);
    EXPECT_TRUE(target.CodeSymbol.isEmpty());
    EXPECT_EQ(target.CloseInLexicographical, 0);
}
