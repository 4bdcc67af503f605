// Typing, input methods, text commands, candidates and the line commands of
// the logic column, offscreen.

#include "catalogue/CMessageCatalog.h"
#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "model/CZupFunction.h"
#include "model/WordUses.h"
#include "model/stReplacePoint.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/ModalScript.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>
#include <memory>

namespace {

namespace Ed = EditorCommand;

// Fixture around one function "F" and its view. A test appends lines to m_function, calls Show,
// drives the logic column with events or commands, and then compares the record (Line) with the
// text the editor displays (Block). The two are separate copies of the same content, so several
// tests check that the block's length still equals the line's End.
class LogicTypingTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_function = &Create(QStringLiteral("F"));
        // The word uses are global, so words left by an earlier test would turn up among the
        // candidates of the next one.
        GetWordUses() = CWordUses();
    }
    // The view was built on m_function, so it is destroyed here, before the fixture's own members
    // and the base go.
    void TearDown() override { m_view.reset(); }

    // Lines appended before this call are there when the view is built. A test that changes the
    // lines directly afterwards has to call Render to bring the text up to date.
    void Show()
    {
        m_view = std::make_unique<CFunctionView>(m_function, nullptr);
        m_view->resize(600, 400);
        m_view->show();
        Edit().setFocus();
    }
    // The four parts are member, particle, state and an empty ending, at indices 0 to 3. The
    // state, part 2, starts at column Home2.
    void AddIf(const QString &member, const QString &state = QString())
    {
        AppendLine(*m_function, LineKind::If, {member, QStringLiteral("が"), state, QString()});
    }
    void AddDo(const QString &member, const QString &state = QString())
    {
        AppendLine(*m_function, LineKind::Do,
                   {member, QStringLiteral("を"), state, QStringLiteral("とせよ")});
    }

    CZupREdit &Edit() { return *m_view->LogicEdit(); }
    // This is a live reference into the function's list: it shows later edits, and it must not be
    // kept across a change that adds or removes lines.
    stLogicLine &Line(qsizetype i) { return m_function->Lines[i]; }
    QString Block(int line) { return Edit().document()->findBlockByNumber(line).text(); }
    void Caret(int line, int64_t column) { Edit().SetCaretAt(line, column); }
    // Columns count from the start of the line. The anchor goes to from and the caret to to, so a
    // to of the block's size plus 1 carries the selection over the line break into the next line.
    void Select(int line, int64_t from, int64_t to)
    {
        const int start = Edit().document()->findBlockByNumber(line).position();
        QTextCursor cursor(Edit().document());
        cursor.setPosition(start + int(from));
        cursor.setPosition(start + int(to), QTextCursor::KeepAnchor);
        Edit().setTextCursor(cursor);
    }
    int Column() { return Edit().textCursor().positionInBlock(); }
    // Only the press is sent, without a release. sendEvent delivers it before returning, so the
    // result can be checked on the next line.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&Edit(), &press);
    }
    // Sends one press per UTF-16 unit. The key code is 0, so the editor has only the event's text
    // to go by.
    void Type(const QString &text)
    {
        for (const QChar character : text)
            Key(0, Qt::NoModifier, QString(character));
    }
    // Sends one input method event: preedit is text still being composed, commit is final text.
    // replaceFrom counts from the caret, so a negative value reaches back over text already
    // entered.
    void Compose(const QString &preedit, const QString &commit, int replaceFrom = 0, int replaceLength = 0)
    {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit, replaceFrom, replaceLength);
        QApplication::sendEvent(&Edit(), &event);
    }
    QStringList MessageTexts()
    {
        QStringList texts;
        for (const auto &message : m_services.messages)
            texts.append(message.text);
        return texts;
    }
    void SetClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

    CRecordingServices m_services;
    CZupFunction *m_function = nullptr;
    std::unique_ptr<CFunctionView> m_view;
};

// ---- Characters and keys ---------------------------------------------------------------

TEST_F(LogicTypingTest, CharactersFollowThePartRules)
{
    AddDo(QStringLiteral("m"));
    AppendLine(*m_function, LineKind::Comment, {QStringLiteral("c")});
    Show();
    const struct
    {
        int line;
        int part;
        QString character;
        // True when the character must end up in the part. The caret stands at the part's start,
        // so a kept character is expected in front of the old text.
        bool kept;
    } cases[] = {
        {0, 0, "<", false}, {0, 0, "{", false}, {0, 0, ";", true}, {0, 1, ";", false},
        {0, 2, ";", true},  {0, 3, ";", false}, {1, 0, "<", true}, {1, 0, ";", true},
    };
    for (const auto &c : cases) {
        const QString before = Line(c.line).Parts[c.part].Text;
        // PartStart is asked for again in each round, because a character kept in part 0 moves the
        // parts behind it one column to the right.
        Caret(c.line, Line(c.line).PartStart(c.part));
        Type(c.character);
        EXPECT_EQ(Line(c.line).Parts[c.part].Text, c.kept ? c.character + before : before)
            << c.line << "/" << c.part << " " << c.character.toStdString();
    }
    // Typed text keeps the record and the text line in step.
    EXPECT_EQ(Block(0).size(), Line(0).End);
}

