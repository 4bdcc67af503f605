/*
 * Drives the index commands through their public entry points and checks what they do to the
 * function tree. A test names a node by its outline number, runs a command on it, and then looks
 * at the child order, the matching lines, the primary parents, the recorded messages and the
 * modification count. Prompts and answers are scripted beforehand in the host and the services, so
 * a test must queue them before the command that consumes them. A pending cut or copy is held
 * outside the command object, so it links one command to a later one.
 */
#include "model/CIndexItemCommands.h"
#include "model/IndexCommandIds.h"
#include "support/CIndexTreeFixture.h"

namespace {

// Root with X (children A, B) and Y; the commands run with the scripted host.
class IndexItemCommands : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        // The pending state is static and would outlive the test that set it; the root test below,
        // for one, ends with a copy still pending.
        CIndexItemCommands::EndPendingCutOrCopy();
        // The order of these calls fixes the outline numbers used throughout: root is 0, X is 1, Y
        // is 2, A is 1.1 and B is 1.2.
        x = AddChild(Root(), "X");
        y = AddChild(Root(), "Y");
        a = AddChild(x, "A");
        b = AddChild(x, "B");
    }

    // The outline is resolved to a node at each call, so a number refers to the tree as earlier
    // commands left it.
    void Run(int command, const QString &outline) { commands.Run(command, Node(outline)); }

    CIndexItemCommands commands{Document(), host};
    CZupFunction *x = nullptr;
    CZupFunction *y = nullptr;
    CZupFunction *a = nullptr;
    CZupFunction *b = nullptr;
};

} // namespace

TEST_F(IndexItemCommands, RootRefusesSiblingsMovesAndDeletion)
{
    // With a window active, the AddCurrent commands get as far as the root check; without one they
    // would do nothing and report no refusal.
    services.activeWindow = ActiveWindowOf(y);
    const CMessageCatalog &catalog = GetMessageCatalog();
    const struct
    {
        int command;
        QString refusal;
    } cases[] = {
        {IndexCommand::CreateElderSibling, catalog.RootFunctionCannotHaveSibling()},
        {IndexCommand::CreateYoungerSibling, catalog.RootFunctionCannotHaveSibling()},
        {IndexCommand::AddCurrentAsElderSibling, catalog.RootFunctionCannotHaveSibling()},
        {IndexCommand::AddCurrentAsYoungerSibling, catalog.RootFunctionCannotHaveSibling()},
        {IndexCommand::Cut, catalog.RootFunctionCannotBeMoved()},
        {IndexCommand::Move, catalog.RootFunctionCannotBeMoved()},
        {IndexCommand::Delete, catalog.RootFunctionMustBeInToc()},
        {IndexCommand::ChangeToSourceOfReuse, catalog.RootFunctionAlwaysSourceOfReuse()},
    };
    for (const auto &refused : cases) {
        services.messages.clear();
        // One queued name acts as a probe: if it is still in the list after the command, the
        // prompt was never reached.
        host.names = {"never asked"};
        Run(refused.command, "0");
        ASSERT_EQ(ErrorTexts(), QStringList({refused.refusal})) << refused.command;
        EXPECT_EQ(services.messages.first().icon, CCoreServices::Icon::Error);
        EXPECT_EQ(host.names.size(), 1) << "refused before the name prompt";
    }
    EXPECT_FALSE(CIndexItemCommands::HasPendingCutOrCopy());
    EXPECT_TRUE(host.movedNodes.isEmpty());
    EXPECT_EQ(services.modifiedCount, 0);
    EXPECT_EQ(ChildNames(Root()), QStringList({"X", "Y"}));

    // Copying takes nothing away from the tree, so the root is accepted here although Cut is
    // refused.
    Run(IndexCommand::Copy, "0");
    EXPECT_TRUE(CIndexItemCommands::HasPendingCutOrCopy());
}

