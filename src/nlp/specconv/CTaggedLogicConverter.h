#pragma once

#include <QString>
#include <QStringList>

class CMorphologicalAnalyzerRun;
class CSentencePatternRules;
class CStepHost;
class CTaggedTextReader;

// What the conversions of a tagged text into the logic text share: blank lines,
// comment blocks and the sentence patterns become logic, every other sentence
// one action, each clause cut by the morphological analyser. A conversion adds
// its own tags and headings, its progress and when it stops.
class CTaggedLogicConverter
{
  public:
    CTaggedLogicConverter(CStepHost &host, CMorphologicalAnalyzerRun &analyser);
    virtual ~CTaggedLogicConverter() = default;

  protected:
    // The lines of the input file; false after openMessage (with the reason) or
    // emptyMessage when there are none.
    bool ReadInput(const QString &path, const QString &openMessage, const QString &emptyMessage,
                   QStringList &input);
    // False after the message that names the file and the reason when it cannot be written.
    bool WriteOutput(const QString &path, const QStringList &output);
    // Converts line by line until the lines run out (true) or StopRequested() holds (false).
    bool ConvertTaggedLines(const QStringList &input, QStringList &output);

    // Cuts one clause with the analyser; false when that failed (it has said why).
    virtual bool AnalyzeClause(const QString &clause, QString &member, QString &state);
    // Asked before each line at the top level; by default the user's request to stop.
    virtual bool StopRequested();
    // Called with the reader's percentage after every line read.
    virtual void ShowProgress(int percent);
    // The handling of a blank line or a begin tag; true when handled, false for a sentence.
    virtual bool DispatchTag(const QString &line);
    // Called on the begin tag of a heading to read and write the heading.
    virtual void WriteHeading() = 0;
    // Reads past the end tag of the heading.
    void SkipToOutlineEnd();
    // Reads the entry line of a heading whose begin tag was read; false for a section
    // without one, which ends at its end tag: reading on would swallow the next section.
    bool ReadOutlineEntry(QString &entry);

    CStepHost &m_host;
    // Sentences outside the sections lose their leading blanks before the analysis.
    bool m_trimPlainSentences = true;
    // Set while ConvertTaggedLines runs.
    CTaggedTextReader *m_reader = nullptr;
    QStringList *m_output = nullptr;

  private:
    bool ConvertEachLine();
    void WriteCommentBlock();

    CMorphologicalAnalyzerRun &m_analyser;
    CSentencePatternRules *m_rules = nullptr;
};
