/*
 * Drives the print engine with a canvas that records texts, lines and pictures instead of printing
 * them, so layouts can be checked as exact numbers. A test sets up the document and its print
 * settings, prepares a job, and then asks for pages: with false as the last argument a page
 * function lays out and returns the page count, with true it draws. The canvas keeps what it was
 * given until it is cleared, so tests that look at one page at a time clear it first.
 */
#include "model/TextUtilities.h"
#include "output/CPrintEngine.h"
#include "output/PageHeaderFooter.h"
#include "support/CIndexTreeFixture.h"

#include <QRegularExpression>

#include <functional>

namespace {

// Fixed metrics: every UTF-16 unit is 10 wide and every line 20 high; 254
// units per inch make a millimetre 10 units.
class CFakeCanvas : public CPrintCanvas
{
  public:
    struct stText
    {
        int x;
        int top;
        QString text;
    };

    int Resolution() const override { return 254; }
    QSize TextExtent(const QString &text, const stCharFormat &) override
    {
        return QSize(10 * int(text.size()), 20);
    }
    void DrawText(int x, int top, const QString &text, const stCharFormat &) override
    {
        texts.push_back({x, top, text});
    }
    // Colour and width are dropped, so the tests see only where a line runs.
    void DrawLine(QPoint from, QPoint to, uint32_t, int) override { lines.push_back({from, to}); }
    void FillRect(const stPrintRect &, uint32_t) override {}
    void DrawPicture(int, const QRect &, const stPrintRect &target) override { pictures.push_back(target); }

    // Gives the texts that start at one x in the order they were drawn, which reads a table column
    // from top to bottom.
    QStringList TextsAt(int x) const
    {
        QStringList found;
        for (const stText &t : texts)
            if (t.x == x)
                found.append(t.text);
        return found;
    }
    // Finds the first text that matches as a whole, or null. The pointer leads into the vector and
    // is no longer valid after the next drawn text or a clear.
    const stText *Find(const QString &text) const
    {
        for (const stText &t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    void Clear()
    {
        texts.clear();
        lines.clear();
        pictures.clear();
    }

    std::vector<stText> texts;
    std::vector<std::pair<QPoint, QPoint>> lines;
    std::vector<stPrintRect> pictures;
};

class PrintEngineTest : public CIndexTreeFixture
{
  protected:
    stPrintSettings &Settings() { return Document().printSettings; }
    stPrintTargetSettings &Target(int target) { return Settings().targets[size_t(target)]; }

    // The drawing area whose page (5 mm margins) and body (30-unit bands) hold the height.
    static stPrintRect DrawingForBody(int width, int bodyHeight) { return {0, 0, width, bodyHeight + 160}; }

    // The member goes into part 0 and the state into part 2, the columns in which the table tests
    // look for them.
    static stLogicLine Line(uint8_t kind, const QString &member = {}, const QString &state = {})
    {
        stLogicLine line = KindLine(kind);
        line.Parts[0].Text = member;
        line.Parts[2].Text = state;
        line.DataNum = 4;
        return line;
    }

    CZupFunction *FunctionWithLines(const QString &name, const QList<stLogicLine> &lines)
    {
        CZupFunction *function = AddChild(Root(), name);
        for (const stLogicLine &line : lines)
            AppendLine(function, line);
        return function;
    }

    CFakeCanvas canvas;
    CPrintEngine engine{Document()};
};

} // namespace

TEST_F(PrintEngineTest, FooterNumbersTakeTwoPlacesEach)
{
    EXPECT_EQ(FormatHeaderFooterItem(canvas, Document(), Settings(), 8, 1000, 3, 12),
              QStringLiteral(" 3 / 12"));
    const stPrintRect page{0, 0, 900, 1000};
    // The text has 7 characters and is 70 wide, which puts it at 415 in the middle third from 300
    // to 600. Its top at 980 lets it end exactly on the page's bottom edge at 1000.
    const stPrintRect body = DrawPageHeaderFooter(canvas, Document(), page, Settings(), true, 3, 12);
    EXPECT_EQ(body, (stPrintRect{0, 30, 900, 970})) << "bands of one and a half lines, also when empty";
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, QStringLiteral(" 3 / 12"));
    EXPECT_EQ(canvas.texts[0].x, 300 + (300 - 70) / 2) << "centred in the middle third";
    EXPECT_EQ(canvas.texts[0].top, 980);

