/*
 * Rebuilds the changing parts of the menus from current data when Fill is called. The list fillers
 * first delete what they added at the last opening, recognised by command id range or by a
 * property on the separator, so the menu's fixed entries stay in place; the bars menu is cleared
 * whole instead. A list entry's id is the start of its range plus its index, which lets the id
 * alone tell which item was clicked. In the move menu the history is filled before the instances
 * and placed ahead of them.
 */
#include "app/CMenuLists.h"

#include "app/CChildFrame.h"
#include "app/CFrameMenus.h"
#include "app/CFramePanes.h"
#include "app/CFrameToolBars.h"
#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/WindowPlacement.h"
#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

#include <QGuiApplication>
#include <QMenu>

namespace {

namespace Cmd = MainCommand;

// Marks the separator before the instance list, which goes with the list.
constexpr char kInstanceSeparator[] = "instanceListSeparator";
// Marks the separator before the window history, which goes with the history.
constexpr char kHistorySeparator[] = "historyListSeparator";

} // namespace

// Only references are kept, so the frame, menus, panes and tool bars must outlive this object.
CMenuLists::CMenuLists(CMainFrame &frame, CFrameMenus &menus, const CFramePanes &panes,
                       const CFrameToolBars &toolBars)
    : m_frame(frame), m_menus(menus), m_panes(panes), m_toolBars(toolBars)
{
}

void CMenuLists::AddRecentFilesMenu(QMenu *menu, QAction *anchor)
{
    // Each fill inserts before this action, so it must live as long as the menu is filled. A
    // second call for the same menu replaces the anchor.
    m_recentAnchors[menu] = anchor;
}

void CMenuLists::SetBarsMenu(QMenu *menu)
{
    m_barsMenu = menu;
}

void CMenuLists::SetMoveMenu(QMenu *menu)
{
    m_moveMenu = menu;
}

void CMenuLists::Fill(QMenu *menu)
{
    // The tests are independent: a menu registered for several lists gets them all, and one
    // registered for none is left alone.
    if (m_recentAnchors.count(menu))
        FillRecentFiles(menu);
    if (menu == m_barsMenu)
        FillBarsMenu();
    if (menu == m_moveMenu) {
        FillHistoryList(menu);
        FillInstanceList(menu);
    }
}

void CMenuLists::FillRecentFiles(QMenu *menu)
{
    // actions() returns a copy of the list, so deleting an action, which also takes it out of the
    // menu, does not disturb the loop.
    for (QAction *action : menu->actions()) {
        const int id = CommandId(action);
        if (id >= Cmd::RecentFileFirst && id <= Cmd::RecentFileLast)
            delete action;
    }
    // Without the application object the old entries are gone and nothing replaces them.
    if (!HasApp())
        return;
    QAction *anchor = m_recentAnchors.at(menu);
    const QStringList files = theApp().RecentFiles();
    // Files beyond the id range are left out, as their ids would run into those of other commands.
    for (int i = 0; i < files.size() && Cmd::RecentFileFirst + i <= Cmd::RecentFileLast; ++i) {
        const int id = Cmd::RecentFileFirst + i;
        QString path = files[i];
        // The number is the mnemonic, and an & in the path is doubled to be shown as a character:
        // a&b.txt as the first file gives "&1 a&&b.txt". The path is filled in last, so a %1
        // inside it is not taken for a placeholder.
        auto *action = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(path.replace(u'&', QStringLiteral("&&"))), menu);
        SetCommandId(action, id);
        QObject::connect(action, &QAction::triggered, &m_frame,
                         [&frame = m_frame, id] { frame.OnCommand(id); });
        menu->insertAction(anchor, action);
    }
}

void CMenuLists::FillBarsMenu()
{
    // clear() deletes only actions the menu owns, such as the separator; toggle actions owned
    // elsewhere are just taken out and can be added again.
    m_barsMenu->clear();
    m_barsMenu->addActions(m_toolBars.ToggleViewActions());
    m_barsMenu->addSeparator();
    m_barsMenu->addActions(m_panes.ToggleViewActions());
}

void CMenuLists::FillHistoryList(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        const int id = CommandId(action);
        if ((id >= Cmd::HistoryFirst && id <= Cmd::HistoryLast) ||
            action->property(kHistorySeparator).toBool())
            delete action;
    }
    const QList<CChildFrame *> history = HasApp() ? theApp().m_History : QList<CChildFrame *>();
    if (history.isEmpty())
        return;
    // Right after Back and Forward, before the instance list of the last opening.
    QAction *anchor = nullptr;
    // With no instance list in the menu the anchor stays null, and insertAction then appends.
    for (QAction *action : menu->actions()) {
        if (action->property(kInstanceSeparator).toBool()) {
            anchor = action;
            break;
        }
    }
    auto *separator = new QAction(menu);
    separator->setSeparator(true);
    separator->setProperty(kHistorySeparator, true);
    menu->insertAction(anchor, separator);
    for (int i = 0; i < history.size() && Cmd::HistoryFirst + i <= Cmd::HistoryLast; ++i) {
        const int id = Cmd::HistoryFirst + i;
        auto *action = new QAction(history[i]->windowTitle().replace(u'&', QStringLiteral("&&")), menu);
        SetCommandId(action, id);
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, &m_frame,
                         [&frame = m_frame, id] { frame.OnCommand(id); });
        menu->insertAction(anchor, action);
    }
}

void CMenuLists::FillInstanceList(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        const int id = CommandId(action);
        if ((id >= Cmd::InstanceFirst && id <= Cmd::InstanceLast) ||
            action->property(kInstanceSeparator).toBool())
            delete action;
    }
    CInstanceTable table;
    // A table that cannot be opened counts as empty, and then no separator is added either.
    const QList<stInstanceEntry> entries = table.Open() ? table.Entries() : QList<stInstanceEntry>();
    if (entries.isEmpty())
        return;
    menu->addSeparator()->setProperty(kInstanceSeparator, true);
    const qint64 ownProcess = QCoreApplication::applicationPid();
    for (int i = 0; i < entries.size() && Cmd::InstanceFirst + i <= Cmd::InstanceLast; ++i) {
        QString title =
            entries[i].title.isEmpty() ? QGuiApplication::applicationDisplayName() : entries[i].title;
        QAction *action =
            m_menus.AddMenuCommand(menu, Cmd::InstanceFirst + i, title.replace(u'&', QStringLiteral("&&")));
        action->setCheckable(true);
        action->setChecked(entries[i].processId == ownProcess);
    }
}

void CMenuLists::ActivateInstance(QWidget &frame, int index)
{
    // The table is read afresh, because instances can start or end after the menu was filled. The
    // index counts into this new list, and one outside it does nothing.
    CInstanceTable table;
    const QList<stInstanceEntry> entries = table.Open() ? table.Entries() : QList<stInstanceEntry>();
    if (index < 0 || index >= entries.size())
        return;
    const stInstanceEntry &entry = entries[index];
    if (entry.processId != QCoreApplication::applicationPid()) {
        BringInstanceToFront(entry);
        return;
    }
    BringWindowToFront(frame);
}
