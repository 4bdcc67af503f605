// The index children of a unit function follow its Fn lines in the running program,
// also where a callee is called twice and each child is kept once.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "docfile/CXmlSerializer.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "model/CDocumentData.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/ControlIds.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using FnChildOrderEndToEndTest = ShellSessionTest;

void SelectLine(CZupREdit &edit, qsizetype line)
{
    QTextCursor cursor(edit.document()->findBlockByNumber(int(line)));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// The outline numbers and names of the index items below the unit function's primary
// placement, in their order.
QStringList ChildLabels(const CZupFunction &function)
{
    std::vector<CAbstractIndexItem *> items;
    CAbstractIndexItem::CollectSubtree(GetDocumentData().functionHolder.RootIndexItem(), items);
    for (const CAbstractIndexItem *item : items) {
        if (item->function != &function || !item->IsPrimaryPlacement())
            continue;
        QStringList labels;
        for (const CAbstractIndexItem &child : item->children)
            labels.append(FormatOutlineNumber(child.path) + QLatin1Char(' ') + child.GetName());
        return labels;
    }
    return {};
}

QStringList ChildNames(const CZupFunction &function)
{
    QStringList names;
    for (const CZupFunction *child : function.Children)
        names.append(child->Name);
    return names;
}

} // namespace

// The sample keeps each child once (it has no setting for duplicate siblings). Its Select
// calls Display; called a second time, Display stays one child, and a call put above
// both becomes the first child, numbered first, in the window, the index and the file.
TEST_F(FnChildOrderEndToEndTest, ANewFirstCallIsTheFirstChildBesideACalleeCalledTwice)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    ASSERT_EQ(data.environment.EnableDuplicateSiblings, 0);
    ASSERT_EQ(data.environment.SynchronizeFn, 1);
    CZupFunction *select = data.functionHolder.FindById(kSampleSelectId);
    CZupFunction *root = data.functionHolder.FindById(kSampleRootId);
    const CZupFunction *coins = data.functionHolder.FindById(kSampleCoinsId);
    ASSERT_TRUE(select && root && coins);
    ASSERT_EQ(ChildNames(*select), QStringList{data.functionHolder.FindById(kSampleDisplayId)->Name});
    const QString display = select->Children[0]->Name;
    const QString label = select->GetLabel();

    // Display's line copied below itself: two calls, one child.
    CChildFrame *window = OpenFunctionWindow(*select);
    ASSERT_NE(window, nullptr);
    CZupREdit *edit = LogicOf(window);
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(select->Lines[3].ConstNo, LineKind::Fn);
    SelectLine(*edit, 3);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::CopyLines));
    edit->SetCaretAt(4, 0);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::PasteLines));
    ASSERT_EQ(std::count_if(select->Lines.begin(), select->Lines.end(),
                            [](const stLogicLine &line) {
                                return line.ConstNo == LineKind::Fn &&
                                       line.FunctionDescriptor == kSampleDisplayId;
                            }),
              2);
    EXPECT_EQ(ChildNames(*select), QStringList{display});

    // The root's call of Coins pasted below the first line of Select, above its other calls.
    qsizetype coinsLine = -1;
    for (qsizetype i = 0; i < root->Lines.size() && coinsLine < 0; ++i) {
        if (root->Lines[i].ConstNo == LineKind::Fn && root->Lines[i].FunctionDescriptor == kSampleCoinsId)
            coinsLine = i;
    }
    ASSERT_GE(coinsLine, 0);
    CChildFrame *rootWindow = OpenFunctionWindow(*root);
    ASSERT_NE(rootWindow, nullptr);
    SelectLine(*LogicOf(rootWindow), coinsLine);
    ASSERT_TRUE(LogicOf(rootWindow)->RunCommand(EditorCommand::CopyLines));
    window = OpenFunctionWindow(*select);
    edit = LogicOf(window);
    edit->SetCaretAt(0, 0);
    ASSERT_NE(select->Lines[0].ConstNo, LineKind::Fn);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::PasteLines));
    ASSERT_EQ(select->Lines[1].ConstNo, LineKind::Fn);
    ASSERT_EQ(select->Lines[1].FunctionDescriptor, kSampleCoinsId);

    const QStringList expected = {label + QStringLiteral(".1 ") + coins->Name,
                                  label + QStringLiteral(".2 ") + display};
    EXPECT_EQ(ChildNames(*select), QStringList({coins->Name, display}));
    EXPECT_EQ(ChildLabels(*select), expected) << ChildLabels(*select).join(u'|').toStdString();

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    select = GetDocumentData().functionHolder.FindById(kSampleSelectId);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(ChildLabels(*select), expected)
        << "as saved: " << ChildLabels(*select).join(u'|').toStdString();
    ASSERT_NO_FATAL_FAILURE(Close());
}

