/*
 * Writes member entries, each with its states, as nested XML elements and reads them back into the
 * same structures. Both directions go register, then member, then state, and members and states
 * share one pair of text fields, so one helper writes that pair and one reads it at either level.
 * Writing produces child elements only, so entries read from attributes come out as elements when
 * written again.
 */
#include "docfile/MemberNameElement.h"

#include "docfile/CXmlTextWriter.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/TextUtilities.h"

namespace {

// A name or explanation is a child element; files that carry it as an
// attribute of the same name are read as well.
QString ReadEntryText(const CXmlDescendants &lookup, pugi::xml_node element, const char *tag)
{
    // A child that is present wins even when it is empty; the attribute is consulted only when no
    // such child is found.
    if (const pugi::xml_node child = lookup.First(tag))
        return GetXmlNodeText(child);
    return GetXmlAttributeText(element, tag);
}

void WriteEntry(CXmlTextWriter &writer, const QString &name, const QString &explanation)
{
    AppendTextElement(writer, "Name", name);
    AppendTextElement(writer, "Explanation", explanation);
}

} // namespace

void WriteMemberNameRegister(CXmlTextWriter &writer, const std::vector<stMemberEntry> &members)
{
    // The register element is written even when there are no members.
    writer.StartElement("MemberNameRegister");
    for (const stMemberEntry &member : members)
        WriteMemberNameElement(writer, member);
    writer.EndElement();
}

void WriteMemberNameElement(CXmlTextWriter &writer, const stMemberEntry &member)
{
    writer.StartElement("MemberName");
    WriteEntry(writer, member.name, member.explanation);
    // The member's own texts come before its states, which repeat the same two tags one level
    // down.
    for (const stStateEntry &state : member.states) {
        writer.StartElement("StateName");
        WriteEntry(writer, state.name, state.explanation);
        writer.EndElement();
    }
    writer.EndElement();
}

std::vector<stMemberEntry> ReadMemberNameRegister(pugi::xml_node memberNameRegister)
{
    std::vector<stMemberEntry> members;
    for (pugi::xml_node element : OutermostDescendants(memberNameRegister, "MemberName"))
        members.push_back(ReadMemberNameElement(element));
    return members;
}

stMemberEntry ReadMemberNameElement(pugi::xml_node element)
{
    const CXmlDescendants lookup(element, {"Name", "Explanation"});
    stMemberEntry member;
    // A name is one line, whatever the file holds; an explanation keeps its line feeds.
    member.name = CleanSingleLine(ReadEntryText(lookup, element, "Name"));
    member.explanation = ReadEntryText(lookup, element, "Explanation");
    for (pugi::xml_node stateElement : OutermostDescendants(element, "StateName")) {
        const CXmlDescendants stateLookup(stateElement, {"Name", "Explanation"});
        // The values fill the state entry by position, so the name has to stay before the
        // explanation.
        member.states.push_back({CleanSingleLine(ReadEntryText(stateLookup, stateElement, "Name")),
                                 ReadEntryText(stateLookup, stateElement, "Explanation")});
    }
    return member;
}
