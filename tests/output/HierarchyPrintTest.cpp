/*
 * Tests the printing of the function tree as boxes joined by lines, from the layout helpers
 * through the page grid to a finished PDF. A print job is used in a fixed order: the scope is set,
 * PreparePrint picks the start, CountPages lays out the boxes and finds the pages, and only then
 * are boxes, offsets and page parts read or pages drawn. A page is described by its offset, which
 * is subtracted from a scaled box to get its place in the body. Where possible, results are
 * compared with figures worked out by hand or by a plain search; the PDF test needs external tools
 * and is skipped without them.
 */
#include "output/PageHeaderFooter.h"
#include "panes/CHierarchicalPrintJob.h"
#include "panes/CPrintPageGrid.h"
#include "panes/HierarchyPrintLayout.h"
#include "support/CIndexTreeFixture.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <random>
#include <utility>
#include <vector>

using namespace HierarchyPrintLayout;

namespace {

class HierarchyPrintTest : public CIndexTreeFixture
{
  protected:
    // Root calls A and B; A calls A1 and A2.
    void BuildTree()
    {
        a = AddChild(Root(), QStringLiteral("A"));
        AddChild(Root(), QStringLiteral("B"));
        AddChild(a, QStringLiteral("A1"));
        AddChild(a, QStringLiteral("A2"));
    }
    stPrintTargetSettings &Target()
    {
        return Document().printSettings.targets[stPrintSettings::Hierarchical];
    }

    // A missing name is a non-fatal failure, and the first box is returned so that the test can go
    // on without a null check. The list must therefore not be empty.
    const stPrintBox *BoxOf(const std::vector<stPrintBox> &boxes, const QString &name)
    {
        for (const stPrintBox &box : boxes)
            if (box.item->GetName() == name)
                return &box;
        ADD_FAILURE() << "no box " << name.toStdString();
        return &boxes.front();
    }

    static int Measure(const QString &text) { return int(text.size()) * 10; }

    CZupFunction *a = nullptr;
};

} // namespace

TEST_F(HierarchyPrintTest, RangeChoosesTheStartAndDepth)
{
    BuildTree();
    QImage device(2000, 3000, QImage::Format_RGB32);
    CHierarchicalPrintJob job(Document(), device, device.rect());

    Target().Scope = CHierarchicalPrintJob::FunctionAlone;
    ASSERT_TRUE(job.PreparePrint(a));
    EXPECT_TRUE(job.Boxes().empty()) << "laid out when its pages are counted";
    job.CountPages();
    ASSERT_EQ(job.Boxes().size(), 1u);
    EXPECT_EQ(job.Boxes()[0].item->function, a);

    Target().Scope = CHierarchicalPrintJob::WholeTree;
    ASSERT_TRUE(job.PreparePrint(a));
    job.CountPages();
    // This refers to the job's own list, so it and the pointers taken from it must not be used
    // once the job lays out again.
    const std::vector<stPrintBox> &boxes = job.Boxes();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes.back().item->function, Root()) << "post-order: the root comes last";
    const stPrintBox *root = BoxOf(boxes, Root()->Name);
    const stPrintBox *boxA = BoxOf(boxes, "A");
    const stPrintBox *a2 = BoxOf(boxes, "A2");
    EXPECT_EQ(root->top, -70);
    EXPECT_EQ(boxA->top, 0);
    EXPECT_EQ(a2->top, 70);
    // The figures fit leaves that stand 160 apart from zero: A1 at 0, A2 at 160 and B at 320. A
    // then sits at (0 + 160) / 2 = 80 and the root at (0 + 320) / 2 = 160.
    EXPECT_EQ(boxA->left, 80) << "centred over A1 and A2";
    EXPECT_EQ(root->left, 160) << "centred over A's subtree and B";
    EXPECT_EQ(&boxes[size_t(a2->parent)], boxA);

    Target().Scope = CHierarchicalPrintJob::FunctionAndDescendants;
    ASSERT_TRUE(job.PreparePrint(a));
    job.CountPages();
    EXPECT_EQ(job.Boxes().size(), 3u);
    ASSERT_TRUE(job.PreparePrint(nullptr)) << "no window open: the root";
    job.CountPages();
    EXPECT_EQ(job.Boxes().size(), 5u);
}

