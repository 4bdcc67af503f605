#pragma once

#include <QString>
#include <QStringList>

class CMorphologicalAnalyzerRun;
class CSentencePatternRules;
class CStepHost;
class CTaggedTextReader;

// Converts the tagged intermediate text into the logic text that the shared
// importer reads: headings, comments, source-text blocks, the sentence
// patterns and one action per plain sentence.
class CSpecXferZupLogic
{
  public:
    static const QString kOpenMessage;
    static const QString kCreateMessage;
    static const QString kEmptyMessage;

    CSpecXferZupLogic(CStepHost &host, CMorphologicalAnalyzerRun &analyser);
    virtual ~CSpecXferZupLogic() = default;

    // The file conversion; false, after a message or a stop, when it did not finish.
    bool Convert(const QString &intermediatePath, const QString &zupTextPath);
    // The conversion of lines already read; false when the user stopped it.
    bool ConvertLines(const QStringList &input, QStringList &output);

  protected:
    // Cuts one clause with the analyser; false when that failed (it has said why).
    virtual bool AnalyzeClause(const QString &clause, QString &member, QString &state);

  private:
    bool DispatchTag(const QString &line);
    void WriteHeading();
    void WriteCommentBlock();
    void WriteSourceBlock();

    CStepHost &m_host;
    CMorphologicalAnalyzerRun &m_analyser;
    CTaggedTextReader *m_reader = nullptr;
    CSentencePatternRules *m_rules = nullptr;
    QStringList *m_output = nullptr;
};
