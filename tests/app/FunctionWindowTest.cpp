/*
 * Opens function windows and checks how their rows and columns are built, sized, scrolled together
 * and closed. A window takes the view for a row from the factory registered for that kind, or a
 * default widget without one, so factories and column settings have to be in place before it
 * opens. Factories are static and the settings belong to the document, so tests put back what they
 * change. FunctionWindowTest opens windows in a frame alone, ColumnWidthsTest gives them the real
 * views and drags their bars, and ShellWindowTest starts the whole application to check what
 * follows when a window closes.
 */
#include "app/CChildFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPDoc.h"
#include "app/CZUPView.h"
#include "app/CZup2RtfSplitter.h"
#include "app/CZup2RtfView.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/ContentCompression.h"
#include "editor/CEditorShell.h"
#include "editor/CFunctionContentView.h"
#include "editor/CFunctionView.h"
#include "editor/CInputView.h"
#include "editor/COutputView.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/CZupREdit.h"
#include "editor/RtfTextDocument.h"
#include "model/ColumnLayout.h"
#include "platform/ui/WidgetIds.h"
#include "support/FunctionWindowFixture.h"
#include "support/PatientWait.h"
#include "support/ProcessHome.h"
#include "support/SplitterDrag.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Rows hold default widgets here unless a test registers factories, which keeps the layout tests
// apart from the behaviour of the real views.
class FunctionWindowTest : public FunctionWindowFixture
{
  protected:
    // Windows opened until the guard goes get the logic and antecedent views of the program.
    [[nodiscard]] static auto RegisterLogicAndInputViews()
    {
        // The frame passed in becomes the parent of the new view, and its unit function is what
        // the view shows.
        CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Logic, [](CZUPDoc &, CChildFrame &frame) {
            return new CFunctionView(frame.GetFunction(), &frame);
        });
        CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Input, [](CZUPDoc &, CChildFrame &frame) {
            return new CInputView(frame.GetFunction(), &frame);
        });
        // An empty factory takes the registration back. The caller has to hold the guard in a
        // named variable: a discarded one would unregister both kinds before a window is opened.
        return qScopeGuard([] {
            CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Logic, {});
            CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Input, {});
        });
    }

    // Collects the documents in the order the list gives them. GetNextOpenDocument moves the
    // position forward through its reference and returns null past the end, which ends the loop.
    static std::vector<CZUPDoc *> OpenDocuments()
    {
        std::vector<CZUPDoc *> documents;
        OpenDocumentPosition position = GetFirstOpenDocument();
        while (CZUPDoc *document = GetNextOpenDocument(position))
            documents.push_back(document);
        return documents;
    }
};

TEST_F(FunctionWindowTest, EachUnitFunctionGetsATabWithFourRows)
{
    CZupFunction &other = Create(QStringLiteral("Other"));
    CChildFrame *first = Open(Root());
    CChildFrame *second = Open(other);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::TabbedView);
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(first->GetFunction(), &Root());
    // New documents are numbered in the order of opening, and the list of open documents keeps
    // that same order.
    EXPECT_EQ(first->GetDocument()->GetTitle(), QStringLiteral("新規1"));
    EXPECT_EQ(second->GetDocument()->GetTitle(), QStringLiteral("新規2"));
    EXPECT_EQ(OpenDocuments(), (std::vector<CZUPDoc *>{first->GetDocument(), second->GetDocument()}));

    CZup2RtfSplitter *rows = second->MainSplitter();
    ASSERT_EQ(rows->count(), 4);
    EXPECT_EQ(rows->widget(0), second->GetZupView());
    EXPECT_EQ(rows->widget(1), second->RowView(CChildFrame::ViewKind::Content));
    EXPECT_EQ(rows->widget(2), second->RowView(CChildFrame::ViewKind::Logic));
    EXPECT_EQ(rows->widget(3), second->GetBottomPane());
    const QList<int> heights = rows->sizes();
    // The first two heights come from the document's settings and the bottom pane starts collapsed
    // at 0. The logic row takes what is left, so its height is not compared.
    EXPECT_EQ(heights[0], Data().FuncHeaderFormHeight);
    EXPECT_EQ(heights[1], Data().headerIO.FunctionHeight);
    EXPECT_EQ(heights[3], 0);
    EXPECT_EQ(second->GetZupView()->m_pBottomPane, second->GetBottomPane());
    EXPECT_EQ(second->GetZupView()->GetParentFrame(), second);
    // Building and sizing the rows must not count as an edit of the document.
    EXPECT_FALSE(second->GetDocument()->IsModified());
}

