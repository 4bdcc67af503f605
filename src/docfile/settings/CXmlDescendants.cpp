#include "docfile/settings/CXmlDescendants.h"

#include <cstring>
#include <stdexcept>

CXmlDescendants::CXmlDescendants(pugi::xml_node element, std::initializer_list<const char *> tags)
{
    m_groups.reserve(tags.size());
    for (const char *tag : tags)
        m_groups.push_back({tag, {}});
    ForEachDescendantElement(element, [this](pugi::xml_node node) {
        const char *name = node.name();
        for (Group &group : m_groups) {
            if (std::strcmp(name, group.tag) == 0) {
                group.nodes.push_back(node);
                return;
            }
        }
    });
}

pugi::xml_node CXmlDescendants::First(const char *tag) const
{
    const std::vector<pugi::xml_node> &nodes = GroupOf(tag).nodes;
    return nodes.empty() ? pugi::xml_node() : nodes.front();
}

const std::vector<pugi::xml_node> &CXmlDescendants::All(const char *tag) const
{
    return GroupOf(tag).nodes;
}

const CXmlDescendants::Group &CXmlDescendants::GroupOf(const char *tag) const
{
    for (const Group &group : m_groups) {
        if (group.tag == tag || std::strcmp(group.tag, tag) == 0)
            return group;
    }
    throw std::logic_error("tag was not collected");
}
