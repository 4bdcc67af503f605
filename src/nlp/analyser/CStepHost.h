#pragma once

#include <QString>

// What a conversion step asks of whoever runs it: messages, a question,
// progress, a status line, results lines and the user's request to stop.
// The dialogs implement it across threads; tests record it.
class CStepHost
{
  public:
    virtual ~CStepHost() = default;

    virtual void ShowMessage(const QString &text) = 0;
    virtual bool AskYesNo(const QString &text) = 0;
    // Percent of the running step, 0 to 100.
    virtual void SetProgress(int percent) = 0;
    virtual void SetStatus(const QString &text) = 0;
    // A line for the results pane, shown when the run has ended.
    virtual void Report(const QString &line) = 0;
    // True once after the user asked to stop; the request is then consumed.
    virtual bool TakeStopRequest() = 0;
};
