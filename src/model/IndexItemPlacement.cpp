#include "model/IndexItemPlacement.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CFnChildSync.h"
#include "model/CIndexCommandHost.h"
#include "model/CoreServiceCalls.h"

#include <QLoggingCategory>

#include <limits>
#include <set>

Q_LOGGING_CATEGORY(lcIndexCommands, "zup.model.index")

namespace {

constexpr QChar kOutlineSeparator = u'.';
constexpr uint64_t kLargestPosition = std::numeric_limits<uint32_t>::max();
// Shown when the isolation walk meets a node without a parent node.
const QString kParentFunctionIsNull = QStringLiteral("Parent function is null.\n");

// The node whose children the outline number's last position counts: the root for
// one position, else the node at all positions but the last.
CAbstractIndexItem *FindDestinationParent(CAbstractIndexItem &root, const OutlinePath &target)
{
    if (target.size() == 1)
        return &root;
    const uint32_t first = target.front();
    if (first == 0 || first > root.children.size())
        return nullptr;
    const OutlinePath parentPath(target.begin(), target.end() - 1);
    return CAbstractIndexItem::FindByPath(root.children[first - 1], parentPath, 1);
}

CAbstractIndexItem *FindNodeAt(CAbstractIndexItem &root, const OutlinePath &path)
{
    if (path.empty())
        return &root;
    return CAbstractIndexItem::FindByPath(root, path, 0);
}

// How a move ended: done, no such place, or refused because the tree would
// pass a limit (the user has been told).
enum class MoveResult { Moved, NoPlace, Refused };

// Moves the i-th child of d before the child at the 1-based position e (one past
// the last appends); its Fn line moves with it, or nothing moves at all.
MoveResult MoveAmongSiblings(CDocumentData &document, CZupFunction &c, CZupFunction &d, qsizetype i,
                             qsizetype e)
{
    const qsizetype from = i - 1;
    const qsizetype to = from < e - 1 ? e - 2 : e - 1;
    if (from < 0 || from >= d.Children.size())
        return MoveResult::NoPlace;
    if (!CFnChildSync(d, document).MoveChild(from, to))
        return MoveResult::NoPlace;
    if (!c.PrimaryParent)
        c.PrimaryParent = &d;
    return MoveResult::Moved;
}

// Inserts the moved unit function c among d's children at the 1-based position e,
// then takes away its old placement, the i-th child of b.
MoveResult InsertAtDestination(CDocumentData &document, CZupFunction &b, CZupFunction &c, CZupFunction &d,
                               qsizetype i, qsizetype e)
{
    const qsizetype index = e - 1;
    const qsizetype length = d.Children.size();
    if (index < 0 || index > length)
        return MoveResult::NoPlace;
    if (&b == &d)
        return MoveAmongSiblings(document, c, d, i, e);
    CFnChildSync sync(d, document);
    CZupFunction *primaryParent = c.PrimaryParent;
    d.InsertChild(&c, index);
    if (!sync.Synchronize()) {
        c.PrimaryParent = primaryParent;
        return MoveResult::Refused;
    }
    RemoveMarkedChildLinks(document);
    return MoveResult::Moved;
}

bool SubtreeHasCycle(CAbstractIndexItem &node)
{
    std::vector<CAbstractIndexItem *> nodes;
    CAbstractIndexItem::CollectSubtree(node, nodes);
    for (const CAbstractIndexItem *item : nodes) {
        if (item->cycle)
            return true;
    }
    return false;
}

// Puts a fresh copy of the source in place of the parent's child at the index and
// opens its window; null when the index names no child.
CZupFunction *ReplaceByCopy(CDocumentData &document, CZupFunction &parent, qsizetype index,
                            const CZupFunction &source, const QString &name)
{
    if (index < 0 || index >= parent.Children.size())
        return nullptr;
    CFunctionHolder &holder = document.functionHolder;
    CFnChildSync sync(parent, document);
    CZupFunction *copy = holder.CreateFunction(name);
    CopyFunctionForIsolation(source, *copy);
    parent.Children[index] = copy;
    if (!sync.Synchronize()) {
        holder.Functions().erase(copy->InternalID);
        return nullptr;
    }
    holder.Update();
    holder.UpdateViews();
    ShowFunctionWindow(copy);
    return copy;
}

// Replaces every unit function below the copy at the path, one node at a time in
// pre-order; each replacement rebuilds the tree, so the list is taken anew each time.
void IsolateDescendants(CDocumentData &document, const OutlinePath &path, const CZupFunction *copy)
{
    CAbstractIndexItem &root = document.functionHolder.RootIndexItem();
    for (size_t position = 1;; ++position) {
        CAbstractIndexItem *top = FindNodeAt(root, path);
        if (!top || top->function != copy)
            return;
        std::vector<CAbstractIndexItem *> nodes;
        CAbstractIndexItem::CollectSubtree(*top, nodes);
        if (position >= nodes.size())
            return;
        const CAbstractIndexItem &node = *nodes[position];
        CAbstractIndexItem *parent = CAbstractIndexItem::FindParent(root, node);
        if (!parent || !parent->function) {
            ShowErrorBox(kParentFunctionIsNull);
            return;
        }
        const CZupFunction &original = *node.function;
        ReplaceByCopy(document, *parent->function, qsizetype(node.path.back()) - 1, original, original.Name);
    }
}

} // namespace