TEST_F(IndexItemCommands, RootAcceptsNewAndCurrentChildren)
{
    // Loose has no placement yet, so its first one, under the root, also makes the root its
    // primary parent.
    CZupFunction *loose = Holder().CreateFunction("Loose");
    services.activeWindow = ActiveWindowOf(loose);
    host.names = {"New"};
    Run(IndexCommand::CreateChild, "0");
    Run(IndexCommand::AddCurrentAsChild, "0");
    EXPECT_EQ(ChildNames(Root()), QStringList({"X", "Y", "New", "Loose"}));
    EXPECT_EQ(LineNames(Root()), QStringList({"X", "Y", "New", "Loose"}));
    EXPECT_EQ(loose->PrimaryParent, Root());
    EXPECT_EQ(services.modifiedCount, 2);
}

TEST_F(IndexItemCommands, CreatedFunctionsStandWhereTheCommandSays)
{
    // Names are taken in queue order. X goes from A, B to A, Elder, B with the first command, then
    // to A, Younger, Elder, B with the second, which is why Elder ends at 1.3.
    host.names = {"Elder", "Younger", "Child"};
    Run(IndexCommand::CreateElderSibling, "1.2");
    Run(IndexCommand::CreateYoungerSibling, "1.1");
    Run(IndexCommand::CreateChild, "1.1");
    EXPECT_EQ(ChildNames(x), QStringList({"A", "Younger", "Elder", "B"}));
    EXPECT_EQ(ChildNames(a), QStringList({"Child"}));
    EXPECT_EQ(Holder().FindByName("Elder")->PrimaryParent, x);
    EXPECT_EQ(Node("1.3").GetName(), "Elder");

    Run(IndexCommand::CreateChild, "2"); // the prompt is cancelled
    EXPECT_TRUE(y->Children.isEmpty());
}

TEST_F(IndexItemCommands, CreationCanOpenTheNewFunctionsWindow)
{
    Document().environment.OpenTabWhenCreateFunction = 1;
    host.names = {"Shown"};
    Run(IndexCommand::CreateChild, "2");
    ASSERT_EQ(services.openedWindows.size(), 1);
    EXPECT_EQ(services.openedWindows.first()->Name, "Shown");
}

TEST_F(IndexItemCommands, CurrentFunctionCommandsNeedAnActiveWindow)
{
    for (const int command : {IndexCommand::AddCurrentAsChild, IndexCommand::AddCurrentAsElderSibling,
                              IndexCommand::AddCurrentAsYoungerSibling}) {
        // Being disabled is not enough: Run is called anyway to show that the command itself
        // leaves the tree alone.
        EXPECT_FALSE(commands.IsEnabled(command));
        Run(command, "2");
    }
    EXPECT_TRUE(y->Children.isEmpty());
    EXPECT_EQ(ChildNames(Root()), QStringList({"X", "Y"}));

    services.activeWindow = ActiveWindowOf(b);
    EXPECT_TRUE(commands.IsEnabled(IndexCommand::AddCurrentAsChild));
    Run(IndexCommand::AddCurrentAsYoungerSibling, "2");
    EXPECT_EQ(ChildNames(Root()), QStringList({"X", "Y", "B"}));
    EXPECT_EQ(b->PrimaryParent, x) << "a primary parent stays";
}

TEST_F(IndexItemCommands, PlacingAFunctionBelowItselfIsRefused)
{
    // X is the function to be placed. The three targets would put it directly under itself, under
    // its child B, and beside A, where the parent is again X.
    services.activeWindow = ActiveWindowOf(x);
    Run(IndexCommand::AddCurrentAsChild, "1");
    Run(IndexCommand::AddCurrentAsChild, "1.2");
    Run(IndexCommand::AddCurrentAsYoungerSibling, "1.1");
    EXPECT_EQ(ErrorTexts(), QStringList(3, GetMessageCatalog().CannotPlaceBelowItself()));
    EXPECT_EQ(ChildNames(x), QStringList({"A", "B"}));

    // Pasting goes through the same check as adding the current function: X under its own child A
    // gives the fourth error.
    Run(IndexCommand::Copy, "1");
    Run(IndexCommand::PasteAsChild, "1.1");
    EXPECT_EQ(ErrorTexts().size(), 4);
    EXPECT_TRUE(a->Children.isEmpty());
}

