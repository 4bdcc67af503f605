/*
 * Drives the diagram pane as a user would and checks what it draws, asks, opens and copies. Mouse
 * releases go straight to the drawing area, and the result is read back as pixels of a grabbed
 * image or as texts caught by a recording paint device. The settings, the tree and the permission
 * to paint are shared with the pane, so a test changes them in place. Expected positions come from
 * the layout geometry at the pane's current scale. The size check and the clipboard copy of images
 * are also tested on their own, with a drawing callback and no pane.
 */
#include "panes/CStructureDiagram.h"
#include "panes/DiagramImageCopy.h"
#include "platform/ui/PlainTextTip.h"
#include "platform/ui/WidgetIds.h"
#include "support/CIndexTreeFixture.h"
#include "support/CTextRecorder.h"
#include "support/PatientWait.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <memory>

namespace {

class StructureDiagramTest : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        // The base fixture has to be ready first, as the tree and the pane are built on its
        // document. The result is four boxes, root, A, B and A1, in three levels and two rows.
        CIndexTreeFixture::SetUp();
        a = AddChild(Root(), QStringLiteral("A"));
        AddChild(Root(), QStringLiteral("B"));
        AddChild(a, QStringLiteral("A1"));
        // The pane gets the address of the flag and not its value, so it sees later changes by a
        // test and sets the flag itself once the user has agreed.
        diagram = std::make_unique<CStructureDiagram>(Document(), &paintAllowed);
        diagram->resize(700, 500);
        diagram->show();
    }
    // The pane is destroyed while the document and the flag it was given still exist.
    void TearDown() override { diagram.reset(); }

    // The pane acts on the release, so no press is sent. The point is in coordinates of the
    // drawing area, and sendEvent delivers before it returns, so the checks can follow at once.
    void Release(Qt::MouseButton button, QPoint point)
    {
        QWidget *area = diagram->DrawingArea();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), area->mapToGlobal(QPointF(point)),
                            button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &release);
    }

    stStructureDiagramSettings &Settings() { return Document().environment.structureDiagram; }

    int paintAllowed = 1;
    CZupFunction *a = nullptr;
    std::unique_ptr<CStructureDiagram> diagram;
};

} // namespace

TEST_F(StructureDiagramTest, FirstReleaseAsksBeforeAnythingIsDrawn)
{
    paintAllowed = 0;
    const QImage blank = diagram->DrawingArea()->grab().toImage();
    EXPECT_EQ(blank.pixelColor(20, 40), QColor(Qt::white));
    // In place of the diagram, the pane says what draws it.
    EXPECT_EQ(diagram->EmptyHint(), GetMessageCatalog().ClickToDrawStructureDiagram());

    // One answer is prepared, for the right click. The left click below asks again with none left,
    // and that question ends in consent, which sets the flag.
    services.answers = {CCoreServices::Answer::Cancel};
    Release(Qt::RightButton, QPoint(30, 50));
    ASSERT_EQ(services.messages.size(), 1);
    // The number counts the root along with A, B and A1.
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().ConfirmPaintStructureDiagramItems("4"));
    EXPECT_EQ(paintAllowed, 0);
    EXPECT_FALSE(QApplication::activePopupWidget()) << "the confirmation comes instead of the menu";

    Release(Qt::LeftButton, QPoint(30, 50));
    EXPECT_EQ(services.messages.size(), 2);
    EXPECT_EQ(paintAllowed, 1);
    EXPECT_TRUE(services.shownWindows.isEmpty()) << "the confirming click opens nothing";
    const QImage drawn = diagram->DrawingArea()->grab().toImage();
    // (20, 40) is the top left corner of the root's box, so the outline appears there as soon as
    // the diagram is drawn. The same pixel was white before.
    EXPECT_EQ(drawn.pixelColor(20, 40), QColor(Qt::black));
    EXPECT_TRUE(diagram->EmptyHint().isEmpty());
}

