// The hierarchical index and the structure diagram as a user meets them in the
// real program: both stay blank after opening the sample until a click is
// confirmed, and a click on a box opens its unit function everywhere.

#include "app/CChildFrame.h"
#include "app/CFrameSheets.h"
#include "model/CAbstractIndexItem.h"
#include "model/CIndexItemCommands.h"
#include "panes/CFunctionUnit.h"
#include "panes/CHierarchicalView.h"
#include "panes/CStructureDiagram.h"
#include "panes/CToggleButton.h"
#include "support/CTextRecorder.h"
#include "support/ShellSession.h"
#include "ui/CPrintPreviewWindow.h"
#include "ui/CommandIds.h"

#include <QDockWidget>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace {

class HierarchyEndToEndTest : public ShellSessionTest
{
  protected:
    CMainFrame *Frame() const { return m_app->MainFrame(); }
    CHierarchicalView *View() const
    {
        return qobject_cast<CHierarchicalView *>(Frame()->PaneWidget(CMainFrame::HierarchicalPane));
    }
    CStructureDiagram *Diagram() const
    {
        return qobject_cast<CStructureDiagram *>(Frame()->PaneWidget(CMainFrame::StructureDiagramPane));
    }
    bool ActiveWindowShows(const CZupFunction *function) const
    {
        const CChildFrame *window = Frame()->FindFunctionWindow(function);
        return window && Frame()->MdiArea()->activeSubWindow() == window;
    }
    // Answers the painting question with OK after the click.
    void ClickAndConfirm(QWidget *target, QPoint point)
    {
        ModalScript script;
        script.Press(QMessageBox::Ok);
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
        EXPECT_TRUE(WaitFor([&script] { return script.Done(); }));
    }
};

} // namespace

// The structure diagram draws from its layout of the tree until the tree changes: a placement
// taken out of the index while the diagram is shown is gone from its next paint.
TEST_F(HierarchyEndToEndTest, TheStructureDiagramFollowsAPlacementTakenOut)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QDockWidget *structurePane = Frame()->DockPane(CMainFrame::StructureDiagramPane);
    structurePane->show();
    structurePane->raise();
    ASSERT_TRUE(WaitFor([this] { return Diagram()->DrawingArea()->isVisible(); }));
    ClickAndConfirm(Diagram()->DrawingArea(), QPoint(3, 3));
    const auto drawn = [this] {
        CTextRecorder recorder;
        Diagram()->DrawingArea()->render(&recorder);
        // A box's text drawn line by line, some lines a character long.
        return recorder.texts.join(QString());
    };
    CDocumentData &data = GetDocumentData();
    CAbstractIndexItem *node = CAbstractIndexItem::FindByPath(data.functionHolder.RootIndexItem(), {1}, 0);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->function, nullptr);
    const QString name = node->function->Name;
    ASSERT_TRUE(drawn().contains(name)) << drawn().toStdString();
    const uint64_t made = Diagram()->ShapesMade();

    CIndexItemCommands::DeleteWithSubordinates(data, *node, false, true);
    EXPECT_FALSE(drawn().contains(name)) << drawn().toStdString();
    EXPECT_GT(Diagram()->ShapesMade(), made);
}

