/*
 * Fills the frame's two toolbars with actions taken from the document menus, so a button and its
 * menu item share one enabled state and one trigger. Create must run after the menus exist and
 * before ToggleViewActions. It first adds the buttons, then goes through the picture table to give
 * each action an icon and a tool tip. Most tips are derived from the menu text and follow it when
 * it changes; the two total inspections get tips of their own.
 */
#include "app/CFrameToolBars.h"

#include "app/CFrameMenus.h"
#include "app/CMainFrame.h"
#include "catalogue/CMessageCatalog.h"
#include "platform/ui/CSymbolicIconEngine.h"
#include "ui/CommandIds.h"

#include <QAction>
#include <QRegularExpression>
#include <QToolBar>

#include <map>

namespace {

namespace Cmd = MainCommand;

// These numbers end up in the toolbars' object names, by which QMainWindow finds a bar in a saved
// layout; a changed number would no longer match.
constexpr int kStandardToolBarId = 129;
constexpr int kNavigationToolBarId = 797;

// A button's picture: the icon theme's of the freedesktop name, else the program's own drawing.
struct stButtonPicture
{
    int command;
    // Each row of the table sets either the theme name or the drawing and leaves the other null.
    const char *themeName;
    const char *drawing;
};

// A command needs a row here to get its icon and its tool tip; being listed for a bar in Create
// gives it only the button.
const stButtonPicture kPictures[] = {
    {Cmd::FileNew, "document-new", nullptr},
    {Cmd::FileSave, "document-save", nullptr},
    {Cmd::EditCut, "edit-cut", nullptr},
    {Cmd::EditCopy, "edit-copy", nullptr},
    {Cmd::EditPaste, "edit-paste", nullptr},
    {Cmd::Print, "document-print", nullptr},
    {Cmd::DescriptionSupportSettings, "accessories-dictionary", nullptr},
    {Cmd::InspectCurrentTotal, nullptr, ":/pictures/inspect-current.svg"},
    {Cmd::InspectAllTotal, nullptr, ":/pictures/inspect-all.svg"},
    {Cmd::ListOfAssumptionsAndConclusions, nullptr, ":/pictures/conditions-and-conclusions.svg"},
    {Cmd::NavigateBack, "go-previous", nullptr},
    {Cmd::NavigateNext, "go-next", nullptr},
};

// The steps depend on their order. The bracketed mnemonic goes first, while its ampersand is still
// there to match; otherwise "(N)" would stay behind.
QString ButtonCaption(const QString &menuText)
{
    // "新規作成(&N)", "&New\tCtrl+N" and "Find..." read "新規作成", "New" and "Find".
    static const QRegularExpression bracketedMnemonic(QStringLiteral("\\s*\\(&[^)]\\)"));
    // Matches only at the end of the text, so dots inside a caption are kept.
    static const QRegularExpression trailingDots(QStringLiteral("(\\.\\.\\.|…)$"));
    QString caption = menuText.section(u'\t', 0, 0);
    caption.remove(bracketedMnemonic);
    // A doubled ampersand stands for a real one and is parked as \x01 while the single ones are
    // removed: "Cut && &Paste" becomes "Cut \x01 &Paste", then "Cut \x01 Paste", then "Cut &
    // Paste".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    // Trimmed twice: first so that the dots stand at the very end, then to drop a space that stood
    // before them.
    return caption.trimmed().remove(trailingDots).trimmed();
}

// The button's tool tip is its menu item's caption, also after the menus are re-texted.
void FollowMenuCaption(QAction *action)
{
    // Setting the tip makes the action emit changed, which runs this again; the second run finds
    // the tip equal and stops.
    const auto follow = [action] {
        const QString caption = ButtonCaption(action->text());
        if (action->toolTip() != caption)
            action->setToolTip(caption);
    };
    follow();
    QObject::connect(action, &QAction::changed, action, follow);
}

// The picture is checked at the size the bar shows it, so the first paint draws it once.
void GivePicture(QAction *action, const stButtonPicture &picture, const QSize &size)
{
    // A null name or drawing becomes a null QString here.
    action->setIcon(CSymbolicIconEngine::Make(QString::fromLatin1(picture.themeName),
                                              QString::fromLatin1(picture.drawing), size));
}

} // namespace

CFrameToolBars::CFrameToolBars(CMainFrame &frame) : m_frame(frame) {}

void CFrameToolBars::Create(const CFrameMenus &menus)
{
    CSymbolicIconEngine::FindIconThemes();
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
        // A command that the menus do not have simply gets no button.
        if (QAction *action = menus.FindDocumentMenuCommand(id))
            m_standardBar->addAction(action);
    }
    m_navigationBar = m_frame.addToolBar(GetMessageCatalog().Move());
    m_navigationBar->setObjectName(QStringLiteral("ToolBar%1").arg(kNavigationToolBarId));
    for (int id : {Cmd::NavigateBack, Cmd::NavigateNext}) {
        if (QAction *action = menus.FindDocumentMenuCommand(id))
            m_navigationBar->addAction(action);
    }
    // The two total inspections share their menu text; on the bar each says its scope.
    const std::map<int, QString> scopeCaptions = {
        {Cmd::InspectCurrentTotal, GetMessageCatalog().TotalInspectionOfCurrentFunction()},
        {Cmd::InspectAllTotal, GetMessageCatalog().TotalInspectionOfAllFunctions()}};
    // One pass serves both bars, so the navigation icons are also made at the standard bar's icon
    // size.
    for (const stButtonPicture &picture : kPictures) {
        QAction *action = menus.FindDocumentMenuCommand(picture.command);
        if (!action)
            continue;
        GivePicture(action, picture, m_standardBar->iconSize());
        const auto scoped = scopeCaptions.find(picture.command);
        if (scoped == scopeCaptions.end()) {
            FollowMenuCaption(action);
            continue;
        }
        // Sets the short text and the tip but not the action's text, so the menu item reads as
        // before.
        action->setIconText(scoped->second);
        action->setToolTip(scoped->second);
    }
}

// Both bars are null until Create has run, so it must come first.
QList<QAction *> CFrameToolBars::ToggleViewActions() const
{
    return {m_standardBar->toggleViewAction(), m_navigationBar->toggleViewAction()};
}
