/*
 * Shows the document's index tree as rows and carries folding, ticks, selection and scrolling back
 * into the document. Fill flattens the index items into entries linked by number; later lookups go
 * from an entry through its outline path to the index item and compare the function pointers to
 * detect a stale entry. m_updating brackets the view's own changes so that its signal handlers
 * ignore them, and m_activating marks a running activation, during which an update is queued. An
 * update first tries to take out one noted placement and otherwise refills the whole tree.
 */
#include "panes/CLexicographicalView.h"

#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CheckedItemDeletion.h"
#include "model/CoreServiceCalls.h"
#include "panes/CIndexItemContextMenu.h"
#include "platform/ui/FontMapping.h"
#include "platform/ui/ResourcePicture.h"

#include <QBitmap>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

constexpr int kImageSize = 16;
// Magenta: strip pixels of this colour are masked out. QColor::fromRgb ignores alpha, so the
// constant can leave it out.
constexpr QRgb kTransparentColor = 0xFF00FF;
constexpr uint16_t kMinimumFontSize = 80;
constexpr uint16_t kMaximumFontSize = 200;
constexpr uint16_t kFallbackFontSize = 100;

// The face and size the tree shows: an empty face and a size outside the
// accepted range take their defaults.
stCharFormat Normalized(stCharFormat format)
{
    if (format.Face.isEmpty())
        format.Face = GetDefaultFontFace();
    // Both limits are accepted: 80 and 200 pass unchanged, while 79, 201 or an unset 0 becomes
    // 100.
    if (format.Size < kMinimumFontSize || format.Size > kMaximumFontSize)
        format.Size = kFallbackFontSize;
    return format;
}

// Whether the unit function's label is the outline number of this placement: its only number, or its
// primary one where primary numbers are told apart. The label is not made for these.
bool LabelIsPlacementNumber(const CAbstractIndexItem &item, const stEnvironmentSettings &settings)
{
    const CZupFunction &function = *item.function;
    // The label follows the open document's options.
    if (&settings != &GetDocumentData().environment || function.OutlinePositions.empty())
        return false;
    // A function placed at 1.2 and 3.1 with 1.2 as its primary number answers true for 1.2 and
    // false for 3.1. Without the option both answer false, since there is more than one position.
    if (settings.DistinguishPrimaryOutlineNumber)
        return function.PrimaryOutlinePosition == item.path;
    return function.OutlinePositions.size() == 1 && *function.OutlinePositions.begin() == item.path;
}

// Whether the parent's Fn line that places its child at the position is provisional: child i is
// placed by the i-th Fn line.
bool ProvisionalChild(const CAbstractIndexItem &parent, size_t position)
{
    size_t fnLines = 0;
    // Read only: a walk over a shared list of lines must not copy it.
    for (const stLogicLine &line : std::as_const(parent.function->Lines)) {
        if (line.ConstNo != LineKind::Fn)
            continue;
        // The count is compared before it is raised: for position 1 the first Fn line tests 0, the
        // second tests 1 and decides.
        if (fnLines++ == position)
            return line.ProvisionalPlacement != 0;
    }
    // A child without an Fn line of its own counts as not provisional, as with the padding in
    // AppendEntries.
    return false;
}

// Returns kImageCount icons in either case, because the constructor copies them into an array of
// that size; a strip that cannot be loaded gives empty icons. Picture i is cut at x = i * 16, so
// CycleImage (9) starts at 144.
std::vector<QIcon> LoadImageStrip()
{
    QPixmap strip = LoadResourcePicture(CLexicographicalView::kImageStripId);
    if (!strip.isNull())
        strip.setMask(strip.createMaskFromColor(QColor::fromRgb(kTransparentColor)));
    std::vector<QIcon> images;
    for (int i = 0; i < CLexicographicalView::kImageCount; ++i)
        images.emplace_back(strip.isNull() ? QPixmap()
                                           : strip.copy(i * kImageSize, 0, kImageSize, kImageSize));
    return images;
}

} // namespace

