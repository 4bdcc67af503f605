/*
 * Exercises what happens when the name on an Fn line is committed: which function the line then
 * calls, which words enter the lists and histories, and how the logic column and the index
 * children follow. The first fixture works without a view and passes loose records straight to
 * ResolveFnCallee, which writes the chosen function's id into the line. The second opens a column
 * with an empty Fn line already inserted and goes through CommitLine or typed input, so that
 * record, callee and rendered text can be compared.
 */
#include "editor/FnLineCommit.h"

#include "editor/CFunctionView.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "model/CZupFunction.h"
#include "model/WordUses.h"
#include "support/CRecordingServices.h"
#include "support/DocumentFixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

class FnLineCommitTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_caller = &Create(QStringLiteral("caller"));
    }

    // Builds a record that is not appended to any function. A callee of 0 stands for a new line
    // that calls nothing yet; otherwise the line arrives with its old callee and a possibly
    // different name, which is how a rename looks.
    stLogicLine FnLine(const QString &name, uint64_t callee = 0)
    {
        stLogicLine line;
        line.ConstNo = LineKind::Fn;
        line.DataNum = 3;
        line.Parts[0].Text = name;
        line.FunctionDescriptor = callee;
        return line;
    }
    // The line is taken by reference because its FunctionDescriptor is filled in. The answer is
    // what the question about sharing a same-named function would get, if it is asked.
    uint64_t Resolve(stLogicLine &line, bool answer = true)
    {
        ++m_questions;
        ResolveFnCallee(Data(), line, *m_caller, [&] { return answer; });
        return line.FunctionDescriptor;
    }
    // Names are not unique in the holder, so it has to be walked in full and the matches counted.
    int FunctionsNamed(const QString &name)
    {
        int count = 0;
        for (const auto &[id, function] : Holder().Functions())
            count += function.Name == name ? 1 : 0;
        return count;
    }

    CZupFunction *m_caller = nullptr;
    int m_questions = 0;
};

TEST_F(FnLineCommitTest, ARenamedCallOnlyHereRenamesItsCallee)
{
    CZupFunction &callee = Create(QStringLiteral("old"));
    // Set by hand, as the loose line is not part of any function. A count of 1 means this line is
    // the only caller, so the callee itself can take the new name and keep its id.
    callee.CallCount = 1;
    stLogicLine line = FnLine(QStringLiteral("new"), callee.InternalID);
    EXPECT_EQ(Resolve(line), callee.InternalID);
    EXPECT_EQ(callee.Name, QStringLiteral("new"));

    // An existing function of the new name takes the call instead.
    CZupFunction &existing = Create(QStringLiteral("other"));
    line.Parts[0].Text = QStringLiteral("other");
    EXPECT_EQ(Resolve(line), existing.InternalID);
}

TEST_F(FnLineCommitTest, ARenamedSharedCallGetsANewCallee)
{
    CZupFunction &callee = Create(QStringLiteral("shared"));
    // With a second caller, renaming the callee would change the name under that other call as
    // well. The line therefore gets a function of its own, and "shared" stays as it was.
    callee.CallCount = 2;
    stLogicLine line = FnLine(QStringLiteral("mine"), callee.InternalID);
    const uint64_t id = Resolve(line);
    EXPECT_NE(id, callee.InternalID);
    EXPECT_EQ(Holder().FindById(id)->Name, QStringLiteral("mine"));
    EXPECT_EQ(callee.Name, QStringLiteral("shared"));
}

TEST_F(FnLineCommitTest, ARenamedCallOfAFunctionTheIndexAlsoPlacesElsewhereGetsANewCallee)
{
    // Called by this one line, and placed a second time by the index alone.
    CZupFunction &callee = Create(QStringLiteral("X"));
    callee.CallCount = 1;
    m_caller->Children.append(&callee);
    CZupFunction &other = Create(QStringLiteral("other"));
    // The call count alone would permit a rename, but the function now is a child of two others.
    // Renaming it would alter the entry under "other", so a new function is made here too.
    other.Children.append(&callee);
    stLogicLine line = FnLine(QStringLiteral("X2"), callee.InternalID);
    const uint64_t id = Resolve(line);
    EXPECT_NE(id, callee.InternalID);
    EXPECT_EQ(Holder().FindById(id)->Name, QStringLiteral("X2"));
    EXPECT_EQ(callee.Name, QStringLiteral("X"));

    // Placed through this caller alone, the callee takes the new name.
    other.Children.clear();
    line = FnLine(QStringLiteral("X3"), callee.InternalID);
    EXPECT_EQ(Resolve(line), callee.InternalID);
    EXPECT_EQ(callee.Name, QStringLiteral("X3"));
}