TEST_F(LogicTypingTest, BackspaceAndDeleteStopAtThePartEdges)
{
    AddIf(QStringLiteral("door"), QStringLiteral("open"));
    Show();
    // The caret is at the start of the state, directly behind the particle. A plain text Backspace
    // would remove "が" here.
    Caret(0, Line(0).Home2);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Line(0).Parts[1].Text, QStringLiteral("が"));
    // With a selection Backspace does delete, as long as the selection lies inside the part: "o"
    // goes and "pen" stays.
    Select(0, Line(0).Home2, Line(0).Home2 + 1);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Line(0).Parts[2].Text, QStringLiteral("pen"));
    // Home + 4 is the column right behind the four letters of "door", so Delete has nothing left
    // to take in this part.
    Caret(0, Line(0).Home + 4);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Line(0).Parts[0].Text, QStringLiteral("door"));
    EXPECT_TRUE(Edit().LineTextChanged);
}

TEST_F(LogicTypingTest, NoKeyJoinsOrSplitsLines)
{
    AddIf(QStringLiteral("door"), QStringLiteral("open"));
    AddDo(QStringLiteral("lamp"), QStringLiteral("on"));
    AppendLine(*m_function, LineKind::Comment, {QStringLiteral("note")});
    AppendLine(*m_function, LineKind::EndIf, {});
    Show();
    ASSERT_GT(Line(1).Home, 0);
    // A copy of the whole list, taken before any key. No case may change anything, so all of them
    // can be compared with this one copy and run on the same document.
    const QList<stLogicLine> before = m_function->Lines;
    const int blocks = Edit().document()->blockCount();
    const struct
    {
        int line;
        bool atEnd; // else the line's first column, before its indentation
        int key;
    } cases[] = {
        {1, false, Qt::Key_Backspace}, {2, false, Qt::Key_Backspace}, {3, false, Qt::Key_Backspace},
        {0, true, Qt::Key_Delete},     {1, true, Qt::Key_Delete},     {2, true, Qt::Key_Delete},
        {3, true, Qt::Key_Delete},     {3, true, Qt::Key_Backspace},  {1, false, Qt::Key_Delete},
    };
    for (const auto &c : cases) {
        Caret(c.line, c.atEnd ? Block(c.line).size() : 0);
        Key(c.key);
        EXPECT_EQ(Edit().document()->blockCount(), blocks) << c.line << " " << c.key;
        EXPECT_EQ(m_function->Lines, before) << c.line << " " << c.key;
    }
    // As the keyboard reaches it: Home, Shift+Left to the first column, Left, Backspace.
    Caret(1, Line(1).Home + 2);
    Key(Qt::Key_Home);
    // One press per column: starting at Home, this many steps end on column 0, with the selection
    // covering everything ahead of the first part.
    for (int64_t column = Line(1).Home; column > 0; --column)
        Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Edit().document()->blockCount(), blocks);
    ASSERT_EQ(m_function->Lines.size(), before.size());
    // Kind and parts are compared field by field here, which names the line that differs.
    for (qsizetype i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Line(i).ConstNo, before[i].ConstNo) << i;
        EXPECT_EQ(Line(i).Parts, before[i].Parts) << i;
    }
    EXPECT_FALSE(Edit().LineTextChanged);
}

TEST_F(LogicTypingTest, TheTwoHundredFiftySeventhCharacterIsRefused)
{
    // 256 characters fill the part exactly, and Home + 256 is the column at its end. The next
    // character must change neither the record nor the text line, and must bring one message.
    AddIf(QString(256, u'a'));
    Show();
    Caret(0, Line(0).Home + 256);
    Type(QStringLiteral("b"));
    EXPECT_EQ(Line(0).Parts[0].Text, QString(256, u'a'));
    EXPECT_EQ(Block(0).size(), Line(0).End);
    EXPECT_EQ(MessageTexts(), QStringList{GetMessageCatalog().TooManyCharacters()});
}

TEST_F(LogicTypingTest, AKeyBelowTheLastLineShowsTheRightClickHint)
{
    AddIf(QStringLiteral("m"));
    Show();
    // The function has one line, index 0, so the caret now stands on index 1 below it, where there
    // is no part to type into.
    Edit().OpenLineBelow(false);
    ASSERT_EQ(Edit().GetCaretLineIndex(), 1);
    Key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_EQ(m_services.messages[0].text, GetMessageCatalog().RightClickLogicToAddStatement());
    EXPECT_EQ(m_services.messages[0].icon, CCoreServices::Icon::Error);
    // Shift alone enters no text, so it must not bring up the hint a second time.
    Key(Qt::Key_Shift);
    EXPECT_EQ(m_services.messages.size(), 1);
}

TEST_F(LogicTypingTest, PagesTabsAndLinesLandInParts)
{
    for (int i = 0; i < 13; ++i)
        AddDo(QStringLiteral("member%1").arg(i), QStringLiteral("s"));
    Show();
    Caret(12, Line(12).Home + 3);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Edit().GetCaretLineIndex(), 2);
    EXPECT_EQ(Column(), Line(2).Home + 3);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Edit().GetCaretLineIndex(), 0);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Edit().GetCaretLineIndex(), 10);

    Caret(0, Line(0).Home);
    // Tab goes to the start of the next part and Shift+Tab to the start of the previous one;
    // neither puts a tab character into the line.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Column(), Line(0).PartStart(1));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Column(), Line(0).Home);
    // Up from a keyword column lands at the part start of the line above.
    Caret(1, 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(Edit().GetCaretLineIndex(), 0);
    EXPECT_EQ(Column(), Line(0).Home);
    Key(Qt::Key_End);
    EXPECT_EQ(Column(), Line(0).End);
}

