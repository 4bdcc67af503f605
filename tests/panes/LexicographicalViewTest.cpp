/*
 * Checks the tree that lists functions by outline number, and the distribution of printed pages
 * over sections. The fixture builds a small index, fills the view from it and addresses entries by
 * outline number. Changes to the document show after Refill or OnUpdate, while selecting, folding,
 * ticking and scrolling in the view write back to the index, the functions or the document header.
 * The printing test replaces the sections with a fake that records its calls, so page numbers can
 * be followed without a printer.
 */
#include "model/IndexCommandIds.h"
#include "panes/CLexicographicalView.h"
#include "panes/CPrintSectionJob.h"
#include "platform/ui/WidgetIds.h"
#include "support/CIndexTreeFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// Root with X (children A, B) and Y, shown in the view.
class LexicographicalView : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        x = AddChild(Root(), "X");
        y = AddChild(Root(), "Y");
        a = AddChild(x, "A");
        b = AddChild(x, "B");
        view.resize(300, 400);
        // The view was built together with the fixture, before these functions existed, so it has
        // to be filled again.
        view.Refill(false);
    }

    // Looked up anew on each call, because a model index is not valid beyond a change of the
    // model.
    QModelIndex Entry(const QString &outline) { return view.EntryAt(Node(outline).path); }
    QString Text(const QString &outline) { return Entry(outline).data().toString(); }
    void Tick(const QString &outline)
    {
        // Goes through the model, as a click on the check box does, so the effects on the function
        // and the document are tested too.
        view.model()->setData(Entry(outline), Qt::Checked, Qt::CheckStateRole);
    }

    // Every entry's text in tree order, children indented by two blanks.
    QStringList Texts() const
    {
        QStringList texts;
        AppendTexts(view.model()->index(0, 0), 0, texts);
        return texts;
    }
    static void AppendTexts(const QModelIndex &entry, int depth, QStringList &texts)
    {
        // An empty model gives an invalid first index, and the list stays empty.
        if (!entry.isValid())
            return;
        texts.append(QString(depth * 2, u' ') + entry.data().toString());
        for (int i = 0; i < entry.model()->rowCount(entry); ++i)
            AppendTexts(entry.model()->index(i, 0, entry), depth + 1, texts);
    }

    // Entries that carry a check box, in tree order, by outline number.
    QStringList EntriesWithBoxes() const
    {
        QStringList outlines;
        // The paths come from the index and not from the view, so an entry the view leaves out
        // cannot go unnoticed.
        for (const OutlinePath &path : AllPaths()) {
            const QModelIndex entry = view.EntryAt(path);
            // In Qt an item without a valid check state has no check box. The checks inside also
            // demand that each box is unticked, so this must not be called after a Tick in the
            // same mode.
            if (entry.data(Qt::CheckStateRole).isValid()) {
                EXPECT_EQ(entry.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
                EXPECT_TRUE(entry.flags() & Qt::ItemIsUserCheckable);
                outlines.append(JoinOutlinePosition(path));
            }
        }
        return outlines;
    }
    static std::vector<OutlinePath> AllPaths()
    {
        std::vector<CAbstractIndexItem *> nodes;
        CAbstractIndexItem::CollectSubtree(Holder().RootIndexItem(), nodes);
        std::vector<OutlinePath> paths;
        for (const CAbstractIndexItem *node : nodes)
            paths.push_back(node->path);
        return paths;
    }

    CLexicographicalView view{Document(), host};
    CZupFunction *x = nullptr;
    CZupFunction *y = nullptr;
    CZupFunction *a = nullptr;
    CZupFunction *b = nullptr;
};

} // namespace

// While a file is read the defaults stand for no document: the pane shows none, not an empty root.
TEST_F(LexicographicalView, ADocumentBeingReadShowsNoEntriesUntilItIsThere)
{
    Document().ResetForReading();
    view.OnUpdate();
    EXPECT_EQ(view.model()->rowCount(), 0);
    Document().documentExists = 1;
    view.OnUpdate();
    // The single top-level row is the root; the other entries hang below it.
    EXPECT_EQ(view.model()->rowCount(), 1);
}

