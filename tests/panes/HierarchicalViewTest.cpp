/*
 * Shows the hierarchical view over a small outline and checks the layout, paging, zoom, folding,
 * selection, copied image and clicks. Tests change the document, the outline or the paint flag and
 * call OnUpdate, which lays out the boxes; they then find a box by its item's path and compare
 * geometry or pixels. Laid-out boxes and widgets are separate: folded and distant boxes have no
 * widget, and a crowded view draws its boxes on the canvas. FindNodeByItem may therefore return
 * null where BoxItems still holds the item.
 */
#include "panes/CFunctionUnit.h"
#include "panes/CHierarchicalView.h"
#include "panes/CStaticEx.h"
#include "panes/CToggleButton.h"
#include "platform/ui/WidgetIds.h"
#include "support/CIndexTreeFixture.h"
#include "support/PatientWait.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <memory>

using HierarchyLayout::stMetrics;

namespace {

// The outline is the root, A (1) with A1 (1.1) and A2 (1.2), and B (2): five boxes, three of them
// leaves. Later additions under B are numbered from 2.1.
class HierarchicalViewTest : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        // The document must count as existing before the view is built. The view gets the address
        // of paintAllowed, so a test can change the flag and the view can set it after a
        // confirmation.
        Document().documentExists = 1;
        a = AddChild(Root(), QStringLiteral("A"));
        b = AddChild(Root(), QStringLiteral("B"));
        AddChild(a, QStringLiteral("A1"));
        AddChild(a, QStringLiteral("A2"));
        view = std::make_unique<CHierarchicalView>(Document(), &paintAllowed);
        view->resize(800, 600);
        view->show();
    }
    void TearDown() override
    {
        // The view goes first, while the document and paintAllowed that it refers to are still
        // there.
        view.reset();
        Document().documentExists = 0;
    }

    QAction *MenuAction(QMenu &menu, int id)
    {
        for (QAction *action : menu.actions())
            if (CommandId(action) == id)
                return action;
        // Records a failure without ending the test, then returns some action so that the caller's
        // dereference stays valid. The menu must hold at least one action.
        ADD_FAILURE() << "no command " << id;
        return menu.actions().first();
    }

    // Sends a press without a release straight to the widget, so it tests what the press alone
    // does.
    void Press(QWidget *target)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    // Leaves under the root, as many as the page needs to become two pages wide.
    void BuildTwoPages()
    {
        // One column takes 200 + 100 = 300 pixels. The 110 new leaves with A1 and A2 make 112
        // columns, or 33,600 pixels, which needs two pages at 100 percent; at 50 percent the
        // 16,800 pixels fit on one.
        Document().indexView.HieBoxSizeX = 200;
        Document().indexView.HieBoxIntvX = 100;
        for (int i = 0; i < 110; ++i)
            AddChild(b, QStringLiteral("L%1").arg(i));
        view->OnUpdate();
    }

    // A shared unit function with many callees, placed under many others: thousands of boxes.
    void BuildManyBoxes()
    {
        // S and its leaves are 101 boxes, placed once under B and once under each of 49 others: 50
        // * 101 + 49 + 5 = 5104 boxes. Under B, S is 2.1 and the first two M functions are 2.2 and
        // 2.3.
        CZupFunction *shared = AddChild(b, QStringLiteral("S"));
        for (int i = 0; i < 100; ++i)
            AddChild(shared, QStringLiteral("L%1").arg(i));
        for (int i = 0; i < 49; ++i)
            Place(AddChild(b, QStringLiteral("M%1").arg(i)), shared);
        view->OnUpdate();
    }
    // Counts hidden widgets too, so the limits in the tests apply to what was built and not only
    // to what shows.
    qsizetype BoxWidgets() const { return view->Canvas()->findChildren<CFunctionUnit *>().size(); }

    int paintAllowed = 1;
    CZupFunction *a = nullptr;
    CZupFunction *b = nullptr;
    std::unique_ptr<CHierarchicalView> view;
};

} // namespace

