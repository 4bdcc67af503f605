// The table of contents in outline-number order as a user drives it in the
// real program: selecting, folding, ticking and bulk-deleting, then saving and
// reopening the sample.

#include "app/CChildFrame.h"
#include "app/CZUPView.h"
#include "model/CAbstractIndexItem.h"
#include "model/CIndexItemCommands.h"
#include "model/IndexCommandIds.h"
#include "panes/dialogs/DialogIds.h"
#include "support/FunctionListRows.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalSpy>

namespace {

class TocEndToEndTest : public ShellSessionTest
{
  protected:
    static std::vector<CAbstractIndexItem *> Placements()
    {
        std::vector<CAbstractIndexItem *> nodes;
        CAbstractIndexItem::CollectSubtree(GetDocumentData().functionHolder.RootIndexItem(), nodes);
        return nodes;
    }

    // Every placement of the document has its entry with its outline number first, and nothing else has one.
    void ExpectTreeMatchesIndex() const
    {
        int entries = 0;
        for (const CAbstractIndexItem *node : Placements()) {
            const QModelIndex entry = IndexView()->EntryAt(node->path);
            ASSERT_TRUE(entry.isValid()) << JoinOutlinePosition(node->path).toStdString();
            EXPECT_TRUE(entry.data().toString().startsWith(FormatOutlineNumber(node->path) + u' '));
            EXPECT_EQ(IndexView()->model()->rowCount(entry), int(node->children.size()));
            ++entries;
        }
        EXPECT_EQ(IndexView()->model()->rowCount(), 1);
        EXPECT_GT(entries, 2);
    }

    // The function list pane brought forward, once it lists every unit function.
    QTreeView *ShownFunctionList()
    {
        m_app->MainFrame()->DockPane(CMainFrame::FunctionListPane)->raise();
        QTreeView *list = nullptr;
        WaitFor([&] {
            list = FunctionListRows(m_app->MainFrame()->PaneWidget(CMainFrame::FunctionListPane));
            return list && list->isVisible() &&
                   size_t(RowCount(list)) ==
                       std::as_const(GetDocumentData().functionHolder).Functions().size();
        });
        return list;
    }

    // Every unit function has one row of the list, which shows its label, counts and name.
    static bool ListShowsDocument(const QTreeView *list)
    {
        const auto &functions = std::as_const(GetDocumentData().functionHolder).Functions();
        if (size_t(RowCount(list)) != functions.size())
            return false;
        for (const auto &[id, function] : functions) {
            const int row = RowNamed(list, function.Name);
            if (row < 0 || CellText(list, row, CFunctionListView::OutlineColumn) != function.GetLabel() ||
                CellText(list, row, CFunctionListView::PlacementColumn) != function.FormatPlacementCount() ||
                CellText(list, row, CFunctionListView::FnCallColumn) != QString::number(function.CallCount))
                return false;
        }
        return true;
    }

    void RunIndexCommand(int command, CAbstractIndexItem &node)
    {
        CIndexItemCommands(GetDocumentData(), *m_app->MainFrame()).Run(command, node);
    }

    void Trigger(int command)
    {
        QAction *action = m_app->MainFrame()->FindCommandAction(command);
        ASSERT_NE(action, nullptr) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }
};

} // namespace