TEST_F(StructureDiagramTest, ClicksOpenTheBoxAndFoldTheCircle)
{
    const StructureDiagramLayout::stGeometry g{Settings(), diagram->Scale()};
    // Depth 1 and row 0 are the place of A.
    Release(Qt::LeftButton, g.BoxRect(1, 0).center());
    ASSERT_EQ(services.shownWindows.size(), 1);
    EXPECT_EQ(services.shownWindows[0].first, a);

    Release(Qt::LeftButton, QPoint(g.GapMiddle(1), g.RowCentre(0)));
    // The fold state is kept twice with opposite meaning: the open flag of the index item falls to
    // 0 and the close flag of the function rises to 1. A click has to change both.
    EXPECT_EQ(Node("1").openInStructureDiagram, 0);
    EXPECT_EQ(a->CloseInStructureDiagram, 1);
}

// A box cuts an entry longer than its lines; the pointer resting on the box shows it whole.
TEST_F(StructureDiagramTest, TheToolTipOfABoxIsItsWholeEntry)
{
    // The name ends in a tag because a Qt tool tip treats text that looks like HTML as rich text
    // and would swallow it. The tip is therefore compared with the PlainTextTip form of the entry.
    a->Name = QStringLiteral("入力された金額と商品の価格を比べて、おつりを計算し表示する <b>");
    diagram->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(diagram.get()));
    const StructureDiagramLayout::stGeometry g{Settings(), diagram->Scale()};
    QWidget *area = diagram->DrawingArea();
    const QPoint onBox = g.BoxRect(1, 0).center();
    QHelpEvent help(QEvent::ToolTip, onBox, area->mapToGlobal(onBox));
    QApplication::sendEvent(area, &help);
    // The tip may appear only after the event has been handled, so its visibility is polled.
    ASSERT_TRUE(WaitFor([] { return QToolTip::isVisible(); }));
    const QString entry = StructureDiagramLayout::BoxText(Node("1"), Settings());
    EXPECT_TRUE(entry.contains(a->Name)) << entry.toStdString();
    EXPECT_EQ(QToolTip::text(), PlainTextTip(entry));
    // The tool tip belongs to the whole application and could otherwise still be showing in the
    // next test.
    QToolTip::hideText();
}

TEST_F(StructureDiagramTest, ZoomChoiceIsTheDocumentSetting)
{
    diagram->ZoomCombo()->setCurrentIndex(6);
    // Qt sends activated for choices by the user and not for setCurrentIndex, so the signal is
    // emitted by hand to make the pane store the zoom.
    Q_EMIT diagram->ZoomCombo()->activated(6);
    EXPECT_EQ(Settings().StructureDiagramDefaultZoom, 50);
    Settings().StructureDiagramDefaultZoom = 75;
    diagram->ApplyDefaultZoom();
    // 75 is not in the list, so the combo box shows no selection instead of a wrong one. The
    // setting itself may hold such a value.
    EXPECT_EQ(diagram->ZoomCombo()->currentIndex(), -1);
    Settings().StructureDiagramDefaultZoom = 0;
    diagram->ApplyDefaultZoom();
    EXPECT_EQ(diagram->ZoomCombo()->currentIndex(), 0);
}