TEST_F(HierarchyPrintTest, PageGridSkipsEmptyPagesAndCentresNarrowDiagrams)
{
    const QRect body(0, 0, 100, 100);
    const std::vector<QPoint> pages =
        CPrintPageGrid({QRect(10, 10, 20, 20), QRect(250, 250, 20, 20)}, body).Offsets();
    // The boxes reach right to 270, so the last column is filled for 70 and the grid moves left by
    // (100 - 70) / 2 = 15. Rows start at the topmost box, at 10. That gives columns at -15, 85 and
    // 185 and rows at 10, 110 and 210; of these nine pages just the first and the last hold a box.
    const std::vector<QPoint> expected = {QPoint(-15, 10), QPoint(185, 210)};
    EXPECT_EQ(pages, expected);

    const std::vector<QPoint> narrow =
        CPrintPageGrid({QRect(0, 0, 140, 50)}, QRect(0, 0, 1000, 800)).Offsets();
    ASSERT_EQ(narrow.size(), 1u);
    // (1000 - 140) / 2 = 430, negative because an offset is subtracted when drawing.
    EXPECT_EQ(narrow[0], QPoint(-430, 0)) << "the box is drawn at 430, in the middle of the body";
    EXPECT_TRUE(CPrintPageGrid({}, body).Offsets().empty());
}

// The grid finds its pages from the corners of the boxes: the same pages as trying every
// page of the grid against every box, for boxes scattered at random; and a segment touches
// no kept page other than those at its ends or crossed whole.
TEST_F(HierarchyPrintTest, PageGridKeepsThePagesEveryBoxTouches)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-300, 1500);
    std::uniform_int_distribution<int> length(1, 250);
    // The body starts away from zero, so that a forgotten left or top shows up as a difference.
    const QRect body(7, 5, 200, 150);
    for (int round = 0; round < 50; ++round) {
        std::vector<QRect> boxes;
        for (int i = 0; i < 1 + round % 9; ++i)
            boxes.emplace_back(coordinate(random), coordinate(random), length(random), length(random));
        // Every page of the grid tried against every box.
        int minLeft = INT_MAX, minTop = INT_MAX, maxRight = INT_MIN, maxBottom = INT_MIN;
        for (const QRect &box : boxes) {
            minLeft = std::min(minLeft, box.left());
            minTop = std::min(minTop, box.top());
            // Left plus width is used and not right(), which for a QRect is one less.
            maxRight = std::max(maxRight, box.left() + box.width());
            maxBottom = std::max(maxBottom, box.top() + box.height());
        }
        // Half of what the last column leaves free. The columns count from zero, not from the
        // leftmost box, while the rows start at the topmost one.
        const int shiftX = (body.left() + body.width() - maxRight % body.width()) / 2;
        std::vector<QPoint> expected;
        for (int row = 0; row <= (maxBottom - minTop) / body.height(); ++row)
            for (int column = 0; column <= (maxRight - minLeft) / body.width(); ++column) {
                const QPoint offset(column * body.width() - shiftX,
                                    minTop - body.top() + row * body.height());
                if (std::any_of(boxes.begin(), boxes.end(), [&](const QRect &box) {
                        return BoxTouchesRect(box, body.translated(offset));
                    }))
                    expected.push_back(offset);
            }
        const CPrintPageGrid grid(boxes, body);
        // The order counts as well, row by row and from left to right within a row. The page
        // numbers below are indexes into this list.
        ASSERT_EQ(grid.Offsets(), expected) << "round " << round;

        const QPoint from(coordinate(random), coordinate(random));
        const QPoint to(coordinate(random) * 3, from.y());
        std::vector<size_t> candidates;
        grid.AddPagesAt(from, candidates);
        grid.AddPagesAt(to, candidates);
        grid.AddPagesCrossed(from.y(), std::min(from.x(), to.x()), std::max(from.x(), to.x()), candidates);
        for (size_t page = 0; page < expected.size(); ++page) {
            // The check goes one way: a page that is touched must be among the candidates, but a
            // candidate may turn out not to be touched.
            if (SegmentTouchesRect(from, to, body.translated(expected[page]))) {
                EXPECT_NE(std::find(candidates.begin(), candidates.end(), page), candidates.end())
                    << "round " << round << ", page " << page;
            }
        }
    }
}

