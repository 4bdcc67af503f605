// A logic column's undo history names unit functions by id and record, never
// by address: a step that would put back a child that is gone, or whose id or
// place another record holds now, is not taken; both histories go instead. A
// content column, whose undo writes into its unit function, keeps it the same way.

#include "editor/CFunctionContentView.h"
#include "editor/CFunctionView.h"
#include "editor/CFunctionWindowHost.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"
#include "ui/CPendingEditor.h"

#include <QApplication>
#include <QKeyEvent>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The window of one unit function, with no rows of its own.
class CWindowOf : public CFunctionWindowHost
{
  public:
    explicit CWindowOf(CZupFunction *function) : m_function(function) {}
    CZupFunction *GetFunction() const override { return m_function; }
    QWidget *RowView(ViewKind) const override { return nullptr; }
    void SetLogicColumn(QWidget *, CLogicColumnEdit *) override {}
    void SetContentView(QWidget *) override {}
    void SetAntecedentColumn(QWidget *, QTextEdit *, QTextEdit *) override {}
    void SetConsequentColumn(QWidget *, QTextEdit *, QTextEdit *) override {}
    void ViewResized(QWidget *) override {}

  private:
    CZupFunction *m_function;
};

class LogicUndoFunctionsTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_parent = &Create(QStringLiteral("P"));
        m_child = &Create(QStringLiteral("C"));
        AppendLine(*m_parent, LineKind::Do, {"a", "を", "b", "にする"});
        Call(*m_parent, *m_child);
        Holder().Update();
        m_view = std::make_unique<CFunctionView>(m_parent, nullptr);
        m_view->resize(600, 400);
        m_view->show();
        m_before = m_parent->Lines;
    }
    void TearDown() override { m_view.reset(); }

    CZupREdit &Edit() { return *m_view->LogicEdit(); }

    // The whole logic replaced as the state table's text import does.
    void ReplaceLogic(const QList<stLogicLine> &lines)
    {
        Edit().ReplaceWholeLogic(lines);
        ASSERT_EQ(m_parent->Lines.size(), lines.size());
    }
    static stLogicLine Comment(const QString &text)
    {
        stLogicLine line;
        line.ConstNo = LineKind::Comment;
        line.DataNum = 1;
        line.Parts[0].Text = text;
        return line;
    }
    static stLogicLine FnLine(const CZupFunction &callee)
    {
        stLogicLine line;
        line.ConstNo = LineKind::Fn;
        line.DataNum = 1;
        line.FunctionDescriptor = callee.InternalID;
        return line;
    }

    CRecordingServices m_services;
    CZupFunction *m_parent = nullptr;
    CZupFunction *m_child = nullptr;
    QList<stLogicLine> m_before;
    std::unique_ptr<CFunctionView> m_view;
};

TEST_F(LogicUndoFunctionsTest, AChildThatIsGoneOrAnotherRecordIsNotPutBack)
{
    struct stCase
    {
        const char *what;
        // Deletes the child and may make a record in its place; returns that record.
        std::function<CZupFunction *()> afterImport;
    };
    const stCase cases[] = {
        {"the child deleted",
         [this]() -> CZupFunction * {
             Holder().DeleteFunction(m_child);
             return nullptr;
         }},
        {"a new function made in the deleted child's place",
         [this] {
             const void *place = m_child;
             Holder().DeleteFunction(m_child);
             CZupFunction *made = &Create(QStringLiteral("N"));
             // The arena gives the freed place to the next record: the case reported.
             EXPECT_EQ(static_cast<const void *>(made), place);
             return made;
         }},
        {"the deleted child's id given to another record, as a merge may",
         [this] {
             const uint64_t id = m_child->InternalID;
             Holder().DeleteFunction(m_child);
             return Holder().CreateWithId(id);
         }},
    };
    for (const stCase &c : cases) {
        SetUp();
        ASSERT_NO_FATAL_FAILURE(ReplaceLogic({Comment(QStringLiteral("imported"))}));
        const QList<stLogicLine> imported = m_parent->Lines;
        ASSERT_TRUE(m_parent->Children.isEmpty()) << c.what;
        ASSERT_TRUE(Edit().UndoHistory().CanUndo()) << c.what;

        const CZupFunction *made = c.afterImport();
        EXPECT_FALSE(Edit().UndoHistory().CanUndo()) << c.what;
        Edit().Undo();
        EXPECT_EQ(m_parent->Lines, imported) << c.what;
        EXPECT_TRUE(m_parent->Children.isEmpty()) << c.what;
        if (made)
            EXPECT_EQ(made->PrimaryParent, nullptr) << c.what;
        EXPECT_EQ(Edit().UndoHistory().UndoCount() + Edit().UndoHistory().RedoCount(), 0u) << c.what;

        // The column's next change is a step of its own again.
        Edit().SetCaretAt(0, 0);
        ASSERT_TRUE(Edit().RunCommand(EditorCommand::InsertCommentBelow)) << c.what;
        Edit().OnEditUndo();
        EXPECT_EQ(m_parent->Lines, imported) << c.what;
    }
}

