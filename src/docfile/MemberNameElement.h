#pragma once

#include "model/stMemberEntry.h"

#include <pugixml.hpp>
#include <vector>

class CXmlTextWriter;

// The member-name vocabulary: "MemberNameRegister" with one "MemberName" per
// member, each holding "Name", "Explanation" and its "StateName" children.

void WriteMemberNameRegister(CXmlTextWriter &writer, const std::vector<stMemberEntry> &members);
void WriteMemberNameElement(CXmlTextWriter &writer, const stMemberEntry &member);
// Every "MemberName" below the register, in document order.
std::vector<stMemberEntry> ReadMemberNameRegister(pugi::xml_node memberNameRegister);
// Reads the texts from child elements, or from the attributes "Name" and
// "Explanation" that some writers used instead.
stMemberEntry ReadMemberNameElement(pugi::xml_node element);
