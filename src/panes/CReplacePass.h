#pragma once

#include "model/CFunctionRenamer.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CDocumentData;
class CJumper;
class CZupFunction;
class QTextDocument;

// What one pass of the replace dialog replaces, and where.
struct stReplaceOptions
{
    enum Range : int32_t { AllFunctions = 0, CurrentAndDescendants = 1, CurrentOnly = 2 };

    QString findText;
    QString replaceText;
    bool names = false;
    bool content = false;
    bool logic = true;
    bool memberNames = true;
    bool stateNames = true;
    bool particles = false;
    bool comments = true;
    int32_t range = AllFunctions;
    bool continueOverLength = false;
};

// Where a pass shows and asks, and what it changes outside the records: the
// function windows, the content columns and the results pane. The dialog's
// host works on the real windows; tests answer with a script.
class CReplaceHost
{
  public:
    enum class Answer { Replace, ReplaceAll, FindNext, Cancel };

    virtual ~CReplaceHost() = default;
    // The unit function of the active function window, or null.
    virtual CZupFunction *CurrentFunction() = 0;
    // Makes the unit function's window current, the occurrence selected and visible, and asks.
    virtual Answer AskName(CZupFunction &function, const QString &text, int start, int length) = 0;
    virtual Answer AskContent(CZupFunction &function, int start, int length) = 0;
    virtual Answer AskLogic(CZupFunction &function, qsizetype line, int part, int offset, int length) = 0;
    // The rich text of the unit function's content: the content column's own when
    // a window shows it, else a document filled from the unit function.
    virtual QTextDocument *ContentDocument(CZupFunction &function) = 0;
    // The content document changed: the unit function takes its text and rich text.
    virtual void ContentChanged(CZupFunction &function) = 0;
    // Before the pass changes anything for the first time: the document as it
    // stands is what undoing the whole pass brings back.
    virtual void BeforeFirstChange() {}
    // Before the first change of a unit function's logic in a pass.
    virtual void BeforeLogicChange(CZupFunction &function) = 0;
    // A line's record changed: the logic column writes it again.
    virtual void LogicLineChanged(CZupFunction &function, qsizetype line) = 0;
    // The name field shows the unit function's name again.
    virtual void NameKept(CZupFunction &function) = 0;
    virtual void ClearResults() = 0;
    // Adds a results line at once, or queues it until FlushResults.
    virtual void AddResult(const QString &text, std::unique_ptr<CJumper> jumper, bool queued) = 0;
    virtual void FlushResults() = 0;
    virtual void ShowMessage(const QString &text, bool warning) = 0;
    // Between the unit functions of a pass that asks no more: false when the user
    // stopped it. A long pass shows its progress here and lets the events through.
    virtual bool ContinueReplacingAll(qsizetype done, qsizetype total) { return true; }
};

// One pass of the replace dialog, on the interface thread: from where the
// user last stood in the current unit function through the range in outline
// order, wrapping round to end where it began. Names are renamed with their
// Fn lines; content is replaced in the rich text; logic parts in the records,
// each changed line written again by the logic column. The views are refreshed
// once, after the pass; a pass that asks no more can be stopped between unit
// functions and keeps what it replaced.
class CReplacePass
{
  public:
    static constexpr int kTextLimit = 256;

    CReplacePass(CDocumentData &data, CReplaceHost &host);

    // mode: 1 replace, 2 replace all, 3 find next. False when the pass was refused
    // before it began (forbidden characters, over-long results).
    bool Run(const stReplaceOptions &options, int mode);
    int ReplacedCount() const { return m_count; }
    bool Cancelled() const { return m_cancelled; }
    // Stopped by the user while it asked no more (a kind of cancel).
    bool Stopped() const { return m_stopped; }

    // The parts of a line the logic scan searches, by its kind and the ticks.
    static std::vector<int> SearchedParts(int kind, const stReplaceOptions &options);
    // Every occurrence replaced, exactly (case included); an empty find text
    // turns an empty text into the replacement.
    static QString ApplyReplacement(const QString &text, const QString &find, const QString &replacement);

  private:
    struct stLogicPosition
    {
        qsizetype line = 0;
        int part = 0;
        int offset = 0;
        bool operator<(const stLogicPosition &other) const;
    };
    struct stScan
    {
        bool skipName = false, skipContent = false, skipLogic = false;
        int nameStart = 0, contentStart = 0;
        stLogicPosition logicStart;
        int nameStop = -1, contentStop = -1;
        bool hasLogicStop = false;
        stLogicPosition logicStop;
    };

    bool RefuseBadCharacters() const;
    std::vector<CZupFunction *> OrderedRange(CZupFunction *current) const;
    bool PreCheckOverLength(const std::vector<CZupFunction *> &order);
    stLogicPosition LogicPositionOfPoint(const CZupFunction &function) const;
    void ScanFunction(CZupFunction &function, const stScan &scan);
    void ScanName(CZupFunction &function, const stScan &scan);
    void ScanContent(CZupFunction &function, const stScan &scan);
    void ScanLogic(CZupFunction &function, const stScan &scan);
    bool Ask(CReplaceHost::Answer answer);
    // Tells the host before the first change of the pass.
    void BeforeChange();
    QString ReportPrefix(const CZupFunction &function, const QString &name) const;
    void Finish(bool namesChanged);

    CDocumentData &m_data;
    CReplaceHost &m_host;
    stReplaceOptions m_options;
    int m_count = 0;
    bool m_cancelled = false;
    bool m_stopped = false;
    bool m_logicChanged = false;
    bool m_changing = false;
    // Made at the first rename of the pass, whose Fn lines do not change meanwhile.
    std::optional<CFunctionRenamer> m_renamer;
};