TEST_F(FunctionWindowTest, InputSwitchedOnNestsTheAntecedentColumnAtInputWidth)
{
    CChildFrame *window = Open(Root());
    ASSERT_NE(window, nullptr);
    // With both side columns off there is no inner splitter, and the logic view itself is the
    // third row.
    EXPECT_EQ(window->LogicSplitter(), nullptr);
    EXPECT_EQ(window->MainSplitter()->widget(2), window->RowView(CChildFrame::ViewKind::Logic));

    Data().headerIO.Input = 1;
    // Changing the setting does nothing to an open window until the layout is applied. The inner
    // splitter then takes over the third row and the logic view moves into it.
    frame.ApplyColumnLayoutToViews(false, false);
    QApplication::processEvents();
    CZup2RtfSplitter *columns = window->LogicSplitter();
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(window->MainSplitter()->widget(2), columns);
    ASSERT_EQ(columns->count(), 2);
    EXPECT_EQ(columns->widget(0), window->RowView(CChildFrame::ViewKind::Input));
    EXPECT_EQ(columns->widget(1), window->RowView(CChildFrame::ViewKind::Logic));
    EXPECT_EQ(window->RowView(CChildFrame::ViewKind::Output), nullptr);
    // The window's width is shared out anew: 250 parts antecedent, 350 logic.
    const stColumnWidths expected = SplitWindowWidthShown(window->frameGeometry().width(), true, false);
    // The width worked out for the window is stored in the shared settings too. The unit
    // function's OutputWidth gets the antecedent's width although no output column is open, while
    // the shared OutputWidth stays 0.
    EXPECT_EQ(Data().headerIO.InputWidth, expected.input);
    EXPECT_EQ(Data().headerIO.OutputWidth, 0);
    EXPECT_EQ(Root().OutputWidth, expected.input);
    EXPECT_EQ(columns->sizes()[0], expected.input);

    // Applying the pane sizes is enough to take the inner splitter away again. The main splitter
    // must still hold four rows afterwards, with the logic view back in its place.
    Data().headerIO.Input = 0;
    window->ApplyPaneSizes();
    EXPECT_EQ(window->LogicSplitter(), nullptr);
    EXPECT_EQ(window->MainSplitter()->count(), 4);
}

TEST_F(FunctionWindowTest, AntecedentRowsStayLevelWithTheLogicLinesAsItScrolls)
{
    Data().headerIO.Input = 1;
    // Fifty groups of If, Do and EndIf make 150 lines, and the antecedent column has one row for
    // each line, including those without an antecedent. That is the row count waited for below.
    for (int i = 0; i < 50; ++i) {
        AppendLine(Root(), LineKind::If,
                   {QStringLiteral("m%1").arg(i), QStringLiteral("が"), QStringLiteral("s")});
        AppendLine(Root(), LineKind::Do,
                   {QStringLiteral("d%1").arg(i), QStringLiteral("を"), QStringLiteral("t")});
        AppendLine(Root(), LineKind::EndIf, {});
    }
    const auto unregister = RegisterLogicAndInputViews();
    CChildFrame *window = Open(Root());
    ASSERT_NE(window, nullptr);
    auto *view = qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic));
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(input, nullptr);
    CZupREdit *logic = view->LogicEdit();
    CRichEditCtrlEx *rows = input->MemberEdit();
    // The column may fill over several turns of the event loop, so positions are measured once all
    // its rows exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->document()->blockCount() >= 150; }, kPatientWaitMs));
    // The layout gives a block's top in document coordinates, so the scroll value is taken off to
    // get its place in the viewport. Screen coordinates are used because the two edits have
    // different origins.
    const auto rowTop = [rows](int row) {
        const QTextBlock block = rows->document()->findBlockByNumber(row);
        const int y = int(rows->document()->documentLayout()->blockBoundingRect(block).top()) -
                      rows->verticalScrollBar()->value();
        return rows->viewport()->mapToGlobal(QPoint(0, y)).y();
    };
    // LineRect is already relative to the viewport, so no scroll value is subtracted here.
    const auto lineTop = [logic](int line) {
        return logic->viewport()->mapToGlobal(logic->LineRect(line).topLeft()).y();
    };
    EXPECT_NEAR(rowTop(0), lineTop(0), 1);
    for (const int first : {40, 41, 7}) {
        logic->verticalScrollBar()->setValue(first);
        ASSERT_EQ(logic->FirstVisibleLine(), first);
        EXPECT_NEAR(rowTop(first), lineTop(first), 1) << first;
        // Rows below the first differ at most by the rounding of a fractional line height.
        EXPECT_NEAR(rowTop(first + 5), lineTop(first + 5), 1) << first;
    }
    // One wheel notice is one line, whatever the distance.
    QWheelEvent wheel(QPointF(5, 5), logic->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -360),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(logic->viewport(), &wheel);
    EXPECT_EQ(logic->FirstVisibleLine(), 8);
    EXPECT_NEAR(rowTop(8), lineTop(8), 1);
    Data().headerIO.Input = 0;
}