// A page lists only what reaches into it: a root of many children printed over many pages
// gives each page the parts of the boxes it shows and the bar across it, not every box.
TEST_F(HierarchyPrintTest, EachPageDrawsWhatReachesIntoIt)
{
    // Each child gets one child of its own, so the tree has 1 + 2 * 120 = 241 boxes.
    constexpr int kChildren = 120;
    for (int i = 0; i < kChildren; ++i)
        AddChild(AddChild(Root(), QStringLiteral("C%1").arg(i)), QStringLiteral("G%1").arg(i));
    Target().Scope = CHierarchicalPrintJob::WholeTree;
    QImage device(1000, 1400, QImage::Format_RGB32);
    CHierarchicalPrintJob job(Document(), device, device.rect());
    ASSERT_TRUE(job.PreparePrint(nullptr));
    const int pages = job.CountPages();
    ASSERT_GT(pages, 10);
    size_t boxesShown = 0;
    for (int page = 1; page <= pages; ++page) {
        // Pages count from 1 and their offsets from 0. Moving a box by the negative offset brings
        // it into the coordinates of the page's body.
        const QPoint offset = job.Pages()[size_t(page) - 1];
        size_t touching = 0;
        for (const QRect &box : job.ScaledBoxes())
            touching += BoxTouchesRect(box.translated(-offset), job.Body()) ? 1 : 0;
        size_t boxParts = 0;
        // A part is one number for both box and kind: the box index times kPartsPerBox plus the
        // kind, so the remainder gives the kind and the quotient the box.
        for (size_t part : job.PageParts(page)) {
            if (part % CHierarchicalPrintJob::kPartsPerBox != CHierarchicalPrintJob::BoxPart)
                continue;
            ++boxParts;
            EXPECT_TRUE(BoxTouchesRect(
                job.ScaledBoxes()[part / CHierarchicalPrintJob::kPartsPerBox].translated(-offset),
                job.Body()));
        }
        EXPECT_EQ(boxParts, touching) << "page " << page;
        // Beside its own boxes, a page may show the lines to boxes just past its edges and a bar.
        EXPECT_LE(job.PageParts(page).size(), CHierarchicalPrintJob::kPartsPerBox * (2 * touching + 2))
            << "page " << page;
        boxesShown += boxParts;
        QPainter painter(&device);
        job.DrawPage(painter, page);
    }
    // A box across a page edge counts on each page it reaches, so the sum may exceed the number of
    // boxes.
    EXPECT_GE(boxesShown, job.Boxes().size());
}

// The layout and the finding of the pages report box by box, and a progress that says stop
// ends the count with no pages, wherever it says so.
TEST_F(HierarchyPrintTest, TheLayoutReportsAsItGoesAndStopsWhenTold)
{
    constexpr int kChildren = 50;
    for (int i = 0; i < kChildren; ++i)
        AddChild(Root(), QStringLiteral("C%1").arg(i));
    Target().Scope = CHierarchicalPrintJob::WholeTree;
    QImage device(1000, 1400, QImage::Format_RGB32);
    CHierarchicalPrintJob job(Document(), device, device.rect());
    ASSERT_TRUE(job.PreparePrint(nullptr));
    std::vector<std::pair<qint64, qint64>> reports;
    job.SetLayoutProgress([&reports](qint64 done, qint64 total) {
        reports.emplace_back(done, total);
        return true;
    });
    const int pages = job.CountPages();
    ASSERT_GT(pages, 0);
    // Layout and page search both report box by box, so 50 children give at least 100 reports. The
    // checks below take the two as one count that does not fall.
    ASSERT_GE(reports.size(), size_t(2 * kChildren));
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_LE(reports[i].first, reports[i].second) << "report " << i;
        if (i > 0) {
            EXPECT_GE(reports[i].first, reports[i - 1].first) << "report " << i;
        }
    }
    for (const size_t stopAt : {size_t(1), reports.size() / 2, reports.size()}) {
        size_t told = 0;
        // Says go on for the first stopAt - 1 reports and stop at the next, so told also shows
        // that nothing is reported after a stop. Even a stop at the very last report leaves no
        // pages.
        job.SetLayoutProgress([&](qint64, qint64) { return ++told < stopAt; });
        ASSERT_TRUE(job.PreparePrint(nullptr));
        EXPECT_EQ(job.CountPages(), 0) << "stopped at report " << stopAt;
        EXPECT_EQ(told, stopAt);
    }
    // With the callback removed, the same job counts its full pages again, so a stop leaves
    // nothing behind.
    job.SetLayoutProgress({});
    ASSERT_TRUE(job.PreparePrint(nullptr));
    EXPECT_EQ(job.CountPages(), pages);
}

TEST_F(HierarchyPrintTest, TextsAreCutWithDots)
{
    // At 10 a character the full text is 100 wide and A... is 40. Five characters, 50, fit into 60
    // whole, and in a width of 20 not even the dots, 30, have room, which gives an empty text.
    EXPECT_EQ(CutPrintedText("ABCDEFGHIJ", false, 60, Measure), QStringLiteral("A..."));
    EXPECT_EQ(CutPrintedText("ABCDE", false, 60, Measure), QStringLiteral("ABCDE"));
    // With true the cut is made in the middle, so that the first and last levels of an outline
    // number stay readable: 90 shrinks to 50.
    EXPECT_EQ(CutPrintedText("1.2.3.4.5", true, 80, Measure), QStringLiteral("1...5"));
    EXPECT_EQ(CutPrintedText("ABCDEFGHIJ", false, 20, Measure), QString());
    EXPECT_EQ(CutPrintedText("", false, 20, Measure), QString());
    // The outline number deep in a long chain: only about as much is measured as fits.
    QStringList levels;
    for (int level = 1; level <= 1000; ++level)
        levels.append(QString::number(level % 7 + 1));
    const QString deep = levels.join(u'.');
    qsizetype measured = 0;
    const auto counting = [&measured](const QString &text) {
        measured += text.size();
        return Measure(text);
    };
    const QString cut = CutPrintedText(deep, true, 200, counting);
    EXPECT_EQ(cut, deep.left(7) + "..." + deep.right(7));
    EXPECT_LT(measured, 200) << "measured " << measured << " characters of " << deep.size();
}