    // The outer items print the two free texts, one on the left and one on the right, and 0 leaves
    // the middle empty.
    Settings().headerItems = {13, 0, 14};
    Settings().headerFooterText1 = QString(40, u'L');
    Settings().headerFooterText2 = QStringLiteral("right");
    canvas.Clear();
    DrawPageHeaderFooter(canvas, Document(), page, Settings(), true, 1, 1);
    // A third is 300 wide. 30 letters would fill it exactly, and the text must stay narrower, so
    // 29 remain of 40.
    const CFakeCanvas::stText *left = canvas.Find(QString(29, u'L'));
    ASSERT_NE(left, nullptr) << "cut to stay narrower than its third";
    EXPECT_EQ(left->x, 0);
    ASSERT_NE(canvas.Find("right"), nullptr);
    EXPECT_EQ(canvas.Find("right")->x, 900 - 50) << "right items end at the right edge";
}

TEST_F(PrintEngineTest, IndexOfTwentySixItemsTakesTwoPagesWithTheConnectorOnTheSecond)
{
    for (int i = 0; i < 25; ++i)
        AddChild(Root(), QStringLiteral("F%1").arg(i));
    ASSERT_TRUE(engine.PrepareIndentIndexJob(false));
    ASSERT_EQ(engine.IndexItems().size(), 26u);
    // An entry is 40 high. The body of 1039 holds 25 of them and lacks one unit for the 26th, so
    // the root and 24 functions go on page 1 and the last function on page 2.
    const stPrintRect drawing = DrawingForBody(1000, 25 * 40 + 39);
    EXPECT_EQ(engine.PrintIndentIndexPage(canvas, drawing, 1, false), 2);
    engine.PrintIndentIndexPage(canvas, drawing, 2, true);
    ASSERT_EQ(canvas.pictures.size(), 1u) << "one entry on page 2";
    // The top margin of 50 and the header band of 30.
    const int bodyTop = 80;
    EXPECT_EQ(canvas.pictures[0].top, bodyTop);
    const bool fromBodyTop = std::any_of(canvas.lines.begin(), canvas.lines.end(),
                                         [&](const auto &line) { return line.second.y() == bodyTop; });
    EXPECT_TRUE(fromBodyTop) << "the parent is on page 1: the connector comes from the body top";
}

TEST_F(PrintEngineTest, IndexBodyLowerThanOneEntryStillPrintsOneEntryPerPage)
{
    AddChild(Root(), "A");
    AddChild(Root(), "B");
    ASSERT_TRUE(engine.PrepareIndentIndexJob(false));
    // The body of 30 is lower than an entry of 40. A page that took no entry would never get past
    // the first one, so each page takes one and three items need three pages.
    const stPrintRect drawing = DrawingForBody(1000, 30);
    EXPECT_EQ(engine.PrintIndentIndexPage(canvas, drawing, 1, false), 3);
    engine.PrintIndentIndexPage(canvas, drawing, 3, true);
    EXPECT_EQ(canvas.pictures.size(), 1u);
}

TEST_F(PrintEngineTest, WrappedRunsBreakAtTheRightEdgeOrAreCutWithDots)
{
    stCharFormat format;
    struct stCase
    {
        // A row gives the start point, the x and edges to keep to, and whether the text must stay
        // on one line. It expects the return value, which is true when the run was stopped, the
        // pieces drawn, and the point where drawing ended.
        const char *name;
        QString text;
        int x, y, wrapX, right, bottom;
        bool oneLine;
        bool stopped;
        QStringList drawn;
        QPoint end;
    };
    // A piece must end before the right edge, not on it. From x 100 with the edge at 150, four
    // letters reach 140 and the other six go to x 20 on the next line, ending at 80. On one line
    // "ABCDE" with dots would end on the edge at 80, so it becomes "ABCD..." and ends at 70. With
    // the wrap x at 145 no letter fits on a second line, so the first is cut to "A..." instead.
    const stCase cases[] = {
        {"at the bottom", "AB", 0, 100, 20, 500, 100, false, true, {}, {0, 100}},
        {"empty", "", 30, 0, 20, 500, 100, false, false, {}, {30, 0}},
        {"fits", "ABC", 0, 0, 20, 500, 100, false, false, {"ABC"}, {30, 0}},
        {"fits but leaves no room for dots", "ABCDE", 0, 0, 20, 80, 100, true, true, {"ABCD..."}, {70, 0}},
        {"one character without room", "A", 50, 0, 20, 80, 100, true, true, {"..."}, {80, 0}},
        {"wraps to the wrap x",
         "ABCDEFGHIJ",
         100,
         0,
         20,
         150,
         100,
         false,
         false,
         {"ABCD", "EFGHIJ"},
         {80, 20}},
        {"no room at the wrap x", "ABCDEFGHIJ", 100, 0, 145, 150, 100, false, true, {"A..."}, {140, 0}},
    };
    for (const stCase &c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Clear();
        // The call moves this point to the end of what it drew, so the next run can go on from
        // there. A run stopped at the bottom leaves it where it was.
        QPoint current(c.x, c.y);
        // The continuation line starts one line height below the first.
        QPoint wrap(c.wrapX, c.y + 20);
        EXPECT_EQ(engine.DrawWrappedText(canvas, c.text, current, wrap, format, c.right, c.bottom, 20,
                                         c.oneLine, true),
                  c.stopped);
        QStringList drawn;
        for (const auto &t : canvas.texts)
            drawn.append(t.text);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(current, c.end);
    }
}

TEST_F(PrintEngineTest, CellTextWrapsAndEndsInDotsOnTheLastLineThatFits)
{
    stCharFormat format;
    // A width of 45 takes four letters and a height of 40 takes two lines. Eight letters are left
    // for the second line, so it keeps one and gives the other three places to the dots.
    engine.DrawCellText(canvas, "ABCDEFGHIJKL", format, 0, 0, 45, 40);
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].text, QStringLiteral("ABCD"));
    EXPECT_EQ(canvas.texts[1].text, QStringLiteral("E...")) << "the next line would pass the bottom";
    canvas.Clear();
    // The height of 10 is less than a line, so not even the first line is drawn.
    engine.DrawCellText(canvas, "AB", format, 0, 0, 45, 10);
    EXPECT_TRUE(canvas.texts.empty()) << "a cell lower than the text stays empty";
}