// A refill writes the column as one change: its edit neither moves its cursor to each row
// written nor scrolls after it, each of which laid the column out again row by row.
TEST_F(FunctionWindowTest, ARefillWritesTheRowsWithoutFollowingEachOne)
{
    Data().headerIO.Input = 1;
    // Half the lines are If lines with a text of their own and half are EndIf lines, whose rows
    // stay empty.
    constexpr int kLines = 300;
    for (int i = 0; i < kLines / 2; ++i) {
        AppendLine(Root(), LineKind::If,
                   {QStringLiteral("m%1").arg(i), QStringLiteral("が"), QStringLiteral("s")});
        AppendLine(Root(), LineKind::EndIf, {});
    }
    const auto unregister = RegisterLogicAndInputViews();
    CChildFrame *window = Open(Root());
    ASSERT_NE(window, nullptr);
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(input, nullptr);
    CRichEditCtrlEx *rows = input->MemberEdit();
    ASSERT_TRUE(WaitFor([rows] { return rows->document()->blockCount() == kLines; }));
    int moves = 0;
    int scrolls = 0;
    // The counters are connected after the first fill, so they see the refill alone.
    QObject::connect(rows, &QTextEdit::cursorPositionChanged, [&moves] { ++moves; });
    QObject::connect(rows->verticalScrollBar(), &QScrollBar::valueChanged, [&scrolls] { ++scrolls; });
    // A column of 300 rows is refilled within this call: the checks that follow run without a turn
    // of the event loop.
    input->FillAll();
    // The bound allows for a cursor reset and a final placement whatever the length. Following the
    // rows one by one would give counts near 300.
    EXPECT_LE(moves, 2);
    EXPECT_LE(scrolls, 2);
    ASSERT_EQ(rows->document()->blockCount(), kLines);
    // Row 298 holds the last If line, number 149 counted from 0, which shows that the refill
    // reached the end.
    EXPECT_EQ(rows->document()->findBlockByNumber(kLines - 2).text(),
              QStringLiteral("m%1").arg(kLines / 2 - 1));
    Data().headerIO.Input = 0;
}

// The column of a long unit function fills a share at a time, in turns of the event loop;
// a row changed meanwhile waits for a whole fill, which ends with every row right.
TEST_F(FunctionWindowTest, ALongColumnFillsInTurnsAndARowChangedMeanwhileEndsRight)
{
    Data().headerIO.Input = 1;
    // Long enough that one FillAll cannot finish in a single turn, unlike the 300 rows of the test
    // before.
    constexpr int kLines = 5000;
    for (int i = 0; i < kLines / 2; ++i) {
        AppendLine(Root(), LineKind::If,
                   {QStringLiteral("m%1").arg(i), QStringLiteral("が"), QStringLiteral("s")});
        AppendLine(Root(), LineKind::EndIf, {});
    }
    const auto unregister = RegisterLogicAndInputViews();
    CChildFrame *window = Open(Root());
    ASSERT_NE(window, nullptr);
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(input, nullptr);
    CRichEditCtrlEx *rows = input->MemberEdit();
    // A row not yet written has no block, and Qt then gives an invalid one whose text is empty.
    // The lambda can therefore be polled while the column is still growing.
    const auto rowText = [rows](int row) { return rows->document()->findBlockByNumber(row).text(); };
    ASSERT_TRUE(WaitFor([rows] { return rows->document()->blockCount() == kLines; }));
    EXPECT_EQ(rowText(kLines - 2), QStringLiteral("m%1").arg(kLines / 2 - 1));

    input->FillAll();
    // Fewer rows than lines proves that the fill is still under way when the next lines change one
    // of them. Without this the test could pass without meeting the case it is for.
    EXPECT_LT(rows->document()->blockCount(), kLines);
    // Row 4998, the last If line, is changed in the model first and then reported, since the
    // column takes its text from the model.
    Root().Lines[kLines - 2].Parts[0].Text = QStringLiteral("changed");
    input->RefreshLine(kLines - 2);
    ASSERT_TRUE(WaitFor([&] { return rowText(kLines - 2) == QStringLiteral("changed"); }));
    EXPECT_EQ(rows->document()->blockCount(), kLines);
    // Its neighbours show that no row was lost, doubled or shifted by the restart: row 4996 still
    // has m2498, and the EndIf row at the end is empty.
    EXPECT_EQ(rowText(kLines - 4), QStringLiteral("m%1").arg(kLines / 2 - 2));
    EXPECT_EQ(rowText(kLines - 1), QString());
    Data().headerIO.Input = 0;
}

