#include "editor/CZupREdit.h"

#include "editor/CEditorShell.h"
#include "editor/CFunctionView.h"
#include "editor/CLineMarkEditor.h"
#include "editor/CLogicMargin.h"
#include "editor/CLogicUpdateLock.h"
#include "editor/CommandIds.h"
#include "editor/LogicLinks.h"
#include "model/CReachabilityMemo.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Gives a test a shown view on a function of seven lines, with message and change recording at
// hand. Tests that need other lines rewrite m_function->Lines and render again.
class CZupREditTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_function = &Create(QStringLiteral("F"));
        // The tests below address these records by zero-based number: 0 if, 1 Do, 2 blank, 3 else,
        // 4 comment, 5 empty, 6 endif. Adding or reordering one here shifts the numbers they rely
        // on, and a line appended by a test becomes number 7.
        AppendLine(*m_function, LineKind::If, {"member", "が", "state", "なら"});
        AppendLine(*m_function, LineKind::Do, {"a", "を", "b", "にする"});
        AppendLine(*m_function, LineKind::Blank, {});
        AppendLine(*m_function, LineKind::Else, {});
        AppendLine(*m_function, LineKind::Comment, {"note"});
        AppendLine(*m_function, LineKind::Empty, {});
        AppendLine(*m_function, LineKind::EndIf, {});
        m_view = std::make_unique<CFunctionView>(m_function, nullptr);
        m_view->resize(600, 400);
        // Tests that use cursorRect, the scroll bar, a viewport grab or mouse events need a column
        // with a real size and layout, hence the resize and the show.
        m_view->show();
    }

    // The view was built on m_function, so it goes first, while the document and m_services still
    // exist.
    void TearDown() override { m_view.reset(); }

    CZupREdit &Edit() { return *m_view->LogicEdit(); }
    // A line number past the end yields an invalid block, whose text is empty. A comparison with
    // an empty string therefore does not prove that the line exists; the block count has to be
    // checked as well.
    QString Block(int line) { return Edit().document()->findBlockByNumber(line).text(); }
    int BlockStart(int line) { return Edit().document()->findBlockByNumber(line).position(); }
    // The caret ends up at position and the other end of the selection at anchor; equal values
    // give a plain caret. The cursor is a separate object, so nothing moves in the column until
    // setTextCursor hands it over.
    void Select(int anchor, int position)
    {
        QTextCursor cursor(Edit().document());
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        Edit().setTextCursor(cursor);
    }
    // Checks the rule that the column shows one block per record, with the text the column's own
    // writer makes of it. An ASSERT leaves only this helper, not the calling test, so the
    // statements after a call still run when the block count is wrong.
    void ExpectTextIsTheRecords()
    {
        const CLineWriter writer = CZupREdit::MakeWriter();
        ASSERT_EQ(Edit().document()->blockCount(), m_function->Lines.size());
        for (qsizetype i = 0; i < m_function->Lines.size(); ++i)
            EXPECT_EQ(Block(int(i)), writer.WriteText(*m_function, i)) << i;
    }

    CRecordingServices m_services;
    // Belongs to the document, not to the fixture; the pointer is only borrowed here and by the
    // view.
    CZupFunction *m_function = nullptr;
    std::unique_ptr<CFunctionView> m_view;
};

// Every Fn line of a window asks whether its callee leads back to the window's unit function:
// the questions of one writing share one walk, so that a window of many Fn lines reads each
// unit function's lines once, not once per line (which grew with the square of the lines).
TEST_F(CZupREditTest, WindowOfManyFnLinesWalksEachFunctionOnce)
{
    constexpr int kCallees = 300;
    CZupFunction &caller = Create(QStringLiteral("caller"));
    std::vector<CZupFunction *> callees;
    for (int i = 0; i < kCallees; ++i) {
        callees.push_back(&Create(QStringLiteral("C%1").arg(i)));
        // The caller gets one Fn line per callee, so its window has 300 lines that each ask the
        // loop question.
        Call(caller, *callees.back());
    }
    // Each callee calls the next one, and the last calls back: every line closes a loop.
    for (int i = 0; i + 1 < kCallees; ++i)
        Call(*callees[size_t(i)], *callees[size_t(i) + 1]);
    // Closes the ring caller, C0, C1 up to C299 and back to caller. Without this call no callee
    // would lead back, and the count of -LOOP below would not be 300.
    Call(*callees.back(), caller);
    Holder().Update();
    CFunctionView view(&caller, nullptr);
    view.resize(600, 400);
    view.show();
    // The refresh's memo, which the window's writing shares.
    const CReachabilityMemo refresh;
    view.LogicEdit()->Render();
    // The bound is 301: the 300 callees and the caller, each walked once. With a walk per line,
    // the question for C0 would pass 300 callees, the one for C1 299 and so on, 45150 in all.
    EXPECT_LE(CReachabilityMemo::FunctionsWalked(), size_t(kCallees) + 1);
    const QString text = view.LogicEdit()->toPlainText();
    // The text is cut to its first 200 characters in the failure message, as the window has
    // hundreds of lines.
    EXPECT_EQ(text.count(QStringLiteral("-LOOP")), kCallees) << text.left(200).toStdString();
}

