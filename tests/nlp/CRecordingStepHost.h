/*
 * Stands in for the user in tests of conversion steps: it appends what it is told to lists,
 * answers questions from a preset value and hands out a stop request once.
 */
#pragma once

#include "nlp/analyser/CStepHost.h"

#include <QList>
#include <QStringList>

#include <functional>

// Records what a conversion step tells the user and stops when told to.
class CRecordingStepHost : public CStepHost
{
  public:
    void ShowMessage(const QString &text) override { messages.append(text); }
    bool AskYesNo(const QString &text) override
    {
        questions.append(text);
        return answer;
    }
    void SetProgress(int percent) override
    {
        progress.append(percent);
        // Calling an empty std::function throws, and by default no callback is set.
        if (onProgress)
            onProgress(percent);
    }
    void SetStatus(const QString &text) override { statuses.append(text); }
    void Report(const QString &line) override { reports.append(line); }
    bool TakeStopRequest() override
    {
        // The request is cleared as it is read, so one setting stops one run.
        const bool stop = stopRequested;
        stopRequested = false;
        return stop;
    }

    QStringList messages;
    QStringList questions;
    QList<int> progress;
    QStringList statuses;
    QStringList reports;
    bool answer = true;
    bool stopRequested = false;
    std::function<void(int)> onProgress;
};