TEST_F(FunctionWindowTest, AntecedentRowsFollowTheLogicScrolledByKeysAndCaretMoves)
{
    Data().headerIO.Input = 1;
    // A failed ASSERT returns from the test at once. The guard switches the column off on that way
    // out too.
    const auto restore = qScopeGuard([this] { Data().headerIO.Input = 0; });
    for (int i = 0; i < 60; ++i) {
        AppendLine(Root(), LineKind::If,
                   {QStringLiteral("m%1").arg(i), QStringLiteral("が"), QStringLiteral("s")});
        AppendLine(Root(), LineKind::EndIf, {});
    }
    const auto unregister = RegisterLogicAndInputViews();
    CChildFrame *window = Open(Root());
    ASSERT_NE(window, nullptr);
    auto *view = qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic));
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(input, nullptr);
    CZupREdit *logic = view->LogicEdit();
    CRichEditCtrlEx *rows = input->MemberEdit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->document()->blockCount() >= 120; }, kPatientWaitMs));
    // Gives the distance in pixels between the logic's top visible line and the antecedent row of
    // the same number. Zero is level, and a positive value means the row stands lower than its
    // line.
    const auto level = [&] {
        const int first = int(logic->FirstVisibleLine());
        const QTextBlock block = rows->document()->findBlockByNumber(first);
        const int y = int(rows->document()->documentLayout()->blockBoundingRect(block).top()) -
                      rows->verticalScrollBar()->value();
        return rows->viewport()->mapToGlobal(QPoint(0, y)).y() -
               logic->viewport()->mapToGlobal(logic->LineRect(first).topLeft()).y();
    };
    logic->setFocus();
    // Returns an action and presses nothing yet, so the table below can mix keys with direct calls
    // and the loop decides when each one runs.
    const auto press = [logic](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return [logic, key, modifiers] { QTest::keyClick(logic, key, modifiers); };
    };
    const std::pair<const char *, std::function<void()>> moves[] = {
        {"caret set far down", [logic] { logic->SetCaretAt(90, 0); }},
        // Page Down moves the caret by lines and scrolls once it leaves the view.
        {"page down", press(Qt::Key_PageDown)},
        {"caret set near the top", [logic] { logic->SetCaretAt(2, 0); }},
        {"go to line", [logic] { logic->GoToLine(60); }},
    };
    qsizetype before = logic->FirstVisibleLine();
    for (const auto &[name, move] : moves) {
        move();
        QApplication::processEvents();
        // The top line has to change with each move. If nothing scrolled, the columns would still
        // be level from before and the check after it would prove nothing.
        EXPECT_NE(logic->FirstVisibleLine(), before) << name;
        before = logic->FirstVisibleLine();
        EXPECT_NEAR(level(), 0, 1) << name;
    }
    // Down at the last visible line scrolls by one line.
    const int bottom = int(logic->FirstVisibleLine()) + logic->viewport()->height() / logic->LineRect(0).height();
    logic->SetCaretAt(bottom - 1, 0);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(logic, Qt::Key_Down);
    EXPECT_GT(logic->FirstVisibleLine(), before);
    EXPECT_NEAR(level(), 0, 1);
}

// A content that inflates a thousandfold would hold the window for minutes while it is laid
// out: the column shows a note in its place and never writes the note over the content.
TEST_F(FunctionWindowTest, AContentBeyondWhatTheColumnLaysOutShowsANoteAndStaysAsItIs)
{
    QByteArray rtf = QByteArrayLiteral("{\\rtf1 ");
    // The text grows until it just passes the limit, so the test follows the constant if that is
    // changed.
    while (rtf.size() <= RtfText::kMaxShownContentSize)
        rtf += QByteArrayLiteral("Zup content line\\par ");
    rtf += '}';
    // The unit function holds the content compressed, with its uncompressed length beside it. The
    // plain text is set to something unlike the content, so that a store from the column would
    // show in all three fields.
    Root().CompressedContents = CompressContent(rtf);
    Root().OriginalSize = rtf.size();
    Root().Contents = QStringLiteral("plain");
    const QByteArray compressed = Root().CompressedContents;
    CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Content, [](CZUPDoc &, CChildFrame &frame) {
        return new CFunctionContentView(frame);
    });
    // Content is not covered by the shared registration helper, so this test takes its own factory
    // back.
    const auto unregister = qScopeGuard([] { CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Content, {}); });
    CChildFrame *window = Open(Root());
    ASSERT_NE(window, nullptr);
    auto *content = qobject_cast<CFunctionContentView *>(window->RowView(CChildFrame::ViewKind::Content));
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->ShowsTooLargeNote());
    EXPECT_TRUE(content->isReadOnly());
    EXPECT_EQ(content->toPlainText(), GetMessageCatalog().ExplanationTooLargeToShow(5, 4));
    // Nothing the column does writes the note over the content.
    content->selectAll();
    // Read-only stops a user's typing, but a QTextEdit can still be changed by calls. Merging a
    // format over the whole selection is such a change, and it must not mark the note as content
    // to be stored.
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    content->mergeCurrentCharFormat(bold);
    // The content could be written back by a direct store, by the store of all pending contents or
    // by hiding the column. None of the three may touch the unit function.
    content->StoreContentToCache();
    CFunctionContentView::StoreAllPendingContents();
    content->hide();
    EXPECT_EQ(Root().CompressedContents, compressed);
    EXPECT_EQ(Root().OriginalSize, rtf.size());
    EXPECT_EQ(Root().Contents, QStringLiteral("plain"));
    EXPECT_FALSE(window->GetDocument()->IsModified());
}

