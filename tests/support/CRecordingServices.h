#pragma once

#include "model/CCoreServices.h"

#include <QList>

#include <functional>
#include <ostream>

// Records every call the core makes into the user interface, and answers
// questions from a queue (default: the first button of the set).
class CRecordingServices : public CCoreServices
{
  public:
    struct Message
    {
        QString text;
        Icon icon;
        Buttons buttons;
    };
    struct ResultLine
    {
        QString text;
        uint64_t functionId;
        int64_t value;
        bool toHeader = false; // jumps to the function's header rather than to the function

        bool operator==(const ResultLine &other) const = default;
        friend void PrintTo(const ResultLine &line, std::ostream *out)
        {
            *out << '"' << line.text.toStdString() << "\" " << line.functionId << ' ' << line.value
                 << (line.toHeader ? " header" : "");
        }
    };

    CRecordingServices() { CCoreServices::Install(this); }
    ~CRecordingServices() override { CCoreServices::Install(nullptr); }

    void UpdateAllPanes() override { ++refreshCount; }
    Answer MessageBox(const QString &text, Icon icon, Buttons buttons) override
    {
        messages.append({text, icon, buttons});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
    }
    void AddResultLine(const QString &text, uint64_t functionId, int64_t value) override
    {
        results.append({text, functionId, value});
    }
    void AddHeaderJumpLine(const QString &text, uint64_t functionId) override
    {
        results.append({text, functionId, 0, true});
    }
    void ClearResults() override { results.clear(); }
    void CloseFunctionWindow(const CZupFunction *function) override { closedWindows.append(function); }
    std::optional<ActiveWindow> ActiveFunctionWindow() const override { return activeWindow; }
    void ShowFunctionWindow(CZupFunction *function) override { openedWindows.append(function); }
    void ShowFunctionWindowAt(CZupFunction *function, const std::vector<uint32_t> &path) override
    {
        shownWindows.append({function, path});
    }
    void IndexSelectionChanged(const CAbstractIndexItem &selected) override
    {
        selectedItems.append(&selected);
    }
    void EnsureIndexItemVisible(const CAbstractIndexItem &item) override { visibleItems.append(&item); }
    void ApplyColumnLayoutToViews(bool oldInputShown, bool oldOutputShown) override
    {
        columnLayouts.append({oldInputShown, oldOutputShown});
    }
    void SetDocumentModified() override { ++modifiedCount; }
    void ShowResults() override { ++showResultsCount; }
    void PauseDocumentTimers() override
    {
        ++timerPauses;
        ++pausedTimers;
    }
    void ResumeDocumentTimers() override { --pausedTimers; }
    QString DocumentPath() const override { return documentPath; }
    bool LaunchInstance(const QString &path, int number) override
    {
        launches.append({path, number});
        return true;
    }
    bool SaveNewVersion(const stVersionRecord &record) override
    {
        return saveNewVersion ? saveNewVersion(record) : false;
    }

    int refreshCount = 0;
    QList<Message> messages;
    QList<Answer> answers;
    QList<ResultLine> results;
    QList<const CZupFunction *> closedWindows;
    std::optional<ActiveWindow> activeWindow;
    QList<CZupFunction *> openedWindows;
    QList<std::pair<CZupFunction *, std::vector<uint32_t>>> shownWindows;
    QList<const CAbstractIndexItem *> selectedItems;
    QList<const CAbstractIndexItem *> visibleItems;
    QList<std::pair<bool, bool>> columnLayouts;
    int modifiedCount = 0;
    int showResultsCount = 0;
    int timerPauses = 0;
    // Pauses not yet resumed.
    int pausedTimers = 0;
    QString documentPath;
    QList<std::pair<QString, int>> launches;
    // Stands in for the application's new-version save; without it the save fails.
    std::function<bool(const stVersionRecord &)> saveNewVersion;
};
