/*
 * Exercises the operations of CZupFunction on the shared document: outline labels and order, Fn
 * lines and children, and the search through calls. A function holds its callees twice, as
 * pointers in Children and as ids in the Fn lines of Lines, and many tests drive the two syncs
 * that bring one into step with the other. The fixture resets the document and then fetches its
 * root. A test builds a tree with Add and Call, which keep both lists equal, or fills Lines and
 * Children separately to set them at odds, and then compares what the operation left.
 */
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "support/CRecordingServices.h"

#include <gtest/gtest.h>

namespace {

class FunctionOperations : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Document().ResetToDefaults();
        // Fetched after the reset, so the pointer belongs to the state the test works on.
        root = Holder().GetRoot();
        // Some tests switch these two settings on in the shared document, so both go back to 0
        // before each test.
        Env().DistinguishPrimaryOutlineNumber = 0;
        Env().ShowOutlineNumberInFnStatement = 0;
    }

    static CDocumentData &Document() { return GetDocumentData(); }
    static CFunctionHolder &Holder() { return Document().functionHolder; }
    static stEnvironmentSettings &Env() { return Document().environment; }

    // The column becomes the line's Top. A test passes 4 to stand for a call indented inside a
    // branch.
    static stLogicLine FnLine(const CZupFunction &callee, uint8_t provisional = 0, int64_t column = 0)
    {
        stLogicLine line;
        MakeFnLine(line, column, callee, provisional);
        return line;
    }

    // The text goes into the first part, where a line keeps its member name. Called with
    // LineKind::Fn it gives a call whose callee id is 0.
    static stLogicLine PlainLine(uint8_t kind, const QString &member = {}, int64_t top = 0)
    {
        stLogicLine line;
        line.ConstNo = kind;
        line.Top = top;
        line.Parts[0].Text = member;
        return line;
    }

    // A new function placed as the last child of the parent with a matching Fn line.
    CZupFunction *Add(CZupFunction *parent, const QString &name, uint8_t provisional = 0)
    {
        CZupFunction *function = Holder().CreateFunction(name);
        Call(parent, function, provisional);
        return function;
    }

    // Child and line are both appended, so Children and the Fn lines stay in the same order. The
    // line is made directly, without a sync, which keeps the setup independent of the code under
    // test. Calling this twice with one callee makes a duplicate on purpose.
    static void Call(CZupFunction *caller, CZupFunction *callee, uint8_t provisional = 0)
    {
        caller->InsertChild(callee, caller->Children.size());
        caller->Lines.append(FnLine(*callee, provisional));
    }

    // Ids come in line order with repeats kept, so a comparison checks the sequence of the calls
    // as well as their number.
    static QList<uint64_t> CalleeIds(const CZupFunction &function)
    {
        QList<uint64_t> ids;
        for (const stLogicLine &line : function.Lines) {
            if (line.ConstNo == LineKind::Fn)
                ids.append(line.FunctionDescriptor);
        }
        return ids;
    }

    CZupFunction *root = nullptr;
};

} // namespace

TEST_F(FunctionOperations, LabelsOfPlacedAndUnplacedFunctions)
{
    CZupFunction f;
    // Without outline positions the label is a plus sign and the unplaced number, here +3.
    f.UnplacedNumber = 3;
    EXPECT_EQ(f.GetLabel(), "+3");
    // The positions are a std::set of paths, so the label lists them in ascending order, joined by
    // a slash.
    f.OutlinePositions = {{1, 2}, {3, 1}};
    f.PrimaryOutlinePosition = {1, 2};
    EXPECT_EQ(f.GetLabel(), "1.2/3.1");
    EXPECT_EQ(f.FormatOutlinePositions(), "1.2/3.1");
    // With this setting on, the label shows the primary position alone, 1.2 instead of 1.2/3.1.
    Env().DistinguishPrimaryOutlineNumber = 1;
    EXPECT_EQ(f.GetLabel(), "1.2");
    // Positions remain, but the primary path is now empty. An empty path reads as 0, the same
    // label the root gets below.
    f.PrimaryOutlinePosition.clear();
    EXPECT_EQ(f.GetLabel(), "0");

    Holder().Update();
    EXPECT_EQ(root->GetLabel(), "0");
    CZupFunction unplaced;
    // The label of a function with no position falls back to its unplaced number, while the
    // position text itself stays empty.
    EXPECT_EQ(unplaced.GetLabel(), "+0");
    EXPECT_EQ(unplaced.FormatOutlinePositions(), "");
}

