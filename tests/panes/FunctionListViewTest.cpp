/*
 * Checks the pane that lists the functions of a document: its columns and counts, sorting,
 * creating, deleting, selection, and its layout alone or tabbed in a frame. The fixture builds a
 * tree of six functions and a view on it, and the tests act through the view's own controls.
 * Questions are answered from a queue in the recording services, which also count changes and
 * refreshes and note the windows opened. Rows show the state of the last fill, so a test that
 * changes the document refreshes the view, or lets the pane signals do it, before reading them
 * again.
 */
#include "catalogue/CMessageCatalog.h"
#include "panes/CFunctionListView.h"
#include "panes/CPaneSignals.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/CIndexTreeFixture.h"
#include "support/FunctionListRows.h"
#include "support/PatientWait.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

using Answer = CCoreServices::Answer;

// Root calls A and B; S is shared under both; C calls itself; U stands nowhere.
class FunctionListViewTest : public CIndexTreeFixture
{
  protected:
    void SetUp() override
    {
        CIndexTreeFixture::SetUp();
        // The names mix cases on purpose: sorted by code units, capitals come before small
        // letters, so "B" stands ahead of "a-S", which a sort that ignores case would turn round.
        a = AddChild(Root(), QStringLiteral("b-A"));
        b = AddChild(Root(), QStringLiteral("B"));
        s = AddChild(a, QStringLiteral("a-S"));
        Place(b, s);
        c = AddChild(b, QStringLiteral("C"));
        // C calling itself makes a cycle, which the placement column shows as "∞".
        Place(c, c);
        u = Holder().CreateFunction(QStringLiteral("U"));
        // Numbers and counts must be current before the view is made, because the tests read its
        // rows without a refresh of their own.
        Holder().Update();
        view = std::make_unique<CFunctionListView>(Document());
        view->resize(700, 300);
    }

    QTreeView *List() const { return FunctionListRows(view.get()); }
    QPushButton *Button(int id) const { return FindControl<QPushButton>(view.get(), id); }
    QLineEdit *NameEdit() const { return FindControl<QLineEdit>(view.get(), FunctionListView::NameEdit); }

    QStringList Column(int column) const { return ColumnTexts(List(), column); }
    QStringList Names() const { return Column(CFunctionListView::NameColumn); }

    QStringList RowOf(const QString &name) const
    {
        const int row = static_cast<int>(Names().indexOf(name));
        // An unknown name gives an empty list, which fails a comparison with expected cells. Tests
        // that index the result need the row to be there.
        if (row < 0)
            return {};
        QStringList cells;
        for (int i = 0; i < CFunctionListView::ColumnCount; ++i)
            cells.append(CellText(List(), row, i));
        return cells;
    }

    // Sends the header's signal directly, so sorting can be tested without showing the view or
    // finding a heading's position.
    void ClickHeader(int column) { Q_EMIT List()->header()->sectionClicked(column); }

    void SelectRows(const QStringList &names)
    {
        // SelectRow() adds to the selection, so the old one has to go first. Rows are looked up by
        // the name they show now, which keeps this right after a sort.
        List()->clearSelection();
        for (const QString &name : names)
            SelectRow(List(), static_cast<int>(Names().indexOf(name)));
    }

    // Refusals are recorded along with real questions, so the expected lists hold both, in the
    // order they came up.
    QStringList Questions() const { return ErrorTexts(); }

    CZupFunction *a = nullptr;
    CZupFunction *b = nullptr;
    CZupFunction *s = nullptr;
    CZupFunction *c = nullptr;
    CZupFunction *u = nullptr;
    std::unique_ptr<CFunctionListView> view;
};

