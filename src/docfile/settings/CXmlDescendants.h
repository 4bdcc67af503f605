#pragma once

#include <initializer_list>
#include <pugixml.hpp>
#include <vector>

// The node after `node` in document order inside root's subtree, or a null node.
inline pugi::xml_node NextInDocumentOrder(pugi::xml_node node, pugi::xml_node root)
{
    if (node.first_child())
        return node.first_child();
    while (node != root && !node.next_sibling())
        node = node.parent();
    return node == root ? pugi::xml_node() : node.next_sibling();
}

// Calls f(element) for every element below root, in document order, without
// recursion, so that nesting depth costs no stack.
template <typename F> void ForEachDescendantElement(pugi::xml_node root, F &&f)
{
    for (pugi::xml_node node = root.first_child(); node; node = NextInDocumentOrder(node, root)) {
        if (node.type() == pugi::node_element)
            f(node);
    }
}

// The first element below root, in document order, for which pred is true; a null node when none.
template <typename P> pugi::xml_node FindDescendantElement(pugi::xml_node root, P &&pred)
{
    for (pugi::xml_node node = root.first_child(); node; node = NextInDocumentOrder(node, root)) {
        if (node.type() == pugi::node_element && pred(node))
            return node;
    }
    return {};
}

// The descendants of one element that carry one of a few tag names, collected
// in one walk, in document order. A reader that looks up several names below
// the same element builds one of these instead of walking the subtree once per name.
class CXmlDescendants
{
  public:
    CXmlDescendants(pugi::xml_node element, std::initializer_list<const char *> tags);

    // The first descendant with the tag, or a null node. The tag must be one of those given.
    pugi::xml_node First(const char *tag) const;
    // Every descendant with the tag, in document order.
    const std::vector<pugi::xml_node> &All(const char *tag) const;

  private:
    struct Group
    {
        const char *tag;
        std::vector<pugi::xml_node> nodes;
    };
    const Group &GroupOf(const char *tag) const;

    std::vector<Group> m_groups;
};
