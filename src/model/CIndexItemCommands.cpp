/*
 * Carries out the index menu's commands by editing the children lists of unit functions; the index
 * nodes only say where to edit. Run picks a handler by command id. Creating, adding the current
 * function and pasting a copy share one path: FindTarget turns a place into a parent and an index,
 * and PlaceFunction inserts there or reports a refusal. A pasted cut goes another way, as PasteCut
 * works out an outline number and hands it to MoveToOutlineNumber. Nodes do not outlive the
 * rebuild that follows a change, so what is needed from a node has to be read before it.
 */
#include "model/CIndexItemCommands.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CFnChildSync.h"
#include "model/CIndexCommandHost.h"
#include "model/CoreServiceCalls.h"
#include "model/IndexCommandIds.h"
#include "model/IndexItemPlacement.h"

#include <set>

namespace {

enum class PendingKind { None, Cut, Copy };

// The kind decides which pointer counts: a cut remembers the node, because one particular
// placement is to move, while a copy remembers the function, because any placement of it would do.
struct PendingState
{
    PendingKind kind = PendingKind::None;
    CAbstractIndexItem *node = nullptr; // the cut node
    CZupFunction *function = nullptr;   // the copied unit function
};

// Shared by all command objects of the process, which is why the functions that query and end it
// are static.
PendingState g_pending;

// True when placing the function below the parent would make it its own descendant.
bool WouldPlaceBelowItself(CZupFunction *function, CZupFunction *parent)
{
    // With A holding B and B holding C, C is reachable from A, so placing A below C would close a
    // loop and is refused.
    std::set<CZupFunction *> reachable;
    CollectReachableFunctions(function, reachable);
    return reachable.count(parent) > 0;
}

// The unit function of the active function window, or null when none is open.
CZupFunction *ActiveFunction(const CDocumentData &document)
{
    const std::optional<CCoreServices::ActiveWindow> window = GetActiveFunctionWindow();
    if (!window)
        return nullptr;
    // An open window that names no function stands for the root function, so null is left to mean
    // that no function window is open.
    return window->function ? window->function : document.functionHolder.GetRoot();
}

} // namespace

CIndexItemCommands::CIndexItemCommands(CDocumentData &document, CIndexCommandHost &host)
    : m_document(document), m_host(host)
{
}

// Answers for the menu's display only. Run does not ask it, so the handlers have to cope by
// themselves with a missing pending placement or a missing active window.
bool CIndexItemCommands::IsEnabled(int commandId) const
{
    switch (commandId) {
    case IndexCommand::PasteAsChild:
    case IndexCommand::PasteAsElderSibling:
    case IndexCommand::PasteAsYoungerSibling:
        return HasPendingCutOrCopy();
    case IndexCommand::ChangeToSourceOfReuse:
        return m_document.environment.DistinguishPrimaryOutlineNumber != 0;
    case IndexCommand::AddCurrentAsChild:
    case IndexCommand::AddCurrentAsElderSibling:
    case IndexCommand::AddCurrentAsYoungerSibling:
        return ActiveFunction(m_document) != nullptr;
    default:
        return true;
    }
}