TEST_F(FunctionOperations, OutlineOrder)
{
    CZupFunction a, b;
    // A placed function comes before an unplaced one, whatever the unplaced number is. Two
    // unplaced ones go by that number.
    a.OutlinePositions = {{1}};
    b.UnplacedNumber = 1;
    EXPECT_TRUE(a.PrecedesInOutline(b));
    EXPECT_FALSE(b.PrecedesInOutline(a));
    CZupFunction c;
    c.UnplacedNumber = 2;
    EXPECT_TRUE(b.PrecedesInOutline(c));
    EXPECT_FALSE(c.PrecedesInOutline(b));
    // The order must be strict: a function never precedes itself, which sorting relies on.
    EXPECT_FALSE(b.PrecedesInOutline(b));

    struct Case
    {
        std::set<OutlinePath> a;
        std::set<OutlinePath> b;
        bool precedes;
    };
    // Paths compare number by number, so 1.2 comes before 1.10, which a text comparison would
    // reverse. A shorter path precedes its own extension. When the first positions are equal the
    // next ones decide, and the set that runs out first comes first, as {1} does before {1, 2}.
    const Case cases[] = {
        {{{1}}, {{1, 1}}, true},        {{{1, 1}}, {{1}}, false},   {{{1, 2}}, {{1, 10}}, true},
        {{{1}, {2}}, {{1}, {3}}, true}, {{{1}, {2}}, {{1}}, false}, {{{1}}, {{1}, {2}}, true},
        {{{2}}, {{2}}, false},
    };
    for (const Case &row : cases) {
        CZupFunction x, y;
        x.OutlinePositions = row.a;
        y.OutlinePositions = row.b;
        EXPECT_EQ(x.PrecedesInOutline(y), row.precedes);
    }
    // With the setting on only the primary positions count. By the full sets p would come first,
    // as 1 is below 2; by the primaries 5 and 2, q does.
    Env().DistinguishPrimaryOutlineNumber = 1;
    CZupFunction p, q;
    p.OutlinePositions = {{1}, {5}};
    p.PrimaryOutlinePosition = {5};
    q.OutlinePositions = {{2}};
    q.PrimaryOutlinePosition = {2};
    EXPECT_TRUE(q.PrecedesInOutline(p));
    EXPECT_FALSE(p.PrecedesInOutline(q));
}

TEST_F(FunctionOperations, CalledFunctionsFollowTheFnLines)
{
    CZupFunction *x = Add(root, "X");
    CZupFunction *y = Add(root, "Y");
    // The second call of X makes both lists X, Y, X.
    Call(root, x);
    // This id belongs to no function in the document, so the line must be skipped and not yield a
    // null callee.
    stLogicLine unknown = FnLine(*x);
    unknown.FunctionDescriptor = 0x7FFFFFFFFFull;
    root->Lines.append(unknown);
    root->Lines.append(PlainLine(LineKind::Fn)); // callee id 0
    // The list starts with an entry in it to show that the result replaces the contents and is not
    // appended.
    QList<CZupFunction *> callees = {y};
    root->GetCalledFunctions(callees);
    EXPECT_EQ(callees, (QList<CZupFunction *>{x, y, x}));
    EXPECT_TRUE(root->ChildrenMatchFnLines());
    // The first occurrence of each child stays, so X, Y, X becomes X, Y. The Fn lines are left
    // alone, and the two lists no longer match.
    root->RemoveDuplicateChildren();
    EXPECT_EQ(root->Children, (QList<CZupFunction *>{x, y}));
    EXPECT_FALSE(root->ChildrenMatchFnLines());
    // Here the lines lead: the second X comes back because its Fn line is still there.
    root->SyncChildrenWithFnLines();
    EXPECT_EQ(root->Children, (QList<CZupFunction *>{x, y, x}));

    // A child without a Fn line is not a called function, so the result is empty and the earlier
    // entries are cleared.
    CZupFunction empty;
    empty.Children = {x};
    empty.GetCalledFunctions(callees);
    EXPECT_TRUE(callees.isEmpty());
}