TEST_F(HierarchicalViewTest, NothingIsBuiltUntilPaintingIsConfirmed)
{
    // The flag alone changes nothing on screen; OnUpdate reads it and drops the boxes.
    paintAllowed = 0;
    view->OnUpdate();
    EXPECT_TRUE(view->BoxItems().empty());

    // A right-click asks the question instead of showing the menu; Cancel keeps the view empty.
    services.answers = {CCoreServices::Answer::Cancel};
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                view->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(view->viewport(), &menuEvent);
    ASSERT_EQ(services.messages.size(), 1);
    // The question names the number of boxes to paint, five here, although none has been laid out
    // yet.
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().PaintHierarchicalTocConfirm(5));
    EXPECT_EQ(services.messages[0].buttons, CCoreServices::Buttons::OkCancel);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_TRUE(view->BoxItems().empty());
    EXPECT_EQ(paintAllowed, 0);

    // The next click asks again; OK builds the diagram.
    Press(view->viewport());
    EXPECT_EQ(services.messages.size(), 2);
    // The view writes the confirmation through the pointer it was given, so later updates need not
    // ask again.
    EXPECT_EQ(paintAllowed, 1);
    EXPECT_EQ(view->BoxItems().size(), 5u) << "the root and its four descendants";
}

// An empty view says in a line what fills it, and writes it where the diagram would be.
TEST_F(HierarchicalViewTest, AnEmptyViewSaysWhatFillsIt)
{
    // Looks for a single pixel darker than the threshold, which keeps the check independent of the
    // font and of where the text lies.
    const auto inked = [this] {
        const QImage shown = view->viewport()->grab().toImage();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y).lightness() < 160)
                    return true;
        return false;
    };
    const struct
    {
        int language;
        const char16_t *unconfirmed;
        const char16_t *noDocument;
    } cases[] = {
        {kLanguageEnglish, u"Click here to draw the hierarchical table of contents.",
         u"Open or create a document to see it here."},
        {kLanguageJapanese, u"ここをクリックすると階層目次を描きます。",
         u"文書を開くか新規作成すると、ここに表示されます。"},
    };
    // The catalogue is shared by the whole program, so the language is put back after the loop.
    // The loop uses only EXPECT checks, because a failing ASSERT would return before that.
    const int language = GetMessageCatalog().GetLanguage();
    for (const auto &test : cases) {
        SCOPED_TRACE(test.language);
        GetMessageCatalog().SetLanguage(test.language);
        paintAllowed = 0;
        view->OnUpdate();
        EXPECT_EQ(view->EmptyHint(), QString::fromUtf16(test.unconfirmed));
        EXPECT_TRUE(inked());
        Document().documentExists = 0;
        // The hint is worked out when asked for, without OnUpdate. With paintAllowed still 0, the
        // missing document takes precedence over the unconfirmed painting.
        EXPECT_EQ(view->EmptyHint(), QString::fromUtf16(test.noDocument));
        Document().documentExists = 1;
        paintAllowed = 1;
        view->OnUpdate();
        EXPECT_TRUE(view->EmptyHint().isEmpty());
    }
    GetMessageCatalog().SetLanguage(language);
}