TEST(LogicTypingRules, WordMovesStayInTheirPart)
{
    // The part under test covers columns 10 to 20, and both ends are valid places for the caret.
    const stPartRange part{1, 10, 20};
    const struct
    {
        bool left;
        // oldStart is the column before the move; newStart and newEnd bound the selection after it
        // and are equal when nothing is selected. A negative column stands for a move onto the
        // line above.
        int64_t oldStart, newStart, newEnd;
        // No value means that the move may stand; otherwise this is the selection to set instead.
        // The two directions differ: growing leftwards from 14 to 5 gives {18, 14}, so the
        // selection stays as it was, while growing rightwards from 12 to 26 gives {12, 20}, cut at
        // the part's end.
        std::optional<stColumnSelection> expected;
    } cases[] = {
        {true, 15, 10, 10, std::nullopt},              // to the part's start: the move stands
        {true, 10, 4, 4, stColumnSelection{10, 10}},   // past it: the caret stays at the start
        {true, 10, -3, -3, stColumnSelection{10, 10}}, // onto the line above, likewise
        {true, 14, 5, 18, stColumnSelection{18, 14}},  // a selection grown leftwards past the start is kept
        {false, 12, 20, 20, std::nullopt},             // to the part's end: the move stands
        {false, 12, 25, 25, stColumnSelection{20, 20}},
        {false, 12, 12, 26, stColumnSelection{12, 20}}, // a selection grown rightwards ends at the part's end
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeepWordMoveInPart(c.left, part, c.oldStart, c.newStart, c.newEnd), c.expected)
            << c.left << " " << c.oldStart << " " << c.newStart << " " << c.newEnd;
}

TEST_F(LogicTypingTest, CtrlArrowsMoveByWordsInsideThePart)
{
    AddDo(QStringLiteral("alpha beta"), QStringLiteral("gamma"));
    Show();
    const int64_t home = Line(0).Home;
    // "alpha beta" has 10 characters, so this is the column behind its last letter and the
    // furthest the caret may go.
    const int64_t memberEnd = home + 10;
    Caret(0, home);
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Column(), home);
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_GT(Column(), home);
    EXPECT_LE(Column(), memberEnd);
    // Where the first jump ends is left open between home and the end of the member. Three more
    // presses are enough to reach the end from there, and the surplus ones must not carry the
    // caret into the particle.
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Column(), memberEnd);
    EXPECT_FALSE(Edit().textCursor().hasSelection());
}

TEST_F(LogicTypingTest, TheMenuAsksForTheArrowCursorUntilTheNextLeftRelease)
{
    AddDo(QStringLiteral("m"), QStringLiteral("s"));
    Show();
    // Keyboard focus counts only in the active window, so the test waits for activation before it
    // relies on hasFocus and on the cursor shape.
    m_view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_view.get()));
    Edit().setFocus();
    QWidget *viewport = Edit().viewport();
    EXPECT_EQ(viewport->cursor().shape(), Qt::IBeamCursor);
    // The timer is started before the menu event is sent, so that it can fire while the menu is
    // open and close it. Nothing else in the test would dismiss the popup.
    QTimer::singleShot(0, [] {
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
    });
    const QPoint point = Edit().LineRect(0).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &menuEvent);
    EXPECT_TRUE(Edit().ArrowCursorWanted);
    // The closed menu gives the focus back to the column.
    m_view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_view.get()));
    Edit().setFocus();
    ASSERT_TRUE(Edit().hasFocus());
    EXPECT_EQ(viewport->cursor().shape(), Qt::ArrowCursor);
    // mouseClick sends a press and a release; it is the release that takes the wish for the arrow
    // back.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_FALSE(Edit().ArrowCursorWanted);
    EXPECT_EQ(viewport->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(LogicTypingTest, ADoubleClickSelectsThePartAndKeepsItSelected)
{
    AddDo(QStringLiteral("member"), QStringLiteral("state"));
    Show();
    QTextCursor cursor(Edit().document());
    cursor.setPosition(int(Line(0).Home) + 2);
    const QPoint point = Edit().cursorRect(cursor).center();
    // The second double click lands on the part the first one selected.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseDClick(Edit().viewport(), Qt::LeftButton, Qt::NoModifier, point);
        EXPECT_EQ(Edit().textCursor().selectedText(), QStringLiteral("member")) << click;
    }
}