TEST_F(StructureDiagramTest, CopiedImageIsUnzoomedWithAThinSelection)
{
    // The zoom must not reach the copy: at 50 percent the image would be half the size expected
    // below.
    Settings().StructureDiagramDefaultZoom = 50;
    Node("1").selected = 1;
    ASSERT_TRUE(diagram->CopyImage());
    const QImage image = QApplication::clipboard()->image();
    // Three levels: 3 x 180 + 40 wide; two rows: 2 x 43 + 20 + 60 high.
    EXPECT_EQ(image.size(), QSize(580, 166));
    // A's box at (200, 40): its outline is one pixel wide.
    EXPECT_EQ(image.pixelColor(200, 50), QColor(Qt::black));
    // x 200 is the left outline, and x 201 is already white although A is selected, so the wider
    // pen stays out of the copy. y 50 avoids the row centre at 61, where the connector meets the
    // box.
    EXPECT_EQ(image.pixelColor(201, 50), QColor(Qt::white));

    // On screen the selected box has the wider pen.
    Settings().StructureDiagramDefaultZoom = 100;
    const StructureDiagramLayout::stGeometry g{Settings(), diagram->Scale()};
    const QRect box = g.BoxRect(1, 0);
    const QImage screen = diagram->DrawingArea()->grab().toImage();
    const QPoint inside(box.left() + 1, box.center().y());
    const QPoint outside(box.left() - 1, box.center().y());
    EXPECT_TRUE(screen.pixelColor(inside) == Qt::black || screen.pixelColor(outside) == Qt::black);
}

// A repaint draws the boxes that reach into the view, not the whole tree: a scroll step over
// hundreds of unit functions paints one screenful of names, those of the rows in view.
TEST_F(StructureDiagramTest, RepaintDrawsOnlyTheBoxesInView)
{
    // A and B take rows 0 and 1, so the child with number i lies in row i + 2, and N150 in row
    // 152.
    constexpr int kChildren = 300;
    for (int i = 0; i < kChildren; ++i)
        AddChild(Root(), QStringLiteral("N%1").arg(i));
    // With the numbers off, the text of a box is the bare name, which the pattern below matches as
    // a whole. The root, A, A1 and B do not match it.
    Settings().StructureDiagramShowDepthIndicator = 0;
    Settings().StructureDiagramShowPrefix = 0;
    Settings().StructureDiagramShowPostfix = 0;
    diagram->resize(266, 627);
    diagram->ApplyDefaultZoom();
    // The names of the children painted.
    const auto painted = [this] {
        // render paints into the recorder before it returns, so the texts are those of this one
        // paint.
        CTextRecorder recorder;
        diagram->DrawingArea()->render(&recorder);
        return recorder.texts.filter(QRegularExpression(QStringLiteral("^N\\d+$")));
    };
    const StructureDiagramLayout::stGeometry g{Settings(), diagram->Scale()};
    // The 2 added to the whole rows allow for one row cut at the top of the view and one cut at
    // the bottom.
    const int rowsInView = diagram->DrawingArea()->height() / (g.RowCentre(1) - g.RowCentre(0)) + 2;
    const QStringList top = painted();
    EXPECT_TRUE(top.contains(QStringLiteral("N0"))) << top.join(u' ').toStdString();
    EXPECT_FALSE(top.contains(QStringLiteral("N299")));
    EXPECT_LE(top.size(), rowsInView) << top.join(u' ').toStdString();

    // Scrolled down to the row of N150: it and its neighbours are painted, the first rows not.
    auto *bar = qobject_cast<QScrollBar *>(FindControl(diagram.get(), CStructureDiagram::kVerticalBarId));
    ASSERT_NE(bar, nullptr);
    // Moving by 148 row distances brings row 148 to where row 0 was. N150 in row 152 then lies
    // four rows lower, inside the view.
    bar->setValue(g.RowCentre(148) - g.RowCentre(0));
    const QStringList scrolled = painted();
    EXPECT_TRUE(scrolled.contains(QStringLiteral("N150"))) << scrolled.join(u' ').toStdString();
    EXPECT_FALSE(scrolled.contains(QStringLiteral("N10")));
    EXPECT_LE(scrolled.size(), rowsInView) << scrolled.join(u' ').toStdString();
}