TEST_F(TocEndToEndTest, SelectFoldTickDeleteSaveAndReopen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(IndexView(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectTreeMatchesIndex());
    for (int command : {MainCommand::Print, MainCommand::PrintPreview}) {
        const QAction *action = m_app->MainFrame()->FindCommandAction(command);
        EXPECT_TRUE(action && action->isEnabled()) << "printing runs through this pane: " << command;
    }

    // Selecting entries opens their unit functions.
    std::vector<CAbstractIndexItem *> nodes = Placements();
    for (const CAbstractIndexItem *node : {nodes[1], nodes.back()}) {
        const CZupFunction *function = node->function;
        IndexView()->setCurrentIndex(IndexView()->EntryAt(node->path));
        ASSERT_TRUE(WaitFor([&] {
            const CChildFrame *window = m_app->MainFrame()->FindFunctionWindow(function);
            return window && m_app->MainFrame()->MdiArea()->activeSubWindow() == window;
        }));
    }

    // Folding a branch is remembered in its unit function and is no change of the document.
    const auto branch =
        std::find_if(nodes.begin() + 1, nodes.end(), [](auto *n) { return !n->children.empty(); });
    ASSERT_NE(branch, nodes.end());
    const QString foldedName = (*branch)->function->Name;
    const OutlinePath foldedPath = (*branch)->path;
    IndexView()->setExpanded(IndexView()->EntryAt(foldedPath), false);
    EXPECT_FALSE(m_app->m_bModified);

    // Tick a leaf outside the folded branch and bulk-delete it.
    Trigger(MainCommand::SelectBatchDeletionTarget);
    ASSERT_TRUE(IndexView()->IsCheckMode());
    nodes = Placements();
    const auto leaf = std::find_if(nodes.rbegin(), nodes.rend(), [&](auto *n) {
        return n->children.empty() && !(n->path.size() > foldedPath.size() &&
                                        std::equal(foldedPath.begin(), foldedPath.end(), n->path.begin()));
    });
    ASSERT_NE(leaf, nodes.rend());
    CZupFunction *parent =
        CAbstractIndexItem::FindParent(GetDocumentData().functionHolder.RootIndexItem(), **leaf)->function;
    const qsizetype childrenBefore = parent->Children.size();
    IndexView()->model()->setData(IndexView()->EntryAt((*leaf)->path), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(m_app->m_bModified);
    {
        ModalScript script;
        script.Press(QMessageBox::Ok);
        Trigger(MainCommand::DeleteAllSelectedItems);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(parent->Children.size(), childrenBefore - 1);
    EXPECT_FALSE(IndexView()->IsCheckMode());
    ASSERT_NO_FATAL_FAILURE(ExpectTreeMatchesIndex());
    const QString parentName = parent->Name;
    const qsizetype placementsAfterDeletion = qsizetype(Placements().size());

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ExpectTreeMatchesIndex());
    EXPECT_EQ(qsizetype(Placements().size()), placementsAfterDeletion);
    const QModelIndex folded = IndexView()->EntryAt(foldedPath);
    ASSERT_TRUE(folded.isValid());
    EXPECT_TRUE(folded.data().toString().contains(foldedName));
    EXPECT_FALSE(IndexView()->isExpanded(folded));
    const CZupFunction *reopenedParent = GetDocumentData().functionHolder.FindByName(parentName);
    ASSERT_NE(reopenedParent, nullptr);
    EXPECT_EQ(reopenedParent->Children.size(), childrenBefore - 1);
    EXPECT_FALSE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A rename from the table of contents' menu shows the new name in the rows of the unit
// function alone, with nothing filled again, and every view shows it: each of its
// placements, its row of the function list, its window's header and its caller's Fn line.
// A leaf deleted from the menu leaves the table of contents and the list matching the
// document.
TEST_F(TocEndToEndTest, RenameShowsItsRowsAloneAndDeletingALeafLeavesEveryViewRight)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QTreeView *list = ShownFunctionList();
    ASSERT_NE(list, nullptr);
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    CZupFunction *display = holder.FindById(kSampleDisplayId);
    CChildFrame *displayWindow = OpenFunctionWindow(*display);
    CChildFrame *callerWindow = OpenFunctionWindow(*holder.FindById(kSampleSelectId));
    ASSERT_TRUE(displayWindow && callerWindow);
    std::vector<OutlinePath> placements;
    for (const CAbstractIndexItem *node : Placements()) {
        if (node->function == display)
            placements.push_back(node->path);
    }
    ASSERT_EQ(placements.size(), 2u) << "the display is called from two places";

    const QString newName = QStringLiteral("表示の更新");
    QApplication::processEvents();
    QSignalSpy tocFills(IndexView()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy listFills(list->model(), &QAbstractItemModel::modelReset);
    {
        ModalScript script;
        script.Then([&newName](QWidget *dialog) {
            FindControl<QLineEdit>(dialog, PaneControl::NameField)->setText(newName);
            qobject_cast<QDialog *>(dialog)->accept();
        });
        RunIndexCommand(IndexCommand::Rename,
                        *CAbstractIndexItem::FindByPath(holder.RootIndexItem(), placements.front(), 0));
        ASSERT_TRUE(script.Done());
    }
    EXPECT_EQ(display->Name, newName);
    EXPECT_TRUE(m_app->m_bModified);
    QApplication::processEvents();
    EXPECT_EQ(tocFills.count(), 0);
    EXPECT_EQ(listFills.count(), 0);
    for (const OutlinePath &path : placements)
        EXPECT_TRUE(IndexView()->EntryAt(path).data().toString().contains(newName));
    ASSERT_NO_FATAL_FAILURE(ExpectTreeMatchesIndex());
    EXPECT_TRUE(ListShowsDocument(list));
    EXPECT_EQ(FindControl<QLineEdit>(displayWindow->GetZupView(), HeaderForm::Name)->text(), newName);
    EXPECT_TRUE(LogicOf(callerWindow)->document()->toPlainText().contains(newName));
    // The caller's column never undoes across the rename it did not make.
    LogicOf(callerWindow)->setFocus();
    QApplication::processEvents();
    if (QAction *undo = m_app->MainFrame()->FindCommandAction(MainCommand::EditUndo);
        undo && undo->isEnabled())
        undo->trigger();
    EXPECT_TRUE(LogicOf(callerWindow)->document()->toPlainText().contains(newName));
    EXPECT_EQ(display->Name, newName);

    // The list sorted by name takes the renamed row to its place.
    Q_EMIT list->header()->sectionClicked(CFunctionListView::NameColumn);
    const QString lastName = QStringLiteral("ｚｚ");
    {
        ModalScript script;
        script.Then([&lastName](QWidget *dialog) {
            FindControl<QLineEdit>(dialog, PaneControl::NameField)->setText(lastName);
            qobject_cast<QDialog *>(dialog)->accept();
        });
        RunIndexCommand(IndexCommand::Rename,
                        *CAbstractIndexItem::FindByPath(holder.RootIndexItem(), placements.back(), 0));
        ASSERT_TRUE(script.Done());
    }
    EXPECT_EQ(RowNamed(list, lastName), RowCount(list) - 1);
    const QStringList names = ColumnTexts(list, CFunctionListView::NameColumn);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    // A leaf deleted from the menu.
    std::vector<CAbstractIndexItem *> nodes = Placements();
    const auto leaf = std::find_if(nodes.rbegin(), nodes.rend(), [](auto *n) { return n->children.empty(); });
    ASSERT_NE(leaf, nodes.rend());
    const size_t placementsBefore = nodes.size();
    RunIndexCommand(IndexCommand::Delete, **leaf);
    ASSERT_EQ(Placements().size(), placementsBefore - 1);
    ASSERT_NO_FATAL_FAILURE(ExpectTreeMatchesIndex());
    EXPECT_TRUE(WaitFor([list] { return ListShowsDocument(list); }));
    m_app->m_bModified = 0;
}

namespace {

// What the table of contents shows, entry by entry in tree order: text and picture.
QStringList ShownEntries(const QAbstractItemModel &model, const QModelIndex &entry)
{
    QStringList shown{entry.data().toString() + u'|' +
                      QString::number(entry.data(Qt::DecorationRole).value<QIcon>().cacheKey())};
    for (int row = 0; row < model.rowCount(entry); ++row)
        shown += ShownEntries(model, model.index(row, 0, entry));
    return shown;
}

} // namespace

// Deleting a placement from the table of contents' menu, with the function list shown through
// its command, takes out the placement's entries alone, with nothing filled again, and every
// entry after it shows its new outline number: the tree reads as a fresh fill of the document
// would show it, and the list and the caller's window agree. A deletion that changes the tree
// elsewhere (the primary placement of a shared unit function) leaves it as right.
TEST_F(TocEndToEndTest, DeletingAPlacementTakesOutItsEntriesAloneAndEveryViewAgrees)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    m_app->MainFrame()->OnCommand(MainCommand::ShowFunctionList);
    QTreeView *list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        list = FunctionListRows(m_app->MainFrame()->BuiltPaneWidget(CMainFrame::FunctionListPane));
        return list && list->isVisible() && ListShowsDocument(list);
    }));
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    QAbstractItemModel &model = *IndexView()->model();

    const auto deleteAndCompare = [&](CAbstractIndexItem &node, bool oneRow) {
        const QString callee = node.function->Name;
        const uint64_t calleeId = node.function->InternalID;
        CZupFunction &parent = *CAbstractIndexItem::FindParent(holder.RootIndexItem(), node)->function;
        CChildFrame *callerWindow = OpenFunctionWindow(parent);
        ASSERT_NE(callerWindow, nullptr);
        const qsizetype callsBefore = LogicOf(callerWindow)->document()->toPlainText().count(callee);
        const size_t placementsBefore = Placements().size();
        const auto fnLines = [&parent, calleeId] {
            return std::count_if(
                parent.Lines.cbegin(), parent.Lines.cend(), [calleeId](const stLogicLine &line) {
                    return line.ConstNo == LineKind::Fn && line.FunctionDescriptor == calleeId;
                });
        };
        const auto linesBefore = fnLines();
        QApplication::processEvents();
        QSignalSpy fills(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        {
            ModalScript script;
            if (!node.children.empty())
                script.Press(QMessageBox::Ok);
            RunIndexCommand(IndexCommand::Delete, node);
            EXPECT_TRUE(script.Done());
        }
        ASSERT_LT(Placements().size(), placementsBefore);
        if (oneRow) {
            EXPECT_EQ(fills.count(), 0);
            EXPECT_EQ(removals.count(), 1);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectTreeMatchesIndex());
        const QStringList shown = ShownEntries(model, model.index(0, 0));
        IndexView()->Refill(false);
        EXPECT_EQ(shown, ShownEntries(model, model.index(0, 0)));
        EXPECT_TRUE(WaitFor([list] { return ListShowsDocument(list); }));
        EXPECT_EQ(LogicOf(callerWindow)->document()->toPlainText().count(callee), callsBefore - 1);
        EXPECT_TRUE(m_app->m_bModified);
        // The caller's column never undoes across the change it did not make.
        LogicOf(callerWindow)->setFocus();
        QApplication::processEvents();
        if (QAction *undo = m_app->MainFrame()->FindCommandAction(MainCommand::EditUndo);
            undo && undo->isEnabled())
            undo->trigger();
        EXPECT_EQ(LogicOf(callerWindow)->document()->toPlainText().count(callee), callsBefore - 1);
        EXPECT_EQ(fnLines(), linesBefore - 1);
    };

    // A placement with younger siblings and a subordinate that stands elsewhere too: the entries
    // after it move up one number, and the other placement of the subordinate shows its new label.
    std::vector<CAbstractIndexItem *> nodes = Placements();
    const auto moving = std::find_if(nodes.begin() + 1, nodes.end(), [&holder](CAbstractIndexItem *n) {
        const CAbstractIndexItem *parent = CAbstractIndexItem::FindParent(holder.RootIndexItem(), *n);
        return n->path.back() < parent->children.size() && !n->children.empty();
    });
    ASSERT_NE(moving, nodes.end()) << "a placement with a younger sibling";
    ASSERT_NO_FATAL_FAILURE(deleteAndCompare(**moving, true));

    // The first placement of the unit function placed twice.
    const CZupFunction *display = holder.FindById(kSampleDisplayId);
    nodes = Placements();
    const auto shared =
        std::find_if(nodes.begin(), nodes.end(), [display](auto *n) { return n->function == display; });
    ASSERT_NE(shared, nodes.end());
    ASSERT_NO_FATAL_FAILURE(deleteAndCompare(**shared, false));
    m_app->m_bModified = 0;
}