void CIndexItemCommands::Run(int commandId, CAbstractIndexItem &node)
{
    switch (commandId) {
    case IndexCommand::CreateChild:
        return CreateFunction(node, Place::Child);
    case IndexCommand::CreateElderSibling:
        return CreateFunction(node, Place::ElderSibling);
    case IndexCommand::CreateYoungerSibling:
        return CreateFunction(node, Place::YoungerSibling);
    case IndexCommand::AddCurrentAsChild:
        return PlaceCurrentFunction(node, Place::Child);
    case IndexCommand::AddCurrentAsElderSibling:
        return PlaceCurrentFunction(node, Place::ElderSibling);
    case IndexCommand::AddCurrentAsYoungerSibling:
        return PlaceCurrentFunction(node, Place::YoungerSibling);
    case IndexCommand::Cut:
        return Cut(node);
    case IndexCommand::Copy:
        return Copy(node);
    case IndexCommand::PasteAsChild:
        return Paste(node, Place::Child);
    case IndexCommand::PasteAsElderSibling:
        return Paste(node, Place::ElderSibling);
    case IndexCommand::PasteAsYoungerSibling:
        return Paste(node, Place::YoungerSibling);
    case IndexCommand::Rename:
        if (node.function)
            m_host.RunRenameDialog(*node.function);
        return;
    case IndexCommand::Move:
        return Move(node);
    case IndexCommand::Delete:
        // From the menu the deletion asks before taking children along and refreshes the tree and
        // views itself.
        return DeleteWithSubordinates(m_document, node, true, true);
    case IndexCommand::SelectBatchDeletionTarget:
        return m_host.ToggleBatchDeletionMode();
    case IndexCommand::DeleteAllSelectedItems:
        return m_host.DeleteCheckedIndexItems();
    case IndexCommand::DeleteCompletely:
        return DeleteCompletely(node);
    case IndexCommand::IsolateFromSharedFunction:
        return IsolateFromSharedFunctions(m_document, m_host, node);
    case IndexCommand::ChangeToSourceOfReuse:
        return ChangeToSourceOfReuse(node);
    case IndexCommand::SimpleMenu:
        // The menu level is a setting of the environment: no children list changes, so neither a
        // rebuild nor the modified flag is needed.
        m_document.environment.IndexMenuLevel = IndexMenuLevel::Simple;
        return;
    case IndexCommand::FullMenu:
        m_document.environment.IndexMenuLevel = IndexMenuLevel::Full;
        return;
    default:
        return;
    }
}

// Fills the target with the parent and the insertion index, or returns false when there is no such
// place. A child goes behind the existing children; a sibling needs a parent, so the root is
// refused with a message.
bool CIndexItemCommands::FindTarget(CAbstractIndexItem &node, Place place, Target &target) const
{
    if (place == Place::Child) {
        target = {node.function, node.function ? node.function->Children.size() : 0};
        return node.function != nullptr;
    }
    const CAbstractIndexItem *parent =
        CAbstractIndexItem::FindParent(m_document.functionHolder.RootIndexItem(), node);
    if (!parent || !parent->function) {
        ShowErrorBox(GetMessageCatalog().RootFunctionCannotHaveSibling());
        return false;
    }
    // The last number of an outline path counts from 1 and list indexes from 0. For a node at 2.3
    // the elder sibling goes to index 2, in front of the node, and the younger one to index 3,
    // right behind it.
    const qsizetype position = qsizetype(node.path.back());
    target = {parent->function, place == Place::ElderSibling ? position - 1 : position};
    // An index equal to the size appends; anything greater means that the path no longer fits the
    // children list, and nothing is inserted.
    return target.index <= target.parent->Children.size();
}

bool CIndexItemCommands::PlaceFunction(const Target &target, CZupFunction *function)
{
    // The sync object is set up before the insertion and told to synchronize after it, so the two
    // steps must stay on either side of InsertChild.
    CFnChildSync sync(*target.parent, m_document);
    CZupFunction *primaryParent = function->PrimaryParent;
    target.parent->InsertChild(function, target.index);
    if (sync.Synchronize())
        return true;
    // Puts back the primary parent noted before the insertion, so that a refused placement does
    // not leave the function tied to a parent that does not hold it.
    function->PrimaryParent = primaryParent;
    return false;
}

void CIndexItemCommands::CreateFunction(CAbstractIndexItem &node, Place place)
{
    // The place is checked before the name is asked for, so the user does not type a name for a
    // function that could not be placed.
    Target target{};
    if (!FindTarget(node, place, target))
        return;
    const std::optional<QString> name = m_host.AskNewFunctionName();
    if (!name)
        return;
    CFunctionHolder &holder = m_document.functionHolder;
    CZupFunction *created = holder.CreateFunction(*name);
    if (!PlaceFunction(target, created)) {
        // Nothing refers to the new function yet.
        holder.Functions().erase(created->InternalID);
        return;
    }
    FinishTreeChange(holder);
    if (m_document.environment.OpenTabWhenCreateFunction)
        SelectCreatedFunction(created);
}