TEST_F(PrintEngineTest, TitlePageGrid)
{
    services.documentPath = QStringLiteral("/tmp/doc.zup");
    Document().header.Title = QStringLiteral("Sales");
    ASSERT_TRUE(engine.PrepareTitleJob(false));
    // The page runs from 50 to 950 and the grid lies 15 inside it. Each of its three rows is 290
    // high, so the middle one starts at 355 and its text another 15 lower, at 370.
    const stPrintRect drawing{0, 0, 1000, 1000};
    EXPECT_EQ(engine.PrintTitlePage(canvas, drawing, 1, true), 1);
    // Grid 65..935: the middle row's one occupied position spans the whole width.
    ASSERT_NE(canvas.Find("Sales"), nullptr);
    // Text may use 80 to 920. "Sales" is 50 wide and, centred, starts at 475.
    EXPECT_EQ(canvas.Find("Sales")->x, 80 + (840 - 50) / 2);
    EXPECT_EQ(canvas.Find("Sales")->top, 370);
    ASSERT_NE(canvas.Find("doc.zup"), nullptr);
    EXPECT_EQ(canvas.Find("doc.zup")->top, 370 + 20 + 45);
    // The major number is padded with a blank to two places and the minor one with a zero.
    const QString version = QStringLiteral("%1.%2")
                                .arg(Document().header.Major, 2)
                                .arg(Document().header.Minor, 2, 10, QLatin1Char('0'));
    ASSERT_NE(canvas.Find(version), nullptr);
    // The top edge of the frame: the text spans 475 to 525, so with 15 on each side the edge runs
    // from 460 to 540 at 370 - 15.
    const bool framed = std::any_of(canvas.lines.begin(), canvas.lines.end(), [](const auto &line) {
        return line.first == QPoint(460, 355) && line.second == QPoint(540, 355);
    });
    EXPECT_TRUE(framed) << "the title's frame, 15 around its text";

    // Point 0 takes an item off the page, so the cases below place only what they name.
    for (auto &item : Settings().titleItems)
        item.Point = 0;
    auto &items = Settings().titleItems;
    // Positions count along the rows from the top left: 1 and 3 are the outer cells of the top
    // row, 2 its middle, and 8 the middle of the bottom row.
    items[stPrintSettings::Str1] = {QStringLiteral("L"), 1, 0};
    items[stPrintSettings::Str2] = {QStringLiteral("R"), 3, 0};
    ASSERT_TRUE(engine.PrepareTitleJob(false));
    canvas.Clear();
    engine.PrintTitlePage(canvas, drawing, 1, true);
    ASSERT_NE(canvas.Find("R"), nullptr);
    EXPECT_EQ(canvas.Find("L")->x, 80) << "positions 1 and 3 keep their thirds";
    EXPECT_EQ(canvas.Find("R")->x, 920 - 10);
    EXPECT_EQ(canvas.Find("L")->top, 80) << "15 below the cell's top";

    // The row holds nothing else now, so the item is centred over the whole width. In the case
    // before, two occupied cells kept each item within its own third.
    items[stPrintSettings::Str1] = {QStringLiteral("C"), 2, 0};
    items[stPrintSettings::Str2] = {QStringLiteral("B"), 8, 0};
    ASSERT_TRUE(engine.PrepareTitleJob(false));
    canvas.Clear();
    engine.PrintTitlePage(canvas, drawing, 1, true);
    EXPECT_EQ(canvas.Find("C")->x, 80 + (840 - 10) / 2) << "alone in its row: centred on the page";
    EXPECT_EQ(canvas.Find("B")->top, 935 - 15 - 20) << "a bottom-row item ends 15 above its cell's bottom";

    // The item keeps its position but has no text, so it must neither take up a place nor move the
    // item that is left.
    items[stPrintSettings::Str1].text.clear();
    ASSERT_TRUE(engine.PrepareTitleJob(false));
    canvas.Clear();
    engine.PrintTitlePage(canvas, drawing, 1, true);
    EXPECT_EQ(canvas.Find("B")->top, 935 - 15 - 20) << "an empty input text is not counted";
}

