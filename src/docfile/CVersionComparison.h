#pragma once

#include "docfile/ONP.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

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

    explicit CVersionComparison(CDocumentData &data);

    // Asked between the unit functions and now and then inside a long line
    // comparison, with the unit functions compared so far and their number:
    // false stops the comparison, and the report ends with a line that says so.
    void SetProgress(std::function<bool(int reached, int total)> progress) { m_progress = std::move(progress); }

    // Compares stored version `first` (the older state) with stored version
    // `second` or, for kWorkingData or an index beyond the history, with the
    // working data.
    void Compare(int first, int second);

    // Fills the holder from a stored version's XML text, with the labels and
    // the outline order of that version. False, after telling the user, when
    // the version cannot be compared: it does not parse, or it was stored in
    // the older format, which keeps its unit functions elsewhere.
    bool LoadStoredVersion(const QString &xml, CFunctionHolder &holder);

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
};

// The lines of a text, split at every "\r\n" and then at every "\n"; empty
// pieces included.
QStringList SplitLines(const QString &text);

// The difference blocks of two lists of lines; nothing when keepGoing said no.
QList<stHunk<QString>> DiffLines(const QStringList &first, const QStringList &second,
                                 std::function<bool()> keepGoing = {});

// The heading of a unit function in the report: "%s [%s]" with its label and name.
QString FormatComparisonHeading(const CZupFunction &function);