TEST_F(HierarchicalViewTest, BoxesFollowTheLayoutAndCollapsedNodesShowPlus)
{
    Node("1").openInHierarchicalIndex = 0;
    view->OnUpdate();
    CFunctionUnit *boxA = view->FindNodeByItem(Node("1").path);
    CFunctionUnit *boxB = view->FindNodeByItem(Node("2").path);
    ASSERT_TRUE(boxA && boxB);
    ASSERT_NE(boxA->Toggle(), nullptr);
    EXPECT_EQ(boxA->Toggle()->Text(), QStringLiteral("+"));
    EXPECT_EQ(view->FindNodeByItem(Node("1.1").path), nullptr) << "a folded box is not shown";
    EXPECT_EQ(view->BoxItems().size(), 5u) << "but laid out";
    EXPECT_TRUE(boxB->isVisible());
    // A box is 140 by 50 with gaps of 20. Folded, A takes one column, so B starts at 1 * (140 +
    // 20) = 160, and its row at 1 * (50 + 20) = 70.
    EXPECT_EQ(boxB->geometry(), QRect(160, 70, 140, 50));
    CFunctionUnit *root = view->FindNodeByItem(OutlinePath());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->geometry().top(), 0) << "the diagram opens at the root";
    EXPECT_EQ(root->ShownOutlineNumber(), QStringLiteral("0"));

    // Expanding from the toggle shows the children below A, which moves to their middle.
    boxA->Toggle()->Toggle();
    // boxA is used again after the toggle, so the view has to keep that widget and update it
    // rather than build a new one.
    EXPECT_EQ(boxA->Toggle()->Text(), QStringLiteral("-"));
    CFunctionUnit *boxA1 = view->FindNodeByItem(Node("1.1").path);
    ASSERT_NE(boxA1, nullptr);
    EXPECT_TRUE(boxA1->isVisible());
    // A1 and A2 now fill columns 0 and 1 of the third row, at 2 * 70 = 140. They span 300 pixels,
    // so A sits at (300 - 140) / 2 = 80.
    EXPECT_EQ(boxA1->geometry(), QRect(0, 140, 140, 50));
    EXPECT_EQ(boxA->geometry().left(), 80);
    EXPECT_EQ(a->CloseInHierarchicalIndex, 0);
}

TEST_F(HierarchicalViewTest, ZoomFiftyOnPageTwoReturnsToPageOne)
{
    BuildTwoPages();
    ASSERT_EQ(view->PageCount(), 2);
    view->GoToPage(2);
    ASSERT_EQ(view->CurrentPage(), 2);
    // Scrolled away from the left edge, so that the return to 0 below can be seen.
    view->horizontalScrollBar()->setValue(200);

    view->RunCommand(CHierarchicalView::Zoom50Command);
    EXPECT_EQ(view->CurrentPage(), 1);
    EXPECT_EQ(view->PageCount(), 1);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Document().indexView.HierZoomVal, 50);
    // Half of the 200 pixels set by BuildTwoPages.
    EXPECT_EQ(view->Metrics().boxWidth, 100);
    EXPECT_EQ(services.modifiedCount, 0) << "zoom commands do not mark the document";
}

TEST_F(HierarchicalViewTest, MenuChecksTheZoomAndEnablesThePages)
{
    view->OnUpdate();
    // A menu shows the state at the moment it was built, so it is built again after each change
    // that the next checks depend on.
    std::unique_ptr<QMenu> menu = view->BuildContextMenu();
    EXPECT_TRUE(MenuAction(*menu, CHierarchicalView::Zoom100Command)->isChecked());
    EXPECT_FALSE(MenuAction(*menu, CHierarchicalView::PreviousPageCommand)->isEnabled());
    EXPECT_FALSE(MenuAction(*menu, CHierarchicalView::NextPageCommand)->isEnabled());

    // The zoom already set only switches fitting off.
    Document().indexView.HierZoomWindowAdj = 1;
    view->RunCommand(CHierarchicalView::Zoom100Command);
    EXPECT_EQ(Document().indexView.HierZoomWindowAdj, 0);

    BuildTwoPages();
    menu = view->BuildContextMenu();
    EXPECT_FALSE(MenuAction(*menu, CHierarchicalView::PreviousPageCommand)->isEnabled());
    EXPECT_TRUE(MenuAction(*menu, CHierarchicalView::NextPageCommand)->isEnabled());
    view->RunCommand(CHierarchicalView::NextPageCommand);
    EXPECT_EQ(view->CurrentPage(), 2);
    menu = view->BuildContextMenu();
    EXPECT_TRUE(MenuAction(*menu, CHierarchicalView::PreviousPageCommand)->isEnabled());
    EXPECT_FALSE(MenuAction(*menu, CHierarchicalView::NextPageCommand)->isEnabled());
}