namespace {

// Extents that follow the font size as a printer's do: at 254 units per inch a
// 36-point ideograph is 127 units wide, a Latin letter half as wide, a line 1.45 times
// as high as the size.
class CSizedCanvas : public CFakeCanvas
{
  public:
    QSize TextExtent(const QString &text, const stCharFormat &format) override
    {
        // The size is in tenths of a point and an inch has 72 points, hence 720. A size of 360
        // gives 360 * 254 / 720 = 127.
        const int full = format.Size * 254 / 720;
        int width = 0;
        for (const QChar c : text)
            width += c.unicode() < 0x100 ? full / 2 : full;
        return QSize(width, full * 145 / 100);
    }
    void DrawText(int x, int top, const QString &text, const stCharFormat &format) override
    {
        CFakeCanvas::DrawText(x, top, text, format);
        // Adds one box for each recorded text, so boxes[i] is the area of texts[i]. The overlap
        // check uses the same index for both.
        const QSize size = TextExtent(text, format);
        boxes.push_back({x, top, x + size.width(), top + size.height()});
    }
    // Empties both lists together to keep their indices in step. The base function is not virtual,
    // so it must be called on the derived type.
    void Clear()
    {
        CFakeCanvas::Clear();
        boxes.clear();
    }

    std::vector<stPrintRect> boxes;
};

} // namespace

// The longest title the settings take, at every position with the file name and the
// version at the centre: every line stays inside the page and clear of the others, the
// whole title is printed.
TEST_F(PrintEngineTest, LongestTitleStaysInsideThePageAtEveryPosition)
{
    services.documentPath = QStringLiteral("/tmp/doc.zup");
    Document().header.Major = 12;
    Document().header.Minor = 3;
    // Both titles have 128 characters. The first has no blank to break at, and the second has
    // blanks at which a line may end.
    const QString titles[] = {
        QString(128, u'表'),
        QString(QStringLiteral("Specification of the ticket machine ")).repeated(4).left(128)};
    // 210 by 297 millimetres at 10 units each, an A4 sheet.
    const stPrintRect drawing{0, 0, 2100, 2970};
    CSizedCanvas sized;
    // Texts must keep to the area within the margins, not only to the sheet.
    const stPrintRect page = engine.GetPageRect(sized, drawing);
    for (const QString &title : titles) {
        Document().header.Title = title;
        for (int position = 1; position <= 9; ++position) {
            SCOPED_TRACE(testing::Message() << title.left(4).toStdString() << " at " << position);
            Settings().titleItems[stPrintSettings::Title].Point = uint16_t(position);
            ASSERT_TRUE(engine.PrepareTitleJob(false));
            sized.Clear();
            engine.PrintTitlePage(sized, drawing, 1, true);
            // The texts are joined in the order they were drawn. The whole title is found only if
            // its lines come one after the other and no character, not even a blank at a line
            // break, is dropped.
            QString printed;
            for (const CFakeCanvas::stText &text : sized.texts)
                printed += text.text;
            EXPECT_TRUE(printed.contains(title)) << "the whole title, line after line";
            EXPECT_TRUE(printed.contains(QStringLiteral("12.03")));
            for (size_t i = 0; i < sized.boxes.size(); ++i) {
                const stPrintRect &box = sized.boxes[i];
                EXPECT_GE(box.left, page.left);
                EXPECT_LE(box.right, page.right);
                EXPECT_GE(box.top, page.top);
                EXPECT_LE(box.bottom, page.bottom);
                // Starting after i compares each pair once and no box with itself.
                for (size_t j = i + 1; j < sized.boxes.size(); ++j) {
                    const stPrintRect &other = sized.boxes[j];
                    // The comparisons are strict, so boxes that only touch at an edge do not count
                    // as overlapping.
                    EXPECT_FALSE(box.left < other.right && other.left < box.right && box.top < other.bottom &&
                                 other.top < box.bottom)
                        << sized.texts[i].text.toStdString() << " over " << sized.texts[j].text.toStdString();
                }
            }
        }
    }
}