// The root of the sample calls a new unit function from the else branch of an if
// block below its three calls. "↑" in that window would need its call to leave the
// branch for the top level: the move is refused with its message. "↑" on the third
// child moves its call above the second one's, in the window, the index and the file.
TEST_F(FnChildOrderEndToEndTest, MovingUpMovesTheFnLineWithTheChildOrIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CDocumentData &data = GetDocumentData();
    CZupFunction *root = data.functionHolder.FindById(kSampleRootId);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Lines.size(), 3);
    CZupREdit *edit = LogicOf(OpenFunctionWindow(*root));
    ASSERT_NE(edit, nullptr);
    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    edit->setFocus();
    edit->SetCaretAt(2, root->Lines[2].Home);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::InsertIfBelow));
    ASSERT_EQ(root->Lines[4].ConstNo, LineKind::Else);
    edit->SetCaretAt(4, root->Lines[4].Home);
    ASSERT_TRUE(edit->RunCommand(EditorCommand::InsertFnBelow));
    ASSERT_EQ(root->Lines[5].ConstNo, LineKind::Fn);
    QTest::keyClicks(edit, QStringLiteral("Refund change"));
    // A click on the first line leaves the Fn line, which creates its unit function.
    const QTextCursor first(edit->document()->firstBlock());
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->cursorRect(first).center());
    CZupFunction *refund = data.functionHolder.FindById(root->Lines[5].FunctionDescriptor);
    ASSERT_NE(refund, nullptr);
    CZupFunction *dispense = data.functionHolder.FindById(kSampleDispenseId);
    ASSERT_NE(dispense, nullptr);
    const QStringList before = ChildNames(*root);
    ASSERT_EQ(before.size(), 4);
    ASSERT_EQ(before[3], QStringLiteral("Refund change"));
    ASSERT_TRUE(root->ChildrenMatchFnLines());

    const auto clickUp = [this](CZupFunction &function) {
        CChildFrame *window = OpenFunctionWindow(function);
        ASSERT_NE(window, nullptr);
        auto *up = FindControl<QPushButton>(window->GetZupView(), HeaderForm::MoveUp);
        ASSERT_NE(up, nullptr);
        QTest::mouseClick(up, Qt::LeftButton);
    };
    ModalScript refused;
    refused.Press(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(clickUp(*refund));
    ASSERT_TRUE(WaitFor([&refused] { return refused.Done(); }));
    EXPECT_EQ(refused.messages, QStringList{GetMessageCatalog().CannotMoveToThisDestination()});
    EXPECT_EQ(ChildNames(*root), before);
    EXPECT_EQ(root->Lines[5].FunctionDescriptor, refund->InternalID);

    const QList<stLogicLine> lines = root->Lines;
    ASSERT_NO_FATAL_FAILURE(clickUp(*dispense));
    const QStringList after = {before[0], before[2], before[1], before[3]};
    EXPECT_EQ(ChildNames(*root), after);
    EXPECT_TRUE(root->ChildrenMatchFnLines());
    EXPECT_EQ(root->Lines[1], lines[2]) << "the line moved as it was";
    EXPECT_EQ(root->Lines[5].FunctionDescriptor, refund->InternalID) << "the else branch keeps its call";
    // The root's window shows each call with the child number it now has.
    edit = LogicOf(OpenFunctionWindow(*root));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(WaitFor([edit, dispense] {
        return edit->document()->findBlockByNumber(1).text().startsWith(
                   QStringLiteral("Fn [ %1 ]").arg(dispense->Name)) &&
               edit->document()->findBlockByNumber(1).text().endsWith(QStringLiteral("(2)"));
    })) << edit->toPlainText().toStdString();
    EXPECT_TRUE(edit->document()->findBlockByNumber(5).text().endsWith(QStringLiteral("(4)")))
        << edit->toPlainText().toStdString();

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    root = GetDocumentData().functionHolder.FindById(kSampleRootId);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ChildNames(*root), after);
    EXPECT_TRUE(root->ChildrenMatchFnLines());
    ASSERT_NO_FATAL_FAILURE(Close());
}
