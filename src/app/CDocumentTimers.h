#pragma once

class CMainFrame;
class QTimer;

// The document's two timers on the frame: the notify timer polls a document
// opened to be notified, the auto-save timer saves it. While paused, started
// timers wait for the last resume.
class CDocumentTimers
{
  public:
    explicit CDocumentTimers(CMainFrame &frame);

    void StartNotify();
    void StopNotify();
    void StartAutoSave(int minutes);
    void StopAutoSave();
    void Pause();
    void Resume();
    bool IsActive(int timerId) const;
    // True when the timer is started, whether or not it is held back by a pause.
    bool IsStarted(int timerId) const;

  private:
    QTimer *Timer(int timerId) const;
    void ApplyState(int timerId);
    void OnTimer(int timerId);

    CMainFrame &m_frame;
    QTimer *m_notifyTimer = nullptr;
    QTimer *m_autoSaveTimer = nullptr;
    bool m_notifyStarted = false;
    bool m_autoSaveStarted = false;
    int m_pauses = 0;
};
