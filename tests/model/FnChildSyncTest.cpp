/*
 * Checks that a unit function's children and the Fn lines calling them follow each other. Each
 * test builds both sides, constructs the sync object, edits one side by hand and calls
 * Synchronize, which carries the edit to the other side. The object must exist before the edit,
 * since the edit is judged against the state it last knew. LineNames shows a line that calls
 * nothing as # and its kind number, so an if line is #1. In mode 0 nothing is carried over, in
 * mode 1 a new child gets no line, and tests that leave the mode alone expect the full exchange.
 */
#include "model/CFnChildSync.h"
#include "support/CIndexTreeFixture.h"

namespace {

class FnChildSync : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        parent = Holder().CreateFunction("P");
        a = Holder().CreateFunction("A");
        b = Holder().CreateFunction("B");
        c = Holder().CreateFunction("C");
    }

    // Children in step with their Fn lines, an if line after the first one.
    void InStep(const QList<CZupFunction *> &children)
    {
        // For {a, b, c} this gives children A, B, C and lines A, #1, B, C, so from the second
        // child on, a child's index is no longer its line's index.
        for (qsizetype i = 0; i < children.size(); ++i) {
            parent->Children.append(children[i]);
            AppendLine(parent, FnLine(parent, children[i]));
            if (i == 0)
                AppendLine(parent, KindLine(LineKind::If));
        }
    }

    void SetMode(int mode) { Document().environment.SynchronizeFn = mode; }

    // The holder owns these four. SetUp replaces them, so after a second call they name new
    // functions.
    CZupFunction *parent = nullptr;
    CZupFunction *a = nullptr;
    CZupFunction *b = nullptr;
    CZupFunction *c = nullptr;
};

} // namespace

TEST_F(FnChildSync, AddedChildGetsProvisionalLineAfterItsElderSiblingsLine)
{
    InStep({a, c});
    CFnChildSync sync(*parent);
    parent->Children.insert(1, b);
    sync.Synchronize();
    EXPECT_EQ(LineNames(parent), QStringList({"A", "B", "#1", "C"}));
    EXPECT_EQ(parent->Lines[1].ProvisionalPlacement, 1);
    // The new line starts at the Next of A's line, the one it was placed after, ahead of the if
    // line.
    EXPECT_EQ(parent->Lines[1].Top, parent->Lines[0].Next);
    EXPECT_EQ(parent->Lines[1].Parts[0].Text, "B");
    EXPECT_EQ(ChildNames(parent), QStringList({"A", "B", "C"}));
}

TEST_F(FnChildSync, FirstChildsLineGoesToTheTopOfLogicWithoutFnLines)
{
    // A has no elder sibling and there is no Fn line to go by, so its line takes index 0 with Top
    // 0. B then follows A's new line, and the do line, #4, moves down to index 2.
    AppendLine(parent, KindLine(LineKind::Do));
    CFnChildSync sync(*parent);
    parent->Children.append(a);
    parent->Children.append(b);
    sync.Synchronize();
    EXPECT_EQ(LineNames(parent), QStringList({"A", "B", "#4"}));
    EXPECT_EQ(parent->Lines[0].Top, 0);
    EXPECT_EQ(parent->LineCount, 3);
}

TEST_F(FnChildSync, RemovedChildLosesOnlyItsLineInBothModes)
{
    for (const int mode : {1, 2}) {
        // Gives each pass new functions; otherwise InStep would append to the children and lines
        // the first pass left behind.
        SetUp();
        SetMode(mode);
        InStep({a, b, c});
        CFnChildSync sync(*parent);
        parent->Children.removeAt(1);
        sync.Synchronize();
        EXPECT_EQ(LineNames(parent), QStringList({"A", "#1", "C"})) << "mode " << mode;
    }
}

