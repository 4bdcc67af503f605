#pragma once

#include "model/CTreeExtent.h"
#include "model/CZupFunction.h"

#include <QString>

#include <cstdint>
#include <vector>

struct stEnvironmentSettings;

// What the index tree is rebuilt from, by the numbers of the records in one
// refresh's index: the records, their children lists, each one's primary
// parent (or none) and the flags that a new node takes from its record.
struct stIndexTreeSource
{
    const std::vector<CZupFunction *> &functions;
    const CTreeExtent::ChildLists &children;
    const std::vector<size_t> &primaryParent;
    const std::vector<uint8_t> &nodeFlags;
};

// One placement of a unit function in the index tree: the place where a
// parent's children list names it. The tree is derived data, rebuilt from the
// children lists after every change; nodes are held by value, so a node's
// address is valid only until the next change of the tree.
class CAbstractIndexItem
{
  public:
    // Rebuilds this node's subtree from the source, the node standing for the
    // record of the given number (none past the last one), and assigns paths
    // and primary-placement flags below it; the node itself is a primary
    // placement. Subtrees whose unit function is still a child keep their flags.
    void RebuildTree(const stIndexTreeSource &source, size_t number);
    // The flags of the source that a new node of the function takes.
    static uint8_t NodeFlagsOf(const CZupFunction &function);
    // Frees the children and returns every field to the state of a new node.
    void Reset();

    // The node at the path, descending from the start node from the given level on.
    static CAbstractIndexItem *FindByPath(CAbstractIndexItem &start, const OutlinePath &path,
                                          size_t firstLevel);
    // The node one of whose children is the node, by identity or by an equal path.
    static CAbstractIndexItem *FindParent(CAbstractIndexItem &root, const CAbstractIndexItem &node);
    // Appends the node and its descendants in pre-order.
    static void CollectSubtree(CAbstractIndexItem &node, std::vector<CAbstractIndexItem *> &out);
    static size_t CountItems(const CAbstractIndexItem &root);

    bool IsPrimaryPlacement() const;
    // The provisional flag of the Fn line that places the node.
    static bool IsProvisionalPlacement(CAbstractIndexItem &root, const CAbstractIndexItem &node);
    // False for nodes of unit functions that no Fn line of the document calls.
    bool IsReferenced() const;
    QString GetName() const;
    QString GetLabel() const;
    QString GetDisplayName() const;

    // Marks the node as the only selected one of the tree and tells the panes.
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
    OutlinePath path;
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
    // The marks hold the numbers of the unit functions on the path above the node.
    void Rebuild(const stIndexTreeSource &source, size_t number, std::vector<uint8_t> &onPath, bool primary);
    // True when the children show the children list in order, each unit
    // function once: rebuilding them would give each its own subtree back.
    bool ChildrenShowList(const stIndexTreeSource &source, size_t first, size_t end) const;
    void RebuildChildrenKeepingSubtrees();
    void TakeFlags(uint8_t flags);
};

// The positions joined by "."; "0" for the empty path.
QString JoinOutlinePosition(const OutlinePath &positions);
// The same, one level below a parent whose joined positions are given: a walk down the tree
// writes each level once.
QString JoinOutlinePosition(const QString &parentJoined, const OutlinePath &positions);
// The outline number under the given display options (short or custom separators).
QString FormatOutlineNumber(const OutlinePath &positions, const stEnvironmentSettings &settings);
// The same from the joined positions.
QString FormatJoinedOutlineNumber(const QString &joined, const stEnvironmentSettings &settings);
// The outline number under the open document's display options.
QString FormatOutlineNumber(const OutlinePath &positions);
// The node of the active function window in the tree below the root, or null.
CAbstractIndexItem *GetSelectedIndexItem(CAbstractIndexItem &root);
// True when no line before the given one calls the same unit function; throws
// std::invalid_argument for an index outside the lines.
bool IsFirstCallOfCallee(const CZupFunction &function, qsizetype lineIndex);
