/*
 * Deletes ticked outline entries through DeleteCheckedIndexItems and compares the child lists, the
 * lines that show them and the counters kept in services. A ticked entry is given as an outline
 * path counted from 1, so {1, 2} is the second child of the root's first child. All paths of a
 * call refer to the tree as it stood before the call.
 */
#include "model/CheckedItemDeletion.h"

#include "support/CIndexTreeFixture.h"

namespace {

// Root with X (children A, B) and Y.
class CheckedItemDeletion : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        x = AddChild(Root(), "X");
        y = AddChild(Root(), "Y");
        a = AddChild(x, "A");
        b = AddChild(x, "B");
        // Drops whatever was counted while the tree was built, so that the count belongs to the
        // deletion alone.
        services.refreshCount = 0;
    }

    static std::vector<OutlinePath> Paths(std::initializer_list<OutlinePath> paths) { return paths; }

    CZupFunction *x = nullptr;
    CZupFunction *y = nullptr;
    CZupFunction *a = nullptr;
    CZupFunction *b = nullptr;
};

} // namespace

TEST_F(CheckedItemDeletion, NothingTickedIsAnErrorInEitherLanguage)
{
    const struct
    {
        int language;
        QString text;
    } cases[] = {
        {kLanguageEnglish, "Select the items to delete in the outline number ordered table of contents."},
        {kLanguageJapanese, "削除対象をインデント目次から選択してください｡"},
    };
    for (const auto &each : cases) {
        GetMessageCatalog().SetLanguage(each.language);
        services.messages.clear();
        EXPECT_FALSE(DeleteCheckedIndexItems(Document(), {}));
        ASSERT_EQ(ErrorTexts(), QStringList({each.text}));
        EXPECT_EQ(services.messages.first().icon, CCoreServices::Icon::Error);
    }
    EXPECT_EQ(ChildNames(Root()), QStringList({"X", "Y"}));
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(CheckedItemDeletion, TickedParentAndChildGoAfterOneQuestion)
{
    // No answer is queued here, and the recording services then agree to the question.
    EXPECT_TRUE(DeleteCheckedIndexItems(Document(), Paths({{1}, {1, 2}})));

    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages.first().text,
              "The selected items are deleted together with the items below them.\nDelete them?");
    EXPECT_EQ(services.messages.first().buttons, CCoreServices::Buttons::OkCancel);
    EXPECT_EQ(ChildNames(Root()), QStringList({"Y"}));
    EXPECT_EQ(LineNames(Root()), QStringList({"Y"}));
    // B is taken out of X although X itself has left the root. The unit function outlives its
    // entry, so x can still be used here, and Y moves up from 2 to 1.
    EXPECT_EQ(ChildNames(x), QStringList({"A"}));
    EXPECT_EQ(JoinOutlinePosition(Node("1").path), "1");
    EXPECT_EQ(Node("1").function, y);
    EXPECT_GT(services.modifiedCount, 0);
    EXPECT_GT(services.refreshCount, 0);
}

TEST_F(CheckedItemDeletion, CancelChangesNothing)
{
    services.answers = {CCoreServices::Answer::Cancel};
    EXPECT_FALSE(DeleteCheckedIndexItems(Document(), Paths({{1, 1}})));
    EXPECT_EQ(ChildNames(x), QStringList({"A", "B"}));
    EXPECT_EQ(services.modifiedCount, 0);
    EXPECT_EQ(services.refreshCount, 0);
}

TEST_F(CheckedItemDeletion, SharedListReachedFromTwoPlacesLosesOnlyTheTickedEntries)
{
    // X stands at 1 and 3: its list A, B, C is reached from both places.
    Place(Root(), x);
    CZupFunction *c = AddChild(x, "C");
    ASSERT_EQ(Node("3.3").function, c);

    // C is reached through 1 and A through 3, yet both are entries of the one list of X. If A went
    // first and positions were then counted anew, C would no longer be entry 3.
    EXPECT_TRUE(DeleteCheckedIndexItems(Document(), Paths({{1, 3}, {3, 1}})));

    EXPECT_EQ(ChildNames(x), QStringList({"B"}));
    EXPECT_EQ(LineNames(x), QStringList({"B"}));
    EXPECT_EQ(ChildNames(Root()), QStringList({"X", "Y", "X"}));
}

TEST_F(CheckedItemDeletion, OnePlaceTickedInBothPlacementsIsRemovedOnce)
{
    Place(Root(), x);
    AddChild(x, "C");
    // Both paths mean entry 2 of the same list, which is B. Removing an entry for each path would
    // take C as well, since it moves up to position 2.
    EXPECT_TRUE(DeleteCheckedIndexItems(Document(), Paths({{1, 2}, {3, 2}})));
    EXPECT_EQ(ChildNames(x), QStringList({"A", "C"}));
}
