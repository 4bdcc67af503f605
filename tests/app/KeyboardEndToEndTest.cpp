// The program with keys alone, in both languages, as a user who has no mouse meets it: F6 and
// Shift+F6 reach the table of contents, every pane behind its tab and the parts of the function
// window; F10 opens the menus, whose every enabled command the arrow keys reach; a few commands
// open their dialogs by Enter and close by Escape; Tab leaves the content column without writing
// into it, and Ctrl+Tab writes a tab there; the header's controls take Tab in reading order; and
// a unit function made in the function list is placed in the table of contents through its
// context menu, which Shift+F10 opens on the current item.

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CZUPView.h"
#include "editor/CFunctionContentView.h"
#include "model/IndexCommandIds.h"
#include "panes/CFunctionListView.h"
#include "panes/ControlIds.h"
#include "platform/ui/WidgetIds.h"
#include "support/ModalScript.h"
#include "support/ShellSession.h"
#include "ui/CommandIds.h"
#include "ui/ControlIds.h"

#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace Cmd = MainCommand;

// Carries out the handlers, one for each context menu as it comes up in turn: a context menu
// runs its own event loop until it closes, so the keys for it are pressed from there.
class PopupScript
{
  public:
    using Handler = std::function<void(QMenu *)>;

    PopupScript()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    PopupScript &Then(Handler handler)
    {
        m_handlers.push_back(std::move(handler));
        return *this;
    }
    bool Done() const { return m_handlers.empty() && !m_running; }

  private:
    void Poll()
    {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || m_running || menu == m_last || m_handlers.empty())
            return;
        m_last = menu;
        Handler handler = std::move(m_handlers.front());
        m_handlers.pop_front();
        m_running = true;
        QMetaObject::invokeMethod(
            menu,
            [this, handler, menu] {
                handler(menu);
                m_running = false;
            },
            Qt::QueuedConnection);
    }

    QTimer m_timer;
    std::deque<Handler> m_handlers;
    QPointer<QMenu> m_last;
    bool m_running = false;
};

QWidget *Focus()
{
    return QApplication::focusWidget();
}

bool Holds(const QWidget *area, const QWidget *widget)
{
    return widget && area && (widget == area || area->isAncestorOf(widget));
}

QMenu *OpenPopup()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Down in the open menu until the action is the active one; false when it never is.
bool DownTo(QMenu *menu, const QAction *action)
{
    for (qsizetype i = 0; i <= menu->actions().size(); ++i) {
        if (menu->activeAction() == action)
            return true;
        QTest::keyClick(menu, Qt::Key_Down);
    }
    return menu->activeAction() == action;
}

QAction *FindCommandIn(const QMenu *menu, int command)
{
    for (QAction *action : menu->actions()) {
        if (CommandId(action) == command)
            return action;
        if (action->menu())
            if (QAction *found = FindCommandIn(action->menu(), command))
                return found;
    }
    return nullptr;
}