// Expects the rebuilt tree, since it looks up the node to select there; CreateFunction therefore
// calls it after FinishTreeChange. Showing the window comes first, and when no selected node is
// found the tree's selection is left alone.
void CIndexItemCommands::SelectCreatedFunction(CZupFunction *created)
{
    ShowFunctionWindow(created);
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    if (CAbstractIndexItem *node = GetSelectedIndexItem(root)) {
        CAbstractIndexItem::Select(root, *node);
        node->EnsureVisibleInTree();
    }
}

void CIndexItemCommands::PlaceCurrentFunction(CAbstractIndexItem &node, Place place)
{
    PlaceExistingFunction(node, place, ActiveFunction(m_document));
}

void CIndexItemCommands::Cut(CAbstractIndexItem &node)
{
    // Any earlier cut or copy ends even when this cut is refused. The tree itself stays untouched
    // until the paste.
    EndPendingCutOrCopy();
    if (!CAbstractIndexItem::FindParent(m_document.functionHolder.RootIndexItem(), node)) {
        ShowErrorBox(GetMessageCatalog().RootFunctionCannotBeMoved());
        return;
    }
    g_pending = {PendingKind::Cut, &node, nullptr};
}

// Pasting a copy adds a further placement of the same unit function; no second function is made. A
// node without a function leaves a null here, which the paste ignores.
void CIndexItemCommands::Copy(CAbstractIndexItem &node)
{
    g_pending = {PendingKind::Copy, nullptr, node.function};
}

void CIndexItemCommands::Paste(CAbstractIndexItem &node, Place place)
{
    // Taken as a local copy because the next call clears the shared state. The pending placement
    // is thus used up by one paste, whether or not that paste succeeds.
    const PendingState pending = g_pending;
    EndPendingCutOrCopy();
    if (pending.kind == PendingKind::Cut)
        PasteCut(node, place, *pending.node);
    else if (pending.kind == PendingKind::Copy)
        PlaceExistingFunction(node, place, pending.function);
}

// Expresses the place as an outline number. Below a node at 2 without children that is 2.1, and
// with a last child at 2.3 it is 2.4. Beside a node at 2.3, the elder place is 2.3 itself and the
// younger one 2.4.
void CIndexItemCommands::PasteCut(CAbstractIndexItem &node, Place place, CAbstractIndexItem &cutNode)
{
    OutlinePath target = node.path;
    if (place == Place::Child) {
        if (node.children.empty()) {
            target.push_back(1);
        } else {
            target = node.children.back().path;
            ++target.back();
        }
    } else {
        if (!CAbstractIndexItem::FindParent(m_document.functionHolder.RootIndexItem(), node)) {
            ShowErrorBox(GetMessageCatalog().RootFunctionCannotHaveSibling());
            return;
        }
        if (place == Place::YoungerSibling)
            ++target.back();
    }
    MoveToOutlineNumber(m_document, cutNode, JoinOutlinePosition(target));
}

void CIndexItemCommands::PlaceExistingFunction(CAbstractIndexItem &node, Place place, CZupFunction *function)
{
    Target target{};
    if (!function || !FindTarget(node, place, target))
        return;
    // Must come before PlaceFunction: a function that is its own descendant would give the tree no
    // end.
    if (WouldPlaceBelowItself(function, target.parent)) {
        ShowErrorBox(GetMessageCatalog().CannotPlaceBelowItself());
        return;
    }
    if (PlaceFunction(target, function))
        FinishTreeChange(m_document.functionHolder);
}

// Refuses the root before any window opens. The window moves the node itself, so no refresh
// follows here.
void CIndexItemCommands::Move(CAbstractIndexItem &node)
{
    if (!CAbstractIndexItem::FindParent(m_document.functionHolder.RootIndexItem(), node)) {
        ShowErrorBox(GetMessageCatalog().RootFunctionCannotBeMoved());
        return;
    }
    m_host.RunMoveWindow(node);
}

