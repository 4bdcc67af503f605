#pragma once

#include "statetable/SttRecords.h"

#include <vector>

// The arrays of the state-transition model. A record's Index is its position
// in its array unless its record says otherwise.
class CXferZipcStruct
{
  public:
    virtual ~CXferZipcStruct() = default;

    std::vector<stZipcHeader> Headers;
    std::vector<stEventMember> EventMembers;
    // Pre-order list of the event group forest (see stEventGroup).
    std::vector<stEventGroup> EventGroups;
    std::vector<stActivity> EventStartActivities;
    std::vector<stActivity> EventEndActivities;
    std::vector<stStateMember> StateMembers;
    std::vector<stStateGroup> StateGroups;
    std::vector<stActivity> StateModeActivities;
    // Also the message, in-mail and flag analysis starts (and ends below).
    std::vector<stActivity> StateStartActivities;
    std::vector<stActivity> StateEndActivities;
    // One entry per table cell, indexed by cell number.
    std::vector<stActionControl> ActionControls;
    std::vector<stActionTransParent> ActionTransParents;
    std::vector<stActionCell> ActionCells;
    std::vector<stActionParent> ActionParents;
    std::vector<stActionChildControl> ActionChildControls;
    std::vector<stActionChild> ActionChildren;
    std::vector<stActionTransChild> ActionTransChildren;
    std::vector<stActionCondChild> ActionCondChildren;
    std::vector<stActionSwitchChild> ActionSwitchChildren;
    // Lines that define events and states, in line order.
    std::vector<stEventWork> EventWorks;
    std::vector<stStateWork> StateWorks;
    // Action lines placed in cells, for the ZIPC text.
    std::vector<stActionWork> ActionWorks;
    // Every other line of the converted block placed in a cell (ignored ones
    // included), in cell order; the HTML table reads it.
    std::vector<stActionWork> TableWorks;

    void Clear();

    int64_t FindEventMemberByDisplayIndex(int64_t n) const;
    int64_t FindEventGroupById(int64_t id) const;
    int64_t FindStateMemberByDisplayIndex(int64_t n) const;
    int64_t FindStateGroupById(int64_t id) const;
    // Members of one top-level group share a display position; every member
    // without a group has one of its own.
    void NumberEventMembers();
    void NumberStateMembers();
    // GroupId of the top-level group entries, numbered from 0 in list order.
    void NumberEventGroups();
    void NumberStateGroups();
    int64_t NextEventGroupId() const;
    int64_t NextStateGroupId() const;
};