TEST_F(FunctionOperations, InsertChildSetsAMissingPrimaryParent)
{
    CZupFunction *a = Holder().CreateFunction("A");
    CZupFunction *b = Holder().CreateFunction("B");
    // B has no primary parent yet, so the first insertion sets it. The later insertion under the
    // root must leave it as it is.
    a->InsertChild(b, 0);
    EXPECT_EQ(b->PrimaryParent, a);
    root->InsertChild(b, 0);
    // Inserting at 0 moves B one place to the right.
    root->InsertChild(a, 0);
    EXPECT_EQ(root->Children, (QList<CZupFunction *>{a, b}));
    EXPECT_EQ(b->PrimaryParent, a);
    EXPECT_EQ(a->PrimaryParent, root);
    // The root has two children, so index 5 lies beyond the end. An index equal to the size is
    // accepted, which Call depends on.
    EXPECT_THROW(root->InsertChild(a, 5), std::invalid_argument);
}

TEST_F(FunctionOperations, SyncWithoutMatchingLinesPutsProvisionalLinesOnTop)
{
    CZupFunction *a = Holder().CreateFunction("A");
    CZupFunction *b = Holder().CreateFunction("B");
    CZupFunction *gone = Holder().CreateFunction("Gone");
    // None of the children has a line here, so no kept Fn line can show where the new ones belong.
    root->Lines = {PlainLine(LineKind::Do, "door"), FnLine(*gone, 0, 4), PlainLine(LineKind::Comment)};
    root->Children = {b, a};
    root->SyncFnLinesWithChildren();
    // Three lines, less the call of Gone, plus one new line each for B and A.
    ASSERT_EQ(root->Lines.size(), 4);
    EXPECT_EQ(CalleeIds(*root), (QList<uint64_t>{b->InternalID, a->InternalID}));
    EXPECT_EQ(root->Lines[0].FunctionDescriptor, b->InternalID);
    EXPECT_EQ(root->Lines[0].ProvisionalPlacement, 1);
    EXPECT_EQ(root->Lines[1].FunctionDescriptor, a->InternalID);
    // The column of the removed line, 4, is not taken over: lines put on top start at 0.
    EXPECT_EQ(root->Lines[1].Top, 0);
    EXPECT_EQ(root->Lines[2].Parts[0].Text, "door");
    EXPECT_EQ(root->Lines[3].ConstNo, LineKind::Comment);
    EXPECT_EQ(root->LineCount, 4);
    EXPECT_TRUE(root->ChildrenMatchFnLines());
}

TEST_F(FunctionOperations, SyncOfTheSameCalleesChangesNothing)
{
    CZupFunction *a = Add(root, "A");
    root->Lines.prepend(PlainLine(LineKind::If, "m"));
    // This copy keeps its own contents when the root's lines change, so the comparison below
    // covers every field that equality looks at.
    const QList<stLogicLine> before = root->Lines;
    root->SyncFnLinesWithChildren();
    EXPECT_EQ(root->Lines, before);
    EXPECT_EQ(a->PrimaryParent, root);
}

