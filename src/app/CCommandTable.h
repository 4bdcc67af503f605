#pragma once

#include <QKeySequence>

#include <functional>
#include <map>
#include <vector>

// The main frame's commands, one row each: the command id, what it does, the
// rule that offers it and its shortcut. A command without a row does nothing
// and is not offered.
class CCommandTable
{
  public:
    enum class Rule {
        Always,     // offered whenever it has a handler
        Document,   // only while a document is held
        Registered, // only while what it needs has registered (the row's predicate)
        Never,      // the frame never offers it; a function window may
    };
    struct stRow
    {
        Rule rule = Rule::Always;
        std::function<void()> handler;
        // An extra condition of any rule; Registered rows depend on it alone.
        std::function<bool()> enabled;
    };

    // Enters a row, replacing an earlier row of the id.
    void Add(int commandId, Rule rule, std::function<void()> handler, std::function<bool()> enabled = {});
    const stRow *Find(int commandId) const;
    bool IsEnabled(int commandId, bool hasDocument) const;
    // Runs the handler when the command is enabled; false when it was not.
    bool Run(int commandId, bool hasDocument) const;
    std::vector<int> Ids() const;

    // The designed shortcut of a command, empty when it has none.
    static QKeySequence Shortcut(int commandId);
    // The commands with a shortcut, in id order.
    static std::vector<int> ShortcutCommands();

  private:
    std::map<int, stRow> m_rows;
};
