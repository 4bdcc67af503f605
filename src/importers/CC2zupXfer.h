#pragma once

#include "catalogue/IncomingText.h"
#include "platform/core/RegularFile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Positions of the string and character literals of a text, so that no marker is
// ever found inside one. A literal whose quote is not closed on its line runs to
// the end of that line.
class CLiteralRanges
{
  public:
    // Scans each line of the text; lineEnds holds the end of every line in order.
    void Scan(QStringView text, const std::vector<qsizetype> &lineEnds);
    // The last position of the literal that holds the position, or -1 when none does.
    qsizetype LiteralEnd(qsizetype position) const;
    bool Contains(qsizetype position) const { return LiteralEnd(position) >= 0; }

  private:
    std::vector<std::pair<qsizetype, qsizetype>> m_ranges; // first and last position, ascending
    // How many ranges start at or before the position looked up last: lookups
    // mostly move forward through the text, so the next one starts from there.
    mutable size_t m_startedBefore = 0;
};

// One #define: name and value.
struct stDefineTBL
{
    QString Name;
    QString Value;
};

// Told between the steps of a C import how far it has come, in thousandths of the
// whole; a false answer stops the import.
using C2zupStepHook = std::function<bool(int perMille)>;

// The conversion's result: the logic text and the two dumps, each with LF line ends.
struct stC2zupOutput
{
    // Why no logic text was made; empty when it was or when the step hook stopped it.
    QString error;
    bool stopped = false;
    QString logicText;
    QString defineDump;
    QString callDump;
};

// Turns C and C++ sources into a logic text: every function definition found becomes
// a heading, the calls between them the outline, each body the logic lines. It does not
// parse C: it finds markers in a cleaned text of each file, outside literals.
class CC2zupXfer
{
  public:
    static constexpr qint64 kMaxSourceBytes = qint64(64) << 20;
    static const QString kOpenFailedMessage;
    static const QString kReadFailedMessage;
    static const QString kTooLargeMessage;
    static const QString kTooDeepMessage;
    static const QString kTooLargeLogicMessage;
    static const QString kTooDeepHeadsMessage;
    // A statement holds a block of its own (a lambda, a try or catch block, a do-while loop,
    // a type defined in the function), which the conversion cannot read: the sources are
    // refused, naming the file, its line and the statement, in the interface language.
    static QString StatementNotReadMessage(const QString &path, qsizetype line, const QString &statement);
    // The logic text made, in characters: the logic text reader takes no more bytes.
    static constexpr qsizetype kMaxLogicTextChars = qsizetype(64) << 20;
    // Statements (if, for, while, switch and their branches) open at once in a body,
    // and function definitions found inside one another.
    static constexpr int kMaxNesting = 200;

    CC2zupXfer() = default;
    virtual ~CC2zupXfer() = default;

    // Reads every listed file (sizes checked first); false after a message when one
    // cannot be read.
    bool ReadSourceFiles(const QStringList &paths);
    // Adds a file's decoded text without reading it.
    void AddSourceText(const QString &path, const QString &text);
    // Converts every file added so far; a body or definitions nested past kMaxNesting,
    // or a logic text past kMaxLogicTextChars or past the lines the logic text reader
    // takes, leave the logic text empty and say so in error. The writing stops at the
    // function whose logic passes a limit.
    stC2zupOutput Convert();
    // Reads, converts and writes the logic text and the dumps beside it (CP932, CR LF).
    // False after a message when a file cannot be read or the logic text not written,
    // and without one when the step hook stopped it (Stopped()).
    bool Transfer(const QStringList &paths, const QString &logicTextPath);
    // Where each step of the conversion lies, in thousandths of the whole import;
    // the reading of the logic text written takes the rest.
    enum StepPlace {
        kReadingAt = 0,
        kHeadersAt = 200,
        kSourcesAt = 250,
        kCallsAt = 500,
        kCallDumpAt = 650,
        kWritingAt = 700,
        kWrittenAt = 950
    };
    // Asked between the steps of the reading and the conversion.
    void SetStepHook(C2zupStepHook hook) { m_stepHook = std::move(hook); }
    bool Stopped() const { return m_stopped; }
    // The logic text the last Transfer wrote, as it stands in the file before the encoding.
    const QString &WrittenLogicText() const { return m_writtenLogicText; }

    // The source text in the encoding the one encoding decision finds, or its refusal.
    static stIncomingText DecodeSource(const QByteArray &bytes, const QString &path);
    // The logic lines of one function body given as text from its "{" to its "}".
    static QStringList TranslateBodyText(const QString &body);

    // The constructs whose conditions a call of the call-table dump carries.
    enum ConditionKind {
        KeywordIf = 1,
        KeywordElse = 2,
        KeywordElseIf = 4,
        KeywordFor = 8,
        KeywordWhile = 16,
        KeywordSwitch = 32
    };
    struct stConditionKeyword
    {
        QString text;
        int kind;
    };

