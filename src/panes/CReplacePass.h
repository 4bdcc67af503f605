#pragma once

#include "model/CFunctionRenamer.h"
#include "model/stLogicLine.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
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
    // The unit function's content was put back as it was before the pass: the content
    // column, or the document the pass filled, shows it again.
    virtual void ContentPutBack(CZupFunction &function) = 0;
    // Before the pass changes anything for the first time: the document as it
    // stands is what undoing the whole pass brings back. False when the user stopped
    // the pass meanwhile; nothing has changed then.
    virtual bool BeforeFirstChange() { return true; }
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
    // Between the unit functions of the over-length check and of the scans, and while a
    // stopped pass puts back what it changed: false when the user stopped the pass. A long
    // pass shows its progress here and lets the events through.
    virtual bool ContinuePass(qsizetype done, qsizetype total) { return true; }
};

// One pass of the replace dialog, on the interface thread: from where the
// user last stood in the current unit function through the range in outline
// order, wrapping round to end where it began. Names are renamed with their
// Fn lines; content is replaced in the rich text; logic parts in the records,
// each changed line written again by the logic column. The views are refreshed
// once, after the pass. The pass reports to the host between unit functions,
// from its over-length check on; a pass the user stops there puts back every
// name, content and line it changed, so that the document is as it was.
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
    // Stopped by the user from its progress (a kind of cancel): the document is as it was.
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

    // What the pass changed, each as it was before each change, so that a stop puts it all
    // back, the last change first.
    struct stContentBefore
    {
        uint64_t id = 0;
        QString contents;
        QByteArray compressed;
        int64_t originalSize = 0;
        uint8_t modifiedWhenZoom = 0;
    };
    struct stLineBefore
    {
        uint64_t id = 0;
        qsizetype index = 0;
        stLogicLine line;
    };
    struct stJournal
    {
        std::vector<std::pair<uint64_t, QString>> names;
        std::vector<stContentBefore> contents;
        std::vector<stLineBefore> lines;
    };
    enum class PreCheck { Clear, Refused, Stopped };

    bool RefuseBadCharacters() const;
    std::vector<CZupFunction *> OrderedRange(CZupFunction *current) const;
    PreCheck PreCheckOverLength(const std::vector<CZupFunction *> &order);
    stLogicPosition LogicPositionOfPoint(const CZupFunction &function) const;
    void ScanFunction(CZupFunction &function, const stScan &scan);
    void ScanName(CZupFunction &function, const stScan &scan);
    void ScanContent(CZupFunction &function, const stScan &scan);
    void ScanLogic(CZupFunction &function, const stScan &scan);
    bool Ask(CReplaceHost::Answer answer);
    // Tells the host before the first change of the pass; false (and the pass stopped)
    // when the user stopped it meanwhile.
    bool BeforeChange();
    void StopByUser();
    // Keeps the line as it stands before it changes.
    void KeepLine(CZupFunction &function, qsizetype index);
    // Puts back everything the pass changed, the last change first.
    void PutBack();
    // Lets go of what the pass kept, the progress turning meanwhile.
    void ReleaseJournal();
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
    stJournal m_journal;
};
