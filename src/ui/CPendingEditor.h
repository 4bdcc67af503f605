#pragma once

#include <cstdint>
#include <functional>

// One place the user types into whose text reaches the document only when it
// is committed: leaving a line or a field, or ending a dialog. Such an editor
// keeps one of these for its lifetime; every save path commits all of them
// before it writes (CommitAll), so that a save, whatever started it, writes
// what the user sees and never marks as saved a text it did not write.
class CPendingEditor
{
  public:
    // What a save takes of the text typed so far.
    enum class Scope {
        // Everything, as leaving each place would: a save the user asked for.
        Everything,
        // Only text whose commit stores a value. Text whose commit moves,
        // renames, creates or may refuse stays as typed: a timer never runs
        // such a command on text the user is still typing.
        PlainValues,
    };
    // Commits the typed text that the scope takes; true when it left typed text uncommitted.
    using Commit = std::function<bool(Scope)>;

    // An editor whose commit only stores values: it runs at every save.
    explicit CPendingEditor(std::function<void()> storeValues);
    // The commit writes the text typed and not yet taken into the document, as
    // leaving the field would, and marks the document modified when it changes it.
    explicit CPendingEditor(Commit commit);
    ~CPendingEditor();
    CPendingEditor(const CPendingEditor &) = delete;
    CPendingEditor &operator=(const CPendingEditor &) = delete;

    // Every editor commits what the scope takes, in the order they were made;
    // true when some typed text was left as it is. A commit may open or close
    // windows: an editor gone meanwhile is skipped, one made meanwhile waits
    // for the next save.
    static bool CommitAll(Scope scope = Scope::Everything);
    // The editors that exist now.
    static int Count();

  private:
    Commit m_commit;
    uint64_t m_serial;
};
