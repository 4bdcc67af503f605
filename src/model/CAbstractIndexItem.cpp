/*
 * Builds and searches the tree that shows where unit functions are placed, and turns placements
 * into outline numbers. A rebuild walks the source's child lists by record number, keeps subtrees
 * whose function is still a child, and writes a path of 1-based positions into the nodes below the
 * start. Path lookup and the test for the primary placement rely on the tree being rebuilt after a
 * change. Select updates the nodes first and then informs the core services, if there are any. The
 * outline number functions join a path with full stops and apply the short or custom form to that
 * text.
 */
#include "model/CAbstractIndexItem.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CIndexItemCommands.h"
#include "model/CoreServiceCalls.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace {
constexpr QChar kOutlineSeparator = u'.';
constexpr QChar kShortSeparator = u'-';
// More than one separator is needed before the short form drops leading levels.
constexpr qsizetype kShortDisplayMinSeparators = 2;

// Pairs are compared directly in short lists, the usual case, which allocates nothing.
constexpr size_t kShortChildrenList = 16;

enum NodeFlag : uint8_t {
    ClosedInToc = 1,
    ClosedInHierarchicalIndex = 2,
    ClosedInStructureDiagram = 4,
    CheckMarked = 8,
};

// Up to 16 entries are compared with those before them; longer lists are sorted in a copy, so that
// equal numbers become neighbours. The source list itself keeps its order.
bool NamesAFunctionTwice(const size_t *first, const size_t *end)
{
    if (end - first <= std::ptrdiff_t(kShortChildrenList)) {
        for (const size_t *each = first; each != end; ++each) {
            if (std::find(first, each, *each) != each)
                return true;
        }
        return false;
    }
    std::vector<size_t> sorted(first, end);
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

// Visits the node before its children, in list order. CollectSubtree gets its pre-order from this.
template <typename Visit> void ForEachNode(CAbstractIndexItem &node, const Visit &visit)
{
    visit(node);
    for (CAbstractIndexItem &child : node.children)
        ForEachNode(child, visit);
}

// Keeps the last two levels: 1.2.3 becomes 1.2-3, and the text after the remaining last full stop
// is 2-3. The text must hold at least one separator, otherwise the index is -1; the caller asks
// for two.
QString ShortOutlineNumber(QString text)
{
    const qsizetype last = text.lastIndexOf(kOutlineSeparator);
    text[last] = kShortSeparator;
    return text.mid(text.lastIndexOf(kOutlineSeparator) + 1);
}

// Replaces the separators from left to right, one delimiter for one joint. With the single
// delimiter "-", 1.2.3 becomes 1-2.3.
QString CustomOutlineNumber(QString text, const QString &delimiters)
{
    qsizetype joint = 0;
    for (QChar &c : text) {
        if (c != kOutlineSeparator)
            continue;
        // Levels beyond the configured separators keep the full stop.
        if (joint < delimiters.size())
            c = delimiters[joint];
        ++joint;
    }
    return text;
}
} // namespace

void CAbstractIndexItem::RebuildTree(const stIndexTreeSource &source, size_t number)
{
    // A rebuild replaces the nodes, so a cut or copy waiting for its paste ends.
    CIndexItemCommands::EndPendingCutOrCopy();
    // One byte per record, all zero at the start and zero again after the walk, since Rebuild
    // takes back the marks it sets.
    std::vector<uint8_t> onPath(source.functions.size(), 0);
    Rebuild(source, number, onPath, true);
}

// Records store what is closed while nodes store what is open, so TakeFlags inverts the three
// closed bits. The check mark keeps its sense.
uint8_t CAbstractIndexItem::NodeFlagsOf(const CZupFunction &function)
{
    return (function.CloseInLexicographical != 0 ? ClosedInToc : 0) |
           (function.CloseInHierarchicalIndex != 0 ? ClosedInHierarchicalIndex : 0) |
           (function.CloseInStructureDiagram != 0 ? ClosedInStructureDiagram : 0) |
           (function.FunctionCheckMark != 0 ? CheckMarked : 0);
}

