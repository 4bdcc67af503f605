#pragma once

#include <QString>

#include <optional>

class CAbstractIndexItem;
class CZupFunction;

// Which placements an isolation replaces by copies.
enum class IsolationScope { SelectedOnly = 0, WithDescendants = 1 };

// What the index commands ask of the dialogs and panes. The panes implement it
// with the real dialogs; tests answer from a script.
class CIndexCommandHost
{
  public:
    virtual ~CIndexCommandHost() = default;

    // The name of a new unit function, or nothing when the user cancels.
    virtual std::optional<QString> AskNewFunctionName() = 0;
    virtual std::optional<IsolationScope> AskIsolationScope() = 0;
    // The name of the copy that replaces a shared unit function, or nothing.
    virtual std::optional<QString> AskIsolationName(const QString &proposal) = 0;
    // The move window for the node; it moves the node itself when confirmed.
    virtual void RunMoveWindow(CAbstractIndexItem &node) = 0;
    // The rename window for the unit function; it renames it itself when confirmed.
    virtual void RunRenameDialog(CZupFunction &function) = 0;
    // The batch deletion of the nodes ticked in the table of contents.
    virtual void DeleteCheckedIndexItems() = 0;
    // Switches the table of contents' batch-deletion check mode.
    virtual void ToggleBatchDeletionMode() = 0;
};