class KeyboardEndToEndTest : public ShellSessionTest, public ::testing::WithParamInterface<int>
{
  protected:
    void SetUp() override
    {
        ShellSessionTest::SetUp();
        ASSERT_TRUE(SetRegistryDword(QStringLiteral("language"), GetParam()));
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    CMainFrame &Frame() { return *m_app->MainFrame(); }

    // F6 (or Shift+F6) until the focus lies in the widget; false when a whole round never gets there.
    bool CycleTo(const QWidget *area, bool forwards = true)
    {
        for (int i = 0; i < kMostAreas; ++i) {
            if (Holds(area, Focus()))
                return true;
            QTest::keyClick(Focus() ? Focus() : &Frame(), Qt::Key_F6,
                            forwards ? Qt::NoModifier : Qt::ShiftModifier);
        }
        return Holds(area, Focus());
    }

    // The row of tabs of the panes docked with the table of contents.
    QTabBar *PaneTabs()
    {
        for (QTabBar *tabs : Frame().findChildren<QTabBar *>(Qt::FindDirectChildrenOnly)) {
            if (tabs->isVisible() && tabs->count() > 1)
                return tabs;
        }
        return nullptr;
    }

    QDockWidget *DockOfTab(const QTabBar &tabs, int index)
    {
        for (QDockWidget *dock : Frame().findChildren<QDockWidget *>(Qt::FindDirectChildrenOnly)) {
            if (dock->windowTitle() == tabs.tabText(index))
                return dock;
        }
        return nullptr;
    }

    // The pane's tab chosen with the arrow keys in the row of tabs, then Shift+F6 into the pane.
    void EnterPane(int paneId)
    {
        QTabBar *tabs = PaneTabs();
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(CycleTo(tabs));
        QDockWidget *wanted = Frame().DockPane(paneId);
        int at = 0;
        while (at < tabs->count() && DockOfTab(*tabs, at) != wanted)
            ++at;
        const Qt::Key towards = at < tabs->currentIndex() ? Qt::Key_Left : Qt::Key_Right;
        for (int i = 0; i < tabs->count() && tabs->currentIndex() != at; ++i)
            QTest::keyClick(tabs, towards);
        ASSERT_EQ(DockOfTab(*tabs, tabs->currentIndex()), wanted) << paneId;
        ASSERT_TRUE(WaitFor([wanted] { return wanted->widget() && !wanted->visibleRegion().isEmpty(); }));
        QTest::keyClick(tabs, Qt::Key_F6, Qt::ShiftModifier);
        ASSERT_TRUE(Holds(wanted, Focus()))
            << "pane " << paneId
            << " has no focus: " << (Focus() ? Focus()->metaObject()->className() : "none");
    }

    // F10, then Right until the top-level menu is open.
    QMenu *OpenTopMenu(const QAction *entry)
    {
        while (OpenPopup())
            QTest::keyClick(OpenPopup(), Qt::Key_Escape);
        QTest::keyClick(Focus() ? Focus() : &Frame(), Qt::Key_F10);
        QMenuBar *bar = Frame().menuBar();
        for (qsizetype i = 0; i <= bar->actions().size() && bar->activeAction() != entry; ++i)
            QTest::keyClick(OpenPopup() ? static_cast<QWidget *>(OpenPopup()) : bar, Qt::Key_Right);
        if (bar->activeAction() != entry || !WaitFor([entry] { return OpenPopup() == entry->menu(); }))
            return nullptr;
        return OpenPopup();
    }

    // Every item the arrow keys reach in the open menu and its submenus.
    static void Walk(QMenu *menu, QSet<const QAction *> &reached)
    {
        const QAction *first = menu->activeAction();
        if (first)
            reached.insert(first);
        for (qsizetype i = 0; i <= menu->actions().size(); ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
            QAction *active = menu->activeAction();
            if (!active || active == first)
                return;
            if (!first)
                first = active;
            reached.insert(active);
            if (!active->menu() || !active->isEnabled())
                continue;
            QTest::keyClick(menu, Qt::Key_Right);
            ASSERT_TRUE(WaitFor([active] { return OpenPopup() == active->menu(); }))
                << active->text().toStdString();
            ASSERT_NO_FATAL_FAILURE(Walk(active->menu(), reached));
            QTest::keyClick(active->menu(), Qt::Key_Left);
            ASSERT_TRUE(WaitFor([menu] { return OpenPopup() == menu; }));
        }
    }

    // The enabled items of the menu and its submenus that the keys must reach, and faults of their state.
    void Expected(const QMenu *menu, QList<const QAction *> &items, QStringList &faults)
    {
        const std::vector<int> known = Frame().CommandIds();
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const int id = CommandId(action);
            if (id > 0 && std::find(known.begin(), known.end(), id) != known.end() &&
                action->isEnabled() != Frame().IsCommandEnabled(id))
                faults.append(
                    QStringLiteral("%1 (%2) shows %3").arg(action->text()).arg(id).arg(action->isEnabled()));
            if (!action->isEnabled())
                continue;
            items.append(action);
            // A submenu's items show their states when it opens, as the keys open it.
            if (action->menu() && action->menu()->isVisible())
                Expected(action->menu(), items, faults);
        }
    }