TEST_F(PrintEngineTest, ElseShowsItsOwnIfConditionReversed)
{
    struct stCase
    {
        QString state;
        QString onElse;
    };
    // Reversing takes one leading "¬" away if there is one and adds one otherwise, so "¬¬a"
    // becomes "¬a" rather than "¬¬¬a".
    const stCase cases[] = {{"a", "¬a"}, {"¬¬a", "¬a"}, {"¬a", "a"}};
    for (const stCase &c : cases) {
        // The window was made for the function of the round before, so it is let go before the
        // fixture is set up again.
        services.activeWindow.reset();
        SetUp();
        // if A; if B; endif; else; endif: the else belongs to A.
        CZupFunction *f =
            FunctionWithLines("F", {Line(LineKind::If, "A", c.state), Line(LineKind::If, "B", "b"),
                                    Line(LineKind::EndIf), Line(LineKind::Else), Line(LineKind::EndIf)});
        services.activeWindow = ActiveWindowOf(f);
        Target(stPrintSettings::Single).Scope = 2;
        Target(stPrintSettings::Single).Object = 0x0003 | 0x0800 | 0x1000;
        ASSERT_TRUE(engine.PrepareFunctionsJob(false));
        const stPrintRect drawing{0, 0, 3000, 3000};
        canvas.Clear();
        ASSERT_EQ(engine.PrintFunctionsPage(canvas, drawing, 1, false), 1);
        // The else row shows the member and the reversed state of its if. The inner if is already
        // closed by its own endif, so the search must pass over it; taking the nearest if above
        // would show B and "¬b".
        engine.PrintFunctionsPage(canvas, drawing, 1, true);
        // Antecedent column 50..928: members at 65, states at 50 + 409 + 30.
        EXPECT_EQ(canvas.TextsAt(65), QStringList({"A", "B", "A"})) << c.state.toStdString();
        EXPECT_EQ(canvas.TextsAt(489), QStringList({c.state, "b", c.onElse})) << c.state.toStdString();
    }
}

TEST_F(PrintEngineTest, LongLogicTableLosesNoRowAcrossPages)
{
    QList<stLogicLine> lines;
    for (int i = 0; i < 60; ++i)
        lines.append(Line(LineKind::Do, QStringLiteral("m%1").arg(i), QStringLiteral("s")));
    CZupFunction *f = FunctionWithLines("Long", lines);
    services.activeWindow = ActiveWindowOf(f);
    Target(stPrintSettings::Single).Scope = 2;
    Target(stPrintSettings::Single).Object = 0x0003 | 0x0800;
    ASSERT_TRUE(engine.PrepareFunctionsJob(false));
    // The body runs from 80 to 480, far too low for 60 rows, so the table must be split.
    const stPrintRect drawing = DrawingForBody(2000, 400);
    const int pages = engine.PrintFunctionsPage(canvas, drawing, 1, false);
    ASSERT_GT(pages, 2);
    const int bodyBottom = 80 + 400;
    QStringList rows;
    for (int page = 1; page <= pages; ++page) {
        canvas.Clear();
        engine.PrintFunctionsPage(canvas, drawing, page, true);
        for (const auto &t : canvas.texts) {
            // The data rows are told apart by their first letter, which keeps the other texts of
            // the page out of the list.
            if (!t.text.startsWith(u'm'))
                continue;
            rows.append(t.text);
            EXPECT_LE(t.top + 20, bodyBottom) << t.text.toStdString() << " on page " << page;
        }
    }
    // Comparing the whole list catches a row that is lost at a page break as well as one repeated
    // on both sides of it.
    QStringList expected;
    for (int i = 0; i < 60; ++i)
        expected.append(QStringLiteral("m%1").arg(i));
    EXPECT_EQ(rows, expected) << "every row once, in order";
}