TEST_F(FnChildSync, SemiSynchronousModeAddsNoLine)
{
    SetMode(1);
    InStep({a});
    CFnChildSync sync(*parent);
    parent->Children.append(b);
    sync.Synchronize();
    EXPECT_EQ(LineNames(parent), QStringList({"A", "#1"}));
    EXPECT_EQ(ChildNames(parent), QStringList({"A", "B"}));
}

TEST_F(FnChildSync, SwappedChildrenRewriteTheirLinesInPlace)
{
    InStep({a, b});
    CFnChildSync sync(*parent);
    // No line moves: the line at index 0 now calls B and the one at index 2 calls A, with the if
    // line still between them.
    parent->Children.swapItemsAt(0, 1);
    sync.Synchronize();
    EXPECT_EQ(LineNames(parent), QStringList({"B", "#1", "A"}));
    EXPECT_EQ(parent->Lines[0].ProvisionalPlacement, 1);
    EXPECT_EQ(parent->Lines[0].Parts[0].Text, "B");
}

TEST_F(FnChildSync, DeletedFnLineTakesItsChildAlong)
{
    InStep({a, b});
    CFnChildSync sync(*parent);
    parent->Lines.removeAt(0);
    sync.Synchronize();
    EXPECT_EQ(ChildNames(parent), QStringList({"B"}));
}

TEST_F(FnChildSync, LinesOfAnotherDocumentAreFollowedInThatDocument)
{
    CDocumentData other;
    other.ResetToDefaults();
    other.environment.SynchronizeFn = 2;
    CZupFunction *caller = other.functionHolder.CreateFunction("P");
    CZupFunction *x = other.functionHolder.CreateFunction("X");
    CZupFunction *y = other.functionHolder.CreateFunction("Y");
    for (CZupFunction *callee : {x, y}) {
        caller->Children.append(callee);
        AppendLine(caller, FnLine(caller, callee));
    }
    // The functions and the mode belong to the other document, so it is passed along with the
    // caller.
    CFnChildSync sync(*caller, other);
    caller->Lines.removeAt(0);
    sync.Synchronize();
    EXPECT_EQ(ChildNames(caller), QStringList({"Y"}));
}

TEST_F(FnChildSync, SemiModeKeepsARepeatedCalleeOnceUnlessDuplicateSiblingsAreAllowed)
{
    for (const uint8_t duplicates : {0, 1}) {
        SetUp();
        SetMode(1);
        Document().environment.EnableDuplicateSiblings = duplicates;
        InStep({a, b});
        CFnChildSync sync(*parent);
        // The lines now read A, #1, B, A. The second call of A becomes a third child only when
        // duplicate siblings are allowed.
        AppendLine(parent, FnLine(parent, a));
        sync.Synchronize();
        EXPECT_EQ(ChildNames(parent), duplicates ? QStringList({"A", "B", "A"}) : QStringList({"A", "B"}));
    }
}

// Kept once, a callee called twice is in step with its first call: every later edit of
// either side keeps the children in the order of the lines that call them.
TEST_F(FnChildSync, ACalleeKeptOnceForTwoCallsKeepsTheChildrenInTheOrderOfTheLines)
{
    SetMode(1);
    Document().environment.EnableDuplicateSiblings = 0;
    InStep({a, b});
    // Added before the sync object is made, so two calls for one child is the starting state and
    // not an edit to carry over.
    AppendLine(parent, FnLine(parent, a));
    CFnChildSync sync(*parent);
    parent->Lines.insert(0, FnLine(parent, c));
    sync.Synchronize();
    EXPECT_EQ(ChildNames(parent), QStringList({"C", "A", "B"})) << "a new first call is the first child";

    parent->Lines.removeAt(0);
    sync.Synchronize();
    EXPECT_EQ(ChildNames(parent), QStringList({"A", "B"}));

    // Lines A, #1, B, A become B, #1, A, B: each call of A turns into B and the call of B into A.
    parent->Children.swapItemsAt(0, 1);
    sync.Synchronize();
    EXPECT_EQ(LineNames(parent), QStringList({"B", "#1", "A", "B"})) << "every call follows its child";

    parent->Children.removeAt(1);
    sync.Synchronize();
    EXPECT_EQ(LineNames(parent), QStringList({"B", "#1", "B"})) << "both calls of a kept child stay";
    EXPECT_EQ(ChildNames(parent), QStringList({"B"}));

    // A's call lands at index 2, between the two calls of B. Children are ordered by first call,
    // so B stays ahead of A.
    parent->Lines.insert(2, FnLine(parent, a));
    sync.Synchronize();
    EXPECT_EQ(ChildNames(parent), QStringList({"B", "A"}));
}