TEST_F(FnLineCommitTest, ANewLineNamedLikeAFunctionSharesItOnlyWhenTheDocumentSays)
{
    CZupFunction &existing = Create(QStringLiteral("same"));
    struct Row
    {
        // The first two are the document's settings, followed by the reply to the question and the
        // two expected outcomes. With common off the line gets a new function and nobody is asked;
        // with both on it shares without asking, even against a reply of false. Only common
        // without automatic asks, and then the reply decides.
        uint8_t common, automatic;
        bool answer;
        bool shares;
        bool asks;
    };
    for (const Row &row : {Row{0, 0, true, false, false}, Row{1, 1, false, true, false},
                           Row{1, 0, true, true, true}, Row{1, 0, false, false, true}}) {
        Data().environment.EnableSamenameCommon = row.common;
        Data().environment.EnableSamenameCommonAuto = row.automatic;
        // Counted anew for each row, because a row that does not share leaves one more "same"
        // behind: the first row turns one into two, and the last turns two into three.
        const int before = FunctionsNamed(QStringLiteral("same"));
        stLogicLine line = FnLine(QStringLiteral("same"));
        bool asked = false;
        ResolveFnCallee(Data(), line, *m_caller, [&] {
            asked = true;
            return row.answer;
        });
        // Sharing calls a function of the name that was there; otherwise one more exists.
        EXPECT_EQ(FunctionsNamed(QStringLiteral("same")) == before, row.shares)
            << int(row.common) << row.answer;
        // Compares the name and not the id, since after the first row several functions bear it.
        EXPECT_EQ(Holder().FindById(line.FunctionDescriptor)->Name, existing.Name);
        EXPECT_EQ(asked, row.asks);
        EXPECT_NE(line.FunctionDescriptor, 0u);
    }
}

TEST_F(FnLineCommitTest, AnUnchangedNameKeepsItsCalleeAmongSameNamedFunctions)
{
    Create(QStringLiteral("twin"));
    CZupFunction &second = Create(QStringLiteral("twin"));
    // The line points to the second of two functions with the same name. A lookup by name could
    // find the first, so an unchanged name must leave the id alone.
    stLogicLine line = FnLine(QStringLiteral("twin"), second.InternalID);
    EXPECT_EQ(Resolve(line), second.InternalID);
    EXPECT_EQ(FunctionsNamed(QStringLiteral("twin")), 2);
}

TEST_F(FnLineCommitTest, UnregisteredWordsGoToTheListsAndTheHistories)
{
    AppendLine(*m_caller, LineKind::If, {"door", "が", "open", "なら"});
    AppendLine(*m_caller, LineKind::Switch, {"mode"});
    AppendLine(*m_caller, LineKind::Case, {"idle"});
    CWordUses uses;
    // The word is in the history beforehand, which lets the check below see that writing it again
    // adds a second entry.
    uses.MemberNameHistory = {QStringLiteral("door")};
    RegisterLineWords(Data(), *m_caller, 0, uses);
    RegisterLineWords(Data(), *m_caller, 2, uses);
    // Every written name is a new entry: repeated names weigh more as candidates.
    EXPECT_EQ(uses.MemberNameHistory, (QStringList{QStringLiteral("door"), QStringLiteral("door")}));
    EXPECT_EQ(uses.StateNameHistory, (QStringList{QStringLiteral("idle"), QStringLiteral("open")}));
    ASSERT_EQ(uses.UnregisteredMemberUses.size(), 1);
    EXPECT_EQ(uses.UnregisteredMemberUses[0].text, QStringLiteral("door"));
    EXPECT_EQ(uses.UnregisteredMemberUses[0].functionId, m_caller->InternalID);
    EXPECT_EQ(uses.UnregisteredStateUses.size(), 2);

    // Together with "door" this offers 32 different words, and the list has to hold exactly
    // kMaxUses of them.
    for (int i = 0; i < 31; ++i)
        uses.AddUnregisteredMemberUse(1, i, QString::number(i));
    EXPECT_EQ(uses.UnregisteredMemberUses.size(), CWordUses::kMaxUses);
    EXPECT_EQ(uses.AddUnregisteredMemberUse(1, 0, QStringLiteral("5")), 29);
    EXPECT_EQ(uses.AddUnregisteredMemberUse(1, 0, QString()), -1);
    GetDocumentData().ResetToDefaults();
    // These are the shared uses, not the local ones above. Resetting the document data has to
    // empty them, or words of one document would show up in the next.
    GetWordUses().AddUnregisteredStateUse(1, 0, QStringLiteral("x"));
    GetDocumentData().ResetToDefaults();
    EXPECT_TRUE(GetWordUses().UnregisteredStateUses.isEmpty());
}