TEST_F(FunctionListViewTest, ListsEveryFunctionInOutlineOrderWithItsCounts)
{
    // One row per function, not per placement: a-S also stands at 2.1 but is listed only at 1.1. U
    // has no place in the tree and gets "+1".
    EXPECT_EQ(Column(CFunctionListView::OutlineColumn), QStringList({"0", "1", "1.1", "2", "2.2", "+1"}));
    EXPECT_EQ(RowOf("a-S"), QStringList({"1.1", "2", "2", "a-S", s->UniqueLabel}));
    EXPECT_EQ(RowOf("C")[CFunctionListView::PlacementColumn], QStringLiteral("∞"));
    EXPECT_EQ(RowOf("U"), QStringList({"+1", "0", "0", "U", u->UniqueLabel}));
    EXPECT_TRUE(
        List()->model()->index(0, CFunctionListView::PlacementColumn).data(Qt::TextAlignmentRole).toInt() &
        Qt::AlignRight);
    // Once seen, each heading fits its column, which is never narrower than designed but for
    // the names, which leave room for the labels; a usage heading wider than its column gives
    // way to a short one, the whole heading in its tool tip.
    view->show();
    // In column order: outline number, placements, calls, name, label.
    const int designed[] = {96, 64, 64, 120, 96};
    const QString shortHeadings[] = {{},
                                     GetMessageCatalog().FunctionListPlacementHeading(),
                                     GetMessageCatalog().FunctionListCallHeading(),
                                     {},
                                     {}};
    for (int i = 0; i < CFunctionListView::ColumnCount; ++i) {
        EXPECT_GE(List()->columnWidth(i), designed[i]);
        const QString shown = Heading(List(), i);
        // The tool tip holds the whole heading, so a heading equal to it was not shortened.
        // Columns with an empty short form have to show the whole one.
        EXPECT_TRUE(shown == Heading(List(), i, Qt::ToolTipRole) || shown == shortHeadings[i]) << i;
        EXPECT_GE(List()->columnWidth(i), List()->header()->sectionSizeHint(i));
    }
}

TEST_F(FunctionListViewTest, HeaderClicksSortByTheColumnsOwnRules)
{
    struct Case
    {
        int column;
        bool descending;
        QStringList texts; // of the sorted column
    };
    // The cycle's "∞" counts as the largest placement count; names compare by
    // code units, so "B" comes before "a-S" (and the root's empty name first).
    ASSERT_TRUE(Root()->Name.isEmpty());
    // The call counts come from the tree: root and U have 0, b-A and B 1 each, a-S 2, and C 2,
    // once from B and once from itself. The unplaced "+1" sorts after the placed numbers.
    const Case cases[] = {
        {CFunctionListView::OutlineColumn, true, {"+1", "2.2", "2", "1.1", "1", "0"}},
        {CFunctionListView::PlacementColumn, false, {"0", "1", "1", "1", "2", "∞"}},
        {CFunctionListView::PlacementColumn, true, {"∞", "2", "1", "1", "1", "0"}},
        {CFunctionListView::FnCallColumn, false, {"0", "0", "1", "1", "2", "2"}},
        {CFunctionListView::NameColumn, false, {"", "B", "C", "U", "a-S", "b-A"}},
        {CFunctionListView::NameColumn, true, {"b-A", "a-S", "U", "C", "B", ""}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.column);
        ClickHeader(test.column);
        // A second click on the same column reverses it, so one more click at most reaches the
        // wanted direction, whatever order the case before left behind.
        if (view->IsSortDescending() != test.descending)
            ClickHeader(test.column);
        EXPECT_EQ(view->SortColumn(), test.column);
        EXPECT_EQ(Column(test.column), test.texts);
        EXPECT_EQ(List()->header()->sortIndicatorSection(), test.column);
    }
}

TEST_F(FunctionListViewTest, FirstClickOnAnotherColumnSortsAscending)
{
    // Two clicks leave the names descending, so the click on the next column would show it if that
    // direction were carried over.
    ClickHeader(CFunctionListView::NameColumn);
    ClickHeader(CFunctionListView::NameColumn);
    ClickHeader(CFunctionListView::FnCallColumn);
    EXPECT_FALSE(view->IsSortDescending());
    // A refresh keeps the chosen order.
    view->Refresh();
    EXPECT_EQ(view->SortColumn(), CFunctionListView::FnCallColumn);
    // Root and U tie at 0 calls, and the root stands first.
    EXPECT_EQ(Names().first(), Root()->Name);
}