TEST_F(FnChildSync, OutOfStepReplacementRewritesEveryLineOfTheOldChild)
{
    InStep({a, b});
    AppendLine(parent, FnLine(parent, a)); // calls A twice, A is a child once
    AppendLine(parent, KindLine(LineKind::Comment));
    // Set by hand so the test can see it cleared when the line is re-aimed at C; the swap of
    // children in step sets it instead.
    parent->Lines[0].ProvisionalPlacement = 1;
    const int64_t secondTop = parent->Lines[3].Top;
    CFnChildSync sync(*parent);
    // One child replaced by one other is a clear pairing, so both lines that called A now call C,
    // even though the sides were out of step.
    parent->Children[0] = c;
    sync.Synchronize();
    EXPECT_EQ(LineNames(parent), QStringList({"C", "#1", "B", "C", "#10"}));
    EXPECT_EQ(parent->Lines[0].ProvisionalPlacement, 0);
    EXPECT_EQ(parent->Lines[3].Top, secondTop) << "a re-aimed line keeps its start";
}

TEST_F(FnChildSync, OutOfStepChangesOfSeveralChildrenLeaveTheLines)
{
    InStep({a, b, c});
    parent->Children.removeLast(); // out of step: C has a line but is no child
    CZupFunction *d = Holder().CreateFunction("D");
    CFnChildSync sync(*parent);
    // A and B go while D comes, so no old child pairs with the new one, and the lines stay as they
    // are.
    parent->Children = {d};
    sync.Synchronize();
    EXPECT_EQ(LineNames(parent), QStringList({"A", "#1", "B", "C"}));

    parent->Children = {a, b};
    sync.Synchronize();
    // Only A leaves this time, so its line goes. C's line stays although C is no child, because
    // this edit did not touch it.
    parent->Children = {b};
    sync.Synchronize();
    EXPECT_EQ(LineNames(parent), QStringList({"#1", "B", "C"})) << "removals alone delete the lines";
}

TEST_F(FnChildSync, OutOfStepNewCalleesJoinTheChildren)
{
    InStep({a});
    parent->Children.append(b); // out of step: B has no line
    CFnChildSync sync(*parent);
    // Only the new call is carried over: C joins after B, and B stays a child although no line
    // calls it.
    AppendLine(parent, FnLine(parent, c));
    sync.Synchronize();
    EXPECT_EQ(ChildNames(parent), QStringList({"A", "B", "C"}));
    EXPECT_EQ(c->PrimaryParent, parent);

    AppendLine(parent, FnLine(parent, b));
    sync.Synchronize();
    EXPECT_EQ(ChildNames(parent), QStringList({"A", "B", "C"})) << "a callee that is a child already";
}

TEST_F(FnChildSync, ModeNeverChangesNeitherSide)
{
    SetMode(0);
    InStep({a, b});
    CFnChildSync sync(*parent);
    parent->Children.append(c);
    // Each side ends up with its own edits alone: the children lose A and gain C, and the lines
    // later lose B's call.
    parent->Children.removeFirst();
    sync.Synchronize();
    parent->Lines.removeLast();
    sync.Synchronize();
    EXPECT_EQ(LineNames(parent), QStringList({"A", "#1"}));
    EXPECT_EQ(ChildNames(parent), QStringList({"B", "C"}));
}