TEST_F(LexicographicalView, ShowsEveryPlacementInOutlineOrderWithPrefixAndPostfix)
{
    // A called twice by X stands twice under it.
    Place(x, a);
    Document().environment.ShowPrefixInOutlineNumberOrderdIndex = 1;
    Document().environment.ShowPostfixInOutlineNumberOrderdIndex = 1;
    view.Refill(false);
    // The second placement gets double brackets and the number of the first in parentheses. The
    // root has no name, so only its number and a blank remain.
    EXPECT_EQ(Texts(),
              QStringList({"0 ", "  1 X", "    1.1 [A]", "    1.2 B", "    1.3 [[A]] (1.1)", "  2 Y"}));
    // Without primary numbers a unit function placed twice is labelled by both its numbers.
    Document().environment.DistinguishPrimaryOutlineNumber = 0;
    view.Refill(false);
    EXPECT_EQ(Texts(), QStringList({"0 ", "  1 X", "    1.1 [A] (1.1/1.3)", "    1.2 B",
                                    "    1.3 [A] (1.1/1.3)", "  2 Y"}));
    // The cases below expect double brackets again, so the option goes back to 1.
    Document().environment.DistinguishPrimaryOutlineNumber = 1;

    const struct
    {
        bool prefix;
        bool postfix;
        QString text;
    } cases[] = {{false, true, "[[A]] (1.1)"}, {true, false, "1.3 [[A]]"}, {false, false, "[[A]]"}};
    // The prefix is the entry's own number in front of the name, and the postfix is the number in
    // parentheses after it; each can be turned off alone.
    for (const auto &each : cases) {
        Document().environment.ShowPrefixInOutlineNumberOrderdIndex = each.prefix;
        Document().environment.ShowPostfixInOutlineNumberOrderdIndex = each.postfix;
        view.Refill(false);
        EXPECT_EQ(Text("1.3"), each.text) << each.prefix << each.postfix;
    }
}

TEST_F(LexicographicalView, PicturesFollowCallsProvisionalPlacementsAndCycles)
{
    // D's Fn line is provisional; C is a child without an Fn line; X calls itself through B.
    CZupFunction *d = Holder().CreateFunction("D");
    // D becomes 2.1 and C, inserted after it, 2.2. Placing X under B gives 1.2.1, where the call
    // returns to X.
    y->InsertChild(d, 0);
    stLogicLine provisional = FnLine(y, d);
    provisional.ProvisionalPlacement = 1;
    AppendLine(y, provisional);
    y->InsertChild(Holder().CreateFunction("C"), 1);
    Place(b, x);
    view.Refill(false);

    const struct
    {
        const char *outline;
        CLexicographicalView::Image image;
    } cases[] = {
        {"0", CLexicographicalView::CalledImage},        {"1", CLexicographicalView::CalledImage},
        {"2.1", CLexicographicalView::ProvisionalImage}, {"2.2", CLexicographicalView::PlacedImage},
        {"1.2.1", CLexicographicalView::CycleImage},
    };
    for (const auto &each : cases) {
        // Null icons share the same cache key, so without this check missing pictures would pass
        // the comparison below.
        EXPECT_FALSE(view.Picture(each.image).isNull()) << "the picture strip is in the resources";
        EXPECT_EQ(Entry(each.outline).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
                  view.Picture(each.image).cacheKey())
            << each.outline;
    }
    view.ToggleCheckMode();
    // In check mode the box takes over, and the entry's picture is the blank one.
    EXPECT_EQ(Entry("1").data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              view.Picture(CLexicographicalView::BlankImage).cacheKey());
}

TEST_F(LexicographicalView, SelectingAnEntryOpensItsFunctionAtThatPlace)
{
    view.setCurrentIndex(Entry("1.2"));
    ASSERT_EQ(services.shownWindows.size(), 1);
    EXPECT_EQ(services.shownWindows.first().first, b);
    // The path is passed along with the function, because a function placed several times has
    // several entries.
    EXPECT_EQ(services.shownWindows.first().second, OutlinePath({1, 2}));
    EXPECT_EQ(Node("1.2").selected, 1);

    // The index selection moving elsewhere moves the entry without opening anything.
    view.SelectIndexItem(Node("2"));
    EXPECT_EQ(view.currentIndex(), Entry("2"));
    EXPECT_EQ(services.shownWindows.size(), 1);
}