TEST_F(FunctionListViewTest, NewIsEnabledOnlyForAUsableName)
{
    struct Case
    {
        QString name;
        // Goes straight into the document setting: 1 allows a name already in use, 0 refuses it.
        uint8_t duplicates;
        bool enabled;
    };
    // A name is checked as it will be set: its line end is no part of it.
    const Case cases[] = {{"", 1, false},      {"B", 0, false},         {"B", 1, true},    {"new", 0, true},
                          {"B\r\n", 0, false}, {"\u2028B\t", 0, false}, {"\r\n", 1, false}};
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name.toStdString());
        Document().environment.EnableDuplicateFunctionName = test.duplicates;
        // QLineEdit signals textChanged only when the text differs. Without this detour the empty
        // name on an empty field, or "B" tried twice under different settings, would leave the
        // button as it was.
        NameEdit()->setText(QStringLiteral("x"));
        NameEdit()->setText(test.name);
        EXPECT_EQ(Button(FunctionListView::New)->isEnabled(), test.enabled);
    }
}

TEST_F(FunctionListViewTest, APastedLineEndIsCleanedAwayAndMakesNoDuplicate)
{
    Document().environment.EnableDuplicateFunctionName = 0;
    // insert() puts the text in at the cursor, as a paste does.
    NameEdit()->insert(QStringLiteral("B\r\n"));
    EXPECT_EQ(NameEdit()->text(), QStringLiteral("B"));
    EXPECT_FALSE(Button(FunctionListView::New)->isEnabled());

    NameEdit()->clear();
    NameEdit()->insert(QStringLiteral("商品を\n選択する\r\n"));
    Button(FunctionListView::New)->click();
    // The line break inside the name became one space, while the one at the end left nothing
    // behind.
    EXPECT_NE(Holder().FindByName(QStringLiteral("商品を 選択する")), nullptr);
}