TEST_F(PrintEngineTest, NoContentReasonOrHeaderLinePrintsOverTheFooter)
{
    // 20-unit lines from 80 in a body ending at 490: a line at 480 starts above the
    // bottom and ends below it. The content's length moves the requirement line there too.
    CZupFunction *f = FunctionWithLines("F", {});
    f->UniqueLabel = QStringLiteral("UL");
    f->Requirements = {QStringLiteral("REQ-1")};
    QStringList reason;
    for (int i = 0; i < 40; ++i)
        reason.append(QStringLiteral("r%1").arg(i));
    f->Reasoning = reason.join(u'\n');
    f->UnNecessaryReasoning = 0;
    services.activeWindow = ActiveWindowOf(f);
    Target(stPrintSettings::Single).Scope = 2;
    Target(stPrintSettings::Single).Object = 0x0001 | 0x0002 | 0x0008 | 0x0400;
    // Without footer items, a text found below the body can only be content that ran over.
    Settings().footerItems = {0, 0, 0};
    const stPrintRect drawing = DrawingForBody(2000, 410);
    const int bodyBottom = 80 + 410;
    // Each further line pushes what follows down by 20. Over the 17 lengths different lines come
    // to lie at the bottom of the body, which holds 20 rows and half of another.
    for (int lines = 14; lines <= 30; ++lines) {
        QStringList content;
        for (int i = 0; i < lines; ++i)
            content.append(QStringLiteral("c%1").arg(i));
        f->Contents = content.join(u'\n');
        ASSERT_TRUE(engine.PrepareFunctionsJob(false));
        const int pages = engine.PrintFunctionsPage(canvas, drawing, 1, false);
        QStringList printed;
        for (int page = 1; page <= pages; ++page) {
            canvas.Clear();
            engine.PrintFunctionsPage(canvas, drawing, page, true);
            for (const auto &t : canvas.texts) {
                EXPECT_LE(t.top + 20, bodyBottom)
                    << t.text.toStdString() << " on page " << page << " with " << lines << " content lines";
                // Only the numbered lines are collected for the order check. The headings and
                // labels are checked against the bottom edge alone.
                if (t.text.contains(QRegularExpression(QStringLiteral("^[cr]\\d+$"))))
                    printed.append(t.text);
            }
        }
        EXPECT_EQ(printed.join(u' ').toStdString(), (content + reason).join(u' ').toStdString())
            << "every line once, in order";
    }
}