    // The command chosen as a user does: F10, Right to its menu, Down and Right to it, Enter.
    void RunByKeys(int command)
    {
        QAction *action = Frame().FindCommandAction(command);
        ASSERT_NE(action, nullptr) << command;
        QList<QAction *> path;
        for (QAction *entry : Frame().menuBar()->actions()) {
            if (!entry->menu() || !FindCommandIn(entry->menu(), command))
                continue;
            for (QMenu *menu = entry->menu(); menu;) {
                QAction *step = nullptr;
                for (QAction *item : menu->actions()) {
                    if (CommandId(item) == command || (item->menu() && FindCommandIn(item->menu(), command)))
                        step = item;
                }
                path.append(step);
                menu = CommandId(step) == command ? nullptr : step->menu();
            }
            QMenu *menu = OpenTopMenu(entry);
            ASSERT_NE(menu, nullptr) << command;
            for (QAction *step : path) {
                ASSERT_TRUE(DownTo(menu, step)) << step->text().toStdString();
                if (step == path.last())
                    break;
                QTest::keyClick(menu, Qt::Key_Right);
                ASSERT_TRUE(WaitFor([step] { return OpenPopup() == step->menu(); }));
                menu = step->menu();
            }
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        FAIL() << "no menu holds " << command;
    }

    static constexpr int kMostAreas = 40;
};

TEST_P(KeyboardEndToEndTest, F6ReachesTheTableOfContentsEveryPaneAndTheFunctionWindowBothWays)
{
    CChildFrame *window = Frame().ActiveChildFrame();
    ASSERT_NE(window, nullptr);
    QWidget *index = Frame().PaneWidget(CMainFrame::LexicographicalPane);
    ASSERT_TRUE(CycleTo(index)) << "F6 never reaches the table of contents";
    // A round of F6 meets each area once and comes back; Shift+F6 walks it backwards.
    QList<QWidget *> round;
    do {
        round.append(Focus());
        QTest::keyClick(Focus(), Qt::Key_F6);
        ASSERT_NE(Focus(), nullptr);
    } while (!Holds(index, Focus()) && round.size() < kMostAreas);
    ASSERT_TRUE(Holds(index, Focus()));
    for (QWidget *part :
         {static_cast<QWidget *>(window->GetZupView()), window->RowView(CChildFrame::ViewKind::Content),
          window->RowView(CChildFrame::ViewKind::Logic), static_cast<QWidget *>(PaneTabs())}) {
        EXPECT_TRUE(std::any_of(round.begin(), round.end(), [part](QWidget *w) { return Holds(part, w); }))
            << part->metaObject()->className() << " is not in the round of F6";
    }
    for (qsizetype i = round.size() - 1; i >= 0; --i) {
        QTest::keyClick(Focus(), Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_EQ(Focus(), round[i]) << "Shift+F6 step " << i;
    }
    // The area the keyboard reached shows it with a ring.
    QWidget *mark = index->findChild<QWidget *>(QStringLiteral("FocusAreaMark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->size(), index->size());

    // Every pane behind its tab: the arrow keys choose it in the row of tabs, Shift+F6 enters it.
    for (int pane : {CMainFrame::HierarchicalPane, CMainFrame::StructureDiagramPane,
                     CMainFrame::FunctionListPane, CMainFrame::InspectionPane, CMainFrame::MemoPane,
                     CMainFrame::SttPane, CMainFrame::LexicographicalPane})
        ASSERT_NO_FATAL_FAILURE(EnterPane(pane));
}

TEST_P(KeyboardEndToEndTest, F10OpensEveryMenuAndTheArrowKeysReachEveryEnabledCommand)
{
    QStringList faults;
    int reachedCommands = 0;
    for (QAction *entry : Frame().menuBar()->actions()) {
        if (!entry->menu() || !entry->isVisible())
            continue;
        QMenu *menu = OpenTopMenu(entry);
        ASSERT_NE(menu, nullptr) << entry->text().toStdString();
        QSet<const QAction *> reached;
        ASSERT_NO_FATAL_FAILURE(Walk(menu, reached));
        // Walked again with each submenu open in turn, for the states its opening sets.
        QList<const QAction *> expected;
        Expected(menu, expected, faults);
        for (const QAction *action : expected) {
            if (!reached.contains(action))
                faults.append(QStringLiteral("%1 > %2 is not reached").arg(entry->text(), action->text()));
            else if (CommandId(action) > 0)
                ++reachedCommands;
        }
        while (OpenPopup())
            QTest::keyClick(OpenPopup(), Qt::Key_Escape);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GE(reachedCommands, 30);

    // A few commands open their dialogs by Enter; Escape closes each.
    for (int command : {Cmd::About, Cmd::EnvironmentalSettings, Cmd::QuantifierSettings,
                        Cmd::IntraMemberConsistencySettings}) {
        Frame().UpdateCommandUI();
        ModalScript script;
        QString title;
        script.Then([&title](QWidget *modal) {
            title = modal->windowTitle();
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
        });
        ASSERT_NO_FATAL_FAILURE(RunByKeys(command));
        ASSERT_TRUE(WaitFor([&script] { return script.Done() && !QApplication::activeModalWidget(); }))
            << "command " << command << " opened no dialog that Escape closes";
        EXPECT_FALSE(title.isEmpty()) << command;
    }
}

TEST_P(KeyboardEndToEndTest, TabLeavesTheContentColumnWritingNothingAndTheHeaderTabsInReadingOrder)
{
    CChildFrame *window = Frame().ActiveChildFrame();
    ASSERT_NE(window, nullptr);
    auto *content = qobject_cast<QTextEdit *>(window->RowView(CChildFrame::ViewKind::Content));
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(CycleTo(content));
    const QString before = content->toPlainText();
    const bool modified = m_app->m_bModified;
    QTest::keyClick(content, Qt::Key_Tab);
    EXPECT_FALSE(Holds(content, Focus())) << "Tab stays in the content column";
    ASSERT_TRUE(Holds(window, Focus()));
    QTest::keyClick(Focus(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), content) << "Shift+Tab does not come back";
    QTest::keyClick(content, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_FALSE(Holds(content, Focus()));
    EXPECT_EQ(content->toPlainText(), before);
    EXPECT_EQ(m_app->m_bModified, modified);
    EXPECT_FALSE(content->document()->isModified());

    // Ctrl+Tab writes the tab the content keeps.
    ASSERT_TRUE(CycleTo(content));
    QTest::keyClick(content, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focus(), content);
    EXPECT_EQ(content->toPlainText().count(u'\t'), before.count(u'\t') + 1);
    QTest::keyClick(content, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(content->toPlainText(), before);

    // The header: Tab goes from control to control in reading order, ← before ↑, ↓ and →.
    CZUPView *header = window->GetZupView();
    ASSERT_TRUE(CycleTo(header));
    const QList<int> order = {
        HeaderForm::OutlineNumber,     HeaderForm::MoveParent,  HeaderForm::MoveUp,
        HeaderForm::MoveDown,          HeaderForm::MoveChild,   HeaderForm::Name,
        HeaderForm::OpenClose,         HeaderForm::Requirement, HeaderForm::UpdateRequirement,
        HeaderForm::Attribute,         HeaderForm::CodeSymbol,  HeaderForm::UniqueLabel,
        HeaderForm::AssignUniqueLabel, HeaderForm::Reason,      HeaderForm::ReasonDetail,
        HeaderForm::OmitReason};
    header->Control(HeaderForm::OutlineNumber)->setFocus(Qt::TabFocusReason);
    QList<int> visited;
    while (Holds(header, Focus()) && visited.size() < order.size()) {
        visited.append(ControlId(Focus()));
        QTest::keyClick(Focus(), Qt::Key_Tab);
    }
    qsizetype last = -1;
    for (int id : visited) {
        const qsizetype at = order.indexOf(id);
        EXPECT_GT(at, last) << "Tab reaches control " << id << " out of reading order";
        last = at;
    }
    EXPECT_TRUE(visited.contains(HeaderForm::MoveParent) ||
                !header->Control(HeaderForm::MoveParent)->isEnabled());
    EXPECT_EQ(content->toPlainText(), before);
}

TEST_P(KeyboardEndToEndTest, FunctionsNewThenTheTableOfContentsPlacesItThroughItsContextMenu)
{
    auto *index = qobject_cast<QTreeView *>(Frame().PaneWidget(CMainFrame::LexicographicalPane));
    ASSERT_NE(index, nullptr);
    // Functions: the name, Tab to New, Space; then Tab to the list and the arrows to its row.
    ASSERT_NO_FATAL_FAILURE(EnterPane(CMainFrame::FunctionListPane));
    auto *list = qobject_cast<CFunctionListView *>(Frame().PaneWidget(CMainFrame::FunctionListPane));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(ControlId(Focus()), FunctionListView::NameEdit);
    const QString name = QStringLiteral("KeyboardMade");
    QTest::keyClicks(Focus(), name);
    QTest::keyClick(Focus(), Qt::Key_Tab);
    ASSERT_EQ(ControlId(Focus()), FunctionListView::New);
    QTest::keyClick(Focus(), Qt::Key_Space);
    CZupFunction *made = GetDocumentData().functionHolder.FindByName(name);
    ASSERT_NE(made, nullptr) << "New made nothing";
    // The new unit function may open in a window of its own, which takes the keys: F6 back.
    if (!Holds(list, Focus()))
        ASSERT_NO_FATAL_FAILURE(EnterPane(CMainFrame::FunctionListPane));
    while (Holds(list, Focus()) && !qobject_cast<QTreeView *>(Focus()))
        QTest::keyClick(Focus(), Qt::Key_Tab);
    auto *rows = qobject_cast<QTreeView *>(Focus());
    ASSERT_NE(rows, nullptr) << "Tab does not reach the list";
    const auto currentName = [rows] {
        return rows->currentIndex().siblingAtColumn(CFunctionListView::NameColumn).data().toString();
    };
    // The list fills itself again once the events at hand are handled.
    ASSERT_TRUE(WaitFor([rows, &name] {
        return !rows->model()
                    ->match(rows->model()->index(0, CFunctionListView::NameColumn), Qt::DisplayRole, name, 1,
                            Qt::MatchExactly)
                    .isEmpty();
    }));
    QTest::keyClick(rows, Qt::Key_Home);
    for (int i = 0; i < rows->model()->rowCount() && currentName() != name; ++i)
        QTest::keyClick(rows, Qt::Key_Down);
    ASSERT_EQ(currentName(), name);
    ASSERT_TRUE(WaitFor(
        [&] { return Frame().ActiveChildFrame() && Frame().ActiveChildFrame()->GetFunction() == made; }));

    // The table of contents, behind its tab now: Shift+F10 on its current item (the unit function
    // the list showed last), Down to "add the open unit function as a child", Enter.
    ASSERT_NO_FATAL_FAILURE(EnterPane(CMainFrame::LexicographicalPane));
    ASSERT_TRUE(index->currentIndex().isValid());
    PopupScript popups;
    bool offered = false;
    popups.Then([&offered](QMenu *menu) {
        QAction *add = FindCommandIn(menu, IndexCommand::AddCurrentAsChild);
        offered = add && add->isEnabled() && DownTo(menu, add);
        QTest::keyClick(menu, offered ? Qt::Key_Return : Qt::Key_Escape);
    });
    QTest::keyClick(index, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(WaitFor([&popups] { return popups.Done(); }));
    ASSERT_TRUE(offered) << "the context menu offers no placing of the open unit function";
    ASSERT_TRUE(WaitFor([&] { return made->PrimaryParent != nullptr; }))
        << "the new unit function is not placed";

    // The arrows reach it in the table of contents; the menu key opens its context menu, whose
    // Copy the arrows reach and Enter runs; on the root, "Paste as" is reached through its submenu.
    for (int i = 0; i < kMostAreas && !index->currentIndex().data().toString().contains(name); ++i)
        QTest::keyClick(index, i == 0 ? Qt::Key_Right : Qt::Key_Down);
    ASSERT_TRUE(index->currentIndex().data().toString().contains(name));
    bool copied = false;
    popups.Then([&copied](QMenu *menu) {
        QAction *copy = FindCommandIn(menu, IndexCommand::Copy);
        copied = copy && copy->isEnabled() && DownTo(menu, copy);
        QTest::keyClick(menu, copied ? Qt::Key_Return : Qt::Key_Escape);
    });
    QTest::keyClick(index, Qt::Key_Menu);
    ASSERT_TRUE(WaitFor([&popups] { return popups.Done(); }));
    EXPECT_TRUE(copied);
    QTest::keyClick(index, Qt::Key_Home);
    bool pasteReached = false;
    popups.Then([&pasteReached](QMenu *menu) {
        QAction *paste = FindCommandIn(menu, IndexCommand::PasteAsChild);
        QAction *submenu = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->menu() && action->menu()->actions().contains(paste))
                submenu = action;
        }
        if (submenu && submenu->isEnabled() && DownTo(menu, submenu)) {
            QTest::keyClick(menu, Qt::Key_Right);
            pasteReached = WaitFor([submenu] { return OpenPopup() == submenu->menu(); }) &&
                           DownTo(submenu->menu(), paste) && paste->isEnabled();
            QTest::keyClick(submenu->menu(), Qt::Key_Escape);
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::keyClick(index, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(WaitFor([&popups] { return popups.Done(); }));
    EXPECT_TRUE(pasteReached);
    EXPECT_TRUE(Holds(index, Focus()));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, KeyboardEndToEndTest,
                         ::testing::Values(kLanguageJapanese, kLanguageEnglish));

} // namespace
