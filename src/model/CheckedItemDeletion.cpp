#include "model/CheckedItemDeletion.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CIndexItemCommands.h"
#include "model/CoreServiceCalls.h"

#include <algorithm>
#include <set>

namespace {

struct stRemoval
{
    CAbstractIndexItem *node;
    const CZupFunction *parent;
    uint32_t position;
};

// The placements to remove, children before their parents. Removals then go
// from the highest child position down, so that the positions still to come
// stay valid also when a shared unit function's children list is reached from
// two places; a list entry reached twice is removed once.
std::vector<stRemoval> PlanRemovals(CAbstractIndexItem &root, const std::vector<OutlinePath> &paths)
{
    std::vector<stRemoval> removals;
    std::set<std::pair<const CZupFunction *, uint32_t>> planned;
    for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
        CAbstractIndexItem *node = path->empty() ? nullptr : CAbstractIndexItem::FindByPath(root, *path, 0);
        const CAbstractIndexItem *parent = node ? CAbstractIndexItem::FindParent(root, *node) : nullptr;
        if (!parent || !planned.insert({parent->function, path->back()}).second)
            continue;
        removals.push_back({node, parent->function, path->back()});
    }
    std::stable_sort(removals.begin(), removals.end(),
                     [](const stRemoval &a, const stRemoval &b) { return a.position > b.position; });
    return removals;
}

} // namespace

bool DeleteCheckedIndexItems(CDocumentData &document, const std::vector<OutlinePath> &paths)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (paths.empty()) {
        ShowErrorBox(catalog.SelectDeletionTargetInIndentToc());
        return false;
    }
    if (!ConfirmOkCancel(catalog.DeleteWithSubordinateItemsConfirm(), CCoreServices::Icon::Question))
        return false;
    CFunctionHolder &holder = document.functionHolder;
    for (const stRemoval &removal : PlanRemovals(holder.RootIndexItem(), paths))
        CIndexItemCommands::DeleteWithSubordinates(document, *removal.node, false, false);
    holder.Update();
    CAbstractIndexItem &root = holder.RootIndexItem();
    if (!GetSelectedIndexItem(root))
        CAbstractIndexItem::Select(root, root);
    holder.UpdateViews();
    MarkDocumentModified();
    return true;
}
