#pragma once

#include <QList>
#include <QString>

#include <memory>

class CFramePanes;
class CFrameToolBars;
class CMainFrame;
class CMenuLists;
class QAction;
class QMenu;
class QWidget;

// The frame's menus: the bar of the frame alone and the bar with the document
// menus, each item carrying its command id; which bar is shown, its texts from
// the catalogue and the enabling of its commands.
class CFrameMenus
{
  public:
    CFrameMenus(CMainFrame &frame, const CFramePanes &panes, const CFrameToolBars &toolBars);
    ~CFrameMenus();

    void Build();
    // Chooses the bar with or without the document menus, re-texts it and updates the enabling.
    void UpdateMenuBar();
    // While a document is on its way (the start opens or creates one), the bar has its menus.
    void ExpectDocument(bool expected);
    // Re-texts the menus through the catalogue and applies the commands' enabling rules.
    void Retranslate();
    void UpdateCommandUI();
    // The command with that id on the menu bar shown now.
    QAction *FindCommandAction(int commandId) const;
    QAction *FindDocumentMenuCommand(int commandId) const;
    // A menu item that runs its command through the frame, with the command's shortcut.
    QAction *AddMenuCommand(QMenu *menu, int commandId, const QString &text);

  private:
    QMenu *NewMenu(const QString &title, QWidget *parent = nullptr);
    QMenu *BuildFileMenu(bool withDocument);
    QMenu *BuildEditMenu();
    QMenu *BuildLanguageProcessingMenu();
    QMenu *BuildSemanticsMenu();
    QMenu *BuildInspectionMenu();
    QMenu *BuildPlotMenu();
    QMenu *BuildCollaborationMenu();
    QMenu *BuildViewMenu();
    QMenu *BuildSettingsMenu();
    QMenu *BuildLanguagesMenu();
    QMenu *BuildHelpMenu();
    QList<QMenu *> ShownMenus() const;
    void OnPopupAboutToShow(QMenu *menu);

    CMainFrame &m_frame;
    std::unique_ptr<CMenuLists> m_lists;
    // The bar with the document menus, and the bar of the frame alone.
    QList<QMenu *> m_documentMenus;
    QList<QMenu *> m_frameMenus;
    bool m_menusShown = false;
    bool m_showingDocumentMenus = false;
    bool m_documentExpected = false;
};
