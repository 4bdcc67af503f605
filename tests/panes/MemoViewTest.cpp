/*
 * Checks when text typed into the notes view reaches the document, and when the document's text
 * replaces what the view shows. Typing is written back when the editor loses the focus or when
 * OnUpdate() finds it pending, and the document counts as modified only if the text differs.
 * OnUpdate() also loads the document's text, so tests that change the data call it before they
 * look at the editor.
 */
#include "ui/CommandIds.h"
#include "editor/CRichEditCtrlEx.h"
#include "panes/CMemoView.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

namespace Cmd = MainCommand;

// The notes beside another field, so that the focus can leave them as it
// does when the user clicks into a function window.
class MemoViewTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        Data().memoText = QStringLiteral("first note");
        // The window owns both children and the layout; the member pointers only refer to them.
        m_notes = new CMemoView(Data(), &m_window);
        m_other = new QLineEdit(&m_window);
        auto *layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_notes);
        layout->addWidget(m_other);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_window.activateWindow();
        // Keyboard focus takes effect only in an active window, and the write-back depends on it.
        // A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_notes->OnUpdate();
    }

    CRichEditCtrlEx *Edit() const { return m_notes->Edit(); }

    // Leaves the focus in the editor, so the typed text stays pending until LeaveNotes() or
    // OnUpdate().
    void TypeAtEnd(const QString &text)
    {
        Edit()->setFocus();
        Edit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(Edit(), text);
    }
    void LeaveNotes() { m_other->setFocus(); }

    // Declared before m_window and therefore destroyed after it, so it is still there while the
    // view is torn down.
    CRecordingServices services;
    QWidget m_window;
    CMemoView *m_notes = nullptr;
    QLineEdit *m_other = nullptr;
};

TEST_F(MemoViewTest, OnlyARealChangeMarksTheDocumentModified)
{
    // Two edits, but the text ends as it began, so the view has to compare texts and not merely
    // notice that something was typed.
    TypeAtEnd(QStringLiteral("x"));
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    LeaveNotes();
    EXPECT_EQ(services.modifiedCount, 0);
    EXPECT_EQ(Data().memoText, QStringLiteral("first note"));

    TypeAtEnd(QStringLiteral("!"));
    LeaveNotes();
    EXPECT_EQ(services.modifiedCount, 1);
    EXPECT_EQ(Data().memoText, QStringLiteral("first note!"));
}

TEST_F(MemoViewTest, AnUpdateKeepsTypingNotYetWrittenBack)
{
    TypeAtEnd(QStringLiteral(" and more"));
    ASSERT_TRUE(Edit()->hasFocus());
    // The pending text has to be written back before the reload, or "first note" would overwrite
    // the typing.
    m_notes->OnUpdate();
    EXPECT_EQ(Data().memoText, QStringLiteral("first note and more"));
    EXPECT_EQ(Edit()->toPlainText(), QStringLiteral("first note and more"));
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(MemoViewTest, AnotherDocumentsTextIsNeverWrittenBack)
{
    // The editor still shows the old text at this point. With nothing typed, OnUpdate() must take
    // the difference as new content to load, not as an edit to save.
    Data().memoText = QStringLiteral("second document");
    m_notes->OnUpdate();
    Edit()->setFocus();
    LeaveNotes();
    EXPECT_EQ(Data().memoText, QStringLiteral("second document"));
    EXPECT_EQ(services.modifiedCount, 0);
}

TEST_F(MemoViewTest, FontAppliesToTheWholeTextAndTheCaretGoesToTheEnd)
{
    Data().memoText = QStringLiteral("line one\nline two");
    m_notes->OnUpdate();
    stCharFormat font;
    font.Size = 120;
    font.Bold = 1;
    font.Color = 0x0000FF; // red as the document stores colours
    m_notes->ApplyFontSettings(&font);
    for (QTextBlock block = Edit()->document()->begin(); block.isValid(); block = block.next()) {
        // A block can hold several fragments with formats of their own, so each is checked.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            // Size is in tenths of a point: 120 gives 12 points, and 12 * 20 = 240.
            EXPECT_EQ(format.fontPointSize() * 20, 240);
            EXPECT_EQ(format.fontWeight(), QFont::Bold);
            EXPECT_EQ(format.foreground().color(), QColor(Qt::red));
        }
    }
    // characterCount() includes the closing paragraph mark. The text has 8 + 1 + 8 = 17
    // characters, the count is 18 and the caret stands at 17.
    EXPECT_EQ(Edit()->textCursor().position(), Edit()->document()->characterCount() - 1);
    EXPECT_FALSE(Edit()->textCursor().hasSelection());
    // Undo must not take the user back to the text without its font.
    EXPECT_FALSE(Edit()->document()->isUndoAvailable());
    // Typing goes on in the same font.
    EXPECT_EQ(Edit()->currentCharFormat().fontWeight(), QFont::Bold);
}

TEST_F(MemoViewTest, WithoutADocumentTheNotesAreEmptyAndReadOnly)
{
    Data().Clear();
    m_notes->OnUpdate();
    EXPECT_TRUE(Edit()->toPlainText().isEmpty());
    EXPECT_TRUE(Edit()->isReadOnly());
    // The read-only editor ignores the keys, so nothing is typed that could be written back later.
    TypeAtEnd(QStringLiteral("lost"));
    EXPECT_TRUE(Edit()->toPlainText().isEmpty());

    Data().ResetToDefaults();
    m_notes->OnUpdate();
    EXPECT_FALSE(Edit()->isReadOnly());
}

TEST_F(MemoViewTest, EditCommandsActOnlyWhileTheNotesHaveTheFocus)
{
    // With text on the clipboard, a refused paste can only be due to the missing focus.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    LeaveNotes();
    for (int id : {Cmd::EditPaste, Cmd::EditSelectAll, Cmd::EditCopy})
        EXPECT_FALSE(m_notes->IsCommandEnabled(id)) << id;
    EXPECT_FALSE(m_notes->RunCommand(Cmd::EditPaste));
    EXPECT_EQ(Edit()->toPlainText(), QStringLiteral("first note"));

    Edit()->setFocus();
    EXPECT_TRUE(m_notes->RunCommand(Cmd::EditSelectAll));
    // Cut replaces "pasted" on the clipboard, which is why the paste below brings the note back.
    EXPECT_TRUE(m_notes->RunCommand(Cmd::EditCut));
    EXPECT_TRUE(Edit()->toPlainText().isEmpty());
    EXPECT_TRUE(m_notes->RunCommand(Cmd::EditPaste));
    EXPECT_EQ(Edit()->toPlainText(), QStringLiteral("first note"));
    EXPECT_FALSE(m_notes->IsCommandEnabled(Cmd::SavePlainText));
}

TEST_F(MemoViewTest, DropsAreRefused)
{
    EXPECT_FALSE(Edit()->acceptDrops());
    // In a scroll area the viewport is what receives drags, so refusing them on the editor alone
    // would not be enough.
    EXPECT_FALSE(Edit()->viewport()->acceptDrops());
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/file.txt"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Edit()->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