bool ParseOutlineNumber(const QString &text, OutlinePath &positions)
{
    positions.clear();
    uint64_t number = 0;
    bool inNumber = false;
    for (const QChar c : text) {
        if (c == kOutlineSeparator && inNumber) {
            positions.push_back(uint32_t(number));
            number = 0;
            inNumber = false;
        } else if (c.isDigit() && c.unicode() < 0x80) {
            number = std::min(number * 10 + (c.unicode() - u'0'), kLargestPosition);
            inNumber = true;
        } else {
            positions.clear();
            return false;
        }
    }
    if (!inNumber) {
        positions.clear();
        return false;
    }
    positions.push_back(uint32_t(number));
    return true;
}

bool MoveToOutlineNumber(CDocumentData &document, CAbstractIndexItem &node, const QString &text)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    CFunctionHolder &holder = document.functionHolder;
    CAbstractIndexItem &root = holder.RootIndexItem();
    OutlinePath target;
    if (!ParseOutlineNumber(text, target)) {
        ShowErrorBox(catalog.InvalidOutlineNumber());
        return false;
    }
    const CAbstractIndexItem *destination = FindDestinationParent(root, target);
    if (!destination || !destination->function) {
        ShowErrorBox(catalog.CannotMoveToThisDestination());
        return false;
    }
    const CAbstractIndexItem *source = CAbstractIndexItem::FindParent(root, node);
    if (!source || !source->function || !node.function) {
        ShowErrorBox(catalog.RootFunctionCannotBeMoved());
        return false;
    }
    CZupFunction &b = *source->function;
    CZupFunction &c = *node.function;
    CZupFunction &d = *destination->function;
    const qsizetype i = node.path.back();
    const qsizetype e = target.back();
    root.ClearMoveSourceMarks();
    node.moveSource = 1;

    // A unit function never becomes its own descendant: not below itself, not
    // below another placement of itself, not below anything it calls.
    std::set<CZupFunction *> reachable;
    CollectReachableFunctions(&c, reachable);
    MoveResult result = MoveResult::NoPlace;
    if (reachable.count(&d) == 0)
        result = InsertAtDestination(document, b, c, d, i, e);
    if (result == MoveResult::NoPlace)
        ShowErrorBox(catalog.CannotMoveToThisDestination());
    if (result != MoveResult::Moved)
        return false;
    FinishTreeChange(holder);
    return true;
}

void RemoveMarkedChildLinks(CDocumentData &document)
{
    std::vector<CAbstractIndexItem *> nodes;
    CAbstractIndexItem::CollectSubtree(document.functionHolder.RootIndexItem(), nodes);
    for (const CAbstractIndexItem *node : nodes) {
        if (!node->function)
            continue;
        const auto marked = std::find_if(node->children.begin(), node->children.end(),
                                         [](const CAbstractIndexItem &child) { return child.moveSource; });
        const qsizetype index = marked - node->children.begin();
        if (marked == node->children.end() || index >= node->function->Children.size())
            continue;
        CFnChildSync sync(*node->function, document);
        node->function->Children.removeAt(index);
        sync.Synchronize();
    }
}

void IsolateFromSharedFunctions(CDocumentData &document, CIndexCommandHost &host, CAbstractIndexItem &node)
{
    qCDebug(lcIndexCommands, "CAbstractIndexItem::IsolateFromSharedFunctions");
    const CMessageCatalog &catalog = GetMessageCatalog();
    CAbstractIndexItem &root = document.functionHolder.RootIndexItem();
    CZupFunction *function = node.function;
    if (!function || !function->IsShared()) {
        ShowErrorBox(catalog.NotASharedFunction());
        return;
    }
    const CAbstractIndexItem *parentNode = CAbstractIndexItem::FindParent(root, node);
    if (!parentNode || !parentNode->function) {
        ShowErrorBox(catalog.RootFunctionCannotBeIsolated());
        return;
    }
    const std::optional<IsolationScope> scope = host.AskIsolationScope();
    if (!scope)
        return;
    const bool withDescendants = *scope == IsolationScope::WithDescendants;
    // Copies of a call cycle would unroll it one level per copy and never end.
    if (withDescendants && SubtreeHasCycle(node)) {
        ShowErrorBox(catalog.CannotIsolateCyclicDescendants());
        return;
    }
    QString name = function->Name;
    if (!withDescendants) {
        const std::optional<QString> entered = host.AskIsolationName(function->Name);
        if (!entered)
            return;
        name = *entered;
    }
    CZupFunction &parent = *parentNode->function;
    if (parent.IsShared() && catalog.GetLanguage() == kLanguageJapanese &&
        !ConfirmOkCancel(catalog.SharedFunctionChangeNotice(function->Name, parent.Name),
                         CCoreServices::Icon::Information)) {
        return;
    }
    const OutlinePath path = node.path;
    const CZupFunction *copy = ReplaceByCopy(document, parent, qsizetype(path.back()) - 1, *function, name);
    if (!copy)
        return;
    if (withDescendants)
        IsolateDescendants(document, path, copy);
    MarkDocumentModified();
}

void CopyFunctionForIsolation(const CZupFunction &source, CZupFunction &target)
{
    target.Contents = source.Contents;
    target.LineNum = source.LineNum;
    target.ContentsFont = source.ContentsFont;
    target.CompressedContents = source.CompressedContents;
    target.OriginalSize = source.OriginalSize;
    target.WorkNum.Unit = source.WorkNum.Unit;
    target.WorkNum.Type = source.WorkNum.Type;
    target.WorkNum.Work = source.WorkNum.Work;
    target.Requirements = source.Requirements;
    target.Reasoning = source.Reasoning;
    target.FunctionHeight = source.FunctionHeight;
    target.InputWidth = source.InputWidth;
    target.FunctionWidth = source.FunctionWidth;
    target.OutputWidth = source.OutputWidth;
    target.LineCount = source.LineCount;
    target.Lines = source.Lines;
    target.Children = source.Children;
    target.PrimaryParent = nullptr;
}
