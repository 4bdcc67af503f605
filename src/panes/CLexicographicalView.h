#pragma once

#include "model/CZupFunction.h"
#include "model/stLogicLine.h"
#include "output/CPrintEngine.h"
#include "panes/CPrintPageDistribution.h"
#include "panes/CTocModel.h"

#include <QIcon>
#include <QTreeView>

#include <optional>
#include <vector>

class CAbstractIndexItem;
class CDocumentData;
class CIndexCommandHost;
struct stEnvironmentSettings;

// The table of contents in outline-number order: the index tree as a tree of
// entries, refilled from the index items whenever the views are updated. An
// entry opens its unit function when selected, keeps its folding in the unit
// function, and offers the index item's context menu. In check mode every entry
// but the root carries a check box for the bulk deletion. The entries live in
// an item model, so that layout and painting touch only the rows in sight.
class CLexicographicalView : public QTreeView
{
    Q_OBJECT

  public:
    // Pictures of the image strip that the entries use.
    enum Image { BlankImage = 0, PlacedImage = 1, CalledImage = 2, ProvisionalImage = 6, CycleImage = 9 };
    static constexpr int kImageCount = 11;
    static constexpr int kImageStripId = 219;

    CLexicographicalView(CDocumentData &document, CIndexCommandHost &host, QWidget *parent = nullptr);

    // The views' update: refills the tree in normal mode, or takes out the entries of a placement
    // removed just before (NotePlacementRemoved) where the rest of the tree stayed as it was.
    void OnUpdate();
    // The placement at the path, with its subtree, left the index tree: the next update takes its
    // entries out and restates the entries it moved, instead of refilling the tree.
    void NotePlacementRemoved(const OutlinePath &path);
    // The unit function was renamed and nothing else changed: its entries alone show the new name.
    void ShowFunctionName(const CZupFunction &function);
    // Rebuilds the tree in the mode, keeping the scroll positions.
    void Refill(bool checkMode);
    bool IsCheckMode() const { return m_checkMode; }
    // The paths of the ticked entries in tree order (an entry before its children).
    std::vector<OutlinePath> CollectCheckedItems() const;
    // The bulk-deletion commands: delete the ticked entries' placements; switch check mode.
    void DeleteCheckedItems();
    void ToggleCheckMode();

    // Applies the document's tree font; false when nothing had to change.
    bool UpdateParams();
    // The application zoom: the configured size times the factor (1.0 = 100 %).
    void ApplyZoom(double factor);

    // Selects the index item's entry without opening anything (the index selection moved).
    void SelectIndexItem(const CAbstractIndexItem &item);
    void EnsureIndexItemVisible(const CAbstractIndexItem &item);
    // Selects the entry of the active function window's index item (another window became active).
    void FollowActiveWindow();

    // The entry of the index item at the path, or an invalid index.
    QModelIndex EntryAt(const OutlinePath &path) const;
    // The index item an entry shows in the document's present tree, or null.
    CAbstractIndexItem *IndexItemOf(const QModelIndex &entry) const;

    // Printing of the whole document runs through this view; the print jobs
    // register their sections here.
    CPrintPageDistribution &Printing() { return m_printing; }
    // The print engine of the outline-number index, the unit functions, the title page, the results and the
    // notes.
    CPrintEngine &PrintEngine() { return m_printEngine; }

    // An entry's text from its joined positions, and its picture in normal mode (provisional: the Fn
    // line placing it is).
    static QString EntryText(const CAbstractIndexItem &item, const QString &joined,
                             const stEnvironmentSettings &settings);
    static Image EntryImage(const CAbstractIndexItem &item, bool provisional);
    const QIcon &Picture(Image image) const { return m_images[image]; }

  protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void Fill();
    // Takes the entries of the removed placement out; false, with the tree to be refilled, where
    // the document's tree differs from the entries in more than that placement.
    bool RemoveEntries(const OutlinePath &removed);
    // Gives the entries the texts and pictures of the document's tree; false where one has no
    // index item of its unit function at its path.
    bool RestateEntries(const std::vector<int> &entries);
    // Whether the entries stand for the tree's items, placement by placement, from the item's.
    bool EntriesMatchTree(const CAbstractIndexItem &item, int entry) const;
    // Appends the entries of the item's subtree, the item's first; returns the item's entry number.
    int AppendEntries(std::vector<CTocModel::stEntry> &entries, const CAbstractIndexItem &item,
                      bool provisional, int parent, int row, const QString &parentJoined) const;
    // Expands each entry whose index item is open; the others stay folded.
    void ApplyFolding(const CAbstractIndexItem &item, int entry);
    void RestoreScrollPositions();
    void StoreScrollPosition(Qt::Orientation orientation, int value);
    void SelectEntry(const QModelIndex &entry);
    void OnItemExpansion(const QModelIndex &entry, bool expanded);
    void OnItemChanged(const QModelIndex &entry);
    void OnSelectionChanged();
    void SetTreeFont(const stCharFormat &format, double factor);

    CDocumentData &m_document;
    CIndexCommandHost &m_host;
    CPrintPageDistribution m_printing;
    CPrintEngine m_printEngine;
    // Set while the view changes the tree itself: its own notifications are not the user's.
    int m_updating = 0;
    stCharFormat m_fontSettings;
    QIcon m_images[kImageCount];
    CTocModel *m_model = nullptr;
    bool m_zoomed = false;
    double m_zoomFactor = 1.0;
    bool m_checkMode = false;
    bool m_activating = false;
    // Set while a key moves the current item: the window it opens leaves the keyboard here.
    bool m_keyMoving = false;
    std::optional<OutlinePath> m_removedPlacement;
};