TEST_F(FunctionWindowTest, AWindowOpenedWhileItsDocumentOpensFillsItsSideColumnWithItsRenderedLogic)
{
    // Installs itself as the editor's shell for as long as it lives and reports a loading document
    // until the flag is cleared. Being declared first, it is removed after the guards and other
    // locals of the test are gone.
    struct CLoadingShell : CEditorShell
    {
        CLoadingShell() { Install(this); }
        ~CLoadingShell() override { Install(nullptr); }
        bool DocumentLoading() const override { return loading; }
        bool loading = true;
    } shell;
    Data().headerIO.Input = 1;
    const auto restore = qScopeGuard([this] { Data().headerIO.Input = 0; });
    AppendLine(Root(), LineKind::If, {QStringLiteral("m"), QStringLiteral("が"), QStringLiteral("s")});
    AppendLine(Root(), LineKind::Do, {QStringLiteral("d"), QStringLiteral("を"), QStringLiteral("t")});
    AppendLine(Root(), LineKind::EndIf, {});
    const auto unregister = RegisterLogicAndInputViews();
    // The views are created while the shell still reports loading, so they meet the state in which
    // an opening document would find them.
    manager.OpenFunctionWindow(&Root());
    CChildFrame *window = frame.ActiveChildFrame();
    ASSERT_NE(window, nullptr);
    auto *view = qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic));
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(input, nullptr);
    // The opening over, the logic is written once and its rows stand level with its lines.
    shell.loading = false;
    // A single round of events is all the columns get to catch up once loading is over. Three
    // logic lines must then give exactly three blocks on both sides, so neither column may be
    // written twice.
    QApplication::processEvents();
    EXPECT_EQ(view->LogicEdit()->document()->blockCount(), 3);
    EXPECT_EQ(input->MemberEdit()->document()->blockCount(), 3);
    EXPECT_TRUE(input->MemberEdit()->toPlainText().contains(u'm'));
}

TEST_F(FunctionWindowTest, UnsharedSizesComeFromTheUnitFunction)
{
    Data().headerIO.Input = 1;
    Data().headerIO.Output = 1;
    // With sharing off in both directions, the sizes stored in the unit function are used in place
    // of those in the document's settings.
    Data().headerIO.VerticalSizeShared = 0;
    Data().headerIO.HorizontalSizeShared = 0;
    Root().InputWidth = 180;
    Root().OutputWidth = 220;
    Root().FunctionHeight = 90;
    CChildFrame *window = Open(Root());
    window->ApplyPaneSizes();
    const QList<int> widths = window->LogicSplitter()->sizes();
    ASSERT_EQ(widths.size(), 3);
    // The middle width is the logic column, which takes the space the two side columns leave. It
    // depends on the window and is not compared.
    EXPECT_EQ(widths[0], 180);
    EXPECT_EQ(widths[2], 220);
    EXPECT_EQ(window->MainSplitter()->sizes()[1], 90);
}

TEST_F(FunctionWindowTest, PressedBarIsReportedOnce)
{
    Data().headerIO.Input = 1;
    Data().headerIO.Output = 1;
    CChildFrame *window = Open(Root());
    CZup2RtfSplitter *columns = window->LogicSplitter();
    ASSERT_NE(columns, nullptr);
    // Bars are counted from 1, as handle 0 of a QSplitter lies before the first widget and stays
    // hidden. Each case pairs a bar with the number expected for it.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}};
    for (const auto &[bar, reported] : cases) {
        QTest::mousePress(columns->handle(bar), Qt::LeftButton);
        QTest::mouseRelease(columns->handle(bar), Qt::LeftButton);
        EXPECT_EQ(columns->TakePressedBar(), reported);
        // Taking the bar also clears it, so the second call returns 0 and one press cannot be
        // handled twice.
        EXPECT_EQ(columns->TakePressedBar(), 0);
    }
    // A press with the right button starts no drag and leaves nothing to take.
    QTest::mousePress(columns->handle(1), Qt::RightButton);
    EXPECT_EQ(columns->TakePressedBar(), 0);
    CZup2RtfSplitter *rows = window->MainSplitter();
    QTest::mousePress(rows->handle(1), Qt::LeftButton);
    QTest::mouseRelease(rows->handle(1), Qt::LeftButton);
    // The bar above the content row reports 0 even for the left button, unlike the bars between
    // the columns.
    EXPECT_EQ(rows->TakePressedBar(), 0);
}

