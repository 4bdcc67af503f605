// The function list pane driven as a user does: brought forward by its tab, sorted
// by a header click, a unit function created with New, saved, reopened and
// deleted again, with the list and the file in agreement.

#include "app/CChildFrame.h"
#include "app/CFrameLayout.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPDoc.h"
#include "app/CZUPView.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "panes/CFunctionListView.h"
#include "panes/ControlIds.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "support/FunctionListRows.h"
#include "support/ShellSession.h"

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

const QString kNewName = QStringLiteral("冷却装置の監視");

class FunctionListEndToEndTest : public ShellSessionTest
{
  protected:
    // Clicks the pane's tab among the docked panes, as a user brings it forward.
    CFunctionListView *ShowList()
    {
        CMainFrame *frame = m_app->MainFrame();
        QDockWidget *dock = frame->DockPane(CMainFrame::FunctionListPane);
        EXPECT_TRUE(dock->toggleViewAction()->isEnabled());
        for (QTabBar *tabs : frame->findChildren<QTabBar *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->tabText(i) == dock->windowTitle())
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            }
        }
        auto *view = qobject_cast<CFunctionListView *>(frame->PaneWidget(CMainFrame::FunctionListPane));
        EXPECT_NE(view, nullptr);
        EXPECT_TRUE(view && WaitFor([view] { return view->isVisible(); }));
        return view;
    }

    static QTreeView *List(CFunctionListView *view) { return FunctionListRows(view); }

    static QStringList Column(CFunctionListView *view, int column) { return ColumnTexts(List(view), column); }

    static int Row(CFunctionListView *view, const QString &name) { return RowNamed(List(view), name); }

    static QString Cell(CFunctionListView *view, const QString &name, int column)
    {
        return CellText(List(view), Row(view, name), column);
    }

    // Name and unique label of each unit function, in a stable order.
    static QStringList Identities(const CDocumentData &data)
    {
        QStringList identities;
        for (const auto &[id, function] : data.functionHolder.Functions())
            identities.append(function.Name + u'|' + function.UniqueLabel);
        identities.sort();
        return identities;
    }

    static QStringList Identities(CFunctionListView *view)
    {
        QStringList identities;
        for (int i = 0; i < RowCount(List(view)); ++i) {
            identities.append(CellText(List(view), i, CFunctionListView::NameColumn) + u'|' +
                              CellText(List(view), i, CFunctionListView::UniqueLabelColumn));
        }
        identities.sort();
        return identities;
    }

    static void ClickHeader(CFunctionListView *view, int column)
    {
        QHeaderView *header = List(view)->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
};

// At the width the pane first gets on a screen of 1,600 pixels, the names and the labels are in
// view in either language, and the usage headings read whole and differ.
TEST_F(FunctionListEndToEndTest, TheNamesAndLabelsAreInViewInEitherLanguage)
{
    for (const int language : {kLanguageJapanese, kLanguageEnglish}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(SetRegistryDword(QStringLiteral("language"), language));
        ASSERT_NO_FATAL_FAILURE(Start());
        CMainFrame *frame = m_app->MainFrame();
        frame->resizeDocks({frame->DockPane(CMainFrame::FunctionListPane)},
                           {CFrameLayout::FirstPaneWidth(*frame, 1600)}, Qt::Horizontal);
        QApplication::processEvents();
        CFunctionListView *view = ShowList();
        ASSERT_NE(view, nullptr);
        QApplication::processEvents();
        const QHeaderView *header = List(view)->header();
        const int shown = List(view)->viewport()->width();
        const int nameStart = header->sectionViewportPosition(CFunctionListView::NameColumn);
        EXPECT_GE(nameStart, 0);
        EXPECT_LT(nameStart + 100, shown);
        const int labelColumn = CFunctionListView::UniqueLabelColumn;
        EXPECT_LE(header->sectionViewportPosition(labelColumn) + header->sectionSizeHint(labelColumn), shown);
        for (int column = 0; column < CFunctionListView::ColumnCount; ++column)
            EXPECT_LE(header->sectionSizeHint(column), List(view)->columnWidth(column)) << column;
        EXPECT_NE(Heading(List(view), CFunctionListView::PlacementColumn),
                  Heading(List(view), CFunctionListView::FnCallColumn));
        for (int column : {CFunctionListView::PlacementColumn, CFunctionListView::FnCallColumn}) {
            EXPECT_FALSE(Heading(List(view), column).contains(u'…'));
            EXPECT_FALSE(Heading(List(view), column, Qt::ToolTipRole).isEmpty());
        }
        ASSERT_NO_FATAL_FAILURE(Close());
    }
}