CLexicographicalView::CLexicographicalView(CDocumentData &document, CIndexCommandHost &host, QWidget *parent)
    : QTreeView(parent), m_document(document), m_host(host), m_printEngine(document)
{
    m_model = new CTocModel(m_images, this);
    // setModel gives the view a new selection model, so the currentChanged connection below has to
    // be made after it.
    setModel(m_model);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    // The view measures one row and uses its height for the others, so entries must not differ in
    // height.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    // One wide column: a long entry scrolls sideways instead of being cut off.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The width follows the rows in view: measuring thousands of entries on every refill costs more than the
    // fill.
    header()->setResizeContentsPrecision(0);
    setIconSize(QSize(kImageSize, kImageSize));
    const std::vector<QIcon> images = LoadImageStrip();
    std::copy(images.begin(), images.end(), m_images);

    m_fontSettings.Face = GetDefaultFontFace();
    m_fontSettings.Size = kFallbackFontSize;
    m_fontSettings.StrikeOut = 0;
    SetTreeFont(m_fontSettings, 1.0);

    // The handlers connected from here on also hear of changes the view makes itself; each returns
    // at once while m_updating is set.
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex &entry) { OnItemExpansion(entry, true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex &entry) { OnItemExpansion(entry, false); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &entry) { OnItemChanged(entry); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CLexicographicalView::OnSelectionChanged);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { StoreScrollPosition(Qt::Horizontal, value); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { StoreScrollPosition(Qt::Vertical, value); });
}

// ---- Filling -------------------------------------------------------------------

void CLexicographicalView::OnUpdate()
{
    // A call that arrives while the view is changing its entries is dropped, not queued.
    if (m_updating)
        return;
    // Entries are not deleted under the tree's own selection signal: the refill follows it.
    if (m_activating) {
        QMetaObject::invokeMethod(this, &CLexicographicalView::OnUpdate, Qt::QueuedConnection);
        return;
    }
    if (!(m_fontSettings == m_document.indexView.LexFont))
        UpdateParams();
    // The exchange clears the note whether or not the removal works, so it serves one update only.
    // The early returns above leave it in place, and a queued update still finds it.
    if (const std::optional<OutlinePath> removed = std::exchange(m_removedPlacement, std::nullopt);
        removed && RemoveEntries(*removed))
        return;
    Refill(false);
}

void CLexicographicalView::NotePlacementRemoved(const OutlinePath &path)
{
    // Only the latest path is kept. After two removals without an update between them, the entries
    // differ from the tree in more than this placement, and the update falls back to a refill.
    m_removedPlacement = path;
}

bool CLexicographicalView::RemoveEntries(const OutlinePath &removed)
{
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    const CTocModel::stEntry *gone = m_model->EntryOf(EntryAt(removed));
    // Nothing has been changed yet when this gives up. Check mode needs the refill to return to
    // normal mode, and an empty path means the root, which has no parent entry to be taken from.
    if (m_checkMode || removed.empty() || !gone || gone->path != removed || !m_document.documentExists ||
        !root.function)
        return false;
    // An index carries its entry's number as internal id; that number is also the position in
    // Entries().
    const int number = int(EntryAt(removed).internalId());
    const std::vector<int> &siblings = m_model->Entries()[size_t(gone->parent)].children;
    // The younger siblings' subtrees move up one number; the unit functions placed in them or in
    // the removed subtree may show other labels and pictures wherever they stand.
    std::vector<int> moved;
    for (size_t i = size_t(gone->row) + 1; i < siblings.size(); ++i)
        moved.push_back(siblings[i]);
    std::unordered_set<const CZupFunction *> affected;
    const auto collect = [&](int first, std::vector<int> *subtree) {
        std::vector<int> pending{first};
        while (!pending.empty()) {
            const CTocModel::stEntry &entry = m_model->Entries()[size_t(pending.back())];
            if (subtree)
                subtree->push_back(pending.back());
            pending.pop_back();
            affected.insert(entry.function);
            // The reference points into the model, not into the stack, so it stays good while the
            // stack shrinks and grows.
            pending.insert(pending.end(), entry.children.begin(), entry.children.end());
        }
    };
    // The removed entries need no new paths, so only their functions are collected: these may have
    // other placements whose texts change.
    collect(number, nullptr);
    std::vector<int> renumbered;
    for (int sibling : moved)
        collect(sibling, &renumbered);
    ++m_updating;
    // The numbers gathered above are used again below, so the removal must leave the remaining
    // entries' numbers as they were.
    m_model->RemoveEntry(number);
    // Taking out 2.3 gives level 1: entry 2.4.1 has its second number lowered from 4 to 3 and
    // becomes 2.3.1. This must precede RestateEntries, which finds the index items by these paths.
    const size_t level = removed.size() - 1;
    for (int entry : renumbered)
        m_model->SetPathLevel(entry, level, m_model->Entries()[size_t(entry)].path[level] - 1);
    std::vector<int> restated;
    for (size_t i = 0; i < m_model->Entries().size(); ++i) {
        if (affected.contains(m_model->Entries()[i].function))
            restated.push_back(int(i));
    }
    // Texts and pictures are renewed first, then the whole tree is compared from the root entry,
    // number 0. On false the entries may be half changed, and the caller has to refill.
    const bool kept = RestateEntries(restated) && EntriesMatchTree(root, 0);
    --m_updating;
    if (kept)
        viewport()->update();
    return kept;
}

