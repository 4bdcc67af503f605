#pragma once

#include <functional>

// A long run that holds the document's data while the events of the user
// interface go on being handled: an import, an inspection, a search, a
// conversion, the results pane writing a long list. While one lives, the shell
// takes no command and its save and reload timers wait; a close or a reload
// that comes anyway (another instance's request, the window system's close
// box, a file changed on disk) waits for the runs to end instead of freeing
// what they still use. Runs are made and ended on the interface thread; they
// nest.
class CDocumentRun
{
  public:
    // stop: asks the run to end at its next step; empty for a run that cannot end early.
    explicit CDocumentRun(std::function<void()> stop = {});
    ~CDocumentRun();
    CDocumentRun(const CDocumentRun &) = delete;
    CDocumentRun &operator=(const CDocumentRun &) = delete;

    static bool IsAnyRunning();
    // Runs the step at once when no run holds the document; otherwise asks
    // every run to stop and runs the step from the event loop once the last
    // run has ended.
    static void AfterRuns(std::function<void()> step);

  private:
    std::function<void()> m_stop;
};