// The commit in the logic column.
class FnCommitColumnTest : public DocumentFixture
{
  protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_function = &Create(QStringLiteral("F"));
        AppendLine(*m_function, LineKind::Do, {"a", "を", "b", ""});
        m_view = std::make_unique<CFunctionView>(m_function, nullptr);
        // The command inserts below the caret, so the caret is put on the Do line first. The empty
        // Fn line becomes record 1, which the tests go on to name or commit.
        Edit().SetCaretAt(0, 0);
        Edit().RunCommand(EditorCommand::InsertFnBelow);
    }
    CZupREdit &Edit() { return *m_view->LogicEdit(); }

    CRecordingServices m_services;
    CZupFunction *m_function = nullptr;
    std::unique_ptr<CFunctionView> m_view;
};

TEST_F(FnCommitColumnTest, AnEmptyNameIsReportedOrTheLineDeleted)
{
    // With false the empty line is reported and kept, and FnLinesChanged stays set because the
    // commit has not gone through. With true the line is removed after its own message, which
    // counts as success.
    EXPECT_FALSE(Edit().CommitLine(false));
    ASSERT_EQ(m_services.messages.size(), 1);
    EXPECT_EQ(m_services.messages[0].text, QStringLiteral("Fnが空欄です。\nFnを記載して下さい。"));
    EXPECT_EQ(m_function->Lines.size(), 2);
    EXPECT_TRUE(Edit().FnLinesChanged);

    EXPECT_TRUE(Edit().CommitLine(true));
    ASSERT_EQ(m_services.messages.size(), 2);
    EXPECT_EQ(m_services.messages[1].text, QStringLiteral("Fnが空欄のため削除します。"));
    EXPECT_EQ(m_function->Lines.size(), 1);
}

TEST_F(FnCommitColumnTest, TheIndexTreeFollowsACommittedName)
{
    // The name goes straight into the record, not into the text. The row shows it afterwards only
    // because the commit writes the line again.
    m_function->Lines[1].Parts[0].Text = QStringLiteral("child");
    EXPECT_TRUE(Edit().CommitLine(false));
    ASSERT_EQ(m_function->Children.size(), 1);
    EXPECT_EQ(m_function->Children[0]->Name, QStringLiteral("child"));
    EXPECT_FALSE(Edit().FnLinesChanged);
    EXPECT_TRUE(Edit().document()->findBlockByNumber(1).text().contains(QStringLiteral("child")));
}

TEST_F(FnCommitColumnTest, ALineSeparatorTypedInANameLeavesTheLineAsItsCalleeIsNamed)
{
    // The separator inside the name turns into a blank, and the one at its end leaves nothing
    // behind. Line and callee must be treated alike, or the line would carry another name than the
    // function it calls.
    m_function->Lines[1].Parts[0].Text = QStringLiteral("child\u2028two\u0085");
    EXPECT_TRUE(Edit().CommitLine(false));
    ASSERT_EQ(m_function->Children.size(), 1);
    EXPECT_EQ(m_function->Children[0]->Name, QStringLiteral("child two"));
    EXPECT_EQ(m_function->Lines[1].Parts[0].Text, QStringLiteral("child two"));
    // One row a line: no separator is left to break the rendered line.
    EXPECT_FALSE(Edit().document()->toPlainText().contains(QChar(0x2028)));
    EXPECT_TRUE(Edit().document()->findBlockByNumber(1).text().contains(QStringLiteral("child two")));
}

TEST_F(FnCommitColumnTest, ALineSeparatorOrControlTypedIntoALineNeverReachesItsPart)
{
    QInputMethodEvent commit;
    // An input method hands over the whole string at once. Here the separators and the tab are
    // dropped without a blank in their place, unlike in the commit above, so "abcde" remains.
    commit.setCommitString(QStringLiteral("ab\u2028c\u0085d\te"));
    // The event is delivered before sendEvent returns, and the typed text is in the record by
    // then, without a CommitLine.
    QApplication::sendEvent(&Edit(), &commit);
    EXPECT_EQ(m_function->Lines[1].Parts[0].Text, QStringLiteral("abcde"));
}

} // namespace