bool CLexicographicalView::RestateEntries(const std::vector<int> &entries)
{
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    for (int number : entries) {
        const CTocModel::stEntry &entry = m_model->Entries()[size_t(number)];
        const CAbstractIndexItem *item = CAbstractIndexItem::FindByPath(root, entry.path, 0);
        if (!item || item->function != entry.function)
            return false;
        const CAbstractIndexItem *parent = CAbstractIndexItem::FindParent(root, *item);
        // The row is the child's place among its siblings and so selects the Fn line; it must
        // already be right after a removal. An item without a parent is not provisional.
        const bool provisional = parent && ProvisionalChild(*parent, size_t(entry.row));
        m_model->Restate(number, EntryText(*item, JoinOutlinePosition(item->path), m_document.environment),
                         EntryImage(*item, provisional));
    }
    return true;
}

bool CLexicographicalView::EntriesMatchTree(const CAbstractIndexItem &item, int entry) const
{
    const CTocModel::stEntry &shown = m_model->Entries()[size_t(entry)];
    // Equal child counts are checked before the loop uses one list's positions in the other. The
    // cycle picture is compared as well, so an entry that was not restated but whose item entered
    // or left a cycle leads to a refill.
    if (shown.function != item.function || shown.path != item.path ||
        shown.children.size() != item.children.size() || (shown.image == CycleImage) != bool(item.cycle))
        return false;
    for (size_t i = 0; i < item.children.size(); ++i) {
        if (!EntriesMatchTree(item.children[i], shown.children[i]))
            return false;
    }
    return true;
}

void CLexicographicalView::ShowFunctionName(const CZupFunction &function)
{
    // OnUpdate settles both cases: it ignores the call during the view's own change and queues
    // itself during an activation.
    if (m_updating || m_activating) {
        OnUpdate();
        return;
    }
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    const std::vector<CTocModel::stEntry> &entries = m_model->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // A function placed several times has several entries, so the search goes on after a hit.
        if (entries[i].function != &function)
            continue;
        const CAbstractIndexItem *item = CAbstractIndexItem::FindByPath(root, entries[i].path, 0);
        // Entries that no longer match the tree are made again, all of them.
        if (!item || item->function != &function) {
            OnUpdate();
            return;
        }
        m_model->SetText(int(i), EntryText(*item, JoinOutlinePosition(item->path), m_document.environment));
    }
}

void CLexicographicalView::Refill(bool checkMode)
{
    m_checkMode = checkMode;
    // A counter, not a flag: SelectEntry raises and lowers it again inside Fill without ending the
    // protection of the outer change.
    ++m_updating;
    setUpdatesEnabled(false);
    Fill();
    // The bars move while the entries are replaced. StoreScrollPosition ignores this as long as
    // the counter is raised, so the stored positions survive until they are applied here.
    RestoreScrollPositions();
    setUpdatesEnabled(true);
    --m_updating;
}

void CLexicographicalView::Fill()
{
    clearSelection();
    CAbstractIndexItem &root = m_document.functionHolder.RootIndexItem();
    std::vector<CTocModel::stEntry> entries;
    const bool shown = m_document.documentExists && root.function;
    if (shown) {
        entries.reserve(CAbstractIndexItem::CountItems(root));
        AppendEntries(entries, root, false, -1, 0, QString());
    }
    // Also runs with an empty list, which clears the view when there is no document or the root
    // has no function.
    m_model->Reset(std::move(entries));
    if (!shown)
        return;
    // The whole tree is laid out once, after the open branches are known.
    scheduleDelayedItemsLayout();
    ApplyFolding(root, 0);
    if (CAbstractIndexItem *current = GetSelectedIndexItem(root)) {
        CAbstractIndexItem::Select(root, *current);
        SelectEntry(EntryAt(current->path));
    }
}

