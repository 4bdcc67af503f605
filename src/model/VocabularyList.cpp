/*
 * Checks, repairs and converts an editable list of members and their states. A search returns the
 * first problem as a kind with positions or a name; the question function words that value for the
 * user and the repair function acts on it. A repair can remove items or rename a state, so a
 * problem's positions hold only until the list changes and the search must run again after each
 * repair. The other functions append or merge vocabulary entries, compare them, or read the list
 * back into entries.
 */
#include "model/VocabularyList.h"

#include "catalogue/CMessageCatalog.h"
#include "model/stLogicLine.h"

#include <algorithm>

namespace {

using Kind = stVocabularyProblem::Kind;

// A const list still gives out writable items, which the repair and merge functions use to change
// names and definitions in place. The index must be below Count().
CMemberDlgMemberListedSettingsItem &Member(const CListedSettings &members, size_t index)
{
    return members.ItemAt<CMemberDlgMemberListedSettingsItem>(index);
}

CMemberDlgStateListedSettingsItem &State(const CListedSettings &states, size_t index)
{
    return states.ItemAt<CMemberDlgStateListedSettingsItem>(index);
}

// The first state whose name passes the test, as a problem of that kind.
template <class Test>
stVocabularyProblem FirstState(const CListedSettings &states, size_t member, Kind kind, Test test)
{
    for (size_t i = 0; i < states.Count(); ++i) {
        if (test(State(states, i).name))
            return {kind, member, i, State(states, i).name};
    }
    // No name passed: the default kind None converts to false, so callers can chain the checks
    // with if.
    return {};
}

} // namespace

QString ListKindText(QStringView termKey)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (CMessageCatalog::IsJapanese(catalog.GetLanguage()))
        return catalog.GetTerms().GetEntry(termKey, kLanguageJapanese, u"");
    return catalog.GetTerms().GetEntry(termKey, kLanguageEnglish, kNumberPlural);
}

void AppendDocumentVocabulary(CListedSettings &members, const std::vector<stMemberEntry> &vocabulary)
{
    for (const stMemberEntry &entry : vocabulary) {
        auto member = std::make_unique<CMemberDlgMemberListedSettingsItem>(entry.name, entry.explanation);
        for (const stStateEntry &state : entry.states)
            member->States().Append(
                std::make_unique<CMemberDlgStateListedSettingsItem>(state.name, state.explanation));
        members.Append(std::move(member));
    }
}

// The empty and duplicate kinds concern the whole list and leave the member index at 0; only an
// invalid name carries its own position.
stVocabularyProblem FindMemberProblem(const CListedSettings &members)
{
    if (members.HasEmptyItem())
        return {Kind::EmptyMembers, 0, 0, {}};
    QString key;
    if (members.FindDuplicate(key))
        return {Kind::DuplicateMember, 0, 0, key};
    for (size_t i = 0; i < members.Count(); ++i) {
        if (Member(members, i).IsInvalid())
            return {Kind::InvalidMember, i, 0, Member(members, i).name};
    }
    return {};
}

stVocabularyProblem FindStateProblem(const CListedSettings &members, size_t member)
{
    const CListedSettings &states = Member(members, member).States();
    if (states.HasEmptyItem())
        return {Kind::EmptyStates, member, 0, {}};
    if (auto problem = FirstState(states, member, Kind::NegationOnlyState, IsNegationMarksOnly))
        return problem;
    // Checked before duplicates because this kind is repaired by rewriting the name: should the
    // new form equal another state's name, the next search still catches it as a duplicate.
    if (auto problem = FirstState(states, member, Kind::MultipleNegations, HasMultipleNegations))
        return problem;
    QString key;
    if (states.FindDuplicate(key))
        return {Kind::DuplicateState, member, 0, key};
    return FirstState(states, member, Kind::InvalidState, ContainsNotationBracket);
}

// State checks start only when all member names pass, so no question is asked about the states of
// a member that a member repair would delete.
stVocabularyProblem FindVocabularyProblem(const CListedSettings &members)
{
    if (auto problem = FindMemberProblem(members))
        return problem;
    for (size_t i = 0; i < members.Count(); ++i) {
        if (auto problem = FindStateProblem(members, i))
            return problem;
    }
    return {};
}