  private:
    struct stSourceFile
    {
        QString path;
        QString raw;
    };
    // The cleaned text of one file: kept lines joined without line ends.
    struct stScannedText
    {
        QString text;
        std::vector<qsizetype> lineEnds;
        std::vector<int> lineNumbers; // the source line each kept line starts on, 1-based
        CLiteralRanges literals;
        std::vector<std::pair<qsizetype, qsizetype>> braces; // "{" and its "}", by "{"
        std::vector<qsizetype> opens;                        // every "{" outside literals, ascending
        std::vector<qsizetype> closes;                       // every "}" outside literals, ascending
        QStringList includes;
        std::vector<stDefineTBL> defines;     // the file's own, in order
        std::vector<stDefineTBL> keptDefines; // every kept #define: name and the rest of the line
    };
    struct stHeaderRange
    {
        QString path;
        std::vector<stDefineTBL> defines;
    };
    struct stFunctionEntry
    {
        QString head;
        qsizetype position = 0; // head start
        qsizetype headEnd = 0;
        qsizetype bodyOpen = 0; // the "{" after the head
        int file = 0;
        int firstCall = 0;
        int lastCall = -1;
        int mark = 0; // 0 not called, 1 called, 2 placed
    };
    struct stFunctionNameIDXTBL
    {
        int callee;
        int caller;
        QStringList conditions;
    };
    struct stKeywordHit
    {
        qsizetype position;
        const stConditionKeyword *keyword;
    };
    // A condition keyword of a function body with what follows it: the condition
    // in its parentheses (empty for else) and the block or statement it governs.
    struct stConditionBlock
    {
        int kind;
        qsizetype position;
        QString condition;
        qsizetype blockStart;
        qsizetype blockEnd;
    };
    struct stTopTBL
    {
        QString path;
        int first;
        int last;
        stScannedText scanned;
    };

    // False, for good, once the step hook asked to stop; `done` of `total` places the
    // step between the thousandths `from` and `to`.
    bool Step(int from, int to, qsizetype done, qsizetype total);

    // Reading and preprocessing.
    static QString ReadRefusal(const QString &path, FileReadStatus status);
    // The step hook is asked between the lines, from the thousandth `at` on.
    stScannedText Preprocess(const QString &raw, int at);
    bool EvaluateConditional(QStringView line, std::vector<uint8_t> &stack, const stScannedText &file) const;
    std::optional<QString> ResolveMacro(const QString &word, const stScannedText &file) const;
    void ReadHeaderDefines(const stSourceFile &header, int at);

    // Function index and calls.
    // Empty, or why the file cannot be converted.
    QString ScanFunctionHeads(int fileIndex);
    std::optional<stFunctionEntry> FindNextFunctionHead(const stScannedText &file, qsizetype &from) const;
    void AnalyseCalls();
    std::vector<stKeywordHit> FindConditionKeywords(const stScannedText &file, qsizetype from,
                                                    qsizetype to) const;
    // The blocks of the keyword hits in order, found once for every call of a body.
    static std::vector<stConditionBlock> ConditionBlocks(const stScannedText &file,
                                                         const std::vector<stKeywordHit> &hits);
    static QStringList CollectCallConditions(const stScannedText &file,
                                             const std::vector<stConditionBlock> &blocks,
                                             const QString &calleeName, qsizetype callPosition);
    static bool BracesBalance(const stScannedText &file, qsizetype from, qsizetype to);
    QString DumpHeaderDefines() const;
    QString DumpCallTable();

    // Output.
    // Empty, with error set, when a body is nested too deeply or the text grows too large.
    QString WriteLogicText(QString &error);
    // Empty, or why the body cannot be written: it is nested too deeply, or a line made of
    // it would not read back from the logic text as written.
    QString WriteFunctionBody(QStringList &out, const stFunctionEntry &entry) const;
    // The source line, 1-based, that a position in a converted file's cleaned text stands on.
    qsizetype SourceLine(int file, qsizetype position) const;
    // The name a function's heading gives its unit function.
    QString HeadingName(int entry) const;

    std::vector<stSourceFile> m_sources;
    std::vector<stSourceFile> m_headers;
    std::vector<stHeaderRange> m_headerDefines; // in reading order
    QHash<QString, int> m_headerKeys;           // header key to its entry in m_headerDefines
    std::vector<stTopTBL> m_top;
    std::vector<stFunctionEntry> m_functions;
    QHash<QString, int> m_nameKeys;
    std::vector<stFunctionNameIDXTBL> m_calls;
    C2zupStepHook m_stepHook;
    bool m_stopped = false;
    QString m_writtenLogicText;

    friend class CC2zupBodyTranslator;
};