TEST_F(HierarchyPrintTest, TinyBaseFontStillScalesByOne)
{
    // The scale is a tenth of the argument, rounded, but at least 1: 25 gives 2.5 and so 3, 214
    // gives 21, and both 4 and 0 are raised to 1.
    EXPECT_EQ(PrintScale(4), 1);
    EXPECT_EQ(PrintScale(0), 1);
    EXPECT_EQ(PrintScale(25), 3);
    EXPECT_EQ(PrintScale(214), 21);
}

TEST_F(HierarchyPrintTest, SegmentsTouchTheBodyAtAnEndOrAcrossIt)
{
    const QRect r(0, 0, 100, 100);
    EXPECT_TRUE(SegmentTouchesRect({50, 50}, {500, 50}, r));
    // The point counts as inside although right() is 99 for this QRect: the bounds are left plus
    // width and top plus height.
    EXPECT_TRUE(SegmentTouchesRect({100, 100}, {200, 200}, r)) << "bounds included";
    EXPECT_TRUE(SegmentTouchesRect({-10, 50}, {110, 50}, r));
    EXPECT_FALSE(SegmentTouchesRect({-10, 150}, {110, 150}, r));
    EXPECT_FALSE(SegmentTouchesRect({50, -10}, {50, 110}, r)) << "only a horizontal span crosses";
}

TEST_F(HierarchyPrintTest, PdfHasTheCountedPagesWithBoxesWhereLaidOut)
{
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdfinfo.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP()
            << "pdfinfo and pdftoppm (Debian package poppler-utils, scripts/setup.sh) are not installed";
    for (int i = 0; i < 6; ++i)
        AddChild(Root(), QStringLiteral("Function %1 with a long name that is cut").arg(i));
    Target().Scope = CHierarchicalPrintJob::WholeTree;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hierarchy.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    ASSERT_TRUE(PrintHierarchicalIndex(Document(), printer, nullptr));

    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    // A second job on the same printer gives the pages and boxes to look for in the file. Its area
    // starts at zero, so its positions lack the page margins, which darkNear adds back.
    CHierarchicalPrintJob job(Document(), printer, QRect(QPoint(0, 0), paint.size()));
    ASSERT_TRUE(job.PreparePrint(nullptr));
    const int pages = job.CountPages();
    ASSERT_GE(pages, 2) << "six boxes in a row need more than one page";

    QProcess info;
    info.start(pdfinfo, {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));

    constexpr int kDpi = 100;
    QProcess render;
    render.start(pdftoppm,
                 {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
                  QString::number(kDpi), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                  QStringLiteral("1"), pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    QImage image(dir.filePath(QStringLiteral("page-1.png")));
    ASSERT_FALSE(image.isNull());
    const double toImage = double(kDpi) / printer.resolution();
    const QPoint offset = job.Pages().front();
    // Takes a point in the job's coordinates, adds the margins, since the image shows the whole
    // sheet, and scales it to image pixels. The search covers 5 by 5 pixels to allow for rounding
    // and takes a grey below 200 as drawn.
    const auto darkNear = [&](QPoint device) {
        const QPoint centre = (QPointF(device + paint.topLeft()) * toImage).toPoint();
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.valid(centre + QPoint(dx, dy)) && qGray(image.pixel(centre + QPoint(dx, dy))) < 200)
                    return true;
        return false;
    };
    int checked = 0;
    for (const QRect &scaled : job.ScaledBoxes()) {
        const QRect box = scaled.translated(-offset);
        // Boxes that the page edge cuts, or that lie on other pages, have no full outline in this
        // image.
        if (!job.Body().contains(box))
            continue;
        EXPECT_TRUE(darkNear(QPoint(box.center().x(), box.top()))) << "top edge of a box";
        // Beside the connector that leaves a parent's bottom centre, nothing is drawn below a box.
        EXPECT_FALSE(darkNear(QPoint(box.left() + box.width() / 4, box.bottom() + job.Scale() * 5)))
            << "the gap below a box is empty";
        ++checked;
    }
    // Without this the test would pass even if no box lay whole on the first page.
    EXPECT_GT(checked, 0);
}