// The places are laid out once for each shape of the tree: page scrolls draw from that layout,
// while a new unit function or a folded circle lays the tree out again and is drawn.
TEST_F(StructureDiagramTest, ScrollsDrawFromOneLayoutUntilTheTreeChanges)
{
    for (int i = 0; i < 60; ++i)
        AddChild(Root(), QStringLiteral("N%1").arg(i));
    Settings().StructureDiagramShowPrefix = 0;
    Settings().StructureDiagramShowPostfix = 0;
    diagram->resize(700, 400);
    diagram->ApplyDefaultZoom();
    const auto painted = [this] {
        CTextRecorder recorder;
        diagram->DrawingArea()->render(&recorder);
        return recorder.texts;
    };
    // This paint makes sure that a layout exists before the counter is read. Otherwise the first
    // scroll step could be charged with making it.
    painted();
    const uint64_t made = diagram->ShapesMade();
    auto *bar = qobject_cast<QScrollBar *>(FindControl(diagram.get(), CStructureDiagram::kVerticalBarId));
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 4; ++i) {
        // A page step moves the view but leaves the tree as it is, so the counter has to stand
        // still.
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_FALSE(painted().isEmpty());
    }
    EXPECT_EQ(diagram->ShapesMade(), made);

    AddChild(Root(), QStringLiteral("Late"));
    // The range has to grow before the bar can go to its new maximum, where the row of Late is.
    // Setting the range and painting share the new layout, so the counter rises by one and not by
    // two.
    diagram->UpdateScrollRanges();
    bar->setValue(bar->maximum());
    EXPECT_TRUE(painted().contains(QStringLiteral("Late")));
    EXPECT_EQ(diagram->ShapesMade(), made + 1);

    // A's circle folds A1 away; the layout follows.
    bar->setValue(0);
    // With the bar back at 0, the coordinates of the geometry are those of the drawing area, which
    // the click on the circle needs. A1 must be visible first, or its absence afterwards would
    // prove nothing.
    const StructureDiagramLayout::stGeometry g{Settings(), diagram->Scale()};
    ASSERT_TRUE(painted().contains(QStringLiteral("A1")));
    Release(Qt::LeftButton, QPoint(g.GapMiddle(1), g.RowCentre(0)));
    EXPECT_FALSE(painted().contains(QStringLiteral("A1")));
    EXPECT_EQ(diagram->ShapesMade(), made + 2);
}

TEST(DiagramImageCopyTest, HugeImagesAreAskedAboutOrRefused)
{
    using namespace DiagramImageCopy;
    EXPECT_EQ(CheckSize(QSize(100, 100)), SizeCheck::Fits);
    EXPECT_EQ(CheckSize(QSize(40000, 10)), SizeCheck::Ask);
    // The longest side is not the sole measure: 30000 is shorter than the 40000 that is merely
    // asked about, but this image has 900 million pixels and is refused outright. A size with an
    // empty side is refused as well.
    EXPECT_EQ(CheckSize(QSize(30000, 30000)), SizeCheck::Refuse);
    EXPECT_EQ(CheckSize(QSize(0, 10)), SizeCheck::Refuse);

    // Creating the object is enough for the messages of Copy to arrive in it, as it is not passed
    // along.
    CRecordingServices services;
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    services.answers = {CCoreServices::Answer::Cancel};
    EXPECT_FALSE(Copy(QSize(40000, 10), [](QPainter &) {}));
    EXPECT_EQ(services.messages.size(), 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    // Over the cap: the question, then the refusal; the clipboard keeps what it had.
    bool drawn = false;
    // The prepared Cancel is used up, so this question ends in consent and the copy goes on to the
    // cap. With the message from before that makes three. The refusal comes before any drawing, so
    // the callback is not run.
    EXPECT_FALSE(Copy(QSize(40000, 40000), [&drawn](QPainter &) { drawn = true; }));
    ASSERT_EQ(services.messages.size(), 3);
    EXPECT_TRUE(services.messages[2].text.contains(QStringLiteral("40000 x 40000")));
    EXPECT_FALSE(drawn);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    // The image has 10000 pixels against a cap of 1000, though its size raised no objection in the
    // first check above.
    EXPECT_FALSE(Copy(
        QSize(100, 100), [](QPainter &) {}, 1000))
        << "a cap below the image refuses it";
    // A successful copy replaces the clipboard content, so the text gives way to the image.
    EXPECT_TRUE(Copy(QSize(10, 10), [](QPainter &painter) { painter.fillRect(0, 0, 2, 2, Qt::black); }));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(10, 10));
}