TEST_F(PrintEngineTest, EveryTextBlockOfAnyLengthPrintsWholeAboveTheFooter)
{
    // 20-unit rows from 80 in a body ending at 490, about 170 characters a row:
    // a page holds some 3,400 characters of one paragraph.
    const auto paragraph = [](int length) {
        // The text counts up as "w0w1w2" and so on, so a piece that is lost, repeated or moved at
        // a break no longer matches. It has no blanks at which a line could end.
        QString text;
        for (int i = 0; text.size() < length; ++i)
            text += QStringLiteral("w%1").arg(i);
        return text.left(length);
    };
    // Four digits with leading zeros make the set's text order the same as the number order.
    const auto ids = [](int count) {
        std::set<QString> set;
        for (int i = 0; i < count; ++i)
            set.insert(QStringLiteral("REQ-%1").arg(i, 4, 10, QLatin1Char('0')));
        return set;
    };
    // The function stores the text in the block under test and returns what should be printed, so
    // one loop can serve plain fields and joined lists alike.
    struct stBlock
    {
        const char *name;
        std::function<QString(CZupFunction &, int)>
            fill; // sets the block for a length, gives its printed text
    };
    const stBlock blocks[] = {
        {"content", [&](CZupFunction &f, int n) { return f.Contents = paragraph(n); }},
        {"reason", [&](CZupFunction &f, int n) { return f.Reasoning = paragraph(n); }},
        {"name", [&](CZupFunction &f, int n) { return f.Name = paragraph(n); }},
        {"unique label", [&](CZupFunction &f, int n) { return f.UniqueLabel = paragraph(n); }},
        {"requirement ids",
         [&](CZupFunction &f, int n) {
             // An id has 8 characters without its separator, so a tenth as many ids come near the
             // wanted length.
             f.Requirements = ids(n / 10);
             return JoinStringSet(f.Requirements);
         }},
    };
    Target(stPrintSettings::Single).Scope = 2;
    Target(stPrintSettings::Single).Object = 0x0001 | 0x0002 | 0x0008 | 0x0400;
    // With no header or footer items, nothing is drawn between the parts of a block that runs over
    // a page break.
    Settings().headerItems = {0, 0, 0};
    Settings().footerItems = {0, 0, 0};
    const stPrintRect drawing = DrawingForBody(2000, 410);
    const int bodyBottom = 80 + 410;
    const int pageLeft = 50;
    CZupFunction *f = FunctionWithLines("F", {});
    services.activeWindow = ActiveWindowOf(f);
    for (const stBlock &block : blocks) {
        // 40 fits in one row, 3000 and 3600 lie on either side of what a page holds, and the
        // others need several pages.
        for (const int length : {40, 3000, 3600, 7000, 14000}) {
            // One function serves all rounds, so its fields go back to short values before the
            // tested block is filled.
            f->Name = QStringLiteral("F");
            f->UniqueLabel.clear();
            f->Requirements.clear();
            f->Contents = QStringLiteral("c");
            f->Reasoning = QStringLiteral("r");
            f->UnNecessaryReasoning = 0;
            const QString text = block.fill(*f, length);
            ASSERT_TRUE(engine.PrepareFunctionsJob(false));
            const int pages = engine.PrintFunctionsPage(canvas, drawing, 1, false);
            QString values;
            for (int page = 1; page <= pages; ++page) {
                canvas.Clear();
                engine.PrintFunctionsPage(canvas, drawing, page, true);
                for (const auto &t : canvas.texts) {
                    EXPECT_LE(t.top + 20, bodyBottom)
                        << block.name << " of " << length << " on page " << page;
                    // Labels start at the page's left edge and values to the right of it, so this
                    // keeps the labels out of the joined text.
                    if (t.x > pageLeft)
                        values += t.text;
                }
            }
            EXPECT_TRUE(values.contains(text)) << block.name << " of " << length << " prints whole, in order";
            // The bound rises with the length, from 2 pages for 40 characters to 6 for 14000. A
            // layout that leaves pages nearly empty fails here even though its text is whole.
            EXPECT_LE(pages, 2 + length / 3000) << block.name << " of " << length;
        }
    }
}

TEST_F(PrintEngineTest, IfGuidesRunClearOfTheFirstLetters)
{
    Document().logicView.IfLineDisp = 1;
    QList<stLogicLine> lines = {Line(LineKind::If, "A", "a"), Line(LineKind::Do, "m", "s"),
                                Line(LineKind::Else),         Line(LineKind::If, "B", "b"),
                                Line(LineKind::Do, "n", "t"), Line(LineKind::EndIf),
                                Line(LineKind::EndIf)};
    // The indent of each line in order: an else or endif returns to the column of its if, and the
    // actions stand 4 further in.
    const int tops[] = {0, 4, 0, 4, 8, 4, 0};
    for (int i = 0; i < lines.size(); ++i)
        lines[i].Top = tops[i];
    CZupFunction *f = FunctionWithLines("F", lines);
    services.activeWindow = ActiveWindowOf(f);
    Target(stPrintSettings::Single).Scope = 2;
    Target(stPrintSettings::Single).Object = 0x0003 | 0x0800;
    ASSERT_TRUE(engine.PrepareFunctionsJob(false));
    const stPrintRect drawing = DrawingForBody(2000, 2000);
    ASSERT_EQ(engine.PrintFunctionsPage(canvas, drawing, 1, false), 1);
    canvas.Clear();
    engine.PrintFunctionsPage(canvas, drawing, 1, true);
    int guides = 0;
    for (const auto &[from, to] : canvas.lines) {
        // Only short vertical lines are taken as dashes of a guide. Level lines and the long
        // vertical ones are passed over.
        if (from.x() != to.x() || to.y() - from.y() > 30)
            continue; // not a dash of a guide
        ++guides;
        for (const auto &t : canvas.texts) {
            // A dash crosses a text only if it meets the 20-unit row and also comes within 2 units
            // of the text's width.
            const bool acrossRow = t.top < to.y() && from.y() < t.top + 20;
            const bool overText = from.x() + 2 > t.x && from.x() - 2 < t.x + 10 * int(t.text.size());
            EXPECT_FALSE(acrossRow && overText)
                << "the guide at " << from.x() << " crosses \"" << t.text.toStdString() << "\" at " << t.x;
        }
    }
    // Without this the test would also pass if no guide were drawn at all.
    EXPECT_GT(guides, 0);
}