TEST_F(LexicographicalView, FoldingIsKeptInTheFunctionWithoutModifying)
{
    view.setExpanded(Entry("1"), false);
    // The folded state is stored in the function, so the rebuilt tree can restore it. It is a
    // matter of display and must not mark the document as modified.
    EXPECT_EQ(x->CloseInLexicographical, 1);
    view.Refill(false);
    EXPECT_FALSE(view.isExpanded(Entry("1")));
    EXPECT_TRUE(view.isExpanded(Entry("0")));

    view.setExpanded(Entry("1"), true);
    EXPECT_EQ(x->CloseInLexicographical, 0);
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(LexicographicalView, CheckModeBoxesStartUntickedAndTickingMarksTheFunction)
{
    // B already carries a mark from earlier. Its box must start unticked all the same, and B must
    // not appear among the collected items.
    b->FunctionCheckMark = 1;
    Holder().RootIndexItem().Reset();
    Holder().Update();
    view.ToggleCheckMode();
    EXPECT_TRUE(view.IsCheckMode());
    // The root has no box, so it cannot be ticked for deletion.
    EXPECT_EQ(EntriesWithBoxes(), QStringList({"1", "1.1", "1.2", "2"}));

    Tick("1.1");
    EXPECT_EQ(a->FunctionCheckMark, 1);
    EXPECT_EQ(services.modifiedCount, 1);
    Tick("1");
    // The result follows the tree and not the order of ticking: 1 comes first although 1.1 was
    // ticked before it.
    EXPECT_EQ(view.CollectCheckedItems(), std::vector<OutlinePath>({{1}, {1, 1}}));

    view.ToggleCheckMode();
    EXPECT_FALSE(view.IsCheckMode());
    EXPECT_TRUE(EntriesWithBoxes().isEmpty());
}

TEST_F(LexicographicalView, BulkDeletionLeavesCheckMode)
{
    view.ToggleCheckMode();
    Tick("1.2");
    view.DeleteCheckedItems();
    EXPECT_EQ(ChildNames(x), QStringList({"A"}));
    EXPECT_FALSE(view.IsCheckMode());
    // The view has already dropped the deleted entry, without a Refill by the test.
    EXPECT_EQ(view.model()->rowCount(Entry("1")), 1);

    // Nothing ticked: the message, and the mode stays.
    view.ToggleCheckMode();
    view.DeleteCheckedItems();
    EXPECT_TRUE(view.IsCheckMode());
}

TEST_F(LexicographicalView, ContextMenuRunsTheIndexCommandsOnTheEntry)
{
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The host returns this name when the command needs one for the new function.
    host.names = {"N"};
    // The menu blocks until it closes, so the choice is queued before the event that opens it is
    // sent.
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        menu->setActiveAction(FindCommand(menu, IndexCommand::CreateChild));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The event needs the point in viewport coordinates to find the entry and in screen
    // coordinates to place the menu. The window must be exposed first, so that the rectangle
    // belongs to a finished layout.
    const QPoint point = view.visualRect(Entry("2")).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view.viewport()->mapToGlobal(point));
    QApplication::sendEvent(view.viewport(), &event);

    EXPECT_EQ(ChildNames(y), QStringList({"N"}));
    EXPECT_GT(services.modifiedCount, 0);
    // The command changed the index; the view follows with this update.
    view.OnUpdate();
    EXPECT_EQ(Text("2.1"), "2.1 N");
}