TEST_F(HierarchicalViewTest, AdjustWidthInANarrowWindowKeepsOnePercent)
{
    view->OnUpdate();
    // At 100 percent the diagram is 3 * 160 - 20 = 460 pixels wide, so fitting it into 40 pixels
    // takes less than 9 percent. The zoom must not reach 0, which would leave boxes without a
    // size.
    view->resize(40, 300);
    view->RunCommand(CHierarchicalView::AdjustWidthCommand);
    EXPECT_EQ(Document().indexView.HierZoomWindowAdj, 1);
    EXPECT_GE(Document().indexView.HierZoomVal, 1);
    EXPECT_EQ(view->AppliedZoom(), Document().indexView.HierZoomVal);
    EXPECT_LT(view->AppliedZoom(), 100);
}

TEST_F(HierarchicalViewTest, CopiedImageIsTheCurrentPageAtTheCurrentZoom)
{
    view->OnUpdate();
    ASSERT_TRUE(view->CopyImage());
    const QImage full = QApplication::clipboard()->image();
    EXPECT_EQ(full.size(), view->ImageSize());
    // Three leaf columns without the gap after the last, and three rows that each keep the gap
    // below them, where the toggle buttons lie: 460 by 210.
    EXPECT_EQ(full.size(), QSize(3 * 160 - 20, 3 * (50 + 20)));
    // The root box's outline is drawn where the box lies, over the middle of its children.
    EXPECT_EQ(full.pixelColor(160, 0), QColor(Qt::black));
    EXPECT_EQ(full.pixelColor(161, 5), QColor(0xF0, 0xF0, 0xF0));

    view->RunCommand(CHierarchicalView::Zoom50Command);
    view->FindNodeByItem(Node("1").path)->Toggle()->Toggle();
    ASSERT_TRUE(view->CopyImage());
    const QImage folded = QApplication::clipboard()->image();
    // With A folded, two columns and two rows remain. At half size that is 2 * (70 + 10) - 10 =
    // 150 by 2 * (25 + 10) = 70.
    EXPECT_EQ(folded.size(), QSize(2 * 80 - 10, 2 * (25 + 10)));
}

TEST_F(HierarchicalViewTest, SelectionMarksEveryBoxOfThePlacement)
{
    view->OnUpdate();
    view->MarkSelectedNodes(Node("1.2"));
    // Selection is matched by path, which identifies one placement, and not by unit function.
    for (const CAbstractIndexItem *item : view->BoxItems())
        EXPECT_EQ(item->selected, item->path == Node("1.2").path ? 1 : 0);
    view->ClearBoxSelection();
    for (const CAbstractIndexItem *item : view->BoxItems())
        EXPECT_EQ(item->selected, 0);
}

TEST_F(HierarchicalViewTest, OutlineNumbersStayAboveTheSeparatorLine)
{
    view->OnUpdate();
    CFunctionUnit *box = view->FindNodeByItem(Node("1.2").path);
    ASSERT_NE(box, nullptr);
    // The line lies a third of the way down: (50 - 1) / 3 = 16 for a box 50 high, so the figures
    // have rows 2 to 15.
    const int separator = (box->height() - 1) / 3;
    // 0 keeps the box's own font. 60 pixels is more than the height of the whole box, so the
    // figures have to be drawn smaller than the font asks, with the number still complete.
    for (int pixels : {0, 12, 30, 60}) {
        if (pixels > 0) {
            QFont large = box->font();
            large.setPixelSize(pixels);
            box->setFont(large);
        }
        const QRect ink = box->NumberInkRect();
        EXPECT_GE(ink.top(), 2) << pixels;
        EXPECT_LT(ink.bottom(), separator) << pixels << " px figures cross the separator";
        EXPECT_EQ(box->ShownOutlineNumber(), QStringLiteral("1.2")) << pixels;
    }
}