TEST_F(PrintEngineTest, FunctionsWithoutLogicAreLeftOutOnRequest)
{
    FunctionWithLines("Empty", {});
    CZupFunction *written = FunctionWithLines("Written", {Line(LineKind::Do, "m", "s")});
    Target(stPrintSettings::Single).NonWrited = 0;
    ASSERT_TRUE(engine.PrepareFunctionsJob(false));
    // The layout pass alone fills the list of pages read below, so nothing has to be drawn.
    engine.PrintFunctionsPage(canvas, DrawingForBody(2000, 2000), 1, false);
    std::vector<const CZupFunction *> printed;
    for (const stFunctionPrintPage &page : engine.FunctionPages())
        printed.push_back(page.function);
    EXPECT_EQ(printed, (std::vector<const CZupFunction *>{Root(), written})) << "the root calls both";
}

TEST_F(PrintEngineTest, TextLineTallerThanTheBodyContinuesOnTheNextPage)
{
    // The page is 100 wide and a piece must stay narrower, so it takes 9 characters. 400 of them
    // make 45 pieces, and at 5 lines a page they alone fill 9 pages.
    const QString line = QString(400, u'x');
    engine.SetResultsSource([&] {
        return QStringList{QStringLiteral("first"), line, QStringLiteral("last")};
    });
    // With this value no time stamp line is printed, so the joined text holds the result lines
    // alone.
    Target(stPrintSettings::Output).Object = 0;
    Settings().footerItems = {0, 0, 0};
    ASSERT_TRUE(engine.PrepareResultsJob(false));
    // 100 wide for 9 characters a piece, 5 lines a page.
    const stPrintRect drawing{0, 0, 200, 100 + 160};
    const int pages = engine.PrintResultsPage(canvas, drawing, 1, false);
    ASSERT_GT(pages, 5);
    QString joined;
    for (int page = 1; page <= pages; ++page) {
        canvas.Clear();
        engine.PrintResultsPage(canvas, drawing, page, true);
        for (const auto &t : canvas.texts)
            joined += t.text;
    }
    EXPECT_EQ(joined, QStringLiteral("first") + line + QStringLiteral("last"));
}

TEST_F(PrintEngineTest, ResultsCutWithDotsAndStampOnPageOneOnly)
{
    // The page is 200 wide. 16 letters and three dots take 190, while 17 would reach the edge, so
    // the line is cut to 16.
    engine.SetResultsSource([] { return QStringList{QString(30, u'r'), QString()}; });
    Target(stPrintSettings::Output).Omission = 1;
    Settings().footerItems = {0, 0, 0};
    ASSERT_TRUE(engine.PrepareResultsJob(false));
    const stPrintRect drawing{0, 0, 300, 1000};
    ASSERT_EQ(engine.PrintResultsPage(canvas, drawing, 1, false), 1);
    engine.PrintResultsPage(canvas, drawing, 1, true);
    ASSERT_GE(canvas.texts.size(), 2u);
    EXPECT_TRUE(canvas.texts[0].text.startsWith(QStringLiteral("Time stump: ")));
    EXPECT_EQ(canvas.texts[1].text, QString(16, u'r') + QStringLiteral("..."));

    // Splitting at the line ends gives four pieces. The empty one between the texts is a blank
    // line and stays; the one after the last line end is dropped.
    Document().memoText = QStringLiteral("one\r\n\r\nthree\r\n");
    ASSERT_TRUE(engine.PrepareNotesJob(false));
    engine.PrintNotesPage(canvas, drawing, 1, false);
    EXPECT_EQ(engine.NotesLines(), QStringList({"one", "", "three"})) << "no empty last line";
}

TEST_F(PrintEngineTest, EmptyTargetsWarnOnlyWhenAsked)
{
    Document().header.Title.clear();
    // The argument says whether the user is told that there is nothing to print. Both calls return
    // false, but only the second leaves a message.
    EXPECT_FALSE(engine.PrepareTitleJob(false));
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_FALSE(engine.PrepareNotesJob(true));
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, GetMessageCatalog().NoNotesToPrint());
    // The settings name the notes job even though it had nothing to print.
    EXPECT_EQ(Settings().PrintType, NotesJob);
}