TEST_F(LogicTypingTest, FocusLossRecordsTheReplacePointAndSparesTheCandidateList)
{
    AddDo(QStringLiteral("m"), QStringLiteral("s"));
    AddDo(QStringLiteral("member"), QStringLiteral("state"));
    Show();
    m_view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_view.get()));
    Edit().setFocus();
    Select(1, Line(1).Home + 1, Line(1).Home + 3);
    const int lineStart = Edit().document()->findBlockByNumber(1).position();
    GetReplacePoint() = stReplacePoint();
    // Focus taken by the candidate list: the point is recorded, the Fn lines wait.
    Edit().FnLinesChanged = true;
    QComboBox *list = m_view->CandidateList();
    // A disabled widget cannot take the focus, so the list is enabled by hand whatever candidates
    // it has.
    list->setEnabled(true);
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_TRUE(Edit().FnLinesChanged);
    // A copy, because the shared point is written again further down.
    const stReplacePoint point = GetReplacePoint();
    EXPECT_EQ(point.Target, stReplacePoint::Logic);
    EXPECT_EQ(point.Start, lineStart + Line(1).Home + 1);
    EXPECT_EQ(point.End, lineStart + Line(1).Home + 3);
    EXPECT_EQ(point.Line, 1);
    EXPECT_EQ(point.Column, Line(1).Home + 1);

    // While a replace pass runs, the pass owns the point.
    Edit().FnLinesChanged = false;
    Edit().setFocus();
    Caret(0, Line(0).Home);
    GetReplacePoint().InProgress = 1;
    list->setFocus();
    EXPECT_EQ(GetReplacePoint().Line, 1);
    // The point is global; a leftover InProgress would keep later tests from recording theirs.
    GetReplacePoint() = stReplacePoint();
}

TEST_F(LogicTypingTest, EnterOnACommentOpensACommentBelow)
{
    AppendLine(*m_function, LineKind::Comment, {QStringLiteral("note")});
    AddDo(QStringLiteral("m"));
    Show();
    Caret(0, Line(0).End);
    Key(Qt::Key_Return);
    // The new comment goes in between, so the Do line moves from index 1 to 2.
    ASSERT_EQ(m_function->Lines.size(), 3);
    EXPECT_EQ(Line(1).ConstNo, LineKind::Comment);
    EXPECT_TRUE(Line(1).Parts[0].Text.isEmpty());
    // Enter elsewhere never breaks a line.
    Caret(2, Line(2).Home);
    Key(Qt::Key_Return);
    EXPECT_EQ(m_function->Lines.size(), 3);
    EXPECT_EQ(Edit().document()->blockCount(), 3);
}

// ---- Input methods ---------------------------------------------------------------------

TEST_F(LogicTypingTest, InputMethodTextReachesOnlyTheCaretPart)
{
    AddIf(QString(), QStringLiteral("x"));
    Show();
    Caret(0, Line(0).Home);
    EXPECT_TRUE(Edit().inputMethodQuery(Qt::ImEnabled).toBool());
    // Text still being composed may be displayed, but it stays out of the record until it is
    // committed.
    Compose(QStringLiteral("とうろく"), QString());
    EXPECT_TRUE(Line(0).Parts[0].Text.isEmpty());
    Compose(QString(), QStringLiteral("登録"));
    EXPECT_EQ(Line(0).Parts[0].Text, QStringLiteral("登録"));
    // The input method is shown the caret's part as if it were the whole text. The cursor position
    // therefore counts from the part's start: 2, behind the two characters, and not the column in
    // the line.
    EXPECT_EQ(Edit().inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("登録"));
    EXPECT_EQ(Edit().inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);

    // Brackets never, ";" not in a particle.
    Caret(0, Line(0).PartStart(1) + 1);
    // Characters the part does not take are dropped and the rest goes in, so "<a;b" arrives as
    // "ab". Pasting differs: there a space takes their place.
    Compose(QString(), QStringLiteral("<a;b"));
    EXPECT_EQ(Line(0).Parts[1].Text, QStringLiteral("がab"));

    // A reconversion replaces text of the part, never beyond it. Moving the
    // caret by key ends the typing run, so the reconversion is an undo step of its own.
    Caret(0, Line(0).Home + 2);
    Edit().EndChange();
    // From the caret behind "登録", -2 reaches back to the part's start. A length of 40 would run on
    // through the particle and the state, so it has to be cut at the end of the part.
    Compose(QString(), QStringLiteral("登板"), -2, 40);
    EXPECT_EQ(Line(0).Parts[0].Text, QStringLiteral("登板"));
    EXPECT_EQ(Line(0).Parts[1].Text, QStringLiteral("がab"));
    EXPECT_EQ(Block(0).size(), Line(0).End);

    // Committed text undoes as typed text does.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Line(0).Parts[0].Text, QStringLiteral("登録"));
}

TEST_F(LogicTypingTest, InputMethodIsOffOutsideParts)
{
    AddIf(QStringLiteral("m"));
    AppendLine(*m_function, LineKind::Else, {});
    Show();
    // Column 0 lies ahead of the first part, and the Else line below has no parts at all; in both
    // places there is nothing to compose into.
    Caret(0, 0);
    EXPECT_FALSE(Edit().inputMethodQuery(Qt::ImEnabled).toBool());
    Caret(1, 0);
    EXPECT_FALSE(Edit().inputMethodQuery(Qt::ImEnabled).toBool());
    // The extra 1 takes in the line break, so the selection ends on the next line and belongs to
    // no single part.
    Select(0, 0, Block(0).size() + 1);
    EXPECT_FALSE(Edit().inputMethodQuery(Qt::ImEnabled).toBool());
    // An event that arrives anyway changes nothing.
    Caret(1, 0);
    const QString before = Block(1);
    Compose(QString(), QStringLiteral("x"));
    EXPECT_EQ(Block(1), before);
}

// ---- Text commands inside one part ----------------------------------------------------

