#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <vector>

class CDocumentData;
class CZupFunction;

// Where a search writes its results-pane lines. A line with a function id
// other than 0 jumps to that unit function; the value is the 0-based index of
// its logic line.
class CResultLineSink
{
  public:
    virtual ~CResultLineSink() = default;
    virtual void Clear() = 0;
    virtual void AddLine(const QString &text, uint64_t functionId, int64_t value) = 0;
};

// The text search over the document's logic lines. It only reads the document
// data, so a worker thread may run it while the user interface leaves the
// document alone; the stop flag is the one datum it shares with that interface.
class CTextSearchEngine
{
  public:
    // Without a sink the engine writes and collects nothing; without a stop
    // flag it never stops early.
    CTextSearchEngine(const CDocumentData &data, CResultLineSink *sink,
                      const std::atomic<int32_t> *stopFlag = nullptr);

    // Lists the pairs of alike member names and of alike state names of one
    // member, under the document's "Similar" settings.
    void ReportSimilarNames();

    int32_t Count() const { return m_count; }

    // Set in the stop flag to end a search at its next check.
    static constexpr int32_t kStop = 1;

  private:
    struct stNameOccurrence
    {
        uint64_t functionId = 0;
        int64_t lineIndex = -1;
        QString name;
        QString member; // state names only
    };
    enum class Pass { MemberNames, StateNames };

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
};