TEST_F(FunctionWindowTest, RegisteredViewsTakeTheirRowsPlace)
{
    CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Content, [](CZUPDoc &document, CChildFrame &) {
        // The widget is made without a parent and gets one when it is placed in the window's
        // splitter.
        auto *view = new QWidget;
        view->setObjectName(QStringLiteral("content of ") + document.GetTitle());
        return view;
    });
    CChildFrame *window = Open(Root());
    // The factory is consulted while the window is being built. Taking it back right after the
    // opening leaves the view it made in place.
    CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Content, {});
    EXPECT_EQ(window->RowView(CChildFrame::ViewKind::Content)->objectName(),
              QStringLiteral("content of 新規1"));
    // Logic has no factory here, so its row holds the default widget, recognisable by its object
    // name.
    EXPECT_EQ(window->RowView(CChildFrame::ViewKind::Logic)->objectName(), QStringLiteral("CFunctionView"));
}

TEST_F(FunctionWindowTest, AnEmptyLogicColumnShowsItsWholeHintAndTakesTheClicksThrough)
{
    const auto views = RegisterLogicAndInputViews();
    // A newly created unit function has no lines, which is the state the hint is for.
    CChildFrame *window = Open(Create(QStringLiteral("new")));
    ASSERT_NE(window, nullptr);
    auto *view = qobject_cast<CFunctionView *>(window->RowView(CChildFrame::ViewKind::Logic));
    ASSERT_NE(view, nullptr);
    auto *hint = FindControl<QLabel>(view, CFunctionView::HintId);
    ASSERT_TRUE(QTest::qWaitFor([hint] { return hint->isVisible(); }, kPatientWaitMs));
    EXPECT_EQ(hint->text(), GetMessageCatalog().RightClickToEditHint());
    CZupREdit *logic = view->LogicEdit();
    // The first pass keeps the width the pane has, and the second narrows it to 260 pixels so that
    // the text may have to wrap.
    for (const int width : {view->width(), 260}) {
        view->resize(width, view->height());
        // The geometry is read straight after the resize, so the hint has to be placed anew within
        // the resize itself and not in a later event.
        const QRect place = hint->geometry();
        SCOPED_TRACE(width);
        // Its whole text shows, wrapped where the pane is narrow, over the column.
        EXPECT_GE(place.height(), hint->heightForWidth(place.width()));
        // The hint must be as wide as its text on one line or half the pane, whichever is less. In
        // the pane of 260 pixels, 130 are enough for a longer text, which then wraps.
        EXPECT_GE(place.width(), std::min(hint->fontMetrics().horizontalAdvance(hint->text()), width / 2));
        EXPECT_TRUE(view->rect().contains(place));
        EXPECT_TRUE(place.intersects(logic->geometry()));
        EXPECT_GT(view->children().indexOf(hint), view->children().indexOf(logic)) << "drawn over the column";
        // The right click it asks for reaches the column.
        EXPECT_EQ(view->childAt(place.center()), logic->viewport());
    }
}

TEST_F(FunctionWindowTest, AClosedWindowStopsCountingAsOpenAtOnce)
{
    CChildFrame *first = Open(Root());
    CChildFrame *second = Open(Create(QStringLiteral("Other")));
    // One window is closed by CloseFrame and the other by the widget's close. No events are run
    // after either, so the document has to leave the list during the call and not when the window
    // is deleted.
    second->CloseFrame();
    EXPECT_EQ(OpenDocuments(), std::vector<CZUPDoc *>{first->GetDocument()});
    // Closing one window must leave the search for the other unit function's window intact.
    EXPECT_EQ(frame.FindFunctionWindow(&Root()), first);
    first->close();
    EXPECT_TRUE(OpenDocuments().empty());
    EXPECT_EQ(frame.FindFunctionWindow(&Root()), nullptr);
}

// Windows with the real views in their rows, so that the views' own size handling runs.
class ColumnWidthsTest : public FunctionWindowFixture
{
  protected:
    void SetUp() override
    {
        FunctionWindowFixture::SetUp();
        // Both side columns are switched on before a window is opened, so each one starts with
        // three columns and two bars between them.
        Data().headerIO.Input = 1;
        Data().headerIO.Output = 1;
        CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Logic, [](CZUPDoc &, CChildFrame &window) {
            return new CFunctionView(window.GetFunction(), &window);
        });
        CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Content, [](CZUPDoc &, CChildFrame &window) {
            return new CFunctionContentView(window);
        });
        CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Input, [](CZUPDoc &, CChildFrame &window) {
            return new CInputView(window.GetFunction(), &window);
        });
        CChildFrame::RegisterViewFactory(CChildFrame::ViewKind::Output, [](CZUPDoc &, CChildFrame &window) {
            return new COutputView(window.GetFunction(), &window);
        });
        // The function windows get the frame's whole width.
        for (QDockWidget *dock : frame.findChildren<QDockWidget *>())
            dock->hide();
        // Hiding the docks frees their space when the layout is next done. Running the events now
        // keeps later windows from changing width in the middle of a measurement.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The factories are static and would otherwise serve windows opened by tests of other
        // fixtures.
        for (auto kind : {CChildFrame::ViewKind::Logic, CChildFrame::ViewKind::Content,
                          CChildFrame::ViewKind::Input, CChildFrame::ViewKind::Output})
            CChildFrame::RegisterViewFactory(kind, {});
        FunctionWindowFixture::TearDown();
    }

    // Measures the view as it is laid out, so the tests compare what is on screen with what has
    // been stored.
    static int Width(CChildFrame *window, CChildFrame::ViewKind kind)
    {
        return window->RowView(kind)->width();
    }
};

