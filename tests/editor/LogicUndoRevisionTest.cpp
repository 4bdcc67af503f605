// The undo history of a logic column never brings back lines it did not see
// last: a write into the unit function's lines from anywhere else, told or
// not, ends the history, while the column's own changes keep it.

#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "support/PatientWait.h"

#include <QApplication>
#include <QKeyEvent>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class LogicUndoRevisionTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_function = &Create(QStringLiteral("F"));
        AppendLine(*m_function, LineKind::If, {"member", "が", "state", "なら"});
        AppendLine(*m_function, LineKind::Do, {"a", "を", "b", "にする"});
        AppendLine(*m_function, LineKind::EndIf, {});
        m_view = std::make_unique<CFunctionView>(m_function, nullptr);
        m_view->resize(600, 400);
        m_view->show();
        Edit().setFocus();
    }
    void TearDown() override { m_view.reset(); }

    CZupREdit &Edit() { return *m_view->LogicEdit(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&Edit(), &press);
    }
    // A step of the column's own that Undo could take back.
    void OwnEdit()
    {
        Edit().SetCaretAt(0, 0);
        ASSERT_TRUE(Edit().RunCommand(EditorCommand::InsertCommentBelow));
        ASSERT_TRUE(Edit().UndoHistory().CanUndo());
    }

    CRecordingServices m_services;
    CZupFunction *m_function = nullptr;
    std::unique_ptr<CFunctionView> m_view;
};

TEST_F(LogicUndoRevisionTest, AWriteFromOutsideEndsTheHistoryUntold)
{
    struct stCase
    {
        const char *what;
        std::function<void(CZupFunction &)> write;
    };
    const stCase cases[] = {
        {"a part's text", [](CZupFunction &f) { f.Lines[0].Parts[0].Text = QStringLiteral("renamed"); }},
        {"a quantifier mark",
         [](CZupFunction &f) { f.Lines[1].QuantifierMark ^= MarkBits::QuantifierExplanation; }},
        {"a verb link", [](CZupFunction &f) { f.Lines[0].AuVerbID = 7; }},
        {"a line removed", [](CZupFunction &f) { f.Lines.removeLast(); }},
        {"the whole logic replaced",
         [](CZupFunction &f) { f.Lines = QList<stLogicLine>(f.Lines.mid(0, 1)); }},
        {"the children", [this](CZupFunction &f) { f.Children.append(&Create(QStringLiteral("G"))); }},
    };
    for (const stCase &c : cases) {
        SetUp();
        ASSERT_NO_FATAL_FAILURE(OwnEdit());
        c.write(*m_function);
        const QList<stLogicLine> written = m_function->Lines;
        EXPECT_FALSE(Edit().UndoHistory().CanUndo()) << c.what;
        EXPECT_FALSE(Edit().UndoHistory().CanRedo()) << c.what;
        // Ctrl+Z and the column's own Undo alike leave the lines as written.
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(m_function->Lines, written) << c.what;
        Edit().OnEditUndo();
        EXPECT_EQ(m_function->Lines, written) << c.what;
        // The next change of the column's own goes back to the lines as written, not further.
        Edit().Render();
        ASSERT_NO_FATAL_FAILURE(OwnEdit());
        Edit().OnEditUndo();
        EXPECT_EQ(m_function->Lines.size(), written.size()) << c.what;
        EXPECT_FALSE(Edit().UndoHistory().CanUndo()) << c.what;
    }
}

TEST_F(LogicUndoRevisionTest, TheColumnsOwnChangesKeepTheHistory)
{
    const QList<stLogicLine> original = m_function->Lines;
    ASSERT_NO_FATAL_FAILURE(OwnEdit());
    // Typing into a part, a line mark set from the margin and a render after the
    // layout moved are the column's own: each keeps what comes before it undoable.
    Edit().EndChange();
    Edit().SetCaretAt(0, m_function->Lines[0].Home + 6);
    Key(0, Qt::NoModifier, QStringLiteral("X"));
    ASSERT_EQ(m_function->Lines[0].Parts[0].Text, QStringLiteral("memberX"));
    Edit().BeginOwnStep();
    m_function->Lines[2].Mark ^= 1;
    Edit().EndChange();
    m_function->Lines[1].Top += 8;
    m_function->Lines[1].Home += 8;
    Edit().Render();
    ASSERT_TRUE(Edit().UndoHistory().CanUndo());
    EXPECT_EQ(Edit().UndoHistory().UndoCount(), 3u);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_function->Lines[2].Mark, 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_function->Lines[0].Parts[0].Text, QStringLiteral("member"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_function->Lines.size(), original.size());
    EXPECT_FALSE(Edit().UndoHistory().CanUndo());
    // Redo walks the same steps forward.
    for (int step = 0; step < 3; ++step)
        Edit().OnEditRedo();
    EXPECT_EQ(m_function->Lines[0].Parts[0].Text, QStringLiteral("memberX"));
    EXPECT_EQ(m_function->Lines[2].Mark, 1);
}

// Once the window has prepared its next step between turns, the first keystroke of a change
// writes into the unit function's lines where they lie, rather than into a copy of them all,
// and Undo gives them back as they were.
TEST_F(LogicUndoRevisionTest, TheFirstKeystrokeOfAChangeWritesTheLinesWhereTheyLie)
{
    ASSERT_TRUE(WaitFor([this] { return Edit().UndoHistory().IsStepPrepared(); }));
    const QList<stLogicLine> before(m_function->Lines.cbegin(), m_function->Lines.cend());
    const stLogicLine *place = m_function->Lines.constData();
    Edit().SetCaretAt(1, m_function->Lines[1].Home + 1);
    Key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    ASSERT_NE(m_function->Lines[1].Parts[0].Text, before[1].Parts[0].Text);
    EXPECT_EQ(m_function->Lines.constData(), place);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_function->Lines, before);
}

// A step takes the copy the history made ahead even when the lines changed after it was
// made: what Undo brings back is the lines as they were when the step was taken.
TEST_F(LogicUndoRevisionTest, AStepFromACopyMadeEarlierHoldsTheLinesAsTheyWere)
{
    struct stCase
    {
        const char *what;
        std::function<void(QList<stLogicLine> &)> change;
    };
    const stCase cases[] = {
        {"a part", [](QList<stLogicLine> &lines) { lines[1].Parts[2].Text = QStringLiteral("c"); }},
        {"the offsets", [](QList<stLogicLine> &lines) { lines[2].Home += 3; }},
        {"a line added", [](QList<stLogicLine> &lines) { lines.append(lines.at(1)); }},
        {"a line removed", [](QList<stLogicLine> &lines) { lines.removeAt(1); }},
    };
    for (const stCase &c : cases) {
        CLogicUndoHistory history;
        history.Attach(Holder(), *m_function);
        while (!history.PrepareStep(1))
            ;
        {
            const CLogicUndoHistory::COwnWrite own(history);
            c.change(m_function->Lines);
        }
        const QList<stLogicLine> atStep(m_function->Lines.cbegin(), m_function->Lines.cend());
        {
            const CLogicUndoHistory::COwnWrite own(history);
            history.TakeSnapshot(m_function->Lines);
            m_function->Lines[0].Memo = QStringLiteral("written after the step");
        }
        ASSERT_TRUE(history.Undo(m_function->Lines)) << c.what;
        EXPECT_EQ(m_function->Lines, atStep) << c.what;
    }
}

} // namespace