QString CLexicographicalView::EntryText(const CAbstractIndexItem &item, const QString &joined,
                                        const stEnvironmentSettings &settings)
{
    const QString outline = FormatJoinedOutlineNumber(joined, settings);
    QString text;
    // With prefix and postfix both on, a placement numbered 1.3 of a function labelled 2.1 reads
    // "1.3 Name (2.1)".
    if (settings.ShowPrefixInOutlineNumberOrderdIndex)
        text = outline + u' ';
    text += item.GetDisplayName();
    // The function is tested for null before LabelIsPlacementNumber, which dereferences it
    // unchecked.
    if (!settings.ShowPostfixInOutlineNumberOrderdIndex || !item.function ||
        LabelIsPlacementNumber(item, settings))
        return text;
    if (const QString label = item.function->GetLabel(); outline != label)
        text += QStringLiteral(" (") + label + u')';
    return text;
}

CLexicographicalView::Image CLexicographicalView::EntryImage(const CAbstractIndexItem &item, bool provisional)
{
    // A cycle takes precedence over the other pictures. Provisional only matters for a referenced
    // item; one that is not referenced gets PlacedImage either way.
    if (item.cycle)
        return CycleImage;
    if (item.IsReferenced())
        return provisional ? ProvisionalImage : CalledImage;
    return PlacedImage;
}

int CLexicographicalView::AppendEntries(std::vector<CTocModel::stEntry> &entries,
                                        const CAbstractIndexItem &item, bool provisional, int parent, int row,
                                        const QString &parentJoined) const
{
    // Taken before the entry is added, so the root gets number 0, which the callers of
    // ApplyFolding and EntriesMatchTree pass for it.
    const int number = int(entries.size());
    CTocModel::stEntry &entry = entries.emplace_back();
    entry.path = item.path;
    entry.function = item.function;
    const QString joined = JoinOutlinePosition(parentJoined, item.path);
    entry.text = EntryText(item, joined, m_document.environment);
    entry.image = m_checkMode ? BlankImage : EntryImage(item, provisional);
    // Check mode starts with every box unticked, whatever the unit functions' marks; the root has none.
    if (m_checkMode && !item.path.empty())
        entry.check = Qt::Unchecked;
    entry.parent = parent;
    entry.row = row;
    if (item.children.empty())
        return number;
    // Child i is placed by the i-th Fn line; one walk over the lines serves every child.
    std::vector<bool> provisionalChildren;
    // Read only: a walk over a shared list of lines must not copy it.
    for (const stLogicLine &line : std::as_const(item.function->Lines)) {
        if (line.ConstNo == LineKind::Fn)
            provisionalChildren.push_back(line.ProvisionalPlacement != 0);
    }
    // Pads with false where there are fewer Fn lines than children, keeping the index below in
    // range: two lines and three children give three values, the last false. The max keeps surplus
    // values from being cut.
    provisionalChildren.resize(std::max(provisionalChildren.size(), item.children.size()), false);
    std::vector<int> children;
    children.reserve(item.children.size());
    for (size_t i = 0; i < item.children.size(); ++i)
        children.push_back(
            AppendEntries(entries, item.children[i], provisionalChildren[i], number, int(i), joined));
    // The vector may have grown under the children: the entry is found again.
    entries[size_t(number)].children = std::move(children);
    return number;
}

void CLexicographicalView::ApplyFolding(const CAbstractIndexItem &item, int entry)
{
    if (item.children.empty())
        return;
    // Only open items need a call, since resetting the model leaves the view's entries folded.
    if (item.openInToc)
        setExpanded(m_model->IndexOf(entry), true);
    // The children of a folded item are visited too, so its inner branches appear as they were
    // left once it is opened.
    const std::vector<int> &children = m_model->Entries()[size_t(entry)].children;
    for (size_t i = 0; i < item.children.size() && i < children.size(); ++i)
        ApplyFolding(item.children[i], children[i]);
}