TEST_F(CZupREditTest, RenderWritesOneTextLinePerRecord)
{
    // No Render has been called at this point: a column opened on a loaded document has already
    // written its lines.
    ExpectTextIsTheRecords();
    EXPECT_EQ(Block(0), QStringLiteral("if <member>が{state}なら"));
    EXPECT_EQ(Block(1), QStringLiteral("    Do<a>を{b}にする"));
    EXPECT_EQ(Block(2), QString()); // a blank line carries no indentation spaces
    EXPECT_EQ(Block(5), QString()); // an empty record keeps its own text line
    EXPECT_EQ(Block(6), QStringLiteral("endif"));
    // Lines are joined by breaks, not ended by them. A trailing break would add an eighth block
    // without a record.
    EXPECT_FALSE(Edit().toPlainText().endsWith(u'\n'));

    m_function->Lines.clear();
    // A QTextDocument keeps one block even when empty, so with no records the block count is 1
    // against 0 lines. That is why the plain text is compared here and not ExpectTextIsTheRecords.
    Edit().Render();
    EXPECT_EQ(Edit().toPlainText(), QString());
}

// The application's answers as the logic column asks for them.
struct CFakeEditorShell : CEditorShell
{
    // Constructing the object puts it in place as the shell and destroying it takes it out again.
    // A test declares it ahead of a view it opens, so that it outlives that view.
    CFakeEditorShell() { Install(this); }
    ~CFakeEditorShell() override { Install(nullptr); }
    bool DocumentLoading() const override { return loading; }
    bool StateTransitionShown() const override { return markers; }
    bool loading = false;
    bool markers = false;
};

TEST_F(CZupREditTest, AColumnOpenedWhileTheDocumentOpensRendersOnceItIsOpen)
{
    CFakeEditorShell shell;
    shell.loading = true;
    CFunctionView view(m_function, nullptr);
    // The seven records exist already, yet nothing is written while the shell reports a loading
    // document.
    EXPECT_EQ(view.LogicEdit()->toPlainText(), QString());
    shell.loading = false;
    // Nobody calls Render here. The writing that the constructor put off runs from the event loop,
    // after loading has turned false.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.LogicEdit()->document()->blockCount(), m_function->Lines.size());
    EXPECT_EQ(view.LogicEdit()->document()->findBlockByNumber(6).text(), QStringLiteral("endif"));
}

TEST_F(CZupREditTest, ARequestedRenderWaitsForTheEventsAndIsDroppedWhenARenderCameFirst)
{
    // A render asked for shows once the events are handled.
    m_function->Lines.removeLast();
    Edit().RequestRender();
    // The request alone changes nothing: seven blocks still stand against six records.
    EXPECT_EQ(Edit().document()->blockCount(), m_function->Lines.size() + 1);
    QCoreApplication::processEvents();
    ExpectTextIsTheRecords();
    // A render in between serves the request: nothing is written again afterwards.
    Edit().RequestRender();
    Edit().Render();
    // Taking away one more record makes a late write visible. Render left six blocks for six
    // records; a request still pending would bring them down to five, so six blocks against five
    // records shows that it was dropped.
    m_function->Lines.removeLast();
    QCoreApplication::processEvents();
    EXPECT_EQ(Edit().document()->blockCount(), m_function->Lines.size() + 1);
}

TEST_F(CZupREditTest, StateTransitionMarkersFollowTheApplicationsSetting)
{
    // The attribute by itself leaves the text as it was. The St prefix needs the shell's
    // StateTransitionShown to answer true and a new Render, since the setting is read when the
    // line is written.
    m_function->Lines[0].SttAttribute = 1;
    Edit().Render();
    EXPECT_EQ(Block(0), QStringLiteral("if <member>が{state}なら"));
    CFakeEditorShell shell;
    shell.markers = true;
    Edit().Render();
    EXPECT_EQ(Block(0), QStringLiteral("Stif <member>が{state}なら"));
}

