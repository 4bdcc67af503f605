/*
 * Decides whether a command can run and who carries it out. The active view is asked first, for
 * the state as well as for the run, and the command table answers what the view leaves open.
 * Running repeats the test, so a state that changed since a menu was drawn still counts.
 */
#include "app/CFrameCommands.h"

#include "app/CEditFocus.h"
#include "app/CFrameMenus.h"
#include "app/CMainFrame.h"
#include "app/CWorkerRuns.h"
#include "app/CZUPApp.h"
#include "app/CZUPView.h"
#include "model/CDocumentData.h"
#include "model/CDocumentRun.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

#include <QAction>

namespace {

namespace Cmd = MainCommand;

bool HasDocument()
{
    return GetDocumentData().documentExists != 0;
}

} // namespace

CFrameCommands::CFrameCommands(CMainFrame &frame) : m_frame(frame) {}

void CFrameCommands::Bind(int commandId, Rule rule, std::function<void()> handler,
                          std::function<bool()> enabled)
{
    m_table.Add(commandId, rule, std::move(handler), std::move(enabled));
}

bool CFrameCommands::IsEnabled(int commandId) const
{
    // Busy with a search or registration, or while a long run holds the
    // document's data, the frame takes no commands.
    if (!m_frame.WorkerRuns().IsReady() || CDocumentRun::IsAnyRunning())
        return false;
    // Asked before the view, so that Delete or Paste pressed in an index pane cannot act on the
    // function window's text.
    if (IsEditCommand(commandId) && FocusInIndexPane())
        return false;
    if (const CZUPView *view = HasApp() ? theApp().GetActiveZupView() : nullptr) {
        // An empty answer means the view has no say and the table decides; false is a definite no
        // and ends the search.
        if (const std::optional<bool> enabled = view->CommandEnabled(commandId))
            return *enabled;
    }
    // A command without a handler does nothing, so it is not offered.
    return m_table.IsEnabled(commandId, HasDocument());
}

void CFrameCommands::Run(int commandId)
{
    if (!IsEnabled(commandId))
        return;
    if (CZUPView *view = HasApp() ? theApp().GetActiveZupView() : nullptr) {
        // True means the view has dealt with the command. Going on to the table would carry it out
        // twice.
        if (view->RouteCommand(commandId))
            return;
    }
    m_table.Run(commandId, HasDocument());
}

bool CFrameCommands::IsEditCommand(int commandId)
{
    switch (commandId) {
    case Cmd::EditClear:
    case Cmd::EditUndo:
    case Cmd::EditRedo:
    case Cmd::EditPaste:
    case Cmd::EditCut:
    case Cmd::EditCopy:
    case Cmd::EditSelectAll:
        return true;
    default:
        return false;
    }
}

bool CFrameCommands::FocusInIndexPane() const
{
    const QWidget *focus = CEditFocus::Widget();
    if (!focus)
        return false;
    for (int pane : {CMainFrame::HierarchicalPane, CMainFrame::LexicographicalPane}) {
        // A pane that is not built yet gives null and cannot hold the focus.
        const QWidget *view = m_frame.BuiltPaneWidget(pane);
        if (view && (view == focus || view->isAncestorOf(focus)))
            return true;
    }
    return false;
}

void CFrameCommands::AddShortcutActions(const CFrameMenus &menus)
{
    for (int id : CCommandTable::ShortcutCommands()) {
        // A menu action already carries this shortcut. Qt treats the same shortcut on two actions
        // as ambiguous and triggers neither.
        if (menus.FindDocumentMenuCommand(id))
            continue;
        auto *action = new QAction(&m_frame);
        SetCommandId(action, id);
        action->setShortcut(CCommandTable::Shortcut(id));
        QObject::connect(action, &QAction::triggered, &m_frame,
                         [&frame = m_frame, id] { frame.OnCommand(id); });
        // Adding the action to the frame makes its shortcut work without any menu showing it.
        m_frame.addAction(action);
    }
}
