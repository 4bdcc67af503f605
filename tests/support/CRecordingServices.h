/*
 * Takes the place of the user interface for as long as an object of it lives: the constructor
 * installs it as the core's services and the destructor uninstalls it. Calls from the core end up
 * in public lists and counters that a test reads afterwards. In the other direction the test fills
 * answers, activeWindow, documentPath and saveNewVersion beforehand to steer what the core gets
 * back.
 */
#pragma once

#include "model/CCoreServices.h"
#include "model/CZupFunction.h"
#include "model/stSearchHit.h"

#include <QList>

#include <algorithm>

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
        // GoogleTest finds this by argument-dependent lookup and uses it to print a line when a
        // comparison fails.
        friend void PrintTo(const ResultLine &line, std::ostream *out)
        {
            *out << '"' << line.text.toStdString() << "\" " << line.functionId << ' ' << line.value
                 << (line.toHeader ? " header" : "");
        }
    };

    CRecordingServices() { CCoreServices::Install(this); }
    // Installs null rather than whatever was installed before, so the lifetimes of two recorders
    // must not overlap.
    ~CRecordingServices() override { CCoreServices::Install(nullptr); }

    void UpdateAllPanes() override { ++refreshCount; }
    Answer MessageBox(const QString &text, Icon icon, Buttons buttons) override
    {
        messages.append({text, icon, buttons});
        // Queued answers are used up in order and are not checked against the buttons shown. With
        // one No queued, a first YesNo question gets No and a second one gets Yes.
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
    // Only the lines go; hits and resultMarks keep what was recorded before the clear.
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
        // Only the address is kept, so an entry may be compared with a live item but not
        // dereferenced once that item has been destroyed.
        selectedItems.append(&selected);
    }
    void EnsureIndexItemVisible(const CAbstractIndexItem &item) override { visibleItems.append(&item); }
    void ApplyColumnLayoutToViews(bool oldInputShown, bool oldOutputShown) override
    {
        columnLayouts.append({oldInputShown, oldOutputShown});
    }
    void SetDocumentModified() override { ++modifiedCount; }
    void BeginUndoableImport() override { ++undoableImports; }
    void LinesChangedOutside(const CZupFunction &function) override { linesChangedOutside.append(&function); }
    void ShowResults() override { ++showResultsCount; }
    void AddSearchHitLine(const QString &text, const stSearchHit &hit) override
    {
        // A hit is recorded twice, as a result line in display order and whole in hits. A hit
        // without a function gets id 0.
        results.append({text, hit.function ? hit.function->InternalID : 0, hit.line});
        hits.append(hit);
    }
    void InsertResultLineAt(int64_t n, const QString &text) override
    {
        // Clamped to the end: with 3 results, n = 10 inserts at index 3.
        results.insert(std::min<qsizetype>(n, results.size()), {text, 0, 0});
    }
    void MarkResults(ResultsKind kind) override { resultMarks.append(kind); }
    void PauseDocumentTimers() override
    {
        // timerPauses counts every pause, while pausedTimers is the current depth and falls again
        // on resume. After two pauses and one resume they are 2 and 1, so balanced code leaves
        // pausedTimers at 0.
        ++timerPauses;
        ++pausedTimers;
    }
    void ResumeDocumentTimers() override { --pausedTimers; }
    QString DocumentPath() const override { return documentPath; }
    bool LaunchInstance(const QString &path, int number) override
    {
        launches.append({path, number});
        // A launch is reported as successful whatever the path and number.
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
    QList<stSearchHit> hits;
    QList<ResultsKind> resultMarks;
    QList<const CZupFunction *> closedWindows;
    QList<const CZupFunction *> linesChangedOutside;
    std::optional<ActiveWindow> activeWindow;
    QList<CZupFunction *> openedWindows;
    QList<std::pair<CZupFunction *, std::vector<uint32_t>>> shownWindows;
    QList<const CAbstractIndexItem *> selectedItems;
    QList<const CAbstractIndexItem *> visibleItems;
    QList<std::pair<bool, bool>> columnLayouts;
    int modifiedCount = 0;
    int undoableImports = 0;
    int showResultsCount = 0;
    int timerPauses = 0;
    // Pauses not yet resumed.
    int pausedTimers = 0;
    QString documentPath;
    QList<std::pair<QString, int>> launches;
    // Stands in for the application's new-version save; without it the save fails.
    std::function<bool(const stVersionRecord &)> saveNewVersion;
};