TEST_F(FunctionListEndToEndTest, NewFunctionIsSavedAndListedAgain)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionListView *view = ShowList();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Identities(view), Identities(GetDocumentData()));

    ClickHeader(view, CFunctionListView::NameColumn);
    QStringList names = Column(view, CFunctionListView::NameColumn);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(view->SortColumn(), CFunctionListView::NameColumn);
    EXPECT_EQ(names, sorted);

    auto *name = FindControl<QLineEdit>(view, FunctionListView::NameEdit);
    auto *create = FindControl<QPushButton>(view, FunctionListView::New);
    name->setFocus();
    // Japanese arrives as the input method's committed text.
    QInputMethodEvent commit;
    commit.setCommitString(kNewName);
    QApplication::sendEvent(name, &commit);
    ASSERT_EQ(name->text(), kNewName);
    ASSERT_TRUE(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([view] { return Row(view, kNewName) >= 0; }));
    EXPECT_TRUE(m_app->m_bModified);
    // The bundled sample keeps the default of a new document: the new unit function opens in
    // a window of its own.
    EXPECT_TRUE(WaitFor(
        [this] { return m_app->GetActiveFunction() && m_app->GetActiveFunction()->Name == kNewName; }));
    const CZupFunction *created = GetDocumentData().functionHolder.FindByName(kNewName);
    ASSERT_NE(created, nullptr);
    const QString label = QStringLiteral("+%1").arg(created->UnplacedNumber);
    EXPECT_EQ(Cell(view, kNewName, CFunctionListView::OutlineColumn), label);
    EXPECT_EQ(Cell(view, kNewName, CFunctionListView::PlacementColumn), QStringLiteral("0"));
    EXPECT_EQ(Cell(view, kNewName, CFunctionListView::FnCallColumn), QStringLiteral("0"));
    // The refresh keeps the chosen order.
    names = Column(view, CFunctionListView::NameColumn);
    sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);

    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    ASSERT_NO_FATAL_FAILURE(Close());

    CDocumentData file;
    ASSERT_EQ(CXmlSerializer(file).ReadDocument(m_path, 0), CXmlSerializer::Read);
    ASSERT_NO_FATAL_FAILURE(Start());
    view = ShowList();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Identities(view), Identities(file));
    ASSERT_GE(Row(view, kNewName), 0);
    EXPECT_EQ(Cell(view, kNewName, CFunctionListView::OutlineColumn), label);

    // Selecting the row opens its window; deleting it closes the window and the row goes.
    List(view)->clearSelection();
    SelectRow(List(view), Row(view, kNewName));
    ASSERT_TRUE(WaitFor(
        [this] { return m_app->GetActiveFunction() && m_app->GetActiveFunction()->Name == kNewName; }));
    QTest::mouseClick(FindControl<QPushButton>(view, FunctionListView::Delete), Qt::LeftButton);
    // The list is filled again once the deletion is over.
    ASSERT_TRUE(WaitFor([view] {
        return Row(view, kNewName) < 0 &&
               size_t(RowCount(List(view))) == std::as_const(GetDocumentData().functionHolder).Functions().size();
    }));
    EXPECT_EQ(GetDocumentData().functionHolder.FindByName(kNewName), nullptr);
    EXPECT_TRUE(m_app->m_bModified);
    EXPECT_EQ(Identities(view), Identities(GetDocumentData()));
    QTest::keyClick(m_app->MainFrame(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(Close());
}

// Every row selected and deleted, the question and the refusal of the root answered OK: the
// windows of the deleted are gone, a save right after holds none of them and the labels of
// all of them as extinct, and their records are let go while the program goes on.
TEST_F(FunctionListEndToEndTest, DeletingEveryRowLeavesNoneOfThemToWindowsOrTheFile)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    CFunctionListView *view = ShowList();
    ASSERT_NE(view, nullptr);
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    m_app->ShowFunctionWindow(holder.FindById(kSampleDisplayId));
    ASSERT_TRUE(WaitFor([this] {
        return m_app->GetActiveFunction() && m_app->GetActiveFunction()->InternalID == kSampleDisplayId;
    }));
    std::set<QString> extinct = GetDocumentData().uniqueLabels.extinctLabels;
    for (const auto &[id, function] : std::as_const(holder).Functions()) {
        if (id != kSampleRootId)
            extinct.insert(function.UniqueLabel);
    }

    QTreeView *list = List(view);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(view->GetSelectedCount(), RowCount(list));
    QStringList questions;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&questions] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || (!questions.isEmpty() && questions.last() == box->text()))
            return;
        questions.append(box->text());
        box->button(QMessageBox::Ok)->click();
    });
    answer.start(2);
    QTest::mouseClick(FindControl<QPushButton>(view, FunctionListView::Delete), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([list] { return RowCount(list) == 1; }));
    answer.stop();
    EXPECT_EQ(questions.size(), 2) << questions.join(u'\n').toStdString();

    ASSERT_EQ(holder.Functions().size(), 1u);
    EXPECT_EQ(holder.GetRoot()->InternalID, kSampleRootId);
    for (QMdiSubWindow *window : m_app->MainFrame()->MdiArea()->subWindowList()) {
        const auto *frame = qobject_cast<CChildFrame *>(window);
        const CZUPView *zupView = frame ? frame->GetZupView() : nullptr;
        if (zupView && zupView->GetDocument()) {
            EXPECT_EQ(zupView->GetDocument()->m_pFunction, holder.GetRoot());
        }
    }
    EXPECT_EQ(GetDocumentData().uniqueLabels.extinctLabels, extinct);
    ASSERT_NO_FATAL_FAILURE(SaveWithCtrlS());
    CDocumentData file;
    ASSERT_EQ(CXmlSerializer(file).ReadDocument(m_path, 0), CXmlSerializer::Read);
    EXPECT_EQ(Identities(file), Identities(GetDocumentData()));
    EXPECT_EQ(file.uniqueLabels.extinctLabels, extinct);
    EXPECT_TRUE(WaitFor([&holder] { return holder.ReleasedPending() == 0; }));
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
