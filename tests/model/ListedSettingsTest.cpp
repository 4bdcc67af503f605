/*
 * Checks the editable lists behind the vocabulary settings, first the generic list and its keys,
 * then the member list with its nested state lists. The vocabulary tests fill m_members, let the
 * model name one problem at a time and repair it until none is left, and compare what
 * VocabularyFromList hands back. Where entries collide, the earlier one stays, so the order of
 * appending decides the result.
 */
#include "model/CListedSettings.h"
#include "model/VocabularyList.h"
#include "support/DocumentFixture.h"

#include <gtest/gtest.h>

namespace {

void Fill(CListedSettings &list, const QStringList &texts)
{
    for (const QString &text : texts)
        list.Append(std::make_unique<CListedSettingsItem>(text));
}

QStringList Texts(const CListedSettings &list)
{
    QStringList texts;
    for (size_t i = 0; i < list.Count(); ++i)
        texts.append(list.At(i).text);
    return texts;
}

TEST(ListedSettingsTest, EmptyAndDuplicatedItemsAreFoundAndDeletedKeepingTheOrder)
{
    CListedSettings empty;
    // The key is written only when a duplicate is found, so the old text must survive the search
    // of an empty list.
    QString key = QStringLiteral("untouched");
    EXPECT_FALSE(empty.FindDuplicate(key));
    EXPECT_EQ(key, "untouched");
    EXPECT_FALSE(empty.HasProblems());

    CListedSettings gaps;
    Fill(gaps, {"a", "", "b", ""});
    EXPECT_TRUE(gaps.HasProblems());
    EXPECT_TRUE(gaps.FindDuplicate(key));
    // Two empty items count as duplicates of each other, so a found key may itself be empty; the
    // return value tells whether there was a duplicate.
    EXPECT_EQ(key, "");
    gaps.RemoveEmptyItems();
    EXPECT_EQ(Texts(gaps), (QStringList{"a", "b"}));

    CListedSettings repeated;
    Fill(repeated, {"x", "A", "x", "a", "x"});
    EXPECT_TRUE(repeated.FindDuplicate(key));
    EXPECT_EQ(key, "x");
    // The first x keeps its place and the later two go. Keys compare with case, so A and a both
    // remain.
    repeated.RemoveDuplicatesOf("x");
    EXPECT_EQ(Texts(repeated), (QStringList{"x", "A", "a"}));
    EXPECT_FALSE(repeated.FindDuplicate(key)) << "A and a differ";
    repeated.RemoveDuplicatesOf("A");
    EXPECT_EQ(Texts(repeated), (QStringList{"x", "A", "a"}));
}

TEST(ListedSettingsTest, StateNamesShareTheKeyOfTheirNegationForm)
{
    const struct
    {
        const char16_t *name;
        const char16_t *key;
    } cases[] = {{u"on", u"on"}, {u"¬on", u"¬on"}, {u"￢on", u"¬on"}, {u"¬¬on", u"on"}, {u"￢¬￢on", u"¬on"}};
    // Both negation signs count alike and cancel in pairs: two before "on" leave none, three leave
    // a single ¬, written in its narrow form.
    for (const auto &c : cases)
        EXPECT_EQ(CMemberDlgStateListedSettingsItem(QString::fromUtf16(c.name), {}).GetKey(),
                  QString::fromUtf16(c.key));
}

class VocabularyListTest : public DocumentFixture
{
  protected:
    CMemberDlgMemberListedSettingsItem &AddMember(const QString &name, const QStringList &states = {})
    {
        // The list owns the item and Append returns a reference to it, which lets the states be
        // added afterwards. The reference is good for as long as the item stays in the list.
        auto &member = static_cast<CMemberDlgMemberListedSettingsItem &>(
            m_members.Append(std::make_unique<CMemberDlgMemberListedSettingsItem>(name, name + "!")));
        for (const QString &state : states)
            member.States().Append(std::make_unique<CMemberDlgStateListedSettingsItem>(state, QString()));
        return member;
    }