// The walk reads the flat lists of the source, never the records: on a large
// document the records lie scattered over more memory than the caches hold.
void CAbstractIndexItem::Rebuild(const stIndexTreeSource &source, size_t number, std::vector<uint8_t> &onPath,
                                 bool primary)
{
    primaryPlacement = primary;
    if (number >= source.functions.size()) {
        children.clear();
        return;
    }
    // The function is already an ancestor of this node. Descending again would never end, so the
    // node is flagged and left without children. Being childless, it takes the branch for empty
    // nodes at the next rebuild, which clears the flag if the cycle is gone.
    if (onPath[number]) {
        cycle = 1;
        children.clear();
        return;
    }
    // The children of record n lie from firstChild[n] up to, not including, firstChild[n + 1], so
    // firstChild needs one entry more than there are records. With offsets 0, 2, 2, record 0 has
    // two children and record 1 has none.
    const size_t first = source.children.firstChild[number];
    const size_t end = source.children.firstChild[number + 1];
    // A node without children is treated as new and takes its flags from the record again. One
    // that has children keeps the flags it already holds.
    if (children.empty()) {
        TakeFlags(source.nodeFlags[number]);
        cycle = 0;
        children.resize(end - first);
        for (size_t i = 0; i < children.size(); ++i)
            children[i].function = source.functions[source.children.children[first + i]];
    } else if (!ChildrenShowList(source, first, end)) {
        // This reads the record's own Children, while the loop below pairs the nodes with the
        // source's list by index. Both must therefore name the same functions in the same order.
        RebuildChildrenKeepingSubtrees();
    }
    if (children.empty())
        return;
    // The nodes lie scattered over the heap: what the walk below reads of
    // each child is asked for at once, so that it arrives together.
    for (const CAbstractIndexItem &child : children) {
        // The address may be null for an empty vector; a prefetch is only a hint and does not
        // fault on it.
        __builtin_prefetch(child.path.data());
        __builtin_prefetch(child.children.data());
    }
    // Marked just while the subtree is walked. The mark is removed afterwards so that the same
    // function may appear in a sibling branch without counting as a cycle.
    onPath[number] = 1;
    for (size_t i = 0; i < children.size(); ++i) {
        CAbstractIndexItem &child = children[i];
        const size_t childNumber = source.children.children[first + i];
        const auto position = static_cast<uint32_t>(i + 1);
        // Written only where it changed, which after most edits is nowhere.
        if (child.path.size() != path.size() + 1 || child.path.back() != position ||
            !std::equal(path.begin(), path.end(), child.path.begin())) {
            child.path = path;
            child.path.push_back(position);
        }
        // A child is primary only if this node is primary too and its record is the child's
        // primary parent. Below a secondary placement no node is primary.
        child.Rebuild(source, childNumber, onPath, primary && source.primaryParent[childNumber] == number);
    }
    onPath[number] = 0;
}

bool CAbstractIndexItem::ChildrenShowList(const stIndexTreeSource &source, size_t first, size_t end) const
{
    if (children.size() != end - first)
        return false;
    const size_t *numbers = source.children.children.data();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].function != source.functions[numbers[first + i]])
            return false;
    }
    return !NamesAFunctionTwice(numbers + first, numbers + end);
}

void CAbstractIndexItem::RebuildChildrenKeepingSubtrees()
{
    std::vector<CAbstractIndexItem> previous = std::move(children);
    std::unordered_map<const CZupFunction *, size_t> previousByFunction;
    // If a function had several places before, the last one overwrites the earlier ones, and its
    // subtree is the one carried over.
    for (size_t i = 0; i < previous.size(); ++i)
        previousByFunction[previous[i].function] = i;

    // A subtree is moved to its first new place; a function named again takes
    // a copy of that (not yet rebuilt) subtree, as every place gets its own.
    std::unordered_map<const CZupFunction *, size_t> placedAt;
    children.clear();
    children.reserve(function->Children.size());
    for (CZupFunction *child : function->Children) {
        const auto placed = placedAt.find(child);
        if (placed != placedAt.end()) {
            children.push_back(children[placed->second]);
            continue;
        }
        const auto found = previousByFunction.find(child);
        if (found != previousByFunction.end()) {
            // The index is noted before the move, so a later mention of the function copies the
            // placed node and does not reach for the moved-from one.
            placedAt[child] = children.size();
            children.push_back(std::move(previous[found->second]));
            continue;
        }
        // A fresh node has no children, which makes Rebuild take its flags from the record and
        // fill in its subtree.
        CAbstractIndexItem node;
        node.function = child;
        children.push_back(std::move(node));
    }
}

void CAbstractIndexItem::TakeFlags(uint8_t flags)
{
    openInToc = (flags & ClosedInToc) == 0;
    openInHierarchicalIndex = (flags & ClosedInHierarchicalIndex) == 0;
    openInStructureDiagram = (flags & ClosedInStructureDiagram) == 0;
    checkMark = (flags & CheckMarked) != 0;
}

void CAbstractIndexItem::Reset()
{
    CIndexItemCommands::EndPendingCutOrCopy();
    *this = CAbstractIndexItem();
}