TEST_F(LexicographicalView, RefillKeepsTheScrollPositionOrStopsAtTheLimit)
{
    for (int i = 0; i < 60; ++i)
        AddChild(y, QStringLiteral("F%1").arg(i));
    view.resize(200, 120);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.Refill(false);
    QScrollBar *bar = view.verticalScrollBar();
    // The test scrolls to 30, so a shorter range would make the comparison meaningless.
    ASSERT_GT(bar->maximum(), 30);
    bar->setValue(30);
    // Scrolling stores the position in the document header at once, without waiting for a Refill.
    EXPECT_EQ(Document().header.indexViewInfo.LexiVScrollPosition, 30);

    view.Refill(false);
    EXPECT_EQ(bar->value(), 30);

    // Ten of the 60 functions remain, 15 entries in all. The old position 30 is then out of reach,
    // and the bar has to stop at its new maximum.
    y->Children.remove(10, 50);
    Holder().Update();
    view.Refill(false);
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_LT(bar->maximum(), 30);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(LexicographicalView, TreeFontTakesTheConfiguredSizeTimesTheZoom)
{
    // The size is stored in tenths of a point: 90 at zoom 1.5 gives 13.5. The values 79 and 201
    // are not accepted and give 10 points, which the zoom still multiplies.
    stCharFormat &font = Document().indexView.LexFont;
    const struct
    {
        uint16_t size;
        double zoom;
        double points;
    } cases[] = {
        {90, 1.0, 9.0}, {90, 1.5, 13.5}, {200, 1.0, 20.0}, {201, 1.0, 10.0}, {79, 1.0, 10.0}, {79, 2.0, 20.0},
    };
    for (const auto &each : cases) {
        font.Size = each.size;
        // Returns to zoom 1.0 first, so no case starts from the zoom of the one before.
        view.ApplyZoom(1.0);
        view.ApplyZoom(each.zoom);
        EXPECT_DOUBLE_EQ(view.font().pointSizeF(), each.points) << each.size << " at " << each.zoom;
    }

    // A font change while zoomed keeps the zoom.
    view.ApplyZoom(1.5);
    font.Size = 120;
    font.Bold = 1;
    // The return value tells whether the font changed, so the second call with the same settings
    // gives false. The new size keeps the zoom: 12 * 1.5 = 18.
    EXPECT_TRUE(view.UpdateParams());
    EXPECT_DOUBLE_EQ(view.font().pointSizeF(), 18.0);
    EXPECT_EQ(view.font().weight(), QFont::Bold);
    EXPECT_FALSE(view.UpdateParams());
    view.ApplyZoom(1.0);
    EXPECT_DOUBLE_EQ(view.font().pointSizeF(), 12.0);
}

namespace {

// A section that counts a fixed number of pages and records what it is asked.
class CFakeSection : public CPrintSectionJob
{
  public:
    CFakeSection(int pages, bool everyPage = false) : m_pages(pages), m_everyPage(everyPage) {}
    void SetLayoutProgress(LayoutProgress) override {}
    int CountPages() override { return m_pages; }
    void Prepare() override { ++prepared; }
    bool PreparesEveryPage() const override { return m_everyPage; }
    // The page number received here counts within the section and not within the whole job.
    void DrawPage(QPainter &, int page) override { drawn.append(page); }

    int prepared = 0;
    QList<int> drawn;

  private:
    int m_pages;
    bool m_everyPage;
};

} // namespace

TEST(LexicographicalPrinting, PagesGoToTheSelectedSectionsInOrder)
{
    CFakeSection indent(3);
    CFakeSection functions(2, true);
    CFakeSection notes(2);
    CPrintPageDistribution printing;
    printing.SetSection(CPrintPageDistribution::IndentIndex, &indent);
    printing.SetSection(CPrintPageDistribution::Notes, &notes);
    // A picture is enough as a paint device, since the fake sections draw nothing.
    QPicture picture;
    QPainter painter(&picture);

    printing.BeginPrinting();
    // The return value is the page total, 3 + 2 = 5. Page 4 follows the three indent pages and is
    // therefore page 1 of the notes.
    EXPECT_EQ(printing.PrintPage(painter, 4), 5);
    EXPECT_EQ(notes.drawn, QList<int>({1}));
    for (int page : {1, 2, 3, 5})
        printing.PrintPage(painter, page);
    EXPECT_EQ(indent.drawn, QList<int>({1, 2, 3}));
    EXPECT_EQ(notes.drawn, QList<int>({1, 2}));
    // Pages 1 to 3 were printed in a row, so one preparation served all of them.
    EXPECT_EQ(indent.prepared, 1);
    EXPECT_EQ(notes.prepared, 2) << "page 5 follows another section's pages: its layout is made again";
    EXPECT_EQ(printing.PrintPage(painter, 6), 5) << "past the end prints nothing";

    // A new job counts again; the unit functions prepare before each of their pages.
    printing.SetSection(CPrintPageDistribution::Functions, &functions);
    printing.BeginPrinting();
    // The total is now 3 + 2 + 2 = 7, and pages 4 and 5 belong to the functions section.
    EXPECT_EQ(printing.PrintPage(painter, 4), 7);
    printing.PrintPage(painter, 5);
    EXPECT_EQ(functions.drawn, QList<int>({1, 2}));
    EXPECT_EQ(functions.prepared, 2);
    EXPECT_EQ(printing.PageCount(CPrintPageDistribution::Functions), 2);
}
