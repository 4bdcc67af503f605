// The table of contents in outline-number order as a user drives it in the
// real program: selecting, folding, ticking and bulk-deleting, then saving and
// reopening the sample.

#include "app/CChildFrame.h"
#include "model/CAbstractIndexItem.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QMdiSubWindow>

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