TEST_F(LogicTypingTest, PasteFitsTheClipboardIntoThePart)
{
    AddDo(QString(), QStringLiteral("s"));
    Show();
    const CMessageCatalog &catalog = GetMessageCatalog();
    const struct
    {
        int part;
        QString clip;
        // In the last row "<" becomes a space, and ">" together with the line break leaves just
        // one, which gives " x y". The semicolon is replaced only in the particle, part 1.
        QString result;
        QStringList messages;
    } cases[] = {
        {1, "a;b", "a bを", {catalog.SpecialCharactersAndSemicolonReplacedBySpace()}},
        {0, "a;b", "a;b", {}},
        {0, "<x>\r\ny", " x y", {catalog.SpecialCharactersReplacedBySpace()}},
    };
    for (const auto &c : cases) {
        m_services.messages.clear();
        const QString before = Line(0).Parts[c.part].Text;
        Caret(0, Line(0).PartStart(c.part));
        SetClipboard(c.clip);
        Edit().PasteText();
        // The particle row spells out the full text with the old "を"; the rows for part 0 give
        // only the pasted piece, and the old text is added behind it.
        EXPECT_EQ(Line(0).Parts[c.part].Text, c.part == 0 ? c.result + before : c.result)
            << c.clip.toStdString();
        EXPECT_EQ(MessageTexts(), c.messages);
        // Puts the record back by hand and renders it, so that the next row starts from the same
        // line. Without Render the editor would still display the pasted text.
        Line(0).Parts[c.part].Text = before;
        Edit().Render();
    }
    EXPECT_EQ(Line(0).Parts[0].Format, Data().LogicFont);
}

TEST_F(LogicTypingTest, PasteKeepsTheLengthLimit)
{
    AddIf(QString(), QStringLiteral("s"));
    Show();
    const CMessageCatalog &catalog = GetMessageCatalog();
    Caret(0, Line(0).Home);
    // 300 characters do not fit, so the first 256 are taken and a message reports the cut.
    SetClipboard(QString(300, u'x'));
    Edit().PasteText();
    EXPECT_EQ(Line(0).Parts[0].Text.size(), 256);
    EXPECT_EQ(MessageTexts(), QStringList{catalog.PasteAdjustedToLengthLimit()});

    m_services.messages.clear();
    Caret(0, Line(0).Home + 10);
    // The part is full and nothing is selected, so there is no room at all: this paste is refused
    // with an error instead of being shortened.
    Edit().PasteText();
    EXPECT_EQ(Line(0).Parts[0].Text.size(), 256);
    ASSERT_EQ(MessageTexts(), QStringList{catalog.CannotPasteAtLengthLimit()});
    EXPECT_EQ(m_services.messages[0].icon, CCoreServices::Icon::Error);

    // Ten selected characters make room for ten.
    Select(0, Line(0).Home, Line(0).Home + 10);
    // Replacing 10 of 256 characters leaves room for exactly 10, so ten of the twenty "y" go in
    // and the first remaining "x" follows them.
    SetClipboard(QString(20, u'y'));
    Edit().PasteText();
    EXPECT_TRUE(Line(0).Parts[0].Text.startsWith(QString(10, u'y') + u'x'));

    // Earlier messages are cleared, because the whole list is compared with the one refusal
    // expected below the last line.
    m_services.messages.clear();
    Edit().OpenLineBelow(false);
    Edit().PasteText();
    EXPECT_EQ(MessageTexts(), QStringList{catalog.CannotPasteHere()});
}

TEST_F(LogicTypingTest, PasteCutsBetweenWholeCharacters)
{
    AddIf(QString(), QStringLiteral("s"));
    Show();
    Caret(0, Line(0).Home);
    // A character outside the basic plane takes two units; the 256th unit would split it.
    SetClipboard(QString(255, u'a') + QStringLiteral("\U00020BB7b"));
    Edit().PasteText();
    // The pair would fill units 256 and 257, so the cut falls before it. The "b" is dropped as
    // well, although one unit is still free: the text is cut short and not filled up with what
    // follows.
    EXPECT_EQ(Line(0).Parts[0].Text, QString(255, u'a'));
    EXPECT_EQ(Column(), Line(0).Home + 255);
    EXPECT_EQ(MessageTexts(), QStringList{GetMessageCatalog().PasteAdjustedToLengthLimit()});
}

TEST_F(LogicTypingTest, CutInsideAStateShortensTheLine)
{
    AddIf(QStringLiteral("door"), QStringLiteral("opened"));
    Show();
    // Taken before the cut, because Line(0) shows the new End afterwards. Removing "ed" must bring
    // it down by exactly 2.
    const int64_t end = Line(0).End;
    Select(0, Line(0).Home2 + 4, Line(0).Home2 + 6);
    Edit().CutText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ed"));
    EXPECT_EQ(Line(0).Parts[2].Text, QStringLiteral("open"));
    EXPECT_EQ(Line(0).End, end - 2);
}

