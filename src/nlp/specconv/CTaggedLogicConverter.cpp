/*
 * Runs the line loop that turns tagged text into logic text. ConvertTaggedLines ties one reader
 * and one output to the pattern rules and to the handlers of this class, so whoever meets a begin
 * tag reads its block from the same reader and the loop resumes behind it. Lines no handler
 * accepts become plain sentences, and the rules come back to AnalyzeClause to have clauses cut.
 */
#include "nlp/specconv/CTaggedLogicConverter.h"

#include "catalogue/CMessageCatalog.h"
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CSentencePatternRules.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/analyser/CTaggedText.h"
#include "nlp/specconv/SpecTextFile.h"

CTaggedLogicConverter::CTaggedLogicConverter(CStepHost &host, CMorphologicalAnalyzerRun &analyser)
    : m_host(host), m_analyser(analyser)
{
}

bool CTaggedLogicConverter::ReadInput(const QString &path, const QString &openMessage,
                                      const QString &emptyMessage, QStringList &input)
{
    QString error;
    if (!SpecTextFile::ReadLines(path, input, error)) {
        m_host.ShowMessage(openMessage + u'\n' + error);
        return false;
    }
    if (input.isEmpty()) {
        m_host.ShowMessage(emptyMessage);
        return false;
    }
    return true;
}

bool CTaggedLogicConverter::WriteOutput(const QString &path, const QStringList &output)
{
    QString failure;
    if (SpecTextFile::WriteLines(path, output, &failure))
        return true;
    m_host.ShowMessage(failure);
    return false;
}

bool CTaggedLogicConverter::ConvertTaggedLines(const QStringList &input, QStringList &output)
{
    CTaggedTextReader reader(input);
    reader.OnProgress = [this](int percent) { ShowProgress(percent); };
    // The rules get DispatchTag as a callback, so tags they pass to it are handled as at the top
    // level, including the overrides of a derived class.
    CSentencePatternRules rules(
        reader, output,
        [this](const QString &clause, stElements &parts) {
            return AnalyzeClause(clause, parts.Member, parts.State);
        },
        [this](const QString &line) { return DispatchTag(line); });
    rules.TrimPlainSentences = m_trimPlainSentences;
    rules.OnUnconverted = [this](const QString &line) {
        m_host.Report(GetMessageCatalog().JapaneseSentenceNotConverted(line));
    };
    // These point to locals and to the caller's list. The handlers use them without a check, so
    // they may run only between here and the resets below, which keep no pointer to a dead object.
    m_reader = &reader;
    m_rules = &rules;
    m_output = &output;
    const bool finished = ConvertEachLine();
    m_reader = nullptr;
    m_rules = nullptr;
    m_output = nullptr;
    return finished;
}

bool CTaggedLogicConverter::ConvertEachLine()
{
    for (QString line;;) {
        // Asked before reading, so a stop takes effect between top-level lines; a block that has
        // begun is first handled by its handler.
        if (StopRequested())
            return false;
        if (!m_reader->ReadLine(line))
            return true;
        // Remarks are dropped before the dispatch, so an override of DispatchTag does not see them
        // from this loop.
        if (!TaggedText::IsRemark(line) && !DispatchTag(line))
            m_rules->WritePlainSentence(line);
    }
}

// The results are copied from the analyser's fields right after the run; on failure member and
// state stay as they were.
bool CTaggedLogicConverter::AnalyzeClause(const QString &clause, QString &member, QString &state)
{
    if (!m_analyser.Analyze(clause))
        return false;
    member = m_analyser.MemberText;
    state = m_analyser.StateText;
    return true;
}

bool CTaggedLogicConverter::StopRequested()
{
    // A stop that ended an analyser run is the user's request as well.
    return m_analyser.Stopped() || m_host.TakeStopRequest();
}

void CTaggedLogicConverter::ShowProgress(int percent)
{
    m_host.SetProgress(percent);
}

// False means the line was not consumed and the caller must treat it as a sentence. An override
// passes on what it does not handle, or blank lines, comments, headings and patterns lose their
// treatment.
bool CTaggedLogicConverter::DispatchTag(const QString &line)
{
    if (line.isEmpty()) {
        m_output->append(QString());
        return true;
    }
    if (line == TaggedText::kCommentBegin) {
        WriteCommentBlock();
        return true;
    }
    if (line == TaggedText::kOutlineBegin) {
        WriteHeading();
        return true;
    }
    if (const int pattern = TaggedText::PatternOfBeginTag(line)) {
        m_rules->ConvertPattern(pattern);
        return true;
    }
    return false;
}

// The loop condition does all the work; it also ends when the lines run out.
void CTaggedLogicConverter::SkipToOutlineEnd()
{
    for (QString line; m_reader->ReadLine(line) && line != TaggedText::kOutlineEnd;) {
    }
}

bool CTaggedLogicConverter::ReadOutlineEntry(QString &entry)
{
    return m_reader->ReadLine(entry) && entry != TaggedText::kOutlineEnd;
}

// The first line of the block is its title and is not written. The lines title, a, b give "(:a"
// and "(:b".
void CTaggedLogicConverter::WriteCommentBlock()
{
    QString line;
    if (!m_reader->ReadLine(line))
        return;
    while (m_reader->ReadLine(line) && line != TaggedText::kCommentEnd)
        m_output->append(u"(:" + line);
}