// The Fn lines used to be removed and written again at the top of the logic, so a
// call inside an if or else branch left its branch.
TEST_F(FunctionOperations, SyncKeepsExistingFnLinesInTheirPlace)
{
    CZupFunction *a = Holder().CreateFunction("A");
    CZupFunction *b = Holder().CreateFunction("B");
    CZupFunction *c = Holder().CreateFunction("C");
    CZupFunction *gone = Holder().CreateFunction("Gone");
    root->Lines = {
        PlainLine(LineKind::If, "door"),
        FnLine(*b, 0, 4),
        PlainLine(LineKind::Else),
        FnLine(*gone, 0, 4),
        FnLine(*c, 0, 4),
        PlainLine(LineKind::EndIf),
    };
    // Children lead in this sync. Gone is no child and loses its line, while A has no line and
    // gets one before that of B, the next child that has one. Six lines less one plus one stay
    // six, and the If, Else and EndIf keep their order.
    root->Children = {a, b, c};
    root->SyncFnLinesWithChildren();

    const QList<uint8_t> kinds = {LineKind::If,   LineKind::Fn, LineKind::Fn,
                                  LineKind::Else, LineKind::Fn, LineKind::EndIf};
    ASSERT_EQ(root->Lines.size(), kinds.size());
    for (qsizetype i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(root->Lines[i].ConstNo, kinds[i]) << i;
    EXPECT_EQ(CalleeIds(*root), (QList<uint64_t>{a->InternalID, b->InternalID, c->InternalID}));
    // The new call of A stands beside B's, at its column; B and C keep their lines.
    EXPECT_EQ(root->Lines[1].ProvisionalPlacement, 1);
    EXPECT_EQ(root->Lines[1].Top, 4);
    // Home lies five columns after Top, which is also the length of the opening "Fn [ ".
    EXPECT_EQ(root->Lines[1].Home, 4 + 5);
    EXPECT_EQ(root->Lines[2].ProvisionalPlacement, 0);
    EXPECT_EQ(root->Lines[4].FunctionDescriptor, c->InternalID);
    EXPECT_EQ(root->Lines[4].ProvisionalPlacement, 0);
    EXPECT_TRUE(root->ChildrenMatchFnLines());
}

TEST_F(FunctionOperations, SyncPutsEarlierChildrenBeforeTheFirstKeptLine)
{
    CZupFunction *a = Holder().CreateFunction("A");
    CZupFunction *b = Holder().CreateFunction("B");
    root->Lines = {PlainLine(LineKind::Do, "door"), FnLine(*a, 0, 4), PlainLine(LineKind::Comment)};
    // B comes before A but only A has a line, so B's new line goes directly above it and below
    // "door", not to the top of the logic.
    root->Children = {b, a};
    root->SyncFnLinesWithChildren();
    ASSERT_EQ(root->Lines.size(), 4);
    EXPECT_EQ(root->Lines[0].Parts[0].Text, "door");
    EXPECT_EQ(root->Lines[1].FunctionDescriptor, b->InternalID);
    EXPECT_EQ(root->Lines[1].Top, 4);
    EXPECT_EQ(root->Lines[2].FunctionDescriptor, a->InternalID);
    EXPECT_EQ(root->Lines[2].ProvisionalPlacement, 0);
    EXPECT_EQ(root->Lines[3].ConstNo, LineKind::Comment);
}

TEST_F(FunctionOperations, SyncAddsFollowingChildrenAfterTheirPredecessor)
{
    CZupFunction *a = Holder().CreateFunction("A");
    CZupFunction *b = Holder().CreateFunction("B");
    CZupFunction *c = Holder().CreateFunction("C");
    root->Lines = {PlainLine(LineKind::Loop), FnLine(*a, 0, 4), PlainLine(LineKind::Do, "x", 4),
                   PlainLine(LineKind::EndLp)};
    // B and C have no line and follow A, so they are placed one after the other behind A's line.
    // Both stay inside the loop, ahead of "x", and take A's column 4.
    root->Children = {a, b, c};
    root->SyncFnLinesWithChildren();
    ASSERT_EQ(root->Lines.size(), 6);
    EXPECT_EQ(root->Lines[1].FunctionDescriptor, a->InternalID);
    EXPECT_EQ(root->Lines[2].FunctionDescriptor, b->InternalID);
    EXPECT_EQ(root->Lines[3].FunctionDescriptor, c->InternalID);
    EXPECT_EQ(root->Lines[3].Top, 4);
    EXPECT_EQ(root->Lines[4].Parts[0].Text, "x");
}

TEST_F(FunctionOperations, MakeFnLineFillsTheCall)
{
    CZupFunction callee;
    callee.Name = "Open the door";
    callee.InternalID = 42;
    stLogicLine line;
    // Memo and the bold format are set beforehand to tell apart what the call leaves and what it
    // overwrites: the memo survives, the format of the first part returns to its default.
    line.Memo = "kept";
    line.Parts[0].Format.Bold = 1;
    MakeFnLine(line, 8, callee, 1);
    EXPECT_EQ(line.FunctionDescriptor, 42u);
    EXPECT_EQ(line.ProvisionalPlacement, 1);
    EXPECT_EQ(line.Top, 8);
    EXPECT_EQ(line.Next, 8);
    EXPECT_EQ(line.Home, 13);
    EXPECT_EQ(line.Home2, 0);
    // Home is 8 + 5 = 13, and the name "Open the door" has 13 characters, so End is 26.
    EXPECT_EQ(line.End, 13 + 13);
    EXPECT_EQ(line.ConstNo, LineKind::Fn);
    EXPECT_EQ(line.DataNum, 1);
    EXPECT_EQ(line.Parts[0].Text, "Open the door");
    EXPECT_EQ(line.Parts[0].Format, stCharFormat());
    EXPECT_EQ(line.Memo, "kept");
}

TEST_F(FunctionOperations, FnLineTexts)
{
    CZupFunction *a = Add(root, "A");
    // S is called twice from the root as provisional and once from A as settled, which gives it
    // several placements. L calls itself.
    CZupFunction *shared = Add(root, "S", 1);
    Call(root, shared, 1);
    Call(a, shared);
    CZupFunction *loop = Add(a, "L");
    Call(loop, loop);
    Holder().Update();
    ASSERT_GE(shared->PlacementCount, 2);

    // The number selects the brackets: 0 gives square ones, 1 braces, 2 double braces. S, which is
    // placed more than once, closes with an exclamation mark for 0 and 1 but not for 2; A has no
    // mark.
    EXPECT_EQ(a->FormatFnOpening(*root, 0), "Fn [ ");
    EXPECT_EQ(a->FormatFnClosing(*root, 0), " ] ");
    EXPECT_EQ(shared->FormatFnOpening(*root, 1), "Fn { ");
    EXPECT_EQ(shared->FormatFnClosing(*root, 1), " }! ");
    EXPECT_EQ(shared->FormatFnOpening(*root, 2), "Fn {{ ");
    EXPECT_EQ(shared->FormatFnClosing(*root, 2), " }} ");
    EXPECT_EQ(shared->FormatFnOpening(*a, 0), "Fn [ ");
    EXPECT_EQ(shared->FormatFnClosing(*a, 0), " ]! ");
    // The LOOP form appears only where the caller is the callee itself. Called from A, the same
    // function opens normally, and with square brackets although 1 is passed, so the number alone
    // does not decide the braces.
    EXPECT_EQ(loop->FormatFnOpening(*loop, 0), "Fn-LOOP [ ");
    EXPECT_EQ(loop->FormatFnOpening(*a, 1), "Fn [ ");

    Env().ShowOutlineNumberInFnStatement = 1;
    EXPECT_EQ(a->FormatFnClosing(*root, 0), " ] " + QStringLiteral(" (") + a->GetLabel() + ")");
    // The free functions know no callee, so the brackets for the outline number stay empty.
    EXPECT_EQ(FormatFnLineClosing(), " ] ()");
    Env().ShowOutlineNumberInFnStatement = 0;
    EXPECT_EQ(FormatFnLineOpening(), "Fn [ ");
    EXPECT_EQ(FormatFnLineClosing(), " ]");
    // Valid numbers are 0 to 2; the values just outside on either side are refused.
    EXPECT_THROW(a->FormatFnOpening(*root, 3), std::invalid_argument);
    EXPECT_THROW(a->FormatFnClosing(*root, -1), std::invalid_argument);
}

TEST_F(FunctionOperations, ReachabilityAndDescendants)
{
    CZupFunction *a = Add(root, "A");
    CZupFunction *b = Add(a, "B");
    CZupFunction *c = Holder().CreateFunction("C");
    b->Lines.append(FnLine(*a)); // a call back, not a child
    b->Children.append(c);       // a child without a line
    // The search follows Fn lines only. B reaches A through its call back, but A does not reach C,
    // which is merely a child of B.
    EXPECT_TRUE(IsFunctionReachable(a, a));
    EXPECT_TRUE(IsFunctionReachable(root, b));
    EXPECT_TRUE(IsFunctionReachable(b, a));
    EXPECT_FALSE(IsFunctionReachable(a, root));
    EXPECT_FALSE(IsFunctionReachable(a, c));

    std::set<CZupFunction *> found;
    // Follows Children from A to B to C, and the start itself is part of the result.
    CollectDescendants(a, found);
    EXPECT_EQ(found, (std::set<CZupFunction *>{a, b, c}));
    found.clear();
    // This one takes both relations: A can only come from B's Fn line and C only from its
    // Children.
    CollectReachableFunctions(b, found);
    EXPECT_EQ(found, (std::set<CZupFunction *>{a, b, c}));
}

TEST_F(FunctionOperations, EnclosingSwitchMember)
{
    CZupFunction f;
    EXPECT_EQ(f.GetEnclosingSwitchMember(), "");
    // The leading EndSw closes nothing and must not upset the count. The last Switch is still
    // open, so the answer is "speed"; each EndSw appended below closes the innermost one, giving
    // "mode" and then an empty text.
    f.Lines = {PlainLine(LineKind::EndSw), PlainLine(LineKind::Switch, "mode"),
               PlainLine(LineKind::Case, "on"), PlainLine(LineKind::Switch, "speed")};
    EXPECT_EQ(f.GetEnclosingSwitchMember(), "speed");
    f.Lines.append(PlainLine(LineKind::EndSw));
    EXPECT_EQ(f.GetEnclosingSwitchMember(), "mode");
    f.Lines.append(PlainLine(LineKind::EndSw));
    EXPECT_EQ(f.GetEnclosingSwitchMember(), "");
}

// A function taken over from another file keeps its attribute only when this
// document knows it; an unknown one is reported with a jump to the header.
TEST_F(FunctionOperations, AttributeIsValidatedAgainstTheDocumentsTypes)
{
    CRecordingServices services;
    Document().functionTypes = {{1, "A", "first"}, {3, "C", "third"}};
    CZupFunction &f = *Holder().CreateRawFunction("F");

    // The name is looked up and yields the registered number 3, not the place of the entry in the
    // list, which is the second.
    f.WorkNum.Type = "C";
    f.ValidateAttribute();
    EXPECT_EQ(f.WorkNum.TypeNo, 3);
    EXPECT_EQ(f.WorkNum.Type, "C");

    // An unknown name clears both the name and the number left from the step before, and is
    // reported once.
    f.WorkNum.Type = "X";
    f.ValidateAttribute();
    EXPECT_EQ(f.WorkNum.TypeNo, 0);
    EXPECT_TRUE(f.WorkNum.Type.isEmpty());
    ASSERT_EQ(services.results.size(), 1);
    EXPECT_EQ(
        services.results[0].text,
        QStringLiteral("単位機能 [F] の機能属性 \"X\" は登録されていません。この機能属性は削除されました。"));
    EXPECT_EQ(services.results[0].functionId, f.InternalID);
    EXPECT_TRUE(services.results[0].toHeader);

    // A number without a name is reset too, but silently: the count of results stays at 1.
    f.WorkNum.TypeNo = 7;
    f.ValidateAttribute();
    EXPECT_EQ(f.WorkNum.TypeNo, 0);
    EXPECT_EQ(services.results.size(), 1);
}
