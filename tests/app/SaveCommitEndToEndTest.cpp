// Saving while a line is being edited in the running program: the save takes
// the edit as leaving the line does, and writing the file changes nothing of
// the document being edited.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "model/CDocumentData.h"
#include "support/ShellSession.h"

#include <QKeyEvent>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

class SaveCommitEndToEndTest : public ShellSessionTest
{
  protected:
    // A new Fn line below the first Do line of the sample, in its open window.
    void InsertFnLine()
    {
        auto [found, line] = FirstLineOfKind(LineKind::Do);
        ASSERT_NE(found, nullptr);
        function = found;
        doLine = line;
        linesBefore = function->Lines.size();
        ASSERT_LT(doLine + 1, linesBefore) << "a line follows the Do line";
        CChildFrame *window = OpenFunctionWindow(*function);
        ASSERT_NE(window, nullptr);
        edit = LogicOf(window);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->SetCaretAt(doLine, 0);
        ASSERT_TRUE(edit->RunCommand(EditorCommand::InsertFnBelow));
        ASSERT_EQ(function->Lines.size(), linesBefore + 1);
        ASSERT_EQ(function->Lines[doLine + 1].ConstNo, LineKind::Fn);
        ASSERT_EQ(edit->GetCaretLineIndex(), doLine + 1);
    }

    void Type(const QString &text)
    {
        for (const QChar character : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(edit, &press);
        }
    }

    CZupFunction *function = nullptr;
    qsizetype doLine = 0;
    qsizetype linesBefore = 0;
    CZupREdit *edit = nullptr;
};

TEST_F(SaveCommitEndToEndTest, CalleeTypedOnANewFnLineAndSavedAtOnceIsInTheFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(InsertFnLine());
    Type(QStringLiteral("釣銭を返す"));
    ASSERT_EQ(function->Lines[doLine + 1].Parts[0].Text, QStringLiteral("釣銭を返す"));
    const uint64_t id = function->InternalID;

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    // The save bound the line to its callee, as leaving the line would have.
    const CZupFunction *callee =
        GetDocumentData().functionHolder.FindById(function->Lines[doLine + 1].FunctionDescriptor);
    ASSERT_NE(callee, nullptr);
    EXPECT_EQ(callee->Name, QStringLiteral("釣銭を返す"));
    EXPECT_EQ(edit->document()->blockCount(), function->Lines.size());
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    const CZupFunction *reopened = GetDocumentData().functionHolder.FindById(id);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->Lines.size(), linesBefore + 1);
    const stLogicLine &line = reopened->Lines[doLine + 1];
    EXPECT_EQ(line.ConstNo, LineKind::Fn);
    const CZupFunction *reread = GetDocumentData().functionHolder.FindById(line.FunctionDescriptor);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->Name, QStringLiteral("釣銭を返す"));
    EXPECT_TRUE(reopened->Children.contains(reread));
    ASSERT_NO_FATAL_FAILURE(Close());
}

// The tick creates no unit function from a callee name still being typed: the
// line stays as typed, the document modified, and the next save binds it once.
TEST_F(SaveCommitEndToEndTest, AutoSaveLeavesACalleeBeingTypedUnboundForTheNextSave)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(InsertFnLine());
    const size_t functions = GetDocumentData().functionHolder.Functions().size();
    Type(QStringLiteral("釣銭"));

    m_app->OnAutoSave();
    EXPECT_EQ(GetDocumentData().functionHolder.FindByName(QStringLiteral("釣銭")), nullptr);
    EXPECT_EQ(GetDocumentData().functionHolder.Functions().size(), functions);
    EXPECT_EQ(function->Lines[doLine + 1].FunctionDescriptor, 0U);
    EXPECT_TRUE(m_app->m_bModified) << "the next save takes the line";

    Type(QStringLiteral("を返す"));
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    EXPECT_EQ(GetDocumentData().functionHolder.Functions().size(), functions + 1);
    const CZupFunction *callee =
        GetDocumentData().functionHolder.FindById(function->Lines[doLine + 1].FunctionDescriptor);
    ASSERT_NE(callee, nullptr);
    EXPECT_EQ(callee->Name, QStringLiteral("釣銭を返す"));
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(SaveCommitEndToEndTest, AutoSaveLeavesAFreshEmptyFnLineWhereItIsAndTypingGoesIntoIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(InsertFnLine());
    const stLogicLine next = function->Lines[doLine + 2];

    m_app->OnAutoSave();
    EXPECT_FALSE(m_app->m_bModified) << "the automatic save wrote the file";
    ASSERT_EQ(function->Lines.size(), linesBefore + 1) << "the writer left the records alone";
    EXPECT_EQ(function->Lines[doLine + 1].ConstNo, LineKind::Fn);
    EXPECT_EQ(edit->document()->blockCount(), function->Lines.size());

    // The name typed next goes into the waiting line, not into the record after it.
    Type(QStringLiteral("x"));
    EXPECT_EQ(function->Lines[doLine + 1].Parts[0].Text, QStringLiteral("x"));
    EXPECT_EQ(function->Lines[doLine + 2].ConstNo, next.ConstNo);
    EXPECT_EQ(function->Lines[doLine + 2].FunctionDescriptor, next.FunctionDescriptor);
    EXPECT_EQ(function->Lines[doLine + 2].Parts[0].Text, next.Parts[0].Text);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