TEST_F(FunctionListViewTest, NewCreatesAnUnplacedFunctionAndOpensItsWindowWhenAsked)
{
    Document().environment.OpenTabWhenCreateFunction = 1;
    const int refreshes = services.refreshCount;
    NameEdit()->setText(QStringLiteral("Fresh"));
    Button(FunctionListView::New)->click();

    EXPECT_TRUE(NameEdit()->text().isEmpty());
    EXPECT_FALSE(Button(FunctionListView::New)->isEnabled());
    EXPECT_GT(services.refreshCount, refreshes);
    EXPECT_EQ(services.modifiedCount, 1);
    CZupFunction *fresh = Holder().FindByName(QStringLiteral("Fresh"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(services.openedWindows, QList<CZupFunction *>{fresh});
    // The row and the number are read only after a fill. The number is taken from the function and
    // not written out, because U is unplaced too and the two share the numbering.
    view->Refresh();
    EXPECT_GT(fresh->UnplacedNumber, 0);
    EXPECT_EQ(RowOf("Fresh"), QStringList({QStringLiteral("+%1").arg(fresh->UnplacedNumber), "0", "0",
                                           "Fresh", fresh->UniqueLabel}));
}

TEST_F(FunctionListViewTest, DeletingOnePlacedCalledFunctionAsksTwoQuestions)
{
    SelectRows({"a-S"});
    // Selecting the row opened a window; forgetting it keeps the record to what follows.
    services.openedWindows.clear();
    ASSERT_TRUE(Button(FunctionListView::Delete)->isEnabled());
    // The answers are used in order: Ok to the removal from the outline, Cancel to the loss of the
    // calling lines. A Cancel at the second question must still leave everything in place.
    services.answers = {Answer::Ok, Answer::Cancel};
    Button(FunctionListView::Delete)->click();
    EXPECT_EQ(Questions(), QStringList({GetMessageCatalog().FunctionWillBeRemovedFromToc("a-S"),
                                        GetMessageCatalog().FnStatementsPointingWillBeDeleted("a-S")}));
    EXPECT_NE(Holder().FindByName("a-S"), nullptr);
    EXPECT_EQ(services.modifiedCount, 0);

    view->Refresh();
    SelectRows({"a-S"});
    services.messages.clear();
    // The queue was used up by the first attempt, and the deletion is expected to go through
    // without new answers.
    Button(FunctionListView::Delete)->click();
    EXPECT_EQ(Questions().size(), 2);
    EXPECT_EQ(Holder().FindByName("a-S"), nullptr);
    // The line in b-A that called the function went with it.
    EXPECT_EQ(ChildNames(a), QStringList());
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(FunctionListViewTest, DeletingSeveralFunctionsAsksOnceWithTheirNumber)
{
    view->Refresh();
    SelectRows({"U", "C", "a-S"});
    services.answers = {Answer::Cancel};
    Button(FunctionListView::Delete)->click();
    EXPECT_EQ(Questions(), QStringList{GetMessageCatalog().FunctionsWillBeDeletedCompletely(3)});
    // Root, b-A, B, a-S, C and U are all still there after the Cancel.
    EXPECT_EQ(Holder().Functions().size(), 6u);

    SelectRows({"U", "C", "a-S"});
    services.messages.clear();
    Button(FunctionListView::Delete)->click();
    EXPECT_EQ(Questions().size(), 1);
    EXPECT_EQ(Holder().Functions().size(), 3u);
    view->Refresh();
    EXPECT_EQ(Names(), QStringList({Root()->Name, "b-A", "B"}));
}

TEST_F(FunctionListViewTest, DeletingSeveralFunctionsRefreshesTheOutlineOnce)
{
    view->Refresh();
    // The root is selected too, although it can't be deleted: the question counts 4, the refusal
    // follows, and 6 - 3 = 3 functions remain.
    SelectRows({"U", "C", "a-S", Root()->Name});
    // Taken after the refresh and the selection, so the difference belongs to the deletion alone.
    // Three functions go, yet the outline is worked out once.
    const uint64_t refreshes = Holder().OutlineRefreshCount();
    services.answers = {Answer::Ok};
    Button(FunctionListView::Delete)->click();
    EXPECT_EQ(Questions(), QStringList({GetMessageCatalog().FunctionsWillBeDeletedCompletely(4),
                                        GetMessageCatalog().RootFunctionCannotBeDeleted()}));
    EXPECT_EQ(Holder().OutlineRefreshCount(), refreshes + 1);
    EXPECT_EQ(Holder().Functions().size(), 3u);
    EXPECT_EQ(services.modifiedCount, 1);
}

TEST_F(FunctionListViewTest, RefusedDeletionOfTheRootLeavesTheDocumentUnmodified)
{
    SelectRows({Root()->Name});
    const int refreshes = services.refreshCount;
    Button(FunctionListView::Delete)->click();
    // A single selection gets the question worded for one function, here with the root's empty
    // name, and only then the refusal. Neither a change nor a refresh may be reported for it.
    EXPECT_EQ(Questions(), QStringList({GetMessageCatalog().FunctionWillBeRemovedFromToc(""),
                                        GetMessageCatalog().RootFunctionCannotBeDeleted()}));
    EXPECT_EQ(services.modifiedCount, 0);
    EXPECT_EQ(services.refreshCount, refreshes);
}

TEST_F(FunctionListViewTest, UserSelectionOpensTheWindowButFollowingTheActiveWindowDoesNot)
{
    services.openedWindows.clear();
    // Selecting from code follows the active window. If it opened a window as a click does, the
    // two would set each other off.
    view->SelectFunction(b);
    EXPECT_TRUE(services.openedWindows.isEmpty());
    const QModelIndexList selected = List()->selectionModel()->selectedRows(CFunctionListView::NameColumn);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), QStringLiteral("B"));
    EXPECT_TRUE(Button(FunctionListView::Delete)->isEnabled());

    SelectRows({"C"});
    EXPECT_EQ(services.openedWindows, QList<CZupFunction *>{c});
    // With several rows selected no window opens and following the active window keeps them.
    SelectRow(List(), 0);
    // Still only C's window: adding the second row opened none.
    EXPECT_EQ(services.openedWindows.size(), 1);
    view->SelectFunction(u);
    EXPECT_EQ(view->GetSelectedCount(), 2);
}

TEST_F(FunctionListViewTest, ARowWhoseFunctionIsGoneOpensNothing)
{
    // The view is not refreshed, so the row for U is still listed while its function is gone.
    // Selecting it must not lead to a window for a deleted function.
    Holder().DeleteFunction(u);
    services.openedWindows.clear();
    SelectRows({"U"});
    EXPECT_TRUE(services.openedWindows.isEmpty());
}

TEST_F(FunctionListViewTest, ARefreshStartsOverAsAFillAndShowsEveryChange)
{
    SelectRows({"B", "C"});
    ASSERT_TRUE(Button(FunctionListView::Delete)->isEnabled());
    const QStringList names = Names();
    // Nothing changed: the rows stay, but selection and current row start over as a new fill's do.
    view->Refresh();
    EXPECT_EQ(Names(), names);
    EXPECT_FALSE(List()->selectionModel()->hasSelection());
    EXPECT_FALSE(List()->currentIndex().isValid());
    EXPECT_FALSE(Button(FunctionListView::Delete)->isEnabled());
    // A new name and a new placement both show.
    b->Name = QStringLiteral("B2");
    // A call from b-A gives U its first placement, so its count goes from 0 to 1 and the number of
    // rows stays at six.
    Place(a, u);
    Holder().Update();
    view->Refresh();
    EXPECT_EQ(RowOf("B2")[CFunctionListView::OutlineColumn], QStringLiteral("2"));
    EXPECT_EQ(RowOf("U")[CFunctionListView::PlacementColumn], QStringLiteral("1"));
    EXPECT_EQ(Names().size(), 6);
}

TEST_F(FunctionListViewTest, NarrowPaneHidesTheLabelAndStartsTheNameAtTheMargin)
{
    auto *label = FindControl<QLabel>(view.get(), FunctionListView::NameLabel);
    // Shown first because isVisible() is false for children of a hidden widget.
    view->show();
    view->resize(700, 300);
    EXPECT_TRUE(label->isVisible());
    // A margin of 10 on either side of the label. With the label hidden only the first is left,
    // hence x = 10 further down.
    EXPECT_EQ(NameEdit()->x(), label->width() + 20);
    // The controls take the top 40 pixels and the list the other 300 - 40 = 260.
    EXPECT_EQ(List()->geometry(), QRect(0, 40, 700, 260));
    // QRect::right() is left + width - 1, so 699 means flush with the edge of a pane 700 wide.
    EXPECT_EQ(Button(FunctionListView::Delete)->geometry().right(), 699);

    // Room for the label and both buttons but only 50 pixels more, too few for margins and a
    // usable name field.
    const int narrow = label->width() + Button(FunctionListView::New)->width() +
                       Button(FunctionListView::Delete)->width() + 50;
    view->resize(narrow, 300);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(NameEdit()->x(), 10);
    EXPECT_EQ(NameEdit()->height(), Button(FunctionListView::Delete)->height());
}

// The list as the frame holds it: a pane tabbed with another one.
struct stTabbedList
{
    // The docks have the frame as parent and are deleted with it; dock and list are only borrowed
    // pointers. The tab to be in front is raised before the frame is shown, so a test can start
    // with the list in sight or behind the other tab.
    explicit stTabbedList(bool listInFront, int width = 700)
    {
        auto *other = new QDockWidget(QStringLiteral("other"), &frame);
        other->setWidget(new QLabel(QStringLiteral("other")));
        dock = new QDockWidget(QStringLiteral("list"), &frame);
        list = CFunctionListView::CreateForFrame(frame, paneSignals);
        dock->setWidget(list);
        frame.addDockWidget(Qt::LeftDockWidgetArea, other);
        frame.tabifyDockWidget(other, dock);
        (listInFront ? dock : other)->raise();
        frame.resize(width, 400);
    }
    const QTreeView *Rows() const { return FunctionListRows(list); }
    bool Lists(const QString &name) const { return RowNamed(Rows(), name) >= 0; }
    void ExpectHeadingsWhole() const
    {
        for (int i = 0; i < CFunctionListView::ColumnCount; ++i) {
            // The two usage columns are left out because their headings may give way to short
            // ones.
            if (i != CFunctionListView::PlacementColumn && i != CFunctionListView::FnCallColumn)
                EXPECT_GE(Rows()->columnWidth(i), Rows()->header()->sectionSizeHint(i)) << i;
        }
    }

    QMainWindow frame;
    CPaneSignals paneSignals;
    QDockWidget *dock = nullptr;
    CFunctionListView *list = nullptr;
};

TEST_F(FunctionListViewTest, APaneBehindAnotherTabRefreshesOnlyWhenItsTabComesForward)
{
    stTabbedList pane(false);
    pane.frame.show();
    Holder().CreateFunction(QStringLiteral("N2"));
    // Visible to Qt, but out of sight behind the other tab: nothing is filled.
    ASSERT_TRUE(pane.list->isVisible());
    Q_EMIT pane.paneSignals.PanesUpdated();
    // The refresh waits for the event loop, so the events have to run before a missing row proves
    // anything.
    QCoreApplication::processEvents();
    EXPECT_FALSE(pane.Lists(QStringLiteral("N2")));
    EXPECT_FALSE(pane.Rows()->isVisible());
    // Its tab brought forward, the list shows the change at once, its headings whole.
    pane.dock->raise();
    EXPECT_TRUE(pane.Rows()->isVisible());
    EXPECT_TRUE(pane.Lists(QStringLiteral("N2")));
    pane.ExpectHeadingsWhole();
    // In sight, a refresh follows the request once the events are handled.
    Holder().CreateFunction(QStringLiteral("N3"));
    Q_EMIT pane.paneSignals.PanesUpdated();
    // Polls with a time limit, as the refresh comes some time after the signal.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane.Lists(QStringLiteral("N3")); }, kPatientWaitMs));
}

TEST_F(FunctionListViewTest, APaneWhoseTabIsInFrontWhenTheFrameOpensIsFilledAndFitted)
{
    stTabbedList pane(true);
    b->Name = QStringLiteral("B2");
    // Sent while the frame is still hidden: the change must not be lost, but show up when the
    // frame opens.
    Q_EMIT pane.paneSignals.PanesUpdated();
    pane.frame.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane.Lists(QStringLiteral("B2")));
    EXPECT_TRUE(pane.Rows()->isVisible());
    pane.ExpectHeadingsWhole();
}