// At the smallest boxes the settings page accepts and at every zoom, a box's text stays
// inside its outline: it wraps, ends in "..." or is left out, never drawn across the border.
// Where a line fits, every box shows its text, the selected one with its wider outline too.
TEST_F(StructureDiagramTest, TextNeverLeavesItsBox)
{
    a->Name = QStringLiteral("入力された金額と商品の価格を比べて、おつりを計算し表示する");
    Node("0").selected = 1;
    Settings().StructureDiagramShowDepthIndicator = 0;
    // Text in green, which nothing else of the diagram is drawn in.
    Document().StructureDiagramFont.Color = 0x0000FF00;
    // Black, white and grey have equal channels and give 0, so outlines and background do not
    // count. The margin of 40 also passes over pixels with just a faint tint of green at the edge
    // of a letter.
    const auto isText = [](QColor pixel) { return pixel.green() - std::max(pixel.red(), pixel.blue()) > 40; };
    // Either makes no claim about how many boxes show text; the check for text outside the boxes
    // still applies to it.
    enum Shown { None, InEveryBox, Either };
    // 160 x 20 at 50 percent and 160 x 10 at 100 percent both give boxes 10 pixels high at a DPI
    // factor of 1. Text is expected in the first alone, since the letters shrink with the zoom.
    const struct
    {
        uint32_t width;
        uint32_t height;
        uint32_t zoom;
        Shown shown;
    } cases[] = {
        {160, 43, 100, InEveryBox}, {10, 10, 100, None},   {10, 10, 50, None},   {160, 20, 50, InEveryBox},
        {160, 10, 100, None},       {10, 43, 100, Either}, {1000, 10, 50, None}, {40, 100, 100, InEveryBox},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.zoom << " %");
        Settings().StructureDiagramBoxWidth = c.width;
        Settings().StructureDiagramBoxHeight = c.height;
        Settings().StructureDiagramDefaultZoom = c.zoom;
        // The pane takes over the changed sizes and zoom before its scale is read, so that the
        // computed boxes and the grabbed image agree.
        diagram->ApplyDefaultZoom();
        const StructureDiagramLayout::stGeometry g{Settings(), diagram->Scale()};
        std::vector<QRect> boxes;
        // One pixel is taken off each side, so text that touches the outline counts as outside.
        for (const StructureDiagramLayout::stPlace &place : StructureDiagramLayout::Places(Node("0")))
            boxes.push_back(g.BoxRect(place.depth, place.row).adjusted(1, 1, -1, -1));
        std::vector<int> textInBox(boxes.size(), 0);
        const QImage image = diagram->DrawingArea()->grab().toImage();
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!isText(image.pixelColor(x, y)))
                    continue;
                const auto box = std::find_if(boxes.begin(), boxes.end(),
                                              [&](const QRect &inside) { return inside.contains(x, y); });
                if (box == boxes.end())
                    ++outside;
                else
                    ++textInBox[size_t(box - boxes.begin())];
            }
        }
        EXPECT_EQ(outside, 0);
        const auto boxesWithText =
            std::count_if(textInBox.begin(), textInBox.end(), [](int n) { return n > 0; });
        if (c.shown == None)
            EXPECT_EQ(boxesWithText, 0);
        // This needs all four boxes within the view. The widest such case takes 3 x 180 + 40 = 580
        // pixels at a DPI factor of 1 and fits the width of 700 from SetUp.
        if (c.shown == InEveryBox)
            EXPECT_EQ(size_t(boxesWithText), boxes.size());
    }
}
