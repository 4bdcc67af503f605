#pragma once

#include <QString>
#include <QStringList>

class CMorphologicalAnalyzerRun;
class CSentencePatternRules;
class CStepHost;
class CTaggedTextReader;

// The third step of the Japanese-processing conversion: turns the edit file into
// the logic text. Headings carry only their outline number, comments and the
// sentence patterns become logic, every other sentence one action. The step
// stops at the first clause the analyser fails on, so that no half-analysed
// logic reaches the document.
class CJpnProcStep
{
  public:
    static const QString kFileName; // 論理記述.txt
    static const QString kEditOpenMessage;
    static const QString kLogicOpenMessage;
    static const QString kEmptyMessage;

    CJpnProcStep(CStepHost &host, CMorphologicalAnalyzerRun &analyser);
    virtual ~CJpnProcStep() = default;

    // False after a message when a file cannot be used or a clause not analysed.
    bool ConvertEditFile(const QString &editPath, const QString &logicPath);
    // The conversion of lines already read; false when a clause was not analysed.
    bool ConvertLines(const QStringList &input, QStringList &output);

  protected:
    // Cuts one clause with the analyser; false when that failed (it has said why).
    virtual bool AnalyzeClause(const QString &clause, QString &member, QString &state);

  private:
    bool DispatchTag(const QString &line);
    void WriteHeading();
    void WriteCommentBlock();

    CStepHost &m_host;
    CMorphologicalAnalyzerRun &m_analyser;
    CTaggedTextReader *m_reader = nullptr;
    CSentencePatternRules *m_rules = nullptr;
    QStringList *m_output = nullptr;
    bool m_analysisFailed = false;
};
