/*
 * Numbers the members and groups of the state-transition model and finds them again by those
 * numbers. Events and states share the same templates, and the methods only choose the list.
 * Lookups scan from the front and return the stored Index of the first match, or -1, so the
 * numbering has to run before them.
 */
#include "statetable/CXferZipcStruct.h"

#include <algorithm>

namespace {

template <typename Member> int64_t FindByDisplayIndex(const std::vector<Member> &members, int64_t n)
{
    for (const Member &member : members) {
        if (member.DisplayIndex == n)
            return member.Index;
    }
    return -1;
}

template <typename Group> int64_t FindById(const std::vector<Group> &groups, int64_t id)
{
    for (const Group &group : groups) {
        if (group.GroupId == id)
            return group.Index;
    }
    return -1;
}

// Neighbours with the same group share a number, while -1 never joins its neighbour. Group ids 7,
// 7, -1, -1, 7 give 0, 0, 1, 2, 3.
template <typename Member> void NumberMembers(std::vector<Member> &members)
{
    int64_t counter = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        if (i > 0 && (members[i].GroupId == -1 || members[i].GroupId != members[i - 1].GroupId))
            ++counter;
        members[i].DisplayIndex = counter;
    }
}

// Walks the pre-order list as a tree: an entry is top-level when no group
// above it still waits for children. Counting only ChildCount - 1 per entry
// would take a nested group that closes its parent for a top-level one.
template <typename Group> void NumberGroups(std::vector<Group> &groups)
{
    int64_t next = 0;
    std::vector<int64_t> pending; // children still to come, per open group
    for (Group &group : groups) {
        if (pending.empty() && group.ChildCount > 0)
            group.GroupId = next++;
        // An entry is counted off its parent before its own children are pushed. With child counts
        // 2, 0, 1, 0, 1, 0 the fourth entry closes both open groups, so the fifth is top-level and
        // gets id 1.
        if (!pending.empty())
            --pending.back();
        if (group.ChildCount > 0)
            pending.push_back(group.ChildCount);
        while (!pending.empty() && pending.back() <= 0)
            pending.pop_back();
    }
}

// Gaps aren't reused: ids 0 and 4 give 5. A list with only -1 gives 0.
template <typename Group> int64_t NextGroupId(const std::vector<Group> &groups)
{
    int64_t largest = -1;
    for (const Group &group : groups)
        largest = std::max(largest, group.GroupId);
    return groups.empty() ? 0 : largest + 1;
}

} // namespace

void CXferZipcStruct::Clear()
{
    *this = CXferZipcStruct();
}

int64_t CXferZipcStruct::FindEventMemberByDisplayIndex(int64_t n) const
{
    return FindByDisplayIndex(EventMembers, n);
}

int64_t CXferZipcStruct::FindEventGroupById(int64_t id) const
{
    return FindById(EventGroups, id);
}

int64_t CXferZipcStruct::FindStateMemberByDisplayIndex(int64_t n) const
{
    return FindByDisplayIndex(StateMembers, n);
}

int64_t CXferZipcStruct::FindStateGroupById(int64_t id) const
{
    return FindById(StateGroups, id);
}

void CXferZipcStruct::NumberEventMembers()
{
    NumberMembers(EventMembers);
}

void CXferZipcStruct::NumberStateMembers()
{
    NumberMembers(StateMembers);
}

void CXferZipcStruct::NumberEventGroups()
{
    NumberGroups(EventGroups);
}

void CXferZipcStruct::NumberStateGroups()
{
    NumberGroups(StateGroups);
}

int64_t CXferZipcStruct::NextEventGroupId() const
{
    return NextGroupId(EventGroups);
}

int64_t CXferZipcStruct::NextStateGroupId() const
{
    return NextGroupId(StateGroups);
}
