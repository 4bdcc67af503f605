#pragma once

#include "model/stSearchHit.h"
#include "panes/stSearchOptions.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <atomic>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class CDocumentData;
class CZupFunction;
struct stLogicLine;

// Where a search writes its results-pane lines, in the pane's own terms. A
// line with a function id other than 0 jumps to that unit function; the value
// is the 0-based index of its logic line.
class CResultLineSink
{
  public:
    virtual ~CResultLineSink() = default;
    // Empties the pane and drops both result marks.
    virtual void Clear() = 0;
    virtual void AddLine(const QString &text, uint64_t functionId, int64_t value) = 0;
    // A line that remembers its hit, so that a double click finds the occurrence again.
    virtual void AddSearchHitLine(const QString &text, const stSearchHit &hit) = 0;
    // A plain line placed before line n; past the last line it is appended.
    virtual void InsertLineAt(int64_t n, const QString &text) = 0;
    // The pane holds find results, or word-usage results, until the next Clear.
    virtual void MarkSearchResults() = 0;
    virtual void MarkWordUsageResults() = 0;
    // A line that makes the unit function's window current.
    virtual void AddFunctionLine(const QString &text, uint64_t functionId) { AddLine(text, functionId, 0); }
    // A heading that proposes the same-member rule accepting the member's
    // first state followed by its second.
    virtual void AddRuleProposalLine(const QString &text, const QString &member, const QString &firstState,
                                     const QString &secondState)
    {
        AddLine(text, 0, 0);
    }
};

using SearchHits = std::vector<stSearchHit>;

// The text searches over the document: find, word usage and similar names.
// It only reads the document data, so a worker thread may run it while the
// user interface leaves the document alone; the stop flag is the one datum it
// shares with that interface.
class CTextSearchEngine
{
  public:
    // Without a sink the engine writes and collects nothing; without a stop
    // flag it never stops early. Find never reads the stop flag.
    CTextSearchEngine(const CDocumentData &data, CResultLineSink *sink,
                      const std::atomic<int32_t> *stopFlag = nullptr);

    // The whole find run: heading lines, one block per unit function with
    // hits, and the usage line above the blocks.
    void RunSearch(const stSearchOptions &options);
    // Searches one unit function in the ticked targets; writes its block when it found something.
    void SearchInFunction(const CZupFunction &function, const stSearchOptions &options, SearchHits &hits);
    // The three searches only append to the list they are given.
    void SearchHeader(const CZupFunction &function, const stSearchOptions &options, SearchHits &hits) const;
    bool SearchContentText(const CZupFunction &function, const stSearchOptions &options,
                           SearchHits &hits) const;
    bool SearchLogic(const CZupFunction &function, const stSearchOptions &options, SearchHits &hits) const;

    // Lists where every word of the document's ambiguous-word table occurs, and how often.
    void ReportWordUsage(bool content, bool logic);
    // Lists the pairs of alike member names and of alike state names of one
    // member, under the document's "Similar" settings.
    void ReportSimilarNames();

    int32_t Count() const { return m_count; }

    // Set in the stop flag to end a search at its next check.
    static constexpr int32_t kStop = 1;

  private:
    struct stPreparedSearch;
    struct stNameOccurrence
    {
        uint64_t functionId = 0;
        int64_t lineIndex = -1;
        QString name;
        QString member; // state names only
    };
    // The hits of one worker of a find, on memory of their own.
    struct alignas(64) stWorkerHits
    {
        SearchHits hits;
    };
    // Where one unit function's hits lie in its worker's list and, when it
    // has any, the heading of its block.
    struct stFunctionHits
    {
        size_t worker = 0;
        size_t first = 0;
        size_t end = 0;
        QString heading;
    };
    enum class Pass { MemberNames, StateNames };
    using WordHits = std::vector<std::pair<SearchHits, SearchHits>>; // content, logic per unit function

    void WriteLine(const QString &text, uint64_t functionId = 0, int64_t value = 0);
    void WriteHitLine(const QString &text, const stSearchHit &hit);
    void InsertLine(int64_t n, const QString &text);
    void WriteSearchHeading(const stSearchOptions &options);
    // The functions of the find's range, in no particular order.
    std::vector<const CZupFunction *> GatherFunctions(const stSearchOptions &options) const;
    void SearchInFunction(const CZupFunction &function, const stPreparedSearch &search, SearchHits &hits);
    static void ReadFunctionsAhead(const std::vector<const CZupFunction *> &functions, size_t i, size_t end,
                                   const stPreparedSearch &search);
    // Appends the unit function's hits; gives the heading of its block when it found any.
    QString SearchFunction(const CZupFunction &function, const stPreparedSearch &search,
                           SearchHits &hits) const;
    void WriteBlock(const QString &heading, std::span<const stSearchHit> hits);
    // The label is the function's outline number, made by the caller when it is searched.
    void SearchHeader(const CZupFunction &function, const QString &label, const stPreparedSearch &search,
                      SearchHits &hits) const;
    bool SearchContentText(const CZupFunction &function, const stPreparedSearch &search,
                           SearchHits &hits) const;
    bool SearchLogic(const CZupFunction &function, const stPreparedSearch &search, SearchHits &hits) const;
    static bool FindOccurrences(QStringView text, const stPreparedSearch &search, SearchHits &hits, int part);
    bool FindFieldOccurrences(const CZupFunction &function, const QString &text,
                              const stPreparedSearch &search, int kind, SearchHits &hits,
                              int lineNumber) const;
    void DescribeLogicHits(const CZupFunction &function, int index, const stPreparedSearch &search,
                           SearchHits &hits, size_t first) const;
    static QString LogicLineText(const stLogicLine &line, const stPreparedSearch &search);
    void CollectWordHits(const CZupFunction &function, const stPreparedSearch &search, WordHits &pairs,
                         bool content, bool logic) const;
    void WriteWordHits(const QString &word, const WordHits &pairs);

    void RunPass(Pass pass);
    std::vector<stNameOccurrence> CollectNames(Pass pass) const;
    void CompareNames(Pass pass, const std::vector<stNameOccurrence> &names);
    bool AreSimilar(const QString &a, const QString &b) const;
    void AddNameLine(Pass pass, bool first, const stNameOccurrence &occurrence);
    bool StopRequested() const;

    const CDocumentData &m_data;
    CResultLineSink *m_sink;
    int32_t m_count = 0;
    const std::atomic<int32_t> *m_stopFlag;
    int64_t m_lineCount = 0; // lines written since this engine's last Clear
};
