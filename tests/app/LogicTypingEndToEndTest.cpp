// Typing in the running program: text typed into a part of a line, the
// state-transition attributes, and the side columns beside the logic.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "editor/CFunctionView.h"
#include "editor/CInputView.h"
#include "editor/COutputView.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "model/CDocumentData.h"
#include "support/ShellSession.h"

#include <QKeyEvent>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

using LogicTypingEndToEndTest = ShellSessionTest;

TEST_F(LogicTypingEndToEndTest, TypedTextAttributesAndSideColumns)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    m_app->m_bStateTransition = true;
    auto [function, line] = FirstLineOfKind(LineKind::If);
    ASSERT_NE(function, nullptr);
    CChildFrame *window = OpenFunctionWindow(*function);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();

    // Typed characters go into the member part and the line stays whole.
    const QString member = function->Lines[line].Parts[0].Text;
    edit->SetCaretAt(line, function->Lines[line].Home);
    for (const QString &character : {QStringLiteral("x"), QStringLiteral("<")}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(function->Lines[line].Parts[0].Text, QStringLiteral("x") + member);
    EXPECT_EQ(edit->document()->findBlockByNumber(int(line)).text().size(), function->Lines[line].End);

    // With the state-transition option the attribute shows as "St" and moves the parts by 2.
    const int64_t home = function->Lines[line].Home;
    edit->SetCaretAt(line, home);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::SetStateAttribute));
    EXPECT_EQ(function->Lines[line].SttAttribute, 1);
    EXPECT_EQ(function->Lines[line].Home, home + 2);
    EXPECT_TRUE(edit->document()->findBlockByNumber(int(line)).text().contains(QStringLiteral("St")));
    ASSERT_TRUE(edit->RunCommand(EditorCommand::SetEventAttribute));
    EXPECT_EQ(function->Lines[line].Home, home + 2);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::ClearEventStateAttribute));
    EXPECT_EQ(function->Lines[line].Home, home);

    // The antecedent column has one row per logic line, the if row showing its member.
    edit->CommitLine(false);
    auto *input = qobject_cast<CInputView *>(window->RowView(CChildFrame::ViewKind::Input));
    if (input) {
        WaitFor([&] { return input->MemberEdit()->document()->blockCount() == function->Lines.size(); });
        EXPECT_EQ(input->MemberEdit()->document()->blockCount(), function->Lines.size());
        EXPECT_EQ(input->MemberEdit()->document()->findBlockByNumber(int(line)).text(),
                  function->Lines[line].Parts[0].Text);
    }
    m_app->m_bStateTransition = false;
}

} // namespace
