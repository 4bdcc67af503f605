/*
 * Collects elements by tag name in two ways. The class sorts the wanted descendants into one group
 * per tag during construction, and later lookups only read those groups. The free function instead
 * steps through the tree itself, because it has to jump over the subtree of each match, which the
 * shared walker does not do.
 */
#include "docfile/settings/CXmlDescendants.h"

#include <cstring>
#include <stdexcept>

// The tag pointers are kept, not their text, so the strings must outlive this object, as literals
// do.
CXmlDescendants::CXmlDescendants(pugi::xml_node element, std::initializer_list<const char *> tags)
{
    m_groups.reserve(tags.size());
    for (const char *tag : tags) {
        m_groups.push_back({tag, {}});
        m_firstCharacters[static_cast<unsigned char>(tag[0])] = true;
    }
    ForEachDescendantElement(element, [this](pugi::xml_node node) {
        const char *name = node.name();
        if (!m_firstCharacters[static_cast<unsigned char>(name[0])])
            return;
        for (Group &group : m_groups) {
            if (IsTag(name, group.tag)) {
                group.nodes.push_back(node);
                // A node joins one group only; were a tag given twice, the second group would stay
                // empty, and lookups would find the first.
                return;
            }
        }
    });
}

namespace {

// The node after `node` in document order inside root's subtree, or a null node.
pugi::xml_node NextInDocumentOrder(pugi::xml_node node, pugi::xml_node root)
{
    if (node.first_child())
        return node.first_child();
    // Climbs until an ancestor has a next sibling; reaching root means the subtree is done, and
    // root's own siblings are never entered.
    while (node != root && !node.next_sibling())
        node = node.parent();
    return node == root ? pugi::xml_node() : node.next_sibling();
}

template <typename F> void ForEachOutermost(pugi::xml_node root, const char *tag, const F &f)
{
    pugi::xml_node node = root.first_child();
    while (node) {
        if (!IsTag(node.name(), tag)) {
            node = NextInDocumentOrder(node, root);
            continue;
        }
        // Called before the step onward, so f must leave the node in its place in the tree.
        f(node);
        // Past the found element's subtree.
        while (node != root && !node.next_sibling())
            node = node.parent();
        node = node == root ? pugi::xml_node() : node.next_sibling();
    }
}
} // namespace

std::vector<pugi::xml_node> OutermostDescendants(pugi::xml_node root, const char *tag)
{
    // Counted first: a document's unit functions are many, and a growing
    // array would allocate about twice what it keeps.
    size_t count = 0;
    ForEachOutermost(root, tag, [&count](pugi::xml_node) { ++count; });
    std::vector<pugi::xml_node> found;
    found.reserve(count);
    ForEachOutermost(root, tag, [&found](pugi::xml_node node) { found.push_back(node); });
    return found;
}

pugi::xml_node CXmlDescendants::First(const char *tag) const
{
    const std::vector<pugi::xml_node> &nodes = GroupOf(tag).nodes;
    return nodes.empty() ? pugi::xml_node() : nodes.front();
}

const std::vector<pugi::xml_node> &CXmlDescendants::All(const char *tag) const
{
    // The reference points into this object and is valid only while it lives.
    return GroupOf(tag).nodes;
}

const CXmlDescendants::Group &CXmlDescendants::GroupOf(const char *tag) const
{
    for (const Group &group : m_groups) {
        // Comparing pointers first saves the text comparison when the caller passes the very same
        // literal.
        if (group.tag == tag || std::strcmp(group.tag, tag) == 0)
            return group;
    }
    // Reached only for a tag not given at construction; a given tag without matches yields an
    // empty group instead.
    throw std::logic_error("tag was not collected");
}