TEST_F(HierarchyEndToEndTest, DiagramsWaitForConfirmationAndFollowClicks)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(Diagram(), nullptr);
    EXPECT_TRUE(Frame()->Sheets().HasEnvironmentPages());
    EXPECT_EQ(m_app->m_bPaintHierarchicalIndex, 0);
    EXPECT_EQ(m_app->m_bPaintStructureDiagram, 0);

    // Both diagrams are shown, and stay blank.
    Frame()->OnCommand(MainCommand::ShowHierarchicalPane);
    ASSERT_TRUE(WaitFor([this] { return View()->isVisible(); }));
    EXPECT_TRUE(View()->BoxItems().empty());
    ClickAndConfirm(View()->viewport(), QPoint(5, 5));
    EXPECT_EQ(m_app->m_bPaintHierarchicalIndex, 1);
    ASSERT_FALSE(View()->BoxItems().empty());
    // It opens at the root: the root's box is in view at the top.
    CFunctionUnit *rootBox = View()->FindNodeByItem(OutlinePath());
    ASSERT_NE(rootBox, nullptr);
    EXPECT_TRUE(rootBox->isVisible());
    EXPECT_TRUE(View()->viewport()->rect().contains(rootBox->mapTo(View()->viewport(), QPoint(0, 0))));

    QDockWidget *structurePane = Frame()->DockPane(CMainFrame::StructureDiagramPane);
    structurePane->show();
    structurePane->raise();
    ASSERT_TRUE(WaitFor([this] { return Diagram()->DrawingArea()->isVisible(); }));
    ClickAndConfirm(Diagram()->DrawingArea(), QPoint(3, 3));
    EXPECT_EQ(m_app->m_bPaintStructureDiagram, 1);
    // The structure diagram opens at the root too.
    {
        const StructureDiagramLayout::stGeometry shown{GetDocumentData().environment.structureDiagram,
                                                       Diagram()->Scale()};
        EXPECT_TRUE(Diagram()->DrawingArea()->rect().contains(shown.BoxRect(0, 0)));
    }

    // A click on a box of the hierarchical index opens its unit function and marks the box.
    Frame()->OnCommand(MainCommand::ShowHierarchicalPane);
    ASSERT_TRUE(WaitFor([this] { return View()->isVisible(); }));
    CFunctionUnit *box = nullptr;
    for (CFunctionUnit *candidate : View()->ShownBoxes())
        if (candidate->isVisible() && !ActiveWindowShows(candidate->Function()) &&
            !candidate->Item()->path.empty())
            box = candidate;
    ASSERT_NE(box, nullptr);
    const CZupFunction *clicked = box->Function();
    const OutlinePath path = box->Item()->path;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, 4));
    ASSERT_TRUE(WaitFor([&] { return ActiveWindowShows(clicked); }));
    CFunctionUnit *marked = View()->FindNodeByItem(path);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->Item()->selected, 1);

    // A click on a box of the structure diagram opens that one.
    structurePane->raise();
    ASSERT_TRUE(WaitFor([this] { return Diagram()->DrawingArea()->isVisible(); }));
    CAbstractIndexItem &root = GetDocumentData().functionHolder.RootIndexItem();
    const StructureDiagramLayout::stGeometry geometry{GetDocumentData().environment.structureDiagram,
                                                      Diagram()->Scale()};
    const StructureDiagramLayout::stPlace *target = nullptr;
    const std::vector<StructureDiagramLayout::stPlace> places = StructureDiagramLayout::Places(root);
    for (const StructureDiagramLayout::stPlace &place : places)
        if (place.item->function && place.item->function != clicked &&
            Diagram()->DrawingArea()->rect().contains(geometry.BoxRect(place.depth, place.row)))
            target = &place;
    ASSERT_NE(target, nullptr);
    const CZupFunction *chosen = target->item->function;
    QTest::mouseClick(Diagram()->DrawingArea(), Qt::LeftButton, {},
                      geometry.BoxRect(target->depth, target->row).center());
    ASSERT_TRUE(WaitFor([&] { return ActiveWindowShows(chosen); }));

    // The print preview of the diagram opens on the application's printer, from its command.
    {
        ModalScript script;
        script.Then([](QWidget *modal) {
            EXPECT_NE(qobject_cast<CPrintPreviewWindow *>(modal), nullptr);
            qobject_cast<QDialog *>(modal)->reject();
        });
        Frame()->OnCommand(MainCommand::PreviewHierarchicalIndex);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_FALSE(m_app->m_bModified) << "looking around changes nothing";
    ASSERT_NO_FATAL_FAILURE(Close());
}

// In a pane too small for the whole diagram, a box scrolled into view gets its widget, answers a
// click, and the toggles fold and unfold the boxes under them.
TEST_F(HierarchyEndToEndTest, BoxesScrolledIntoViewAnswerClicksAndToggles)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    m_app->m_bPaintHierarchicalIndex = 1;
    Frame()->OnCommand(MainCommand::ShowHierarchicalPane);
    QDockWidget *pane = Frame()->DockPane(CMainFrame::HierarchicalPane);
    pane->setFloating(true);
    pane->resize(220, 160);
    ASSERT_TRUE(WaitFor([this] { return View()->isVisible() && View()->viewport()->width() < 240; }));
    View()->OnUpdate();
    const OutlinePath lastPath{3};
    ASSERT_EQ(View()->FindNodeByItem(lastPath), nullptr) << "the last box starts out of view";
    QScrollBar *horizontal = View()->horizontalScrollBar();
    horizontal->setValue(horizontal->maximum());
    CFunctionUnit *last = View()->FindNodeByItem(lastPath);
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(WaitFor([last] { return last->isVisible() && !last->visibleRegion().isEmpty(); }));
    const CZupFunction *clicked = last->Function();
    ASSERT_NE(clicked, nullptr);
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(last->width() / 2, 4));
    ASSERT_TRUE(WaitFor([&] { return ActiveWindowShows(clicked); }));
    CFunctionUnit *marked = View()->FindNodeByItem(lastPath);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->Item()->selected, 1);

    // Back at the left, the first box's toggle folds its child away and brings it back.
    horizontal->setValue(0);
    View()->verticalScrollBar()->setValue(0);
    const OutlinePath first{1};
    const OutlinePath child{1, 1};
    CFunctionUnit *firstBox = View()->FindNodeByItem(first);
    ASSERT_TRUE(firstBox && firstBox->Toggle());
    ASSERT_NE(View()->FindNodeByItem(child), nullptr);
    CToggleButton *toggle = firstBox->Toggle();
    ASSERT_TRUE(WaitFor([toggle] { return toggle->isVisible() && !toggle->visibleRegion().isEmpty(); }));
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    EXPECT_EQ(toggle->Text(), QStringLiteral("+"));
    EXPECT_EQ(View()->FindNodeByItem(child), nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, toggle->rect().center());
    EXPECT_EQ(toggle->Text(), QStringLiteral("-"));
    EXPECT_NE(View()->FindNodeByItem(child), nullptr);
    EXPECT_FALSE(m_app->m_bModified);
    ASSERT_NO_FATAL_FAILURE(Close());
}