TEST_F(LogicTypingTest, DeleteReadsBackALongForLineWhole)
{
    AppendLine(*m_function, LineKind::For,
               {QString(250, u'a'), "", QString(250, u'b'), "", QString(250, u'c'), "", QString(250, u'd'),
                "", QString(250, u'e'), "", QString(250, u'f'), ""});
    Show();
    // Makes sure that the line really is long: six parts of 250 characters make 1500, well above
    // 1023.
    ASSERT_GT(Block(0).size(), 1023);
    Select(0, Line(0).Home, Line(0).Home + 1);
    Edit().DeleteText();
    EXPECT_EQ(Line(0).Parts[0].Text.size(), 249);
    // Part 10 is the last of the long texts. It would come back shortened if the line were read
    // back only up to some fixed length.
    EXPECT_EQ(Line(0).Parts[10].Text, QString(250, u'f'));
}

// ---- Candidates ------------------------------------------------------------------------

TEST_F(LogicTypingTest, RegisteredMembersComeFirstThenTheUsedOnes)
{
    // Registered in the order beta, alpha; the candidates are expected in alphabetical order.
    Data().memberNames.push_back({QStringLiteral("beta"), QString(), {}});
    Data().memberNames.push_back({QStringLiteral("alpha"), QString(), {}});
    GetWordUses().AddMemberName(QStringLiteral("used&once"));
    AddIf(QString());
    Show();
    Caret(0, Line(0).Home);
    // The caller owns the menu. Creating it also collects the candidates for the caret's part,
    // which the checks below read from the editor.
    std::unique_ptr<QMenu> menu(Edit().CreateContextMenu());
    EXPECT_EQ(Edit().CandidateTexts, (QStringList{"alpha", "beta", "used&once"}));
    // The separator stands after the two registered names, ahead of the index of the first name
    // that is merely used.
    EXPECT_EQ(Edit().CandidateSeparator, 2);
    QMenu *candidates = menu->actions().first()->menu();
    ASSERT_NE(candidates, nullptr);
    EXPECT_TRUE(menu->actions().first()->isEnabled());
    QList<int> ids;
    QStringList texts;
    for (QAction *action : candidates->actions()) {
        // The separator uses up a number of its own: the registered names have 1000 and 1001, 1002
        // is skipped, and the candidate at index 2 has 1003.
        ids.append(action->isSeparator() ? -1 : action->property("commandId").toInt());
        texts.append(action->text());
    }
    EXPECT_EQ(ids, (QList<int>{1000, 1001, -1, 1003}));
    // Qt takes a single "&" in a menu text as the mark of a shortcut letter, so the menu doubles
    // it. The text that goes into the part keeps one.
    EXPECT_EQ(texts.last(), QStringLiteral("used&&once"));
    ASSERT_TRUE(Edit().RunCommand(1003));
    EXPECT_EQ(Line(0).Parts[0].Text, QStringLiteral("used&once"));
    EXPECT_EQ(Edit().CandidateKind, 0);
    // A candidate command with nothing collected is ignored.
    EXPECT_TRUE(Edit().RunCommand(1000));
    EXPECT_EQ(Line(0).Parts[0].Text, QStringLiteral("used&once"));
}

TEST_F(LogicTypingTest, TheMenuShowsAtMostSixtyFourCandidates)
{
    for (int i = 0; i < 70; ++i)
        Data().memberNames.push_back({QStringLiteral("m%1").arg(i, 2, 10, QChar(u'0')), QString(), {}});
    // Of the 70 registered names 60 are taken, and the ten used names u0 to u9 are added, which
    // makes 70 candidates again.
    Data().environment.SizeOfChoiceForRegisteredNames = 60;
    Data().environment.SizeOfChoiceForNotRegisteredNames = 10;
    for (int i = 0; i < 10; ++i)
        AddIf(QStringLiteral("u%1").arg(i));
    AddIf(QString());
    Show();
    Caret(10, Line(10).Home);
    std::unique_ptr<QMenu> menu(Edit().CreateContextMenu());
    // The collected list is longer than the menu: all 70 texts are kept, while the menu stops at
    // 64 entries, separators not counted.
    EXPECT_EQ(Edit().CandidateTexts.size(), 70);
    int items = 0;
    for (QAction *action : menu->actions().first()->menu()->actions())
        items += action->isSeparator() ? 0 : 1;
    EXPECT_EQ(items, 64);
}

TEST_F(LogicTypingTest, ACaseRanksStatesForItsOwnSwitchAfterANestedOne)
{
    AppendLine(*m_function, LineKind::Switch, {QStringLiteral("outer")});
    AppendLine(*m_function, LineKind::Case, {QStringLiteral("a")});
    AppendLine(*m_function, LineKind::Switch, {QStringLiteral("inner")});
    AppendLine(*m_function, LineKind::Case, {QStringLiteral("b")});
    AppendLine(*m_function, LineKind::EndSw, {});
    AppendLine(*m_function, LineKind::Case, {QString()});
    AppendLine(*m_function, LineKind::EndSw, {});
    Show();
    Caret(5, Line(5).Home);
    m_view->RefreshCandidateControls();
    // "a" was written with the outer member, the case's own switch.
    EXPECT_EQ(Edit().CandidateTexts, (QStringList{"a", "b"}));
}