// ---- Scroll positions -------------------------------------------------------------

void CLexicographicalView::RestoreScrollPositions()
{
    // The bars learn their ranges from the layout, which would otherwise wait for the event loop.
    executeDelayedItemsLayout();
    updateGeometries();
    stIndexViewInfo &info = m_document.header.indexViewInfo;
    for (auto [bar, position] : {std::pair{horizontalScrollBar(), &info.LexiHScrollPosition},
                                 std::pair{verticalScrollBar(), &info.LexiVScrollPosition}}) {
        // A bar with nothing to scroll keeps the stored position for a later refill.
        if (bar->maximum() <= bar->minimum())
            continue;
        // The clamped value is written back by hand because StoreScrollPosition is inactive during
        // a refill: a stored 500 with a maximum of 320 becomes 320.
        bar->setValue(std::clamp(*position, bar->minimum(), bar->maximum()));
        *position = bar->value();
    }
}

void CLexicographicalView::StoreScrollPosition(Qt::Orientation orientation, int value)
{
    if (m_updating)
        return;
    stIndexViewInfo &info = m_document.header.indexViewInfo;
    (orientation == Qt::Horizontal ? info.LexiHScrollPosition : info.LexiVScrollPosition) = value;
}

// ---- Entries and index items --------------------------------------------------------

QModelIndex CLexicographicalView::EntryAt(const OutlinePath &path) const
{
    // An empty path gives the root. Outline numbers count from 1 and rows from 0, so 2.3 goes to
    // row 1 under the root and then to row 2; a number 0 gives an invalid index and ends the walk.
    QModelIndex entry = m_model->index(0, 0);
    for (size_t level = 0; entry.isValid() && level < path.size(); ++level)
        entry = path[level] >= 1 ? m_model->index(int(path[level]) - 1, 0, entry) : QModelIndex();
    return entry;
}

CAbstractIndexItem *CLexicographicalView::IndexItemOf(const QModelIndex &entry) const
{
    const CTocModel::stEntry *tocEntry = m_model->EntryOf(entry);
    if (!tocEntry)
        return nullptr;
    CAbstractIndexItem *item =
        CAbstractIndexItem::FindByPath(m_document.functionHolder.RootIndexItem(), tocEntry->path, 0);
    // The path alone is not enough: once 1.2 is removed from the tree, the former 1.3 stands at
    // 1.2, and an old entry would lead to the wrong function.
    return item && item->function == tocEntry->function ? item : nullptr;
}

void CLexicographicalView::SelectEntry(const QModelIndex &entry)
{
    if (!entry.isValid())
        return;
    // Without the counter, currentChanged would reach OnSelectionChanged and activate the item as
    // if the user had chosen it.
    ++m_updating;
    setCurrentIndex(entry);
    --m_updating;
}

void CLexicographicalView::SelectIndexItem(const CAbstractIndexItem &item)
{
    SelectEntry(EntryAt(item.path));
}

void CLexicographicalView::EnsureIndexItemVisible(const CAbstractIndexItem &item)
{
    if (const QModelIndex entry = EntryAt(item.path); entry.isValid())
        scrollTo(entry);
}

void CLexicographicalView::FollowActiveWindow()
{
    if (m_updating)
        return;
    if (CAbstractIndexItem *current = GetSelectedIndexItem(m_document.functionHolder.RootIndexItem()))
        SelectIndexItem(*current);
}

// ---- Notifications ---------------------------------------------------------------

void CLexicographicalView::OnItemExpansion(const QModelIndex &entry, bool expanded)
{
    if (m_updating)
        return;
    CAbstractIndexItem *item = IndexItemOf(entry);
    if (!item)
        return;
    // The folding is kept twice: in the item, where ApplyFolding reads it, and with the opposite
    // sense in the function.
    item->openInToc = expanded;
    item->function->CloseInLexicographical = !expanded;
}

void CLexicographicalView::OnItemChanged(const QModelIndex &entry)
{
    if (m_updating || !m_checkMode)
        return;
    CAbstractIndexItem *item = IndexItemOf(entry);
    if (!item)
        return;
    // The signal brings only the entry, so the new state is read back from it.
    const bool checked = entry.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    item->checkMark = checked;
    item->function->FunctionCheckMark = checked;
    MarkDocumentModified();
}