TEST_F(IndexItemCommands, CopyAndPasteShareTheFunction)
{
    // This setting puts brackets round the names of a function placed more than once: single at
    // the primary placement, double at the others.
    Document().environment.DistinguishPrimaryOutlineNumber = 1;
    Run(IndexCommand::Copy, "1.2");
    EXPECT_TRUE(commands.IsEnabled(IndexCommand::PasteAsChild));
    Run(IndexCommand::PasteAsChild, "2");
    // A paste uses up the pending copy, so the second paste further down adds no duplicate.
    EXPECT_FALSE(CIndexItemCommands::HasPendingCutOrCopy());
    EXPECT_EQ(ChildNames(y), QStringList({"B"}));
    EXPECT_EQ(LineNames(y), QStringList({"B"}));
    EXPECT_EQ(b->PlacementCount, 2);
    EXPECT_EQ(Node("2.1").function, b);
    EXPECT_EQ(Node("2.1").GetDisplayName(), "[[B]]");
    EXPECT_EQ(Node("1.2").GetDisplayName(), "[B]");

    Run(IndexCommand::PasteAsChild, "2"); // nothing pending
    EXPECT_EQ(ChildNames(y), QStringList({"B"}));
}

TEST_F(IndexItemCommands, CutAndPasteMovesThePlacement)
{
    // The target number is read while the cut item is still in place: B is 1.2 until A has moved
    // behind it. After that B is 1.1, so the next cut takes B, not A.
    Run(IndexCommand::Cut, "1.1");
    Run(IndexCommand::PasteAsYoungerSibling, "1.2");
    EXPECT_EQ(ChildNames(x), QStringList({"B", "A"}));

    Run(IndexCommand::Cut, "1.1");
    Run(IndexCommand::PasteAsChild, "2");
    EXPECT_EQ(ChildNames(x), QStringList({"A"}));
    EXPECT_EQ(ChildNames(y), QStringList({"B"}));
    EXPECT_EQ(LineNames(x), QStringList({"A"}));
    EXPECT_EQ(LineNames(y), QStringList({"B"}));

    Run(IndexCommand::Cut, "2.1");
    Run(IndexCommand::PasteAsElderSibling, "1");
    EXPECT_EQ(ChildNames(Root()), QStringList({"B", "X", "Y"}));
}

TEST_F(IndexItemCommands, ARebuildEndsAPendingCut)
{
    Run(IndexCommand::Cut, "1.2");
    EXPECT_TRUE(commands.IsEnabled(IndexCommand::PasteAsChild));
    host.names = {"Elsewhere"};
    // Cut only marks the placement and removal waits for the paste. Creating a function rebuilds
    // the tree and drops the mark, so B stays under X and the late paste does nothing.
    Run(IndexCommand::CreateChild, "2");
    EXPECT_FALSE(commands.IsEnabled(IndexCommand::PasteAsChild));
    Run(IndexCommand::PasteAsChild, "2");
    EXPECT_EQ(ChildNames(x), QStringList({"A", "B"}));
    EXPECT_EQ(ChildNames(y), QStringList({"Elsewhere"}));
}

TEST_F(IndexItemCommands, DeletingAPlacementAsksOnlyWithChildrenAndKeepsTheFunctions)
{
    // A has no children, so it goes without a question.
    Run(IndexCommand::Delete, "1.1");
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(ChildNames(x), QStringList({"B"}));
    EXPECT_EQ(LineNames(x), QStringList({"B"}));
    EXPECT_TRUE(Holder().FindById(a->InternalID));
    EXPECT_TRUE(a->OutlinePositions.empty()) << "unplaced, in the function list only";

    services.answers = {CCoreServices::Answer::Cancel};
    Run(IndexCommand::Delete, "1");
    // ErrorTexts also returns the text of questions, so the icon is checked separately to tell the
    // two apart.
    ASSERT_EQ(ErrorTexts(), QStringList({GetMessageCatalog().SubordinateItemsAlsoDeletedConfirm()}));
    EXPECT_EQ(services.messages.first().icon, CCoreServices::Icon::Question);
    EXPECT_EQ(ChildNames(Root()), QStringList({"X", "Y"}));

    // The single Cancel has been used up; with no scripted answer left, the deletion goes ahead.
    Run(IndexCommand::Delete, "1");
    EXPECT_EQ(ChildNames(Root()), QStringList({"Y"}));
    // The root, X, Y, A and B all still exist, since Delete removes placements and not functions.
    EXPECT_EQ(Holder().Functions().size(), 5u);
}