TEST_F(ColumnWidthsTest, DraggedBarsLeaveTheirSizesInTheUnitFunction)
{
    // With SameInoutSize off the two side columns may differ, and without sharing each drag is
    // stored in the unit function alone.
    Data().headerIO.SameInoutSize = 0;
    Data().headerIO.VerticalSizeShared = 0;
    Data().headerIO.HorizontalSizeShared = 0;
    CChildFrame *window = Open(Root());
    ASSERT_NE(window->LogicSplitter(), nullptr);
    // The starting sizes depend on the window, so the checks compare differences and not fixed
    // numbers.
    const int input = Width(window, CChildFrame::ViewKind::Input);
    const int output = Width(window, CChildFrame::ViewKind::Output);
    const int content = window->RowView(CChildFrame::ViewKind::Content)->height();

    // Bar 1 moved left by 60 narrows the antecedent column, and bar 2 moved right by 40 narrows
    // the output column, so the logic column gains 100. Bar 2 of the main splitter moved down by
    // 30 makes the content row higher.
    DragSplitterBar(window->LogicSplitter(), 1, -60);
    DragSplitterBar(window->LogicSplitter(), 2, 40);
    DragSplitterBar(window->MainSplitter(), 2, 30);
    EXPECT_EQ(Width(window, CChildFrame::ViewKind::Input), input - 60);
    EXPECT_EQ(Width(window, CChildFrame::ViewKind::Output), output - 40);
    EXPECT_EQ(window->RowView(CChildFrame::ViewKind::Content)->height(), content + 30);
    EXPECT_EQ(Root().InputWidth, input - 60);
    EXPECT_EQ(Root().FunctionWidth, Width(window, CChildFrame::ViewKind::Logic));
    EXPECT_EQ(Root().OutputWidth, output - 40);
    EXPECT_EQ(Root().FunctionHeight, content + 30);
    // Sizes of its own stay with the unit function.
    EXPECT_EQ(Data().headerIO.InputWidth, stHeaderIOSettings{}.InputWidth);
    EXPECT_EQ(Data().headerIO.FunctionHeight, stHeaderIOSettings{}.FunctionHeight);
}

TEST_F(ColumnWidthsTest, SharedSizesCarryADragToTheOtherOpenWindow)
{
    // The sharing settings keep the values they have after set-up, so this test relies on sizes
    // being shared from the start.
    Data().headerIO.SameInoutSize = 0;
    CChildFrame *first = Open(Root());
    CChildFrame *second = Open(Create(QStringLiteral("Other")));
    ASSERT_NE(first, second);
    const int input = Width(second, CChildFrame::ViewKind::Input);
    const int content = second->RowView(CChildFrame::ViewKind::Content)->height();
    // Noted before the drag, because the first window is about to change its width while its unit
    // function must keep this value.
    const int firstOwnInput = Root().InputWidth;

    DragSplitterBar(second->LogicSplitter(), 1, -70);
    DragSplitterBar(second->MainSplitter(), 2, 24);
    EXPECT_EQ(Width(second, CChildFrame::ViewKind::Input), input - 70);
    EXPECT_EQ(Data().headerIO.InputWidth, input - 70);
    EXPECT_EQ(Data().headerIO.FunctionHeight, content + 24);
    // The first window was not dragged, yet its splitters must already hold the sizes set in the
    // second one.
    EXPECT_EQ(first->LogicSplitter()->sizes()[0], input - 70);
    EXPECT_EQ(first->MainSplitter()->sizes()[1], content + 24);
    // The other window's unit function keeps its own sizes.
    EXPECT_EQ(Root().InputWidth, firstOwnInput);
}