TEST_F(LogicTypingTest, CandidateControlsFollowTheCaret)
{
    Data().environment.ShowChoiceButtons = 1;
    AddIf(QStringLiteral("door"), QStringLiteral("open"));
    AddIf(QStringLiteral("door"), QStringLiteral("shut"));
    AddIf(QStringLiteral("door"));
    Show();
    Caret(2, Line(2).Home2);
    m_view->RefreshCandidateControls();
    QComboBox *list = m_view->CandidateList();
    ASSERT_TRUE(list->isEnabled());
    EXPECT_EQ(list->count(), 2);
    // Buttons are numbered from 0: with two candidates, 0 and 1 can be used and 2 is disabled.
    EXPECT_TRUE(m_view->CandidateButton(1)->isEnabled());
    EXPECT_FALSE(m_view->CandidateButton(2)->isEnabled());
    // Read before the click, so the test does not depend on which of the two states is ranked
    // second.
    const QString second = m_view->CandidateButton(1)->text();
    m_view->CandidateButton(1)->click();
    EXPECT_EQ(Line(2).Parts[2].Text, second);
    EXPECT_TRUE(Edit().LineTextChanged);
    // A button without a candidate only gives the column the focus.
    Caret(2, 0);
    m_view->RefreshCandidateControls();
    EXPECT_FALSE(list->isEnabled());
    m_view->CandidateButton(3)->click();
    EXPECT_EQ(Line(2).Parts[2].Text, second);
}

// ---- Negation marks and registration ---------------------------------------------------

TEST_F(LogicTypingTest, NegationMarksGoIntoThePartAtTheCaret)
{
    AddIf(QStringLiteral("door"), QStringLiteral("open"));
    Show();
    Caret(0, Line(0).Home);
    // The mark goes in at the caret, here ahead of "door". With the caret set back to Home, the
    // second mark lands in front of the first one.
    ASSERT_TRUE(Edit().RunCommand(Ed::AddZenkakuNegation));
    EXPECT_EQ(Line(0).Parts[0].Text, QStringLiteral("￢door"));
    Caret(0, Line(0).Home);
    ASSERT_TRUE(Edit().RunCommand(Ed::AddHankakuNegation));
    EXPECT_EQ(Line(0).Parts[0].Text, QStringLiteral("¬￢door"));
    EXPECT_EQ(Block(0).size(), Line(0).End);
    // Over a selection the mark replaces it.
    Select(0, Line(0).Home2, Line(0).Home2 + 2);
    // The selection covers "op", so the mark takes the place of these two letters and "en"
    // remains.
    Edit().RunCommand(Ed::AddHankakuNegation);
    EXPECT_EQ(Line(0).Parts[2].Text, QStringLiteral("¬en"));
}

TEST_F(LogicTypingTest, RegistrationReportsToTheResults)
{
    AddIf(QStringLiteral("door"), QStringLiteral("open"));
    Show();
    Caret(0, Line(0).Home + 1);
    EXPECT_TRUE(Edit().CanRegisterMemberName());
    // One answer is prepared, and the first attempt uses it up: Cancel must leave the list of
    // names empty. The second attempt then goes through.
    m_services.answers = {CCoreServices::Answer::Cancel};
    Edit().RunCommand(Ed::RegisterThisMemberName);
    EXPECT_TRUE(Data().memberNames.empty());
    Edit().RunCommand(Ed::RegisterThisMemberName);
    ASSERT_EQ(Data().memberNames.size(), 1u);
    EXPECT_EQ(Data().memberNames[0].name, QStringLiteral("door"));
    // The name, the state registered with it, and their count.
    ASSERT_EQ(m_services.results.size(), 3);
    EXPECT_EQ(m_services.results[0].text, GetMessageCatalog().MemberNameRegistered(QStringLiteral("door")));
    ASSERT_EQ(Data().memberNames[0].states.size(), 1u);
    EXPECT_EQ(Data().memberNames[0].states[0].name, QStringLiteral("open"));
    // Three results are written, but the results are brought to the front only once.
    EXPECT_EQ(m_services.showResultsCount, 1);
}

// ---- Commands on the callee of an Fn line -------------------------------------------

TEST_F(LogicTypingTest, ProvisionalPlacementBecomesFixed)
{
    CZupFunction &callee = Create(QStringLiteral("G"));
    Call(Root(), *m_function);
    Call(*m_function, callee, true);
    // A second, provisional call of the same callee shows the widest brackets.
    Call(*m_function, callee, true);
    // Each calling line gets the name of the function its descriptor refers to, so that name and
    // descriptor agree before the holder is updated. The pointer is used unchecked: every
    // descriptor here belongs to a function that was just created.
    for (CZupFunction *caller : {&Root(), m_function})
        for (stLogicLine &line : caller->Lines)
            line.Parts[0].Text = Holder().FindById(line.FunctionDescriptor)->Name;
    Holder().Update();
    Show();
    ASSERT_TRUE(Block(1).contains(QStringLiteral(" {{ "))) << Block(1).toStdString();
    Caret(1, Line(1).Home);
    // The command changes the flag of this one line and marks the Fn lines as changed; the text
    // with its brackets is written anew only when the line is committed.
    ASSERT_TRUE(Edit().RunCommand(Ed::ProvisionalToDecision));
    EXPECT_EQ(Line(1).ProvisionalPlacement, 0);
    EXPECT_TRUE(Edit().FnLinesChanged);
    EXPECT_GT(m_services.modifiedCount, 0);

    // Leaving the line writes it anew: fixed brackets, offsets on the name, the same callee.
    ASSERT_TRUE(Edit().CommitLine(false));
    EXPECT_FALSE(Edit().FnLinesChanged);
    EXPECT_EQ(Line(1).FunctionDescriptor, callee.InternalID);
    // The displayed line must be exactly what the writer makes of the record, so text and record
    // cannot drift apart after the commit.
    EXPECT_EQ(Block(1), CZupREdit::MakeWriter().WriteText(*m_function, 1));
    EXPECT_FALSE(Block(1).contains(u'{'));
    // Home and End must enclose the callee's name alone, without the brackets around it.
    EXPECT_EQ(Block(1).mid(int(Line(1).Home), int(Line(1).End - Line(1).Home)), QStringLiteral("G"));
    // The other call stays provisional. It is now the only such call of G, so its brackets shrink
    // to the single form.
    EXPECT_EQ(Line(0).ProvisionalPlacement, 1);
    EXPECT_TRUE(Block(0).contains(QStringLiteral(" { ")));
    // Elsewhere than on an Fn line the command changes nothing.
    AddDo(QStringLiteral("m"));
    // AddDo changes only the record once the view exists; Render brings the new line into the text
    // so that the caret can go there.
    Edit().Render();
    Caret(2, Line(2).Home);
    const int modified = m_services.modifiedCount;
    Edit().RunCommand(Ed::ProvisionalToDecision);
    EXPECT_FALSE(Edit().FnLinesChanged);
    EXPECT_EQ(m_services.modifiedCount, modified);
}