TEST_F(CZupREditTest, RenderKeepsTheSelectionPositionsAndUnzoomedDefaultFormat)
{
    // Positions 5 to 9 cover "embe" in "if <member>". They are kept as plain document positions,
    // not as text: once the part is longer, the same range covers " muc" of "a much longer
    // member".
    Select(5, 9);
    m_function->Lines[0].Parts[0].Text = QStringLiteral("a much longer member");
    Edit().Render();
    EXPECT_EQ(Edit().textCursor().anchor(), 5);
    EXPECT_EQ(Edit().textCursor().position(), 9);
    ExpectTextIsTheRecords();
    // LogicFont.Size counts tenths of a point, hence the division by 10.0.
    EXPECT_DOUBLE_EQ(Edit().document()->defaultFont().pointSizeF(), Data().LogicFont.Size / 10.0);
}

TEST_F(CZupREditTest, LinesAreAddressedByNumberAndSelection)
{
    // GoToLine counts from one, whereas CaretLine and the block numbers count from zero. A number
    // past the end, such as 100 here, goes to the last line, and the caret lands on the line's
    // Home, not at its first column.
    Edit().GoToLine(100);
    const stLogicLine &last = m_function->Lines.last();
    EXPECT_EQ(Edit().CaretLine, 6);
    EXPECT_EQ(Edit().textCursor().position(), BlockStart(6) + int(last.Home));
    Edit().GoToLine(1);
    EXPECT_EQ(Edit().textCursor().position(), BlockStart(0) + int(m_function->Lines[0].Home));

    qsizetype first = -1;
    qsizetype lastLine = -1;
    // A selection inside a single line counts as no lines at all.
    Select(BlockStart(1) + 1, BlockStart(1) + 3);
    EXPECT_EQ(Edit().GetSelectedLineRange(first, lastLine), 0);
    Select(BlockStart(1), BlockStart(2));
    EXPECT_EQ(Edit().GetSelectedLineRange(first, lastLine), 1);
    EXPECT_EQ(first, 1);
    Select(BlockStart(1) + 2, BlockStart(3) + 2);
    EXPECT_EQ(Edit().GetSelectedLineRange(first, lastLine), 3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(lastLine, 3);

    Edit().SelectLine(4, true);
    // Qt returns a block break in selectedText as a paragraph separator, not as a newline, so the
    // expected text is built with that character.
    QString withBreak = QStringLiteral("    (:note");
    withBreak += QChar(QChar::ParagraphSeparator);
    EXPECT_EQ(Edit().textCursor().selectedText(), withBreak);
    Edit().SelectLine(7, false); // past the last line: ignored
    EXPECT_EQ(Edit().textCursor().selectedText(), withBreak);
    Edit().SelectLine(4, false);
    EXPECT_EQ(Edit().textCursor().selectedText(), QStringLiteral("    (:note"));
}

TEST_F(CZupREditTest, RewriteKeepsTheCaretWithinTheLine)
{
    // Taken before the rewrite, since Lines[1].End changes with it.
    const int lineEnd = BlockStart(1) + int(m_function->Lines[1].End);
    Select(BlockStart(3), BlockStart(3));
    m_function->Lines[1].Parts[3].Text = QStringLiteral("する");
    Edit().RewriteLine(1);
    ExpectTextIsTheRecords();
    EXPECT_EQ(Edit().textCursor().position(), lineEnd - 1);
}

TEST_F(CZupREditTest, PartOverItsLimitIsRefusedWithTheMessageAndTheCaretBack)
{
    // Language 0 is the one whose message texts are English, as the comparison below expects.
    GetMessageCatalog().SetLanguage(0);
    m_function->Lines[0].Parts[0].Text = QString(256, u'm');
    Edit().Render();
    // Home is where the text of part 0 begins, so adding 256 gives the place right after its last
    // character and before the closing bracket. A character typed there still belongs to the part
    // and makes it 257 long.
    const int insertAt = BlockStart(0) + int(m_function->Lines[0].Home) + 256;
    QTextCursor cursor(Edit().document());
    cursor.setPosition(insertAt);
    cursor.insertText(QStringLiteral("x"));
    // The text was inserted through a cursor of its own. The column's caret has to be set onto the
    // line, because ReadCaretLineBack reads the line the caret is on.
    Edit().setTextCursor(cursor);

    EXPECT_FALSE(Edit().ReadCaretLineBack(true));
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_EQ(m_services.messages[0].text, QStringLiteral("Too many characters."));
    EXPECT_EQ(m_function->Lines[0].Parts[0].Text.size(), 256);
    // The caret stood one past insertAt after the insertion; with the extra character taken out it
    // is back where the typing began.
    EXPECT_EQ(Edit().textCursor().position(), insertAt);
    ExpectTextIsTheRecords();

    // Without the message the line is refused and shown from its record as well.
    cursor.setPosition(insertAt);
    cursor.insertText(QStringLiteral("y"));
    EXPECT_FALSE(Edit().ReadLineBack(0, Block(0), false));
    EXPECT_EQ(m_services.messages.size(), 1);
    ExpectTextIsTheRecords();
}

TEST_F(CZupREditTest, EditAcrossAPartBoundaryShowsTheRecordAgain)
{
    QTextCursor cursor(Edit().document());
    // Home is 4 in "if <member>", so the removal starts at 8 and leaves "if <memb{state}なら". With
    // the closing bracket and the word between the parts gone, the text no longer shows where one
    // part ends and the next begins.
    cursor.setPosition(BlockStart(0) + int(m_function->Lines[0].Home) + 4);
    cursor.setPosition(cursor.position() + 4, QTextCursor::KeepAnchor); // "er>が"
    cursor.removeSelectedText();
    // Copied after the text was cut but before it is read back, so the comparison covers what
    // ReadLineBack does to the record.
    const stLogicLine before = m_function->Lines[0];
    EXPECT_FALSE(Edit().ReadLineBack(0, Block(0), true));
    EXPECT_EQ(m_function->Lines[0], before);
    ExpectTextIsTheRecords();
}

TEST_F(CZupREditTest, ForLineOfTooFewTokensIsAcceptedAndShowsItsRecord)
{
    AppendLine(*m_function, LineKind::For, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    Edit().Render();
    const int start = BlockStart(7);
    const int cut = int(Block(7).indexOf(u';'));
    // Cutting from the first semicolon up to the last one leaves a single semicolon and drops the
    // parts in between.
    Select(start + cut, start + int(Block(7).lastIndexOf(u';')));
    Edit().textCursor().removeSelectedText();
    const stLogicLine before = m_function->Lines[7];
    // Unlike a part over its limit, this reading succeeds. The twelve parts still keep their old
    // texts, the full line is written again, and the caret stays where the cut was made.
    EXPECT_TRUE(Edit().ReadLineBack(7, Block(7), true));
    for (int part = 0; part < 12; ++part)
        EXPECT_EQ(m_function->Lines[7].Parts[part].Text, before.Parts[part].Text);
    ExpectTextIsTheRecords();
    EXPECT_EQ(Edit().textCursor().position(), start + cut);
}

// An Fn line read back as it stands (the caret only moved through it) keeps both histories;
// one whose callee's name changed empties both, as no step brings back the index children.
TEST_F(CZupREditTest, ReadingAnFnLineBackEmptiesBothHistoriesOnlyWhenItsNameChanged)
{
    AppendFnLine(*m_function, 0);
    m_function->Lines.last().Parts[0].Text = QStringLiteral("callee");
    Edit().Render();
    // Two steps are recorded and one is undone, so that both the undo and the redo history hold
    // something. A test that emptied an already empty history would prove nothing.
    for (const char *member : {"first", "second"}) {
        // Opened before the record changes and closed after it, so that the step can bring back
        // the earlier text.
        Edit().BeginOwnStep();
        m_function->Lines[0].Parts[0].Text = QString::fromLatin1(member);
        Edit().EndChange();
        Edit().Render();
    }
    Edit().OnEditUndo();
    ASSERT_TRUE(Edit().UndoHistory().CanUndo());
    ASSERT_TRUE(Edit().UndoHistory().CanRedo());

    EXPECT_TRUE(Edit().ReadLineBack(7, Block(7), true));
    EXPECT_TRUE(Edit().UndoHistory().CanUndo());
    EXPECT_TRUE(Edit().UndoHistory().CanRedo());
    EXPECT_FALSE(Edit().FnLinesChanged);

    EXPECT_TRUE(
        Edit().ReadLineBack(7, Block(7).replace(QStringLiteral("callee"), QStringLiteral("other")), true));
    EXPECT_EQ(m_function->Lines[7].Parts[0].Text, QStringLiteral("other"));
    // The flag marks that the index has yet to follow the new name. It stays set after the
    // reading, and committing the line is what clears it.
    EXPECT_TRUE(Edit().FnLinesChanged);
    EXPECT_FALSE(Edit().UndoHistory().CanUndo());
    EXPECT_FALSE(Edit().UndoHistory().CanRedo());
}

TEST_F(CZupREditTest, UndoAndRedoRestoreStatesAndMarkTheDocumentModified)
{
    const QString before = Edit().toPlainText();
    Edit().BeginOwnStep();
    m_function->Lines.removeAt(1);
    Edit().EndChange();
    Edit().Render();
    const QString after = Edit().toPlainText();
    // The counter starts again from zero so that only the undo and the redos below are counted.
    m_services.modifiedCount = 0;

    Edit().OnEditUndo();
    EXPECT_EQ(Edit().toPlainText(), before);
    // LineCount is kept beside the list and has to come back with it.
    EXPECT_EQ(m_function->LineCount, 7);
    EXPECT_EQ(m_services.modifiedCount, 1);
    Edit().OnEditRedo();
    EXPECT_EQ(Edit().toPlainText(), after);
    EXPECT_EQ(m_services.modifiedCount, 2);
    // Nothing is left to redo, so the document must not be reported as modified a third time.
    Edit().OnEditRedo();
    EXPECT_EQ(m_services.modifiedCount, 2);
}

TEST_F(CZupREditTest, ReplacingTheWholeLogicIsOneStepThatBringsBackFnLinesAndChildren)
{
    CZupFunction &callee = Create(QStringLiteral("G"));
    Call(*m_function, callee);
    Holder().Update();
    Edit().Render();
    const QList<stLogicLine> before = m_function->Lines;
    const QString shown = Edit().toPlainText();
    // Records a step in which nothing changes. It serves as a marker: after the replacement is
    // undone, CanUndo must still be true because of it.
    Edit().TakeUndoSnapshot();
    Edit().EndChange();

    stLogicLine comment;
    comment.ConstNo = LineKind::Comment;
    comment.DataNum = 1;
    comment.Parts[0].Text = QStringLiteral("new");
    Edit().ReplaceWholeLogic({comment});
    EXPECT_EQ(m_function->Lines.size(), 1);
    // The new logic has no Fn line, so the function loses its index children together with its
    // lines.
    EXPECT_TRUE(m_function->Children.isEmpty());
    EXPECT_TRUE(Edit().UndoHistory().CanUndo());

    Edit().OnEditUndo();
    EXPECT_EQ(m_function->Lines, before);
    // Compares pointers: the very same callee object is a child again, not a new function of that
    // name.
    EXPECT_EQ(m_function->Children, QList<CZupFunction *>{&callee});
    EXPECT_EQ(Edit().toPlainText(), shown);
    // The snapshot before the replacement is still there, one step further back.
    EXPECT_TRUE(Edit().UndoHistory().CanUndo());

    Edit().OnEditRedo();
    EXPECT_EQ(m_function->Lines.size(), 1);
    EXPECT_TRUE(m_function->Children.isEmpty());
}

TEST_F(CZupREditTest, NestedLocksRefreshTheCandidatesOnceWhenTheOutermostCloses)
{
    QSignalSpy refreshes(m_view.get(), &CFunctionView::CandidateControlsRefreshRequested);
    {
        CLogicUpdateLock outer(m_view.get());
        {
            CLogicUpdateLock inner(m_view.get());
            // A Render inside the locks would normally lead to a refresh; here it has to wait.
            Edit().Render();
        }
        // The inner lock is closed, but the outer one still masks. Locks count their nesting, and
        // only the last to close emits the signal.
        EXPECT_TRUE(m_view->LogicNotificationsMasked());
        EXPECT_EQ(refreshes.count(), 0);
    }
    EXPECT_FALSE(m_view->LogicNotificationsMasked());
    EXPECT_EQ(refreshes.count(), 1);

    // While a bulk load is filling the column, closing the outermost lock requests no refresh, so
    // the count stays at 1.
    Edit().BulkLoadState = CZupREdit::BulkLoadFilling;
    {
        CLogicUpdateLock lock(m_view.get());
    }
    EXPECT_EQ(refreshes.count(), 1);
    {
        // A lock on no view is allowed and leaves the masking of m_view alone.
        CLogicUpdateLock lock(nullptr);
    }
    EXPECT_FALSE(m_view->LogicNotificationsMasked());
}

// How many of the viewport's rows between top and bottom the guides colour at x.
int GuidePixels(const QImage &image, int x, int top, int bottom)
{
    int count = 0;
    // The rows are cut to the image because a rectangle may reach out of view; bottom itself is
    // not counted. Whatever is not white counts, text included, so x should be a column that holds
    // no text in those rows.
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        count += QColor(image.pixel(x, y)) != Qt::white;
    return count;
}

TEST_F(CZupREditTest, GuidesAreDrawnForTheConstructsInViewAndThoseReachingIntoIt)
{
    // An if around the whole function, an if of four lines in the middle and more of them below.
    m_function->Lines.clear();
    AppendLine(*m_function, LineKind::If, {"outer", "が", "s", "なら"});
    for (int i = 1; i < 400; ++i) {
        if (i % 100 == 0) {
            AppendLine(*m_function, LineKind::If, {"inner", "が", "s", "なら"});
            AppendLine(*m_function, LineKind::Do, {"a", "を", "b", "にする"});
            AppendLine(*m_function, LineKind::Do, {"a", "を", "b", "にする"});
            AppendLine(*m_function, LineKind::EndIf, {});
            // Four records were added for one value of i. Together with the loop's own step this
            // keeps i equal to the line number: the if at 200 has its endif at 203, and the next
            // blank is 204.
            i += 3;
        } else {
            AppendLine(*m_function, LineKind::Blank, {});
        }
    }
    AppendLine(*m_function, LineKind::EndIf, {});
    Edit().Render();
    Edit().verticalScrollBar()->setValue(195);
    QCoreApplication::processEvents();
    ASSERT_EQ(Edit().FirstVisibleLine(), 195);
    ASSERT_GT(Edit().LastVisibleLine(), 204);
    ASSERT_LT(Edit().LastVisibleLine(), 300);

    const QImage image = Edit().viewport()->grab().toImage();
    // Turns a line and a column into a rectangle in viewport coordinates, the same ones the
    // grabbed image uses.
    const auto at = [this](int line, int column) {
        QTextCursor cursor(Edit().document()->findBlockByNumber(line));
        cursor.setPosition(cursor.block().position() + column);
        return Edit().cursorRect(cursor);
    };
    // The outer guide runs from above the view to below it, down the whole height.
    const int outerX = at(195, 0).left();
    // A quarter of the rows is enough, so a guide drawn with gaps passes too. The rows at the
    // edges are left out.
    EXPECT_GT(GuidePixels(image, outerX, 2, image.height() - 3), image.height() / 4);
    // The inner one runs from its if down to its endif, and not beyond.
    const int column = int(m_function->Lines[200].Top);
    // The inner if is indented by the outer one. At column 0 both guides would share one x and
    // could not be told apart.
    ASSERT_GT(column, 0);
    const int innerX = at(203, column).left();
    const int innerTop = at(200, column).top();
    const int innerBottom = at(203, column).bottom();
    EXPECT_GT(GuidePixels(image, innerX, innerTop, innerBottom), (innerBottom - innerTop) / 4);
    EXPECT_EQ(GuidePixels(image, innerX, innerBottom + 1, at(204, 0).bottom()), 0);
}

TEST_F(CZupREditTest, LineMarkCommandsToggleTheMenuLine)
{
    m_view->MarkLine = 2;
    EXPECT_TRUE(m_view->ToggleLineMark(CFunctionView::kFirstMarkCommand + 3));
    // The command's distance from kFirstMarkCommand is the bit number: 3 sets 1 << 3, which is 8.
    EXPECT_EQ(m_function->Lines[2].Mark, 8);
    EXPECT_EQ(m_services.modifiedCount, 1);
    m_view->MarkLine = 7;
    EXPECT_FALSE(m_view->ToggleLineMark(CFunctionView::kFirstMarkCommand + 5));
    EXPECT_EQ(m_view->LastMarkChosen, 5);
}

// Answers the line-mark dialog: remembers what it was given, hands back its own texts.
class FakeLineMarkEditor : public CLineMarkEditor
{
  public:
    FakeLineMarkEditor() { Install(this); }
    ~FakeLineMarkEditor() override { Install(nullptr); }
    Result Edit(QWidget *, QString &memo, Links &links, const Typed &) override
    {
        ++calls;
        givenMemo = memo;
        // The answers are written whatever the result is, Cancel included. That way the tests see
        // whether the caller discards them when it should.
        memo = answerMemo;
        links = answerLinks;
        return result;
    }

    Result result = Result::Cancel;
    QString answerMemo;
    Links answerLinks;
    QString givenMemo;
    int calls = 0;
};

TEST_F(CZupREditTest, LineMarkDialogEndsAsItsButtonSays)
{
    FakeLineMarkEditor editor;
    // Each change is an undo step, so the records move: the line is looked up each time.
    const auto line = [this]() -> stLogicLine & { return m_function->Lines[1]; };
    m_view->MarkLine = 1;
    m_view->OpenLineMarkDialog();
    EXPECT_EQ(editor.calls, 0) << "an unmarked line has nothing to edit";

    line().Mark = 0x4;
    line().Memo = QStringLiteral("old");
    line().URL[1] = QStringLiteral("kept");
    // The margin's double click opens it for the line under the pointer.
    const QRect rect = Edit().LineRect(1);
    QTest::mouseDClick(Edit().Margin(), Qt::LeftButton, Qt::NoModifier, QPoint(3, rect.center().y()));
    EXPECT_EQ(editor.calls, 1);
    EXPECT_EQ(editor.givenMemo, QStringLiteral("old"));
    EXPECT_EQ(line().Memo, QStringLiteral("old"));
    EXPECT_EQ(line().URL[1], QStringLiteral("kept"));
    EXPECT_EQ(m_services.modifiedCount, 0);

    // OK stores what came back, cut to the fields.
    editor.result = CLineMarkEditor::Result::Ok;
    editor.answerMemo = QString(300, u'm');
    editor.answerLinks = {QStringLiteral("https://example.org"), QString(), QString(260, u'p')};
    std::unique_ptr<QMenu> menu(m_view->CreateLineMarkMenu(1));
    // Asking with value(0) gives a null pointer for an empty menu instead of failing inside Qt.
    // The first entry is the one that opens the dialog, and its signal is emitted by hand so that
    // no menu has to pop up.
    QAction *editItem = menu->actions().value(0);
    ASSERT_NE(editItem, nullptr);
    Q_EMIT menu->triggered(editItem);
    EXPECT_EQ(editor.calls, 2);
    // Texts that are too long are cut, not refused: 300 characters become 255 here, and the link
    // of 260 becomes 255 as well.
    EXPECT_EQ(line().Memo, QString(255, u'm'));
    EXPECT_EQ(line().URL,
              (std::array<QString, 3>{QStringLiteral("https://example.org"), QString(), QString(255, u'p')}));
    EXPECT_EQ(line().Mark, 0x4);
    EXPECT_EQ(m_services.modifiedCount, 1);

    // Delete takes the marks, the memo and the links; the document is changed too.
    editor.result = CLineMarkEditor::Result::Delete;
    m_view->OpenLineMarkDialog();
    EXPECT_EQ(line().Mark, 0);
    EXPECT_TRUE(line().Memo.isEmpty());
    EXPECT_EQ(line().URL, (std::array<QString, 3>{}));
    // Only the mark data goes; the line's own text stays. The fake still hands back its long memo,
    // which Delete ignores.
    EXPECT_EQ(line().Parts[0].Text, QStringLiteral("a"));
    EXPECT_EQ(m_services.modifiedCount, 2);
}

TEST_F(CZupREditTest, SettingAMarkOrItsMemoIsAnUndoStepOfItsOwn)
{
    FakeLineMarkEditor editor;
    Edit().SetCaretAt(4, 0);
    ASSERT_TRUE(Edit().RunCommand(EditorCommand::InsertCommentBelow));
    ASSERT_EQ(m_function->Lines.size(), 8);
    m_view->MarkLine = 1;
    ASSERT_TRUE(m_view->ToggleLineMark(CFunctionView::kFirstMarkCommand + 3));
    editor.result = CLineMarkEditor::Result::Ok;
    editor.answerMemo = QStringLiteral("memo");
    m_view->OpenLineMarkDialog();
    ASSERT_EQ(m_function->Lines[1].Memo, QStringLiteral("memo"));

    // Each undo takes back one change, newest first: the memo, the mark, the line.
    Edit().Undo();
    EXPECT_TRUE(m_function->Lines[1].Memo.isEmpty());
    EXPECT_EQ(m_function->Lines[1].Mark, 8);
    EXPECT_EQ(m_function->Lines.size(), 8);
    Edit().Undo();
    EXPECT_EQ(m_function->Lines[1].Mark, 0);
    EXPECT_EQ(m_function->Lines.size(), 8);
    Edit().Undo();
    EXPECT_EQ(m_function->Lines.size(), 7);
    for (int i = 0; i < 3; ++i)
        Edit().Redo();
    EXPECT_EQ(m_function->Lines.size(), 8);
    EXPECT_EQ(m_function->Lines[1].Mark, 8);
    EXPECT_EQ(m_function->Lines[1].Memo, QStringLiteral("memo"));
}

TEST_F(CZupREditTest, HoverTipsExplainMembersAndListMarks)
{
    stMemberEntry member;
    member.name = QStringLiteral("member");
    member.explanation = QStringLiteral("what the member means");
    Data().memberNames.push_back(member);
    // Attribute names are indexed by bit: attributes[1] names the mark whose value is 2, the one
    // set on the line below.
    Data().tivraNames.attributes[1].AttributeE = QStringLiteral("Review");
    GetMessageCatalog().SetLanguage(0);
    stLogicLine &line = m_function->Lines[0];
    line.Mark = 2;
    line.Memo = QStringLiteral("memo");
    line.URL[1] = QStringLiteral("https://example.org");

    QTextCursor cursor(Edit().document());
    // Two characters past Home lies inside the word "member", which is looked up among the member
    // names for its explanation.
    cursor.setPosition(BlockStart(0) + int(line.Home) + 2);
    const QRect memberRect = Edit().cursorRect(cursor);
    QString tip;
    ASSERT_TRUE(Edit().GetTipTextAt(memberRect.center(), tip));
    EXPECT_EQ(tip, QStringLiteral("what the member means"));

    cursor.setPosition(BlockStart(0));
    // Ten pixels to the left of the first column lies the area for marks, where the tip lists the
    // marks and not a member.
    const QPoint markArea = Edit().cursorRect(cursor).center() - QPoint(10, 0);
    ASSERT_TRUE(Edit().GetTipTextAt(markArea, tip));
    // The mark's name and the memo share the first line. Links follow on the next, with a blank
    // after the one that is set; the two empty ones leave no trace.
    EXPECT_EQ(tip, QStringLiteral("Review: memo\r\nhttps://example.org "));
    qsizetype hitLine = -1;
    cursor.setPosition(BlockStart(3));
    // The line number is an optional last argument, and it is reported for this unmarked else line
    // too.
    EXPECT_TRUE(Edit().GetTipTextAt(Edit().cursorRect(cursor).center(), tip, &hitLine));
    EXPECT_EQ(hitLine, 3);
}

TEST(LogicLinksTest, QuotedLinkRunsToItsClosingQuote)
{
    const QString text = QStringLiteral("(:see \"https://example.org/a b.html\" and http://x.org/y z");
    // Offset 12 is the colon of the quoted address. The quotes let the target contain a blank,
    // while the unquoted one below ends at the blank before "z".
    const stLinkSpan quoted = FindLinkAt(text, 12);
    EXPECT_EQ(quoted.target, QStringLiteral("https://example.org/a b.html"));
    const stLinkSpan plain = FindLinkAt(text, text.indexOf(u'y'));
    EXPECT_EQ(plain.target, QStringLiteral("http://x.org/y"));
    EXPECT_EQ(FindLinkAt(text, 2).length, 0);

    // Only the schemes the link opener opens make a link, in any letter case.
    const std::pair<const char *, bool> words[] = {{"HTTPS://example.org", true},
                                                   {"mailto:a@example.org", true},
                                                   {"file:///tmp/a.txt", true},
                                                   {"ID:123", false},
                                                   {"Ver:2", false},
                                                   {"ftp://example.org", false},
                                                   {"javascript:alert(1)", false}};
    // The prefix "see " takes four characters, so offset 6 is the third character of the word
    // under test.
    for (const auto &[word, isLink] : words)
        EXPECT_EQ(FindLinkAt(QStringLiteral("see ") + QString::fromLatin1(word), 6).length != 0, isLink)
            << word;
}

TEST_F(CZupREditTest, ClickingAWordThatIsNoLinkPlacesTheCaretAndCommitsTheLine)
{
    m_function->Lines[4].Parts[0].Text = QStringLiteral("see ID:123");
    Edit().Render();
    // Set by hand to stand for typing not yet committed, so that the click has something to
    // commit.
    Edit().LineTextChanged = true;
    QTextCursor cursor(Edit().document());
    // Six characters past Home is the colon in "ID:123", the spot that looks most like a link.
    const int clicked = BlockStart(4) + int(m_function->Lines[4].Home) + 6;
    cursor.setPosition(clicked);
    QTest::mouseClick(Edit().viewport(), Qt::LeftButton, {}, Edit().cursorRect(cursor).center());
    EXPECT_TRUE(m_services.messages.isEmpty());
    EXPECT_FALSE(Edit().textCursor().hasSelection());
    EXPECT_EQ(Edit().textCursor().blockNumber(), 4);
    EXPECT_FALSE(Edit().LineTextChanged) << "the line left was committed";
}

TEST_F(CZupREditTest, ClickedLinkOtherThanTheWebIsNeverOpened)
{
    m_function->Lines[4].Parts[0].Text = QStringLiteral("\"file:///nowhere/run me.sh\"");
    Edit().Render();
    QTextCursor cursor(Edit().document());
    cursor.setPosition(BlockStart(4) + int(m_function->Lines[4].Home) + 4);
    QTest::mouseClick(Edit().viewport(), Qt::LeftButton, {}, Edit().cursorRect(cursor).center());
    // A file address is recognised as a link, as LogicLinksTest shows, but the click answers with
    // a warning that names the target.
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_TRUE(m_services.messages[0].text.contains(QStringLiteral("run me.sh")));
    EXPECT_EQ(m_services.messages[0].icon, CCoreServices::Icon::Warning);
}

} // namespace