// The path {2, 1} from level 0 leads to the second child and then to its first child. When the
// start node is not the root, firstLevel is the depth of that node, so that the levels above it
// are skipped. A path with no levels left returns the start node itself.
CAbstractIndexItem *CAbstractIndexItem::FindByPath(CAbstractIndexItem &start, const OutlinePath &path,
                                                   size_t firstLevel)
{
    CAbstractIndexItem *node = &start;
    for (size_t level = firstLevel; level < path.size(); ++level) {
        const uint32_t position = path[level];
        // Positions count from 1. Zero or a position past the last child, as in a path kept from
        // before a change, gives null.
        if (position == 0 || position > node->children.size())
            return nullptr;
        node = &node->children[position - 1];
    }
    return node;
}

CAbstractIndexItem *CAbstractIndexItem::FindParent(CAbstractIndexItem &root, const CAbstractIndexItem &node)
{
    // The direct children are checked before any descent. Comparing paths as well lets a copy of a
    // node find its parent; the root of a rebuilt tree has none and gives null.
    for (CAbstractIndexItem &child : root.children) {
        if (&child == &node || child.path == node.path)
            return &root;
    }
    for (CAbstractIndexItem &child : root.children) {
        if (CAbstractIndexItem *parent = FindParent(child, node))
            return parent;
    }
    return nullptr;
}

void CAbstractIndexItem::CollectSubtree(CAbstractIndexItem &node, std::vector<CAbstractIndexItem *> &out)
{
    ForEachNode(node, [&out](CAbstractIndexItem &each) { out.push_back(&each); });
}

size_t CAbstractIndexItem::CountItems(const CAbstractIndexItem &root)
{
    // The node itself counts, so a leaf gives 1.
    size_t count = 1;
    for (const CAbstractIndexItem &child : root.children)
        count += CountItems(child);
    return count;
}

bool CAbstractIndexItem::IsPrimaryPlacement() const
{
    // Paths, not their display texts: the short and custom forms show
    // different places alike (1.2.3 and 5.2.3 both as 2-3).
    return function && path == function->PrimaryOutlinePosition;
}

bool CAbstractIndexItem::IsProvisionalPlacement(CAbstractIndexItem &root, const CAbstractIndexItem &node)
{
    const CAbstractIndexItem *parent = FindParent(root, node);
    if (!parent || !parent->function)
        return false;
    size_t position = 0;
    // The place is found by address alone, although FindParent also accepts an equal path. A copy
    // of a node therefore ends in the false below.
    while (position < parent->children.size() && &parent->children[position] != &node)
        ++position;
    if (position == parent->children.size())
        return false;
    // The child at index n belongs to the Fn line number n, counted from 0 and passing over other
    // kinds of line. The third child thus takes the flag of the third Fn line. This relies on
    // children and Fn lines having the same order, repeated calls included.
    size_t fnLines = 0;
    for (const stLogicLine &line : parent->function->Lines) {
        if (line.ConstNo != LineKind::Fn)
            continue;
        if (fnLines == position)
            return line.ProvisionalPlacement != 0;
        ++fnLines;
    }
    return false;
}

bool CAbstractIndexItem::IsReferenced() const
{
    if (!function)
        return false;
    // The root has an empty path and counts as referenced even when nothing calls it.
    return function->CallCount != 0 || path.empty();
}

QString CAbstractIndexItem::GetName() const
{
    return function ? function->Name : QString();
}

QString CAbstractIndexItem::GetLabel() const
{
    return function ? function->GetLabel() : QString();
}

QString CAbstractIndexItem::GetDisplayName() const
{
    if (!function)
        return QString();
    if (!function->IsShared())
        return function->Name;
    // A shared function shows as [Name] at its primary placement and as [[Name]] elsewhere. With
    // the distinction switched off, every placement shows [Name].
    if (IsPrimaryPlacement() || !GetDocumentData().environment.DistinguishPrimaryOutlineNumber)
        return u'[' + function->Name + u']';
    return u"[[" + function->Name + u"]]";
}

void CAbstractIndexItem::Select(CAbstractIndexItem &root, CAbstractIndexItem &node)
{
    root.ClearSelection();
    node.selected = 1;
    if (CCoreServices *services = CCoreServices::Instance())
        services->IndexSelectionChanged(node);
}

void CAbstractIndexItem::Activate(CAbstractIndexItem &root, CAbstractIndexItem &node)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->ShowFunctionWindowAt(node.function, node.path);
    Select(root, node);
}

void CAbstractIndexItem::EnsureVisibleInTree() const
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->EnsureIndexItemVisible(*this);
}

void CAbstractIndexItem::ClearSelection()
{
    ForEachNode(*this, [](CAbstractIndexItem &node) { node.selected = 0; });
}