TEST_F(LogicTypingTest, IsolatingRefusesACalleeThatIsNotShared)
{
    CZupFunction &callee = Create(QStringLiteral("G"));
    // One Fn line is the only use of G, so there is nothing to separate it from and the command
    // must refuse.
    AppendFnLine(*m_function, callee.InternalID);
    Holder().Update();
    Show();
    Caret(0, Line(0).Home);
    ASSERT_TRUE(Edit().RunCommand(Ed::IsolateFromSharedFunction));
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_EQ(m_services.messages[0].text, GetMessageCatalog().NotASharedFunction());
    EXPECT_EQ(m_services.messages[0].icon, CCoreServices::Icon::Error);
}

TEST_F(LogicTypingTest, IsolatingACalleeTheIndexPlacesTwiceGivesTheLineANewFunction)
{
    // X is called by this window's one Fn line and placed a second time by the index alone.
    CZupFunction &shared = Create(QStringLiteral("X"));
    Call(*m_function, shared);
    m_function->Lines[0].Parts[0].Text = shared.Name;
    CZupFunction &other = Create(QStringLiteral("B"));
    // The child lists are set by hand, so X stands under both F and B although only F has a line
    // that calls it.
    other.Children.append(&shared);
    Root().Children = {m_function, &other};
    Holder().Update();
    // Confirms the setup: placed twice but called once. If sharing were judged by the calls, the
    // command would refuse here.
    ASSERT_EQ(shared.PlacementCount, 2);
    ASSERT_EQ(shared.CallCount, 1);
    Show();
    Caret(0, Line(0).Home);
    // The script is set up before the command runs, because the dialog holds up RunCommand until
    // it is closed.
    ModalScript script;
    script.Then([](QWidget *modal) {
        auto *name = modal->findChild<QLineEdit *>();
        // A failed ASSERT leaves only this lambda, not the test, and the dialog would then not be
        // accepted here.
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("X2"));
        qobject_cast<QDialog *>(modal)->accept();
    });
    ASSERT_TRUE(Edit().RunCommand(Ed::IsolateFromSharedFunction));
    // Shows that the dialog really appeared and its step was run.
    EXPECT_TRUE(script.Done());

    const CZupFunction *callee = Holder().FindById(Line(0).FunctionDescriptor);
    ASSERT_NE(callee, nullptr);
    EXPECT_NE(callee, &shared);
    EXPECT_EQ(callee->Name, QStringLiteral("X2"));
    EXPECT_EQ(callee->PlacementCount, 1);
    // F now has the new function in place of X. The cast is needed only because the list holds
    // non-const pointers; nothing is changed through it.
    EXPECT_EQ(m_function->Children, QList<CZupFunction *>{const_cast<CZupFunction *>(callee)});
    EXPECT_EQ(shared.Name, QStringLiteral("X"));
    // X itself is left alone: it keeps its name and its place under B.
    EXPECT_EQ(other.Children, QList<CZupFunction *>{&shared});
}

TEST_F(LogicTypingTest, DeletingLinesAndBlocksRefreshesTheTreeEveryTime)
{
    AddDo(QStringLiteral("m"));
    AddIf(QStringLiteral("c"));
    AppendLine(*m_function, LineKind::Else, {});
    AppendLine(*m_function, LineKind::EndIf, {});
    Show();
    const int before = m_services.refreshCount;
    Caret(0, Line(0).Home);
    ASSERT_TRUE(Edit().RunCommand(Ed::DeleteLine));
    EXPECT_EQ(m_services.refreshCount, before + 1);
    Caret(0, Line(0).Home);
    ASSERT_TRUE(Edit().RunCommand(Ed::DeleteBlock));
    EXPECT_TRUE(m_function->Lines.isEmpty());
    // Two deletions, two refreshes: the count rises each time, although none of the deleted lines
    // calls a function.
    EXPECT_EQ(m_services.refreshCount, before + 2);
    // Undo still works: no Fn line went.
    EXPECT_TRUE(Edit().UndoHistory().CanUndo());
}

} // namespace