QString VocabularyProblemQuestion(const CListedSettings &members, const stVocabularyProblem &problem)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // A problem without a position leaves the index at 0, which is out of range for an empty list;
    // the name then stays empty.
    const QString memberName =
        problem.member < members.Count() ? Member(members, problem.member).name : QString();
    switch (problem.kind) {
    case Kind::EmptyMembers:
        return catalog.ConfirmDeleteEmptyItems(ListKindText(u"MemberName"));
    case Kind::DuplicateMember:
        return catalog.ConfirmDeleteDuplicateItem(ListKindText(u"MemberName"), problem.key);
    case Kind::InvalidMember:
        return catalog.MemberNameBadCharsWillBeDeleted(problem.key);
    case Kind::EmptyStates:
        return catalog.EmptyStateNamesWillBeDeleted(memberName);
    case Kind::NegationOnlyState:
        return catalog.NegationOnlyStateNamesWillBeDeleted(memberName, problem.key);
    case Kind::MultipleNegations:
        return catalog.MultipleNegationsWillBeDeleted(memberName, problem.key);
    case Kind::DuplicateState:
        // This question exists in Japanese only.
        return QStringLiteral("メンバー名 \"") + memberName + QStringLiteral("\" に状態名 \"") + problem.key +
               QStringLiteral("\" が重複して登録されています。\n重複する状態名を削除してよろしいですか？");
    case Kind::InvalidState:
        return catalog.StateNameBadCharsWillBeDeleted(memberName, problem.key);
    case Kind::None:
        break;
    }
    return QString();
}

void RepairVocabularyProblem(CListedSettings &members, const stVocabularyProblem &problem)
{
    switch (problem.kind) {
    case Kind::EmptyMembers:
        members.RemoveEmptyItems();
        return;
    case Kind::DuplicateMember:
        members.RemoveDuplicatesOf(problem.key);
        return;
    case Kind::InvalidMember:
        members.RemoveAt(problem.member);
        return;
    case Kind::None:
        return;
    default:
        break;
    }
    // Only state kinds get here, as the first switch returns for the others, so the index is the
    // one the state search was given.
    CListedSettings &states = Member(members, problem.member).States();
    switch (problem.kind) {
    case Kind::EmptyStates:
        states.RemoveEmptyItems();
        break;
    case Kind::NegationOnlyState:
    case Kind::InvalidState:
        states.RemoveAt(problem.state);
        break;
    case Kind::MultipleNegations:
        // The one repair that keeps the item: the name is replaced by its normal form and the
        // definition stays.
        State(states, problem.state).name = NormalNegationForm(State(states, problem.state).name);
        break;
    case Kind::DuplicateState:
        states.RemoveDuplicatesOf(problem.key);
        break;
    default:
        break;
    }
}

// Definitions already in the list win. If the list holds A with no definition and state x, an
// entry A defined as d with states x and y sets A's definition to d and appends y after x.
void MergeVocabularyIntoList(CListedSettings &members, const std::vector<stMemberEntry> &vocabulary)
{
    for (const stMemberEntry &entry : vocabulary) {
        CMemberDlgMemberListedSettingsItem *member = nullptr;
        for (size_t i = 0; i < members.Count() && !member; ++i) {
            if (Member(members, i).name == entry.name)
                member = &Member(members, i);
        }
        if (!member) {
            // The list is searched afresh for each entry, so a later entry of the same name merges
            // into the member appended here.
            AppendDocumentVocabulary(members, {entry});
            continue;
        }
        if (member->definition.isEmpty())
            member->definition = entry.explanation;
        CListedSettings &states = member->States();
        for (const stStateEntry &state : entry.states) {
            CMemberDlgStateListedSettingsItem *known = nullptr;
            for (size_t s = 0; s < states.Count() && !known; ++s) {
                if (State(states, s).name == state.name)
                    known = &State(states, s);
            }
            if (!known)
                states.Append(
                    std::make_unique<CMemberDlgStateListedSettingsItem>(state.name, state.explanation));
            else if (known->definition.isEmpty())
                known->definition = state.explanation;
        }
    }
}

void RemoveDuplicateMembers(CListedSettings &members)
{
    QString key;
    // Each pass handles one repeated name, so the loop runs until no name occurs twice.
    while (members.FindDuplicate(key))
        members.RemoveDuplicatesOf(key);
}

bool SameVocabulary(const std::vector<stMemberEntry> &a, const std::vector<stMemberEntry> &b)
{
    const auto sameState = [](const stStateEntry &x, const stStateEntry &y) {
        return x.name == y.name && x.explanation == y.explanation;
    };
    const auto sameMember = [&sameState](const stMemberEntry &x, const stMemberEntry &y) {
        return x.name == y.name && x.explanation == y.explanation &&
               std::equal(x.states.begin(), x.states.end(), y.states.begin(), y.states.end(), sameState);
    };
    // Giving both ends makes the lengths count: a vocabulary differs from a longer one that begins
    // with the same entries.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameMember);
}

std::vector<stMemberEntry> VocabularyFromList(const CListedSettings &members)
{
    std::vector<stMemberEntry> vocabulary;
    vocabulary.reserve(members.Count());
    // Names are copied unchecked, so empty or duplicate ones in the list reach the result too.
    for (size_t i = 0; i < members.Count(); ++i) {
        const auto &member = Member(members, i);
        stMemberEntry entry{member.name, member.definition, {}};
        for (size_t s = 0; s < member.States().Count(); ++s)
            entry.states.push_back({State(member.States(), s).name, State(member.States(), s).definition});
        vocabulary.push_back(std::move(entry));
    }
    return vocabulary;
}