TEST_F(LogicUndoFunctionsTest, RedoChecksTheChildrenItPutsBackToo)
{
    CZupFunction *other = &Create(QStringLiteral("D"));
    ASSERT_NO_FATAL_FAILURE(ReplaceLogic({FnLine(*other)}));
    ASSERT_EQ(m_parent->Children, QList<CZupFunction *>{other});
    Edit().OnEditUndo();
    ASSERT_EQ(m_parent->Lines, m_before);
    ASSERT_EQ(m_parent->Children, QList<CZupFunction *>{m_child});

    // The function of the step to redo goes, and a new one takes its place.
    Holder().DeleteFunction(other);
    CZupFunction *made = &Create(QStringLiteral("N"));
    EXPECT_FALSE(Edit().UndoHistory().CanRedo());
    Edit().Redo();
    EXPECT_EQ(m_parent->Lines, m_before);
    EXPECT_EQ(m_parent->Children, QList<CZupFunction *>{m_child});
    EXPECT_EQ(made->PrimaryParent, nullptr);
    EXPECT_EQ(Edit().UndoHistory().RedoCount(), 0u);
}

TEST_F(LogicUndoFunctionsTest, AWindowThatOutlivesItsFunctionOffersNothing)
{
    Edit().SetCaretAt(0, 0);
    ASSERT_TRUE(Edit().RunCommand(EditorCommand::InsertCommentBelow));
    ASSERT_TRUE(Edit().UndoHistory().CanUndo());
    // The window closes later than the function goes: its history looks for
    // the function and finds none, without reading the freed record.
    Holder().DeleteFunction(m_parent);
    EXPECT_FALSE(Edit().UndoHistory().CanUndo());
    EXPECT_FALSE(Edit().UndoHistory().CanRedo());
}

TEST_F(LogicUndoFunctionsTest, ALogicColumnThatOutlivesItsFunctionNeitherReadsNorCommitsIntoIt)
{
    Edit().SetCaretAt(0, m_parent->Lines[0].Home);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&Edit(), &typed);
    ASSERT_TRUE(Edit().LineTextChanged);
    const uint64_t id = m_parent->InternalID;
    Holder().DeleteFunction(m_parent);
    CZupFunction *made = Holder().CreateWithId(id);
    AppendLine(*made, LineKind::Do, {"c", "を", "d", "にする"});
    const QList<stLogicLine> madeLines = made->Lines;

    // The auto-save tick and a save the user asks for, while the window is still open.
    CPendingEditor::CommitAll(CPendingEditor::Scope::PlainValues);
    CPendingEditor::CommitAll(CPendingEditor::Scope::Everything);
    EXPECT_EQ(Edit().Function(), nullptr);
    EXPECT_EQ(made->Lines, madeLines);
    Edit().Render();
    EXPECT_EQ(made->Lines, madeLines);
}

TEST_F(LogicUndoFunctionsTest, AContentColumnThatOutlivesItsFunctionWritesIntoNoLaterRecord)
{
    CWindowOf window(m_child);
    CFunctionContentView content(window);
    content.insertPlainText(QStringLiteral("typed"));
    ASSERT_EQ(m_child->Contents, QStringLiteral("typed"));
    const uint64_t id = m_child->InternalID;
    Holder().DeleteFunction(m_child);
    CZupFunction *made = Holder().CreateWithId(id);

    content.undo();
    content.insertPlainText(QStringLiteral("more"));
    CFunctionContentView::StoreAllPendingContents();
    EXPECT_TRUE(made->Contents.isEmpty());
    EXPECT_TRUE(made->CompressedContents.isEmpty());
    EXPECT_EQ(CFunctionContentView::ViewOf(made), nullptr);
}

} // namespace
