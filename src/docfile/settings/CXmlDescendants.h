#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <pugixml.hpp>
#include <vector>

// True when the element name is the tag. Compared in place, character by
// character: names are short, and the first character decides most of them.
inline bool IsTag(const char *name, const char *tag)
{
    size_t i = 0;
    for (; tag[i] != '\0'; ++i) {
        if (name[i] != tag[i])
            return false;
    }
    return name[i] == '\0';
}

// Calls f(node) for every node below root, in document order; a false
// result of f stops the walk. pugixml walks its tree itself, without
// recursion, so nesting depth costs no stack. The documents are parsed without
// comments and processing instructions, so the nodes are elements and texts;
// a text has an empty name, so a test of the name passes over it.
template <typename F> class CXmlWalker : public pugi::xml_tree_walker
{
  public:
    explicit CXmlWalker(F &f) : m_f(f) {}
    bool for_each(pugi::xml_node &node) override { return m_f(node); }

  private:
    F &m_f;
};

template <typename F> void ForEachDescendantElement(pugi::xml_node root, F &&f)
{
    // Most elements that are searched hold no others: those need no walker.
    if (!root.first_child())
        return;
    auto visit = [&f](pugi::xml_node node) {
        f(node);
        return true;
    };
    CXmlWalker<decltype(visit)> walker(visit);
    root.traverse(walker);
}

// The first node below root, in document order, for which pred is true; a null node when none.
template <typename P> pugi::xml_node FindDescendantElement(pugi::xml_node root, P &&pred)
{
    pugi::xml_node found;
    auto visit = [&](pugi::xml_node node) {
        if (!pred(node))
            return true;
        found = node;
        return false;
    };
    CXmlWalker<decltype(visit)> walker(visit);
    root.traverse(walker);
    return found;
}

// The elements named tag below root, in document order, leaving out those
// inside one already found: an element that holds one whole record (a unit
// function, a member name, a table row) is read with everything below it, so a
// record nested in another is not read again, and deep nesting in a damaged
// file costs linear time, not quadratic.
std::vector<pugi::xml_node> OutermostDescendants(pugi::xml_node root, const char *tag);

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
    // The first characters of the tags, so that most names are passed over at once.
    std::array<bool, 256> m_firstCharacters{};
};