// Folding a box hides its whole subtree; unfolding it shows each child in the state it had.
TEST_F(HierarchicalViewTest, ToggleHidesTheSubtreeAndRestoresEachChildInItsOwnState)
{
    AddChild(Node("1.1").function, QStringLiteral("A11"));
    view->OnUpdate();
    // A box without a widget counts as not shown, just like a hidden one. Both helpers look the
    // box up on each call, since folding may change which widgets exist.
    const auto shown = [this](const char *outline) {
        CFunctionUnit *box = view->FindNodeByItem(Node(outline).path);
        return box && box->isVisible();
    };
    const auto toggle = [this](const char *outline) {
        CFunctionUnit *box = view->FindNodeByItem(Node(outline).path);
        return box ? box->Toggle() : nullptr;
    };
    ASSERT_TRUE(shown("1.1.1"));
    ASSERT_NE(toggle("1.1"), nullptr);
    toggle("1.1")->Toggle();
    EXPECT_FALSE(shown("1.1.1"));
    // 1.1 is folded before its parent, so that unfolding 1 can show whether the inner fold was
    // kept.
    toggle("1")->Toggle();
    EXPECT_EQ(toggle("1")->Text(), QStringLiteral("+"));
    EXPECT_EQ(a->CloseInHierarchicalIndex, 1);
    for (const char *outline : {"1.1", "1.2", "1.1.1"})
        EXPECT_FALSE(shown(outline)) << outline;
    EXPECT_TRUE(shown("2"));

    toggle("1")->Toggle();
    EXPECT_EQ(a->CloseInHierarchicalIndex, 0);
    EXPECT_TRUE(shown("1.1"));
    EXPECT_TRUE(shown("1.2"));
    EXPECT_FALSE(shown("1.1.1")) << "1.1 stays folded";
    EXPECT_EQ(toggle("1.1")->Text(), QStringLiteral("+"));
    toggle("1.1")->Toggle();
    EXPECT_TRUE(shown("1.1.1"));
}

// A tree of thousands of boxes gets widgets only for the boxes in view, wherever it is scrolled,
// while the image still draws every box of the page.
TEST_F(HierarchicalViewTest, ALargeTreeBuildsWidgetsOnlyForTheBoxesInView)
{
    BuildManyBoxes();
    ASSERT_GT(view->BoxItems().size(), 5000u);
    const stMetrics &m = view->Metrics();
    // The whole boxes that fit, plus two for those cut off at the edges. At 800 by 600 that is at
    // most 7 * 10 = 70 widgets for more than 5000 boxes.
    const int columns = view->viewport()->width() / (m.boxWidth + m.gapX) + 2;
    const int rows = view->viewport()->height() / (m.boxHeight + m.gapY) + 2;
    EXPECT_LE(BoxWidgets(), columns * rows);

    QScrollBar *horizontal = view->horizontalScrollBar();
    QScrollBar *vertical = view->verticalScrollBar();
    ASSERT_GT(horizontal->maximum(), 10 * view->viewport()->width());
    for (int x : {horizontal->maximum() / 3, horizontal->maximum()}) {
        horizontal->setValue(x);
        vertical->setValue(vertical->maximum());
        EXPECT_LE(BoxWidgets(), columns * rows) << x;
    }
    // The last leaf at the right end of the page is in view, bound to its own item, and paints.
    const CAbstractIndexItem *last = nullptr;
    // Starts at -1 so that a box at 0 could be chosen. Boxes without a widget are passed over,
    // which leaves the rightmost one that has a widget.
    int lastLeft = -1;
    for (const CAbstractIndexItem *item : view->BoxItems()) {
        CFunctionUnit *box = view->FindNodeByItem(item->path);
        if (box && box->geometry().left() > lastLeft) {
            last = item;
            lastLeft = box->geometry().left();
        }
    }
    ASSERT_NE(last, nullptr);
    CFunctionUnit *box = view->FindNodeByItem(last->path);
    EXPECT_EQ(box->Item(), last);
    EXPECT_TRUE(box->isVisible());
    EXPECT_GT(box->mapTo(view->viewport(), QPoint(0, 0)).x(), 0);
    EXPECT_EQ(box->NameLabel()->Text(), last->GetName());
    const QRect visible(QPoint(horizontal->value(), vertical->value()), view->viewport()->size());
    // The gap below a box counts as part of it, because its toggle button lies there; a box may
    // have a widget when only that strip is in view.
    for (CFunctionUnit *shownBox : view->ShownBoxes())
        EXPECT_TRUE(visible.intersects(shownBox->geometry().adjusted(0, 0, 0, m.gapY)));

    // The copied image draws the boxes out of view as well: the first and the last leaf's frames.
    ASSERT_TRUE(view->CopyImage());
    const QImage image = QApplication::clipboard()->image();
    // At the same zoom, a position on the canvas is also the position in the image. The next check
    // uses the corner of A1, in column 0 of the third row, which is far out of view.
    EXPECT_EQ(image.pixelColor(lastLeft, box->geometry().top()), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, 2 * (m.boxHeight + m.gapY)), QColor(Qt::black));
}

