#pragma once

#include <memory>

class CAbstractIndexItem;
class CIndexCommandHost;
class CIndexItemCommands;
class QMenu;
class QPoint;
class QWidget;

// The context menu that the index panes open on a node: built as designed (full
// or simple kind, Japanese texts, every item with its command id), re-texted by
// command id, given its check mark and enabled states, shown, and its command run.
class CIndexItemContextMenu
{
  public:
    // The menu of the kind (IndexMenuLevel) as designed.
    static std::unique_ptr<QMenu> Build(unsigned level);
    // Check mark on the current kind; the pastes only while a cut or copy waits;
    // the rest as the commands allow.
    static void ApplyStates(QMenu *menu, const CIndexItemCommands &commands, unsigned level);
    // Shows the node's menu at the screen point and runs the chosen command, asking
    // through the host.
    static void TrackContextMenu(CAbstractIndexItem &node, const QPoint &screenPoint,
                                 CIndexCommandHost &host);
    // The same with the dialogs parented to the owner.
    static void TrackContextMenu(CAbstractIndexItem &node, const QPoint &screenPoint, QWidget *owner);
};

// Gives every item of the index menu its catalogue text and retitles its two submenus.
void TranslateIndexItemMenu(QMenu *menu);
