#pragma once

#include "docfile/ONP.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class CDocumentData;
class CFunctionHolder;
class CZupFunction;

// What changed between two states of the document: two stored versions, or a
// stored version and the working data. The unit functions of the two states
// are paired by internal id, and every new, deleted or changed one gets a
// block in the results pane. Built for one comparison.
class CVersionComparison
{
  public:
    // The second competitor that stands for the working data.
    static constexpr int kWorkingData = -1;

    // Asked between the unit functions and now and then inside a long line
    // comparison, with the unit functions compared so far and their number:
    // false stops the comparison, and the report ends with a line that says so.
    void SetProgress(std::function<bool(int reached, int total)> progress)
    {
        m_progress = std::move(progress);
    }

    explicit CVersionComparison(CDocumentData &data);
    ~CVersionComparison();

    // Compares stored version `first` (the older state) with stored version
    // `second` or, for kWorkingData or an index beyond the history, with the
    // working data: reads the two states, tells the user why they cannot be
    // compared, or writes the report.
    void Compare(int first, int second);

    // The first step of Compare alone. It reads the document and its stored
    // versions and tells the user nothing, so that it may run away from the
    // interface thread while the document is left alone. False when the states
    // cannot be compared, the reason in ReadingRefusal() (empty for an index
    // beyond the history or a stop).
    bool ReadStates(int first, int second);
    const QString &ReadingRefusal() const { return m_refusal; }
    // From any thread: a ReadStates under way stops at its next step.
    void StopReading() { m_stopReading = true; }
    // The second step, on the interface thread: the report on the states read
    // into the results pane.
    void WriteStatesReport();

    // Fills the holder from a stored version's XML text, with the labels and
    // the outline order of that version. Empty when read; otherwise why the
    // version cannot be compared: it does not parse, it was stored in the
    // older format, which keeps its unit functions elsewhere, or its tree
    // passes the limits.
    QString ReadStoredVersion(const QString &xml, CFunctionHolder &holder) const;

    // Writes the report on the two states into the results pane.
    void WriteReport(const CFunctionHolder &first, const CFunctionHolder &second);

  private:
    struct stFunctionComparison;

    void WriteHeading();
    void WriteCompetitorDetails(int competitor);
    void WritePairs(const CFunctionHolder &first, const CFunctionHolder &second);
    void WriteDeleted(const CFunctionHolder &first, const CFunctionHolder &second);
    void WriteProperties(const stFunctionComparison &comparison);
    void WriteCompetitorProperties(const stFunctionComparison &comparison, int competitor,
                                   const QList<stHunk<QString>> &reasonHunks);
    void WriteContent(const stFunctionComparison &comparison);
    void WriteLogic(const stFunctionComparison &comparison, const CFunctionHolder &first,
                    const CFunctionHolder &second);
    void WriteHunkLines(const CZupFunction &target, const QStringList &lines);
    QString EffortText(const CZupFunction &function) const;
    QStringList RenderLogic(const CZupFunction &function, const CFunctionHolder &holder) const;

    void AddReportLine(const QString &text, const CZupFunction *function);
    void AddBlankLine();

    bool ComparesWithWorkingData() const { return m_second == kWorkingData; }
    // The progress question, asked now; a no is remembered.
    bool KeepGoing();
    QList<stHunk<QString>> CompareLines(const QStringList &first, const QStringList &second);

    CDocumentData &m_data;
    int m_first = 0;
    int m_second = kWorkingData;
    std::function<bool(int reached, int total)> m_progress;
    int m_reached = 0;
    int m_total = 0;
    bool m_stopped = false;
    std::unique_ptr<CFunctionHolder> m_firstState;
    // Empty for the working data.
    std::unique_ptr<CFunctionHolder> m_secondState;
    QString m_refusal;
    std::atomic<bool> m_stopReading{false};
};

// The lines of a text, split at every "\r\n" and then at every "\n"; empty
// pieces included.
QStringList SplitLines(const QString &text);

// The difference blocks of two lists of lines; nothing when keepGoing said no.
QList<stHunk<QString>> DiffLines(const QStringList &first, const QStringList &second,
                                 std::function<bool()> keepGoing = {});

// The heading of a unit function in the report: "%s [%s]" with its label and name.
QString FormatComparisonHeading(const CZupFunction &function);
