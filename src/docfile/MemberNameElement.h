#pragma once

#include "model/stMemberEntry.h"

#include <pugixml.hpp>
#include <vector>

// The member-name vocabulary: "MemberNameRegister" with one "MemberName" per
// member, each holding "Name", "Explanation" and its "StateName" children.

void WriteMemberNameRegister(pugi::xml_node document, const std::vector<stMemberEntry> &members);
void WriteMemberNameElement(pugi::xml_node element, const stMemberEntry &member);
// Every "MemberName" below the register, in document order.
std::vector<stMemberEntry> ReadMemberNameRegister(pugi::xml_node memberNameRegister);
// Reads the texts from child elements, or from the attributes "Name" and
// "Explanation" that some writers used instead.
stMemberEntry ReadMemberNameElement(pugi::xml_node element);
