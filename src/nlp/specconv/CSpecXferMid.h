#pragma once

#include <QString>
#include <QStringList>

class CMorphologicalAnalyzerRun;
class CStepHost;

// Turns the requirements document text into the tagged intermediate text of the work
// folder: the text, outline and logic sub-steps.
class CSpecXferMid
{
  public:
    CSpecXferMid(CStepHost &host, CMorphologicalAnalyzerRun &analyser, QString workFolder)
        : m_host(host), m_analyser(analyser), m_workFolder(std::move(workFolder))
    {
    }

    // Delete the blanks and tabs in front of the titles of headings.
    bool DeleteTitleBlanks = true;
    QString RootTitle;

    // Writes the description file from the text of the content field.
    bool ConvertText(const QString &content);
    // The outline and logic sub-steps for the step flags; false after a message or a stop.
    bool Run(int flags);

  private:
    bool Write(const QString &file, const QStringList &lines);

    CStepHost &m_host;
    CMorphologicalAnalyzerRun &m_analyser;
    QString m_workFolder;
};
