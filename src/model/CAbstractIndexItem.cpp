#include "model/CAbstractIndexItem.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CIndexItemCommands.h"
#include "model/CoreServiceCalls.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace {
constexpr QChar kOutlineSeparator = u'.';
constexpr QChar kShortSeparator = u'-';
// More than one separator is needed before the short form drops leading levels.
constexpr qsizetype kShortDisplayMinSeparators = 2;

// Pairs are compared directly in short lists, the usual case, which allocates nothing.
constexpr qsizetype kShortChildrenList = 16;

bool NamesAFunctionTwice(const QList<CZupFunction *> &list)
{
    if (list.size() <= kShortChildrenList) {
        for (auto each = list.cbegin(); each != list.cend(); ++each) {
            if (std::find(list.cbegin(), each, *each) != each)
                return true;
        }
        return false;
    }
    std::vector<const CZupFunction *> sorted(list.cbegin(), list.cend());
    std::sort(sorted.begin(), sorted.end(), std::less<const CZupFunction *>());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

template <typename Visit> void ForEachNode(CAbstractIndexItem &node, const Visit &visit)
{
    visit(node);
    for (CAbstractIndexItem &child : node.children)
        ForEachNode(child, visit);
}

QString ShortOutlineNumber(QString text)
{
    const qsizetype last = text.lastIndexOf(kOutlineSeparator);
    text[last] = kShortSeparator;
    return text.mid(text.lastIndexOf(kOutlineSeparator) + 1);
}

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

void CAbstractIndexItem::BuildTree(FunctionSet ancestors)
{
    // A rebuild replaces the nodes, so a cut or copy waiting for its paste ends.
    CIndexItemCommands::EndPendingCutOrCopy();
    Rebuild(ancestors);
}

void CAbstractIndexItem::Rebuild(FunctionSet &ancestors)
{
    if (!function) {
        children.clear();
        return;
    }
    if (ancestors.contains(function)) {
        cycle = 1;
        children.clear();
        return;
    }
    if (children.empty()) {
        TakeFlagsFromFunction();
        cycle = 0;
        children.resize(function->Children.size());
        for (qsizetype i = 0; i < function->Children.size(); ++i)
            children[i].function = function->Children[i];
    } else if (!ChildrenShowList()) {
        RebuildChildrenKeepingSubtrees();
    }
    // Most nodes are leaves; they need no entry in the set, which would
    // allocate and free one.
    if (children.empty())
        return;
    // One set shared down the walk, so it holds exactly the unit functions on
    // the path from the root to the node being rebuilt.
    ancestors.insert(function);
    for (CAbstractIndexItem &child : children)
        child.Rebuild(ancestors);
    ancestors.erase(function);
}

bool CAbstractIndexItem::ChildrenShowList() const
{
    const QList<CZupFunction *> &list = function->Children;
    if (std::ssize(children) != list.size())
        return false;
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].function != list[i])
            return false;
    }
    return !NamesAFunctionTwice(list);
}

void CAbstractIndexItem::RebuildChildrenKeepingSubtrees()
{
    std::vector<CAbstractIndexItem> previous = std::move(children);
    std::unordered_map<const CZupFunction *, size_t> previousByFunction;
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
            placedAt[child] = children.size();
            children.push_back(std::move(previous[found->second]));
            continue;
        }
        CAbstractIndexItem node;
        node.function = child;
        children.push_back(std::move(node));
    }
}

void CAbstractIndexItem::TakeFlagsFromFunction()
{
    openInToc = function->CloseInLexicographical == 0;
    openInHierarchicalIndex = function->CloseInHierarchicalIndex == 0;
    openInStructureDiagram = function->CloseInStructureDiagram == 0;
    checkMark = function->FunctionCheckMark != 0;
}

void CAbstractIndexItem::AssignPaths(bool primary)
{
    primaryPlacement = primary;
    for (size_t i = 0; i < children.size(); ++i) {
        CAbstractIndexItem &child = children[i];
        child.path = path;
        child.path.push_back(static_cast<uint32_t>(i + 1));
        const bool primaryLink = child.function && child.function->PrimaryParent == function;
        child.AssignPaths(primary && primaryLink);
    }
}

void CAbstractIndexItem::Reset()
{
    CIndexItemCommands::EndPendingCutOrCopy();
    *this = CAbstractIndexItem();
}

CAbstractIndexItem *CAbstractIndexItem::FindByPath(CAbstractIndexItem &start, const OutlinePath &path,
                                                   size_t firstLevel)
{
    CAbstractIndexItem *node = &start;
    for (size_t level = firstLevel; level < path.size(); ++level) {
        const uint32_t position = path[level];
        if (position == 0 || position > node->children.size())
            return nullptr;
        node = &node->children[position - 1];
    }
    return node;
}

CAbstractIndexItem *CAbstractIndexItem::FindParent(CAbstractIndexItem &root, const CAbstractIndexItem &node)
{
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
    while (position < parent->children.size() && &parent->children[position] != &node)
        ++position;
    if (position == parent->children.size())
        return false;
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

QString JoinOutlinePosition(const OutlinePath &positions)
{
    if (positions.empty())
        return QStringLiteral("0");
    QString text;
    for (uint32_t position : positions) {
        if (!text.isEmpty())
            text += kOutlineSeparator;
        text += QString::number(position);
    }
    return text;
}

QString FormatOutlineNumber(const OutlinePath &positions, const stEnvironmentSettings &settings)
{
    const QString text = JoinOutlinePosition(positions);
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
    const CZupFunction *function = window->function ? window->function : root.function;
    OutlinePath path;
    if (window->hasIndexPosition) {
        path = window->indexPosition;
    } else {
        if (!function || function->OutlinePositions.empty())
            return nullptr;
        path = GetDocumentData().environment.DistinguishPrimaryOutlineNumber
                   ? function->PrimaryOutlinePosition
                   : *function->OutlinePositions.begin();
    }
    CAbstractIndexItem *node = CAbstractIndexItem::FindByPath(root, path, 0);
    return node && node->function == function ? node : nullptr;
}

bool IsFirstCallOfCallee(const CZupFunction &function, qsizetype lineIndex)
{
    if (lineIndex < 0 || lineIndex >= function.Lines.size())
        throw std::invalid_argument("logic line index out of range");
    const uint64_t callee = function.Lines[lineIndex].FunctionDescriptor;
    for (qsizetype i = 0; i < lineIndex; ++i) {
        if (function.Lines[i].FunctionDescriptor == callee)
            return false;
    }
    return true;
}
