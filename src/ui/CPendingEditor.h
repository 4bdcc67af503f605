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
    // The commit writes the text typed and not yet taken into the document, as
    // leaving the field would, and marks the document modified when it changes it.
    explicit CPendingEditor(std::function<void()> commit);
    ~CPendingEditor();
    CPendingEditor(const CPendingEditor &) = delete;
    CPendingEditor &operator=(const CPendingEditor &) = delete;

    // Every editor commits, in the order they were made. A commit may open or
    // close windows: an editor gone meanwhile is skipped, one made meanwhile
    // waits for the next save.
    static void CommitAll();
    // The editors that exist now.
    static int Count();

  private:
    std::function<void()> m_commit;
    uint64_t m_serial;
};
