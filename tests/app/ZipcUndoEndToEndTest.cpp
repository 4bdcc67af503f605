// The ZIPC text import's one undo step on the sample, after the unit function
// whose Fn line it dropped was deleted from the function list and a new one
// created: Ctrl+Z in the importing window brings back neither a wrong child
// nor empty logic, and reads nothing freed.

#include "app/COptionalFeaturesDlg.h"
#include "app/OptionalFeatureActions.h"
#include "editor/CommandIds.h"
#include "panes/CFunctionListView.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/FunctionListRows.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "support/TestPaths.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ZipcUndoEndToEndTest : public ShellSessionTest
{
  protected:
    static CFunctionHolder &Holder() { return GetDocumentData().functionHolder; }

    CFunctionListView *FunctionList()
    {
        CMainFrame *frame = m_app->MainFrame();
        frame->DockPane(CMainFrame::FunctionListPane)->raise();
        auto *view = qobject_cast<CFunctionListView *>(frame->PaneWidget(CMainFrame::FunctionListPane));
        EXPECT_TRUE(view && WaitFor([view] { return view->isVisible(); }));
        return view;
    }

    static int Row(CFunctionListView *view, const QString &name)
    {
        return RowNamed(FunctionListRows(view), name);
    }
};

TEST_F(ZipcUndoEndToEndTest, CtrlZAfterTheDroppedChildWasDeletedAndANewFunctionMade)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The display is the selection's child alone, so that the import leaves it unplaced.
    CZupFunction *coins = Holder().FindById(kSampleCoinsId);
    ASSERT_NE(coins, nullptr);
    coins->Lines.removeIf(
        [](const stLogicLine &line) { return line.FunctionDescriptor == kSampleDisplayId; });
    coins->Children.clear();
    Holder().Update();
    Holder().UpdateViews();

    CZupFunction *select = Holder().FindById(kSampleSelectId);
    CChildFrame *window = OpenFunctionWindow(*select);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(select->Children.size(), 1);
    {
        ModalScript script;
        script.ChooseFile(ZupTestData("/zipc/import.txt")).Press(QMessageBox::Yes);
        COptionalFeaturesDlg launcher(m_app->MainFrame());
        RegisterOptionalFeatures(launcher);
        launcher.Button(OptionalFeaturesIds::ImportZipcText)->click();
        ASSERT_TRUE(script.Done());
    }
    const QList<stLogicLine> imported = select->Lines;
    ASSERT_GT(imported.size(), 5);
    ASSERT_TRUE(select->Children.isEmpty());
    CZupFunction *display = Holder().FindById(kSampleDisplayId);
    ASSERT_EQ(display->PlacementCount, 0);

    // The now unplaced display deleted from the function list.
    CFunctionListView *list = FunctionList();
    ASSERT_NE(list, nullptr);
    const QString displayName = display->Name;
    const void *displayPlace = display;
    ASSERT_GE(Row(list, displayName), 0);
    FunctionListRows(list)->clearSelection();
    SelectRow(FunctionListRows(list), Row(list, displayName));
    auto *remove = FindControl<QPushButton>(list, FunctionListView::Delete);
    ASSERT_TRUE(WaitFor([remove] { return remove->isEnabled(); }));
    QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([] { return Holder().FindById(kSampleDisplayId) == nullptr; }));

    // A new unit function, which the record arena places where the display was.
    const QString newName = QStringLiteral("新しい単位機能");
    FindControl<QLineEdit>(list, FunctionListView::NameEdit)->setText(newName);
    auto *create = FindControl<QPushButton>(list, FunctionListView::New);
    ASSERT_TRUE(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Holder().FindByName(newName) != nullptr; }));
    const CZupFunction *made = Holder().FindByName(newName);
    ASSERT_EQ(static_cast<const void *>(made), displayPlace) << "the case reported needs the freed place";

    // Ctrl+Z in the selection's logic column.
    window = OpenFunctionWindow(*select);
    ASSERT_NE(window, nullptr);
    CZupREdit *logic = LogicOf(window);
    ASSERT_NE(logic, nullptr);
    m_app->MainFrame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_app->MainFrame()));
    logic->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), logic);
    QTest::keyClick(logic, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(select->Lines, imported);
    EXPECT_TRUE(select->Children.isEmpty());
    EXPECT_EQ(made->PlacementCount, 0);
    EXPECT_EQ(made->PrimaryParent, nullptr);
    EXPECT_FALSE(logic->UndoHistory().CanUndo());

    // The same key takes back the column's next change: it reached the history above.
    logic->SetCaretAt(0, 0);
    ASSERT_TRUE(logic->RunCommand(EditorCommand::InsertCommentBelow));
    ASSERT_EQ(select->Lines.size(), imported.size() + 1);
    QTest::keyClick(logic, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(select->Lines, imported);
}

} // namespace