    // Repairs every problem as a user answering OK would, recording the kinds in order.
    std::vector<stVocabularyProblem::Kind> RepairAll()
    {
        std::vector<stVocabularyProblem::Kind> kinds;
        // The list is searched afresh after each repair, so the loop ends only if every repair
        // removes the problem it was given.
        while (const stVocabularyProblem problem = FindVocabularyProblem(m_members)) {
            EXPECT_FALSE(VocabularyProblemQuestion(m_members, problem).isEmpty());
            kinds.push_back(problem.kind);
            RepairVocabularyProblem(m_members, problem);
        }
        return kinds;
    }

    CListedSettings m_members;
};

TEST_F(VocabularyListTest, MemberProblemsAreReportedOneAtATimeAndRepairedAsTheyAsk)
{
    using Kind = stVocabularyProblem::Kind;
    AddMember("ab", {"on"});
    AddMember("");
    AddMember("ab", {"off"});
    AddMember("a<b>");
    // The empty member goes first, then the second "ab" with its state "off", then "a<b>" because
    // of its brackets, which leaves one member.
    EXPECT_EQ(RepairAll(), (std::vector{Kind::EmptyMembers, Kind::DuplicateMember, Kind::InvalidMember}));
    const std::vector<stMemberEntry> vocabulary = VocabularyFromList(m_members);
    ASSERT_EQ(vocabulary.size(), 1u);
    EXPECT_EQ(vocabulary[0].name, "ab");
    ASSERT_EQ(vocabulary[0].states.size(), 1u);
    EXPECT_EQ(vocabulary[0].states[0].name, "on") << "the first member stays with its own states";
}

TEST_F(VocabularyListTest, StateProblemsRepairNegationsDuplicatesAndEmpties)
{
    using Kind = stVocabularyProblem::Kind;
    auto &member = AddMember("m", {"¬開", "", "￢", "¬¬開x", "¬¬¬閉", "￢開", "{x}"});
    // Built by hand so that the wording of the question can be checked before any repair changes
    // the list.
    const stVocabularyProblem duplicate{Kind::DuplicateState, 0, 0, "¬開"};
    EXPECT_TRUE(VocabularyProblemQuestion(m_members, duplicate).contains("重複"));
    // The empty state and the lone ￢ are removed, ¬¬開x becomes 開x and ¬¬¬閉 becomes ¬閉. Then ￢開
    // goes because it shares its key with the first state ¬開, and {x} goes because of its
    // brackets.
    EXPECT_EQ(RepairAll(), (std::vector{Kind::EmptyStates, Kind::NegationOnlyState, Kind::MultipleNegations,
                                        Kind::MultipleNegations, Kind::DuplicateState, Kind::InvalidState}));
    QStringList names;
    for (size_t i = 0; i < member.States().Count(); ++i)
        names.append(member.States().ItemAt<CMemberDlgStateListedSettingsItem>(i).name);
    EXPECT_EQ(names, (QStringList{"¬開", "開x", "¬閉"}));
}

TEST_F(VocabularyListTest, TheListStartsFromTheDocumentAndDropsLaterDuplicates)
{
    Data().memberNames = {{"a", "A", {{"s", "S"}}}, {"b", "", {}}};
    AppendDocumentVocabulary(m_members, Data().memberNames);
    // The second "a" carries another explanation; it is the one dropped, so "A" must still be
    // there below.
    AppendDocumentVocabulary(m_members, {{"c", "", {}}, {"a", "other", {}}});
    RemoveDuplicateMembers(m_members);
    const std::vector<stMemberEntry> vocabulary = VocabularyFromList(m_members);
    ASSERT_EQ(vocabulary.size(), 3u);
    EXPECT_EQ(vocabulary[0].explanation, "A");
    EXPECT_EQ(vocabulary[0].states[0].explanation, "S");
    EXPECT_EQ(vocabulary[2].name, "c");
}

} // namespace