// The box with the keyboard keeps it, and the view its scroll position, while the box is scrolled
// out of view; scrolled back, the box shows with the keyboard still.
TEST_F(HierarchicalViewTest, TheBoxWithTheKeyboardKeepsItOutOfView)
{
    BuildTwoPages();
    view->activateWindow();
    // A widget has focus only in the active window, and activation may arrive later through the
    // event loop.
    ASSERT_TRUE(WaitFor([this] { return view->isActiveWindow(); }));
    QScrollBar *horizontal = view->horizontalScrollBar();
    for (const char *outline : {"1", "1.1"}) {
        SCOPED_TRACE(outline);
        horizontal->setValue(0);
        CFunctionUnit *box = view->FindNodeByItem(Node(outline).path);
        ASSERT_NE(box, nullptr);
        // The first round puts the keyboard on a toggle button inside a box, the second on a leaf
        // box itself.
        QWidget *focused = std::string(outline) == "1" ? static_cast<QWidget *>(box->Toggle()) : box;
        focused->setFocus();
        ASSERT_TRUE(focused->hasFocus());
        const int middle = horizontal->maximum() / 2;
        horizontal->setValue(middle);
        EXPECT_EQ(horizontal->value(), middle);
        EXPECT_TRUE(focused->hasFocus());
        // While out of view the widget must stay bound to its own item and not be reused for a box
        // that scrolled in.
        EXPECT_EQ(box->Item()->path, Node(outline).path);
        horizontal->setValue(0);
        EXPECT_EQ(view->FindNodeByItem(Node(outline).path), box);
        EXPECT_TRUE(box->isVisible());
    }
}

// With more boxes in view than widgets are built for, the canvas draws them, and a click on one
// still opens its unit function, and on its button still folds it.
TEST_F(HierarchicalViewTest, ACrowdedViewDrawsItsBoxesAndAnswersClicks)
{
    BuildManyBoxes();
    view->RunCommand(CHierarchicalView::AdjustWidthCommand);
    // Makes sure the fit really shrank the boxes to a crowd before the canvas drawing is checked.
    ASSERT_LT(view->Metrics().boxWidth, 10);
    EXPECT_TRUE(view->DrawsBoxesOnCanvas());
    EXPECT_LE(BoxWidgets(), qsizetype(CHierarchicalView::kMaxBoxWidgets));
    const CAbstractIndexItem &target = Node("2.3");
    const QRect place = view->BoxGeometry(target.path);
    ASSERT_TRUE(place.isValid());
    // Without a widget here, the dark pixel and the click below can only come from the canvas.
    // After the click the box does have a widget.
    EXPECT_EQ(view->FindNodeByItem(target.path), nullptr);
    const QImage drawn = view->Canvas()->grab(QRect(place.topLeft(), QSize(4, 4))).toImage();
    EXPECT_LT(drawn.pixelColor(0, 0).lightness(), 128) << "the box is drawn";

    QTest::mouseClick(view->Canvas(), Qt::LeftButton, {}, place.topLeft());
    ASSERT_FALSE(services.shownWindows.isEmpty());
    EXPECT_EQ(services.shownWindows.last().first, target.function);
    CFunctionUnit *clicked = view->FindNodeByItem(target.path);
    ASSERT_NE(clicked, nullptr);
    EXPECT_TRUE(clicked->isVisible());
    EXPECT_EQ(clicked->Item()->selected, 1);
}

