#pragma once

#include "panes/CTextSearchEngine.h"
#include "panes/stOutputLine.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CDocumentData;
class QPlainTextEdit;
struct stCharFormat;

// The results pane: a read-only log of whole lines that inspections, checks,
// searches and imports write, with one record per line that says where a
// double click on the line goes. Texts go in as plain text. Lines reach the
// log text from the event loop, at most kWriteSlice of them a turn, so that a
// long report is laid out a slice at a time while the interface goes on; every
// operation that reads the log writes what is pending first.
class CInspectionView : public QWidget, public CResultLineSink
{
    Q_OBJECT

  public:
    // The most lines that reach the log text in one turn of the event loop.
    static constexpr qsizetype kWriteSlice = 2000;

    explicit CInspectionView(CDocumentData &data, QWidget *parent = nullptr);
    ~CInspectionView() override;

    // Record lines.
    void AddLine(const QString &text, uint64_t functionId, int64_t value) override;
    void AddSearchHitLine(const QString &text, const stSearchHit &hit) override;
    void InsertLineAt(int64_t n, const QString &text) override;
    // Jump lines: the line keeps its target.
    void AddJumpLine(const QString &text, std::unique_ptr<CJumper> jumper);
    void AddTextLine(const QString &text);
    // A plain line at the end, its break first unless the log is empty.
    void AppendText(const QString &text);
    void Clear() override;
    void MarkSearchResults() override { m_searchMode = 1; }
    void MarkWordUsageResults() override { m_wordUsageMode = 1; }
    void AddFunctionLine(const QString &text, uint64_t functionId) override;
    void AddRuleProposalLine(const QString &text, const QString &member, const QString &firstState,
                             const QString &secondState) override;
    bool IsSearchMode() const { return m_searchMode != 0; }
    bool IsWordUsageMode() const { return m_wordUsageMode != 0; }

    using JumpLines = std::vector<std::pair<QString, std::unique_ptr<CJumper>>>;

    // Large reports: buffered lines are written at once with a progress window.
    void BufferLine(const QString &text, std::unique_ptr<CJumper> jumper);
    // Lines made elsewhere, a worker's included, put behind the buffered ones.
    void BufferLines(JumpLines lines);
    void ClearBuffer();
    void FlushBuffer();
    // Lines of the replacement dialogs, written together.
    void QueueLine(const QString &text, std::unique_ptr<CJumper> jumper);
    void WriteQueuedLines();

    void ApplyFont(const stCharFormat &format);
    // Null when the index is not a line of the log.
    stOutputLine *GetLineRecord(int64_t n) const;
    // The line of the caret, or -1 on an empty log.
    int64_t GetCaretLine() const;
    int64_t LineCount() const { return int64_t(m_lines.size()); }
    // The log's text with every pending line written.
    QString LogText() const;
    QPlainTextEdit *Log() const { return m_log; }
    // The double click on the caret's line.
    void OnLineDoubleClicked();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void AddRecord(std::unique_ptr<stOutputLine> record);
    void StampTime() const;
    void StampPendingTime();
    void WriteText(const QString &text);
    void WritePending() const;
    void SchedulePendingSlice() const;
    void WritePendingSlice() const;
    void WritePendingLines(qsizetype most) const;
    void InsertTextAtEnd(const QString &text) const;
    void ScrollToLeftEdge() const;
    void SelectLine(int64_t n) const;
    void OpenHit(stOutputLine &record);
    void OpenRecordFunction(const stOutputLine &record);
    // Writes the buffer under its progress window; when cancelled, the number of records to keep.
    std::optional<size_t> WriteBuffer();
    void CancelFlush(size_t keptLines);

    CDocumentData &m_data;
    QPlainTextEdit *m_log = nullptr;
    std::vector<std::unique_ptr<stOutputLine>> m_lines;
    int32_t m_searchMode = 0;
    int32_t m_wordUsageMode = 0;
    JumpLines m_queue;
    JumpLines m_buffer;
    // Texts whose records exist but which the log does not show yet: those from m_pendingFirst on.
    mutable QStringList m_pending;
    mutable qsizetype m_pendingFirst = 0;
    mutable bool m_writeScheduled = false;
    mutable bool m_stampPending = false; // lines written since the last stamp
    mutable int64_t m_shownLines = 0;    // lines the log text holds
};