TEST_F(IndexItemCommands, SourceOfReuse)
{
    Document().environment.DistinguishPrimaryOutlineNumber = 1;
    CIndexTreeFixture::Place(y, x); // X is placed at 1 (primary) and at 2.1
    const CMessageCatalog &catalog = GetMessageCatalog();

    // 2.1.2 is B seen through the secondary placement of X, so it cannot become primary while its
    // parent there is not. 1 is refused because it is primary already.
    Run(IndexCommand::ChangeToSourceOfReuse, "2.1.2");
    Run(IndexCommand::ChangeToSourceOfReuse, "1");
    EXPECT_EQ(ErrorTexts(),
              QStringList({catalog.CannotBeSourceParentIsDestination(), catalog.AlreadySourceOfReuse()}));

    // Primary status moves rather than spreads: 2.1 gains it and 1 loses it in the same command.
    Run(IndexCommand::ChangeToSourceOfReuse, "2.1");
    EXPECT_EQ(x->PrimaryParent, y);
    EXPECT_TRUE(Node("2.1").primaryPlacement);
    EXPECT_FALSE(Node("1").primaryPlacement);

    Document().environment.DistinguishPrimaryOutlineNumber = 0;
    EXPECT_FALSE(commands.IsEnabled(IndexCommand::ChangeToSourceOfReuse));
}

TEST_F(IndexItemCommands, DeletingCompletelyAsksAndRemovesTheFunction)
{
    services.answers = {CCoreServices::Answer::Cancel};
    Run(IndexCommand::DeleteCompletely, "1.1");
    EXPECT_EQ(ErrorTexts(), QStringList({GetMessageCatalog().DeleteFunctionCompletelyConfirm("A")}));
    // The id is saved before the deletion so that the lookup afterwards need not read through the
    // pointer to A.
    const uint64_t id = a->InternalID;
    Run(IndexCommand::DeleteCompletely, "1.1");
    EXPECT_FALSE(Holder().FindById(id));
    EXPECT_EQ(ChildNames(x), QStringList({"B"}));
    // The cancelled attempt did not count as a change, and neither does the refused one on the
    // root below.
    EXPECT_EQ(services.modifiedCount, 1);

    Run(IndexCommand::DeleteCompletely, "0");
    EXPECT_EQ(ErrorTexts().last(), GetMessageCatalog().RootFunctionCannotBeDeleted());
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(IndexItemCommands, MenuKindRenameMoveAndBatchCommandsGoToTheirPlaces)
{
    // The menu level is kept in the document's environment, yet switching it does not mark the
    // document as modified.
    Run(IndexCommand::FullMenu, "1");
    EXPECT_EQ(Document().environment.IndexMenuLevel, 1u);
    Run(IndexCommand::SimpleMenu, "1");
    EXPECT_EQ(Document().environment.IndexMenuLevel, 0u);
    EXPECT_EQ(services.modifiedCount, 0);

    // These four commands are handed to the host, so what is checked is that each call arrives
    // once and, for rename and move, with the right target.
    Run(IndexCommand::Rename, "1.2");
    Run(IndexCommand::Move, "1.2");
    Run(IndexCommand::DeleteAllSelectedItems, "1");
    Run(IndexCommand::SelectBatchDeletionTarget, "1");
    EXPECT_EQ(host.renamed, QList<CZupFunction *>({b}));
    EXPECT_EQ(host.movedNodes, QList<OutlinePath>({{1, 2}}));
    EXPECT_EQ(host.batchDeletions, 1);
    EXPECT_EQ(host.batchModeToggles, 1);
}
