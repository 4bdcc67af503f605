#include "app/CFrameToolBars.h"

#include "app/CFrameMenus.h"
#include "app/CMainFrame.h"
#include "catalogue/CMessageCatalog.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QToolBar>

namespace {

namespace Cmd = MainCommand;

constexpr int kStandardToolBarId = 129;
constexpr int kNavigationToolBarId = 797;

} // namespace

CFrameToolBars::CFrameToolBars(CMainFrame &frame) : m_frame(frame) {}

void CFrameToolBars::Create(const CFrameMenus &menus)
{
    const bool japanese = GetMessageCatalog().GetLanguage() == kLanguageJapanese;
    m_standardBar =
        m_frame.addToolBar(japanese ? QStringLiteral("標準") : Capitalize(QStringLiteral("standard")));
    m_standardBar->setObjectName(QStringLiteral("ToolBar%1").arg(kStandardToolBarId));
    const int standardCommands[] = {Cmd::FileNew,
                                    Cmd::FileSave,
                                    Cmd::EditCut,
                                    Cmd::EditCopy,
                                    Cmd::EditPaste,
                                    Cmd::Print,
                                    Cmd::DescriptionSupportSettings,
                                    Cmd::InspectCurrentTotal,
                                    Cmd::InspectAllTotal,
                                    Cmd::ListOfAssumptionsAndConclusions};
    for (int id : standardCommands) {
        if (QAction *action = menus.FindDocumentMenuCommand(id))
            m_standardBar->addAction(action);
    }
    // The two total inspections share their menu text; on the bar each says its scope.
    const std::pair<int, QString> inspections[] = {
        {Cmd::InspectCurrentTotal, GetMessageCatalog().TotalInspectionOfCurrentFunction()},
        {Cmd::InspectAllTotal, GetMessageCatalog().TotalInspectionOfAllFunctions()}};
    for (const auto &[id, caption] : inspections) {
        if (QAction *action = menus.FindDocumentMenuCommand(id)) {
            action->setIconText(caption);
            action->setToolTip(caption);
        }
    }
    m_navigationBar = m_frame.addToolBar(GetMessageCatalog().Move());
    m_navigationBar->setObjectName(QStringLiteral("ToolBar%1").arg(kNavigationToolBarId));
    for (int id : {Cmd::NavigateBack, Cmd::NavigateNext}) {
        if (QAction *action = menus.FindDocumentMenuCommand(id))
            m_navigationBar->addAction(action);
    }
}

QList<QAction *> CFrameToolBars::ToggleViewActions() const
{
    return {m_standardBar->toggleViewAction(), m_navigationBar->toggleViewAction()};
}