void CLexicographicalView::OnSelectionChanged()
{
    if (m_updating)
        return;
    CAbstractIndexItem *item = IndexItemOf(currentIndex());
    if (!item)
        return;
    // Activating may call for a view update while the selection signal is still running; the mark
    // makes OnUpdate wait.
    m_activating = true;
    CAbstractIndexItem::Activate(m_document.functionHolder.RootIndexItem(), *item);
    m_activating = false;
    // The window just shown may have taken the focus; the next arrow key has to arrive here again.
    if (m_keyMoving)
        setFocus(Qt::OtherFocusReason);
}

void CLexicographicalView::keyPressEvent(QKeyEvent *event)
{
    // The arrow keys walk the table: each unit function reached shows in its window beside it.
    const bool wasMoving = std::exchange(m_keyMoving, true);
    QTreeView::keyPressEvent(event);
    m_keyMoving = wasMoving;
}

void CLexicographicalView::contextMenuEvent(QContextMenuEvent *event)
{
    // From the keyboard (the menu key, Shift+F10) the menu is for the current item, below it.
    const bool keyboard = event->reason() == QContextMenuEvent::Keyboard;
    // indexAt expects viewport coordinates, hence the mapping from the global mouse position.
    const QModelIndex index =
        keyboard ? currentIndex() : indexAt(viewport()->mapFromGlobal(event->globalPos()));
    CAbstractIndexItem *item = IndexItemOf(index);
    if (!item)
        return;
    // Scrolling comes before visualRect is asked, so that the menu opens at a row in sight.
    if (keyboard)
        scrollTo(index);
    const QPoint at = keyboard ? viewport()->mapToGlobal(visualRect(index).bottomLeft()) : event->globalPos();
    CIndexItemContextMenu::TrackContextMenu(*item, at, m_host);
}

// ---- Bulk deletion ---------------------------------------------------------------

std::vector<OutlinePath> CLexicographicalView::CollectCheckedItems() const
{
    // The entries stand in tree order, each before its children.
    std::vector<OutlinePath> paths;
    for (const CTocModel::stEntry &entry : m_model->Entries()) {
        // The entries' own boxes count here, not the marks kept in the index items.
        if (entry.check == Qt::Checked)
            paths.push_back(entry.path);
    }
    return paths;
}

void CLexicographicalView::DeleteCheckedItems()
{
    // When the deletion reports false there is no refill, so check mode and the ticks stay.
    if (DeleteCheckedIndexItems(m_document, CollectCheckedItems()))
        Refill(false);
}

void CLexicographicalView::ToggleCheckMode()
{
    Refill(!m_checkMode);
}

// ---- Fonts ------------------------------------------------------------------------

bool CLexicographicalView::UpdateParams()
{
    const stCharFormat &font = m_document.indexView.LexFont;
    // Without zoom the font is set even if it is unchanged. ApplyZoom(1.0) relies on this to get
    // back from the zoomed size.
    if (m_fontSettings == font && m_zoomed)
        return false;
    // The document's values are kept as they are and normalized only for display. Storing a size
    // of 0 as 100 would make OnUpdate see a difference at every update.
    m_fontSettings = font;
    SetTreeFont(Normalized(m_fontSettings), m_zoomFactor);
    return true;
}

void CLexicographicalView::ApplyZoom(double factor)
{
    if (factor == 1.0) {
        m_zoomed = false;
        m_zoomFactor = 1.0;
        UpdateParams();
        return;
    }
    m_zoomed = true;
    m_zoomFactor = factor;
    // Uses the settings last taken over, without reading the document's font again.
    SetTreeFont(Normalized(m_fontSettings), factor);
}

void CLexicographicalView::SetTreeFont(const stCharFormat &format, double factor)
{
    QFont font(DisplayFontFamily(format.Face));
    // Size 100 is 10 points, so a factor of 1.5 gives 15. The factor has to be above 0, as Qt does
    // not accept other point sizes.
    font.setPointSizeF(format.Size / kTenthsPerPoint * factor);
    font.setItalic(format.Italic != 0);
    font.setUnderline(format.UnderLine != 0);
    font.setStrikeOut(format.StrikeOut != 0);
    font.setWeight(format.Bold ? QFont::Bold : QFont::Normal);
    setFont(font);
}