// In a large window at a small zoom, the canvas draws the boxes, and a box's button still folds it.
TEST_F(HierarchicalViewTest, InACrowdedViewAButtonStillFolds)
{
    // Sixty boxes in a row, each over the same chain of five: seven rows of boxes.
    CZupFunction *head = AddChild(b, QStringLiteral("D"));
    // Each pass hangs the next function under the previous one, giving the chain D, E, F, G, H. D
    // itself is 2.1, so the first two C functions are 2.2 and 2.3.
    CZupFunction *link = head;
    for (const char *name : {"E", "F", "G", "H"})
        link = AddChild(link, QString::fromLatin1(name));
    for (int i = 0; i < 60; ++i)
        Place(AddChild(b, QStringLiteral("C%1").arg(i)), head);
    // At 50 percent a column is 80 pixels wide, so a window of 4000 shows about 50 of the chains
    // at once, too many for widgets.
    view->resize(4000, 1000);
    view->OnUpdate();
    view->RunCommand(CHierarchicalView::Zoom50Command);
    ASSERT_TRUE(view->DrawsBoxesOnCanvas());
    const CAbstractIndexItem &folder = Node("2.2");
    ASSERT_FALSE(folder.children.empty());
    const QRect place = view->BoxGeometry(folder.path);
    ASSERT_TRUE(place.isValid());
    // bottom() is the box's last row, so adding half the gap and one lands in the middle of the
    // gap, where the button is drawn.
    QTest::mouseClick(view->Canvas(), Qt::LeftButton, {},
                      QPoint(place.center().x(), place.bottom() + view->Metrics().gapY / 2 + 1));
    EXPECT_EQ(folder.function->CloseInHierarchicalIndex, 1);
    EXPECT_FALSE(view->BoxGeometry(folder.children.front().path).isValid());
    // 2.3.1 is the same function D as the box just hidden, placed under another parent, so the
    // fold belongs to the parent that was clicked.
    EXPECT_TRUE(view->BoxGeometry(Node("2.3.1").path).isValid()) << "its neighbour stays open";
}

// A box placed by a provisional Fn line has a dashed frame, in the pane as in the copied image.
TEST_F(HierarchicalViewTest, AProvisionalPlacementIsDashed)
{
    AddChild(b, QStringLiteral("P"));
    // AddChild appends the placement as B's last line, so this marks P. The flag is set before
    // OnUpdate, which carries it into the box.
    b->Lines.last().ProvisionalPlacement = 1;
    view->OnUpdate();
    // Scans 58 pixels of the row below origin, starting past the left edge of the frame. A light
    // pixel is a gap. Had the row missed the frame, the solid box would show light pixels too, and
    // its check would fail.
    const auto topEdgeHasGaps = [](const QImage &image, QPoint origin) {
        for (int x = origin.x() + 2; x < origin.x() + 60; ++x) {
            if (image.pixelColor(x, origin.y() + 1).lightness() > 128)
                return true;
        }
        return false;
    };
    CFunctionUnit *provisional = view->FindNodeByItem(Node("2.1").path);
    CFunctionUnit *placed = view->FindNodeByItem(Node("1.1").path);
    ASSERT_TRUE(provisional && placed);
    EXPECT_TRUE(topEdgeHasGaps(provisional->grab().toImage(), QPoint(0, 0)));
    EXPECT_FALSE(topEdgeHasGaps(placed->grab().toImage(), QPoint(0, 0)));
    ASSERT_TRUE(view->CopyImage());
    const QImage image = QApplication::clipboard()->image();
    // The image has the frame on the box's own top row, and the helper scans one row below its
    // origin, so the origin is moved up by one.
    EXPECT_TRUE(topEdgeHasGaps(image, view->BoxGeometry(Node("2.1").path).topLeft() - QPoint(0, 1)));
    EXPECT_FALSE(topEdgeHasGaps(image, view->BoxGeometry(Node("1.1").path).topLeft() - QPoint(0, 1)));
}