void CIndexItemCommands::DeleteWithSubordinates(CDocumentData &document, CAbstractIndexItem &node,
                                                bool confirm, bool refresh)
{
    CFunctionHolder &holder = document.functionHolder;
    const CAbstractIndexItem *parent = CAbstractIndexItem::FindParent(holder.RootIndexItem(), node);
    if (!parent) {
        ShowErrorBox(GetMessageCatalog().RootFunctionMustBeInToc());
        return;
    }
    // Read now, together with the path below, because both are needed after the children list has
    // changed.
    CZupFunction *parentFunction = parent->function;
    // The node goes with the tree's rebuild.
    const OutlinePath removed = node.path;
    // A node at 2.3 is entry 2 of its parent's list. The path keeps its old number until a
    // rebuild, so after entry 0 is removed without a refresh, the old 2.3 would hit the former
    // fourth child; several siblings have to be removed from the last to the first.
    const qsizetype index = qsizetype(node.path.back()) - 1;
    const bool taken = parentFunction && index < parentFunction->Children.size();
    if (taken) {
        CFnChildSync sync(*parentFunction, document);
        // The question comes before the removal, so cancelling leaves the children list, the views
        // and the modified flag as they were.
        if (!node.children.empty() && confirm &&
            !ConfirmOkCancel(GetMessageCatalog().SubordinateItemsAlsoDeletedConfirm(),
                             CCoreServices::Icon::Question)) {
            return;
        }
        parentFunction->Children.removeAt(index);
        sync.Synchronize();
    }
    // Without a refresh, the caller has to update the holder and the views once its own deletions
    // are done.
    if (refresh) {
        holder.Update();
        if (taken)
            holder.UpdateViewsWithout(removed);
        else
            holder.UpdateViews();
    }
    MarkDocumentModified();
}

// Makes this placement the primary one by pointing the function's PrimaryParent at the node's
// parent. That changes nothing about the parent's own placement, so a node below a parent that is
// not primary is refused first.
void CIndexItemCommands::ChangeToSourceOfReuse(CAbstractIndexItem &node)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const CAbstractIndexItem *parent =
        CAbstractIndexItem::FindParent(m_document.functionHolder.RootIndexItem(), node);
    if (!parent) {
        ShowErrorBox(catalog.RootFunctionAlwaysSourceOfReuse());
    } else if (!parent->primaryPlacement) {
        ShowErrorBox(catalog.CannotBeSourceParentIsDestination());
    } else if (node.primaryPlacement) {
        ShowErrorBox(catalog.AlreadySourceOfReuse());
    } else if (node.function) {
        node.function->PrimaryParent = parent->function;
        FinishTreeChange(m_document.functionHolder);
    }
}

// Removes the unit function itself from the document, whereas DeleteWithSubordinates takes away a
// single placement and keeps the function.
void CIndexItemCommands::DeleteCompletely(CAbstractIndexItem &node)
{
    CZupFunction *function = node.function;
    if (!function || !ConfirmOkCancel(GetMessageCatalog().DeleteFunctionCompletelyConfirm(function->Name),
                                      CCoreServices::Icon::Question)) {
        return;
    }
    CFunctionHolder &holder = m_document.functionHolder;
    // The id is saved because the pointer may no longer be used once the holder has deleted the
    // function; looking the id up again then tells whether the deletion took place.
    const uint64_t id = function->InternalID;
    holder.DeleteFunction(function);
    // The holder refuses the root with its own message and keeps it.
    if (holder.FindById(id))
        return;
    holder.UpdateViews();
    MarkDocumentModified();
}

bool CIndexItemCommands::HasPendingCutOrCopy()
{
    return g_pending.kind != PendingKind::None;
}

void CIndexItemCommands::EndPendingCutOrCopy()
{
    g_pending = {};
}