// At the width the pane has beside a function window on a 1280-pixel screen (the English
// tabs hold it wider), every column stands whole in view in either language: the short
// outline numbers and counts give way before the names fall below their least width.
TEST_F(FunctionListViewTest, EveryColumnIsInViewInANarrowPaneInEitherLanguage)
{
    for (const auto &[language, width] :
         {std::pair{kLanguageJapanese, 430}, std::pair{kLanguageEnglish, 520}}) {
        GetMessageCatalog().SetLanguage(language);
        // Built after the language is set and anew for each one, so its headings and widths belong
        // to that language.
        stTabbedList pane(true, width);
        pane.frame.show();
        ASSERT_TRUE(WaitFor([&] { return pane.Rows()->isVisible(); }));
        int right = 0;
        for (int i = 0; i < CFunctionListView::ColumnCount; ++i)
            right += pane.Rows()->columnWidth(i);
        SCOPED_TRACE(language);
        // Widths that add up to no more than the viewport mean nobody has to scroll sideways to
        // see the last column.
        EXPECT_LE(right, pane.Rows()->viewport()->width());
        EXPECT_GE(pane.Rows()->columnWidth(CFunctionListView::NameColumn), 120);
        pane.ExpectHeadingsWhole();
    }
    GetMessageCatalog().SetLanguage(kLanguageJapanese);
}

} // namespace