void CAbstractIndexItem::ClearMarks()
{
    ForEachNode(*this, [](CAbstractIndexItem &node) { node.highlighted = 0; });
}

void CAbstractIndexItem::ClearMoveSourceMarks()
{
    ForEachNode(*this, [](CAbstractIndexItem &node) { node.moveSource = 0; });
}

namespace {

// Written digit by digit into the text: labels are made for every unit function
// in lists and searches, and a text per number would cost an allocation per level.
void AppendOutlineLevel(QString &text, uint32_t position)
{
    if (!text.isEmpty())
        text += kOutlineSeparator;
    // digits10 is 9 for this type, one less than the longest value needs: 4294967295 has ten
    // digits. The buffer is filled from its end, as the division yields the last digit first.
    char16_t digits[std::numeric_limits<uint32_t>::digits10 + 1];
    char16_t *first = std::end(digits);
    // The body runs at least once, so that position 0 is written as "0" and not as an empty level.
    do {
        *--first = char16_t(u'0' + position % 10);
        position /= 10;
    } while (position != 0);
    text.append(QStringView(first, std::end(digits)));
}

// An estimate for reserving space. A longer level still fits, as the text grows when needed.
constexpr qsizetype kLevelLength = 4;

} // namespace

QString JoinOutlinePosition(const OutlinePath &positions)
{
    if (positions.empty())
        return QStringLiteral("0");
    QString text;
    text.reserve(qsizetype(positions.size()) * kLevelLength);
    for (uint32_t position : positions)
        AppendOutlineLevel(text, position);
    return text;
}

QString JoinOutlinePosition(const QString &parentJoined, const OutlinePath &positions)
{
    // A first level must not take the parent's text, since the root joins to "0": the path {3}
    // gives 3, not 0.3. For deeper paths parentJoined must cover all levels but the last.
    if (positions.size() <= 1)
        return JoinOutlinePosition(positions);
    QString text = parentJoined;
    AppendOutlineLevel(text, positions.back());
    return text;
}

QString FormatOutlineNumber(const OutlinePath &positions, const stEnvironmentSettings &settings)
{
    return FormatJoinedOutlineNumber(JoinOutlinePosition(positions), settings);
}

QString FormatJoinedOutlineNumber(const QString &text, const stEnvironmentSettings &settings)
{
    // The short form goes before the custom one. A number such as 1.2 has a single separator, so
    // it falls through to the custom form or stays as it is.
    if (settings.OutlineShortDisplay && text.count(kOutlineSeparator) >= kShortDisplayMinSeparators)
        return ShortOutlineNumber(text);
    if (settings.OutlineCustomize)
        return CustomOutlineNumber(text, settings.OutlineDelimiterStr);
    return text;
}

QString FormatOutlineNumber(const OutlinePath &positions)
{
    return FormatOutlineNumber(positions, GetDocumentData().environment);
}

CAbstractIndexItem *GetSelectedIndexItem(CAbstractIndexItem &root)
{
    const std::optional<CCoreServices::ActiveWindow> window = GetActiveFunctionWindow();
    if (!window)
        return nullptr;
    // A window without a function of its own stands for the root's function.
    const CZupFunction *function = window->function ? window->function : root.function;
    OutlinePath path;
    if (window->hasIndexPosition) {
        path = window->indexPosition;
    } else {
        // Without a stored position the function's own placements decide: the primary one if the
        // document distinguishes it, otherwise the first in the set of positions.
        if (!function || function->OutlinePositions.empty())
            return nullptr;
        path = GetDocumentData().environment.DistinguishPrimaryOutlineNumber
                   ? function->PrimaryOutlinePosition
                   : *function->OutlinePositions.begin();
    }
    CAbstractIndexItem *node = CAbstractIndexItem::FindByPath(root, path, 0);
    // A stored path may lead to another function after the tree has changed, so the node counts
    // only if it still shows the window's function.
    return node && node->function == function ? node : nullptr;
}

bool IsFirstCallOfCallee(const CZupFunction &function, qsizetype lineIndex)
{
    if (lineIndex < 0 || lineIndex >= function.Lines.size())
        throw std::invalid_argument("logic line index out of range");
    // Only the descriptors are compared, not the kinds of line. With descriptors 7, 9, 7 the lines
    // at 0 and 1 are first calls and the line at 2 is not.
    const uint64_t callee = function.Lines[lineIndex].FunctionDescriptor;
    for (qsizetype i = 0; i < lineIndex; ++i) {
        if (function.Lines[i].FunctionDescriptor == callee)
            return false;
    }
    return true;
}
