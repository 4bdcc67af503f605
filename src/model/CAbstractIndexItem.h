#pragma once

#include <QString>

#include <cstdint>
#include <unordered_set>
#include <vector>

class CZupFunction;
struct stEnvironmentSettings;

// One placement of a unit function in the index tree: the place where a
// parent's children list names it. The tree is derived data, rebuilt from the
// children lists after every change; nodes are held by value, so a node's
// address is valid only until the next change of the tree.
class CAbstractIndexItem
{
  public:
    using Path = std::vector<uint32_t>;
    using FunctionSet = std::unordered_set<const CZupFunction *>;

    CAbstractIndexItem() = default;

    // Rebuilds this node's subtree from the children lists, keeping the flags
    // of subtrees whose unit function is still a child.
    void BuildTree(FunctionSet ancestors);
    // Sets this node's primary-placement flag and assigns paths and flags below.
    void AssignPaths(bool primary);
    // Frees the children and returns every field to the state of a new node.
    void Reset();

    static CAbstractIndexItem *FindByPath(CAbstractIndexItem &start, const Path &path, size_t firstLevel);
    static CAbstractIndexItem *FindParent(CAbstractIndexItem &root, const CAbstractIndexItem &node);
    static void CollectSubtree(CAbstractIndexItem &node, std::vector<CAbstractIndexItem *> &out);
    static size_t CountItems(const CAbstractIndexItem &root);

    bool IsPrimaryPlacement() const;
    static bool IsProvisionalPlacement(CAbstractIndexItem &root, const CAbstractIndexItem &node);
    bool IsReferenced() const;
    QString GetName() const;
    QString GetLabel() const;
    QString GetDisplayName() const;

    // Marks the node selected in the whole tree and tells the panes.
    static void Select(CAbstractIndexItem &root, CAbstractIndexItem &node);
    // What a click on the node does: shows its function window, stores the
    // node's path there, then selects the node.
    static void Activate(CAbstractIndexItem &root, CAbstractIndexItem &node);
    void EnsureVisibleInTree() const;
    void ClearSelection();
    void ClearMarks();
    void ClearMoveSourceMarks();

    std::vector<CAbstractIndexItem> children;
    CZupFunction *function = nullptr;
    Path path;
    uint8_t openInToc = 1;
    uint8_t openInHierarchicalIndex = 1;
    uint8_t openInStructureDiagram = 1;
    uint8_t cycle = 0;
    uint8_t primaryPlacement = 0;
    uint8_t moveSource = 0;
    uint8_t selected = 0;
    uint8_t highlighted = 0;
    uint8_t checkMark = 0;
    // The node's entry in the table-of-contents tree, owned by that pane.
    void *treeItem = nullptr;

  private:
    void TakeFlagsFromFunction();
};

// The positions joined by "."; "0" for the empty path.
QString JoinOutlinePosition(const CAbstractIndexItem::Path &positions);
// The outline number under the given display options (short, custom separators).
QString FormatOutlineNumber(const CAbstractIndexItem::Path &positions, const stEnvironmentSettings &settings);
// The outline number under the open document's display options.
QString FormatOutlineNumber(const CAbstractIndexItem::Path &positions);
// The node of the active function window, or null.
CAbstractIndexItem *GetSelectedIndexItem(CAbstractIndexItem &root);
// True when no line before the given one calls the same unit function.
bool IsFirstCallOfCallee(const CZupFunction &function, size_t lineIndex);