TEST_F(ColumnWidthsTest, EqualSideColumnsFollowADragOfEitherBar)
{
    // The stored widths differ on purpose, so the checks after the opening show which of the two
    // prevails.
    Root().InputWidth = 120;
    Root().OutputWidth = 180;
    Data().headerIO.VerticalSizeShared = 0;
    CChildFrame *window = Open(Root());
    // The first balance gives both side columns the antecedent's stored width.
    EXPECT_EQ(Width(window, CChildFrame::ViewKind::Input), 120);
    EXPECT_EQ(Width(window, CChildFrame::ViewKind::Output), 120);

    // Moving bar 1 left by 50 takes both columns from 120 to about 70. Moving bar 2 left by 30
    // widens the output column to about 100, and the antecedent column follows.
    const std::pair<int, int> drags[] = {{1, -50}, {2, -30}};
    for (const auto &[bar, distance] : drags) {
        DragSplitterBar(window->LogicSplitter(), bar, distance);
        EXPECT_EQ(Width(window, CChildFrame::ViewKind::Output), Width(window, CChildFrame::ViewKind::Input))
            << bar;
        EXPECT_EQ(Root().OutputWidth, Root().InputWidth) << bar;
    }
    // A few pixels are allowed because each drag is followed by a balancing of the columns. The
    // equality of the two sides is checked without tolerance in the loop.
    EXPECT_NEAR(Root().InputWidth, 120 - 50 + 30, 4);
}

TEST_F(ColumnWidthsTest, OpeningAWindowShowsTheStoredSizesAndKeepsThem)
{
    Data().headerIO.SameInoutSize = 0;
    // Clearing VerticalSizeShared is enough for the column widths to come from the unit function;
    // HorizontalSizeShared is left as it was.
    Data().headerIO.VerticalSizeShared = 0;
    Root().InputWidth = 180;
    Root().OutputWidth = 220;
    CChildFrame *window = Open(Root());
    EXPECT_EQ(Width(window, CChildFrame::ViewKind::Input), 180);
    EXPECT_EQ(Width(window, CChildFrame::ViewKind::Output), 220);
    // Laying out a new window also moves its splitters. Those movements must not be stored as if a
    // user had dragged a bar, or opening a window would alter the unit function.
    EXPECT_EQ(Root().InputWidth, 180);
    EXPECT_EQ(Root().OutputWidth, 220);
}

} // namespace

namespace {

// The whole shell of one process, with its own home and instance table.
class ShellWindowTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // Without a document File New makes this process's document.
        Data().Clear();
        // The application is created before the first ASSERT, because TearDown also runs after a
        // failed SetUp and uses the pointer.
        app = std::make_unique<CZUPApp>();
        // The arguments hold the program's name and no document path, so the start leads to a new
        // document.
        ASSERT_TRUE(app->InitInstance({QStringLiteral("zup")}));
        // The new document follows the frame's first paint.
        ASSERT_TRUE(QTest::qWaitFor([this] { return app->IsStartedUp(); }, kPatientWaitMs));
    }

    void TearDown() override
    {
        // Clearing the modified flag leaves nothing to save when the application is destroyed. The
        // events after it let deferred work finish before the document data is reset.
        app->m_bModified = 0;
        app.reset();
        QApplication::processEvents();
        Data().ResetToDefaults();
    }

    CChildFrame *Active() const { return app->MainFrame()->ActiveChildFrame(); }

    // Declared ahead of the application, so the home exists before the application is made and is
    // still there when it goes.
    ProcessHome home;
    std::unique_ptr<CZUPApp> app;
};

TEST_F(ShellWindowTest, ClosingTheLastWindowOpensTheRootAgain)
{
    CZupFunction *root = Holder().GetRoot();
    ASSERT_NE(root, nullptr);
    CChildFrame *first = Active();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetFunction(), root);
    // The new document has opened exactly one window, and its view is the sole entry of the list.
    EXPECT_EQ(app->m_ViewList, QList<CZUPView *>{first->GetZupView()});

    first->close();
    // The root is opened again from the event loop, after the closing is over, so the events have
    // to run before a new window can be found.
    QApplication::processEvents();
    CChildFrame *reopened = Active();
    ASSERT_NE(reopened, nullptr);
    // The old pointer is compared by address and not followed, as its window may have been deleted
    // by now.
    EXPECT_NE(reopened, first);
    EXPECT_EQ(reopened->GetFunction(), root);
    EXPECT_EQ(app->MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(app->m_ViewList, QList<CZUPView *>{reopened->GetZupView()});
    // Both lists must have dropped the closed window and taken in its successor, so no entry is
    // left pointing to a window that has gone.
    EXPECT_EQ(app->m_History, QList<CChildFrame *>{reopened});
}

TEST_F(ShellWindowTest, ClosingOneOfTwoWindowsOpensNothing)
{
    CZupFunction &other = Create(QStringLiteral("Other"));
    app->ShowFunctionWindow(&other);
    QApplication::processEvents();
    CChildFrame *second = Active();
    ASSERT_EQ(second->GetFunction(), &other);
    // The root's window is still open behind this one, so the rule that reopens the root does not
    // apply.
    second->close();
    QApplication::processEvents();
    ASSERT_EQ(app->MainFrame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(Active()->GetFunction(), Holder().GetRoot());
    // The history forgets the closed window and keeps the remaining one, which has become active
    // again.
    EXPECT_EQ(app->m_History.size(), 1);
}

} // namespace
