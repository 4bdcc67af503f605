#pragma once

#include <QStringList>

class CMorphologicalAnalyzerRun;
class CStepHost;

// Passes the table-of-contents description through the analyser line by line
// and turns its comment blocks into comment lines of the logic.
class CSpecXferMidLogic
{
  public:
    CSpecXferMidLogic(CStepHost &host, CMorphologicalAnalyzerRun &analyser)
        : m_host(host), m_analyser(analyser)
    {
    }

    // False when the user stopped.
    bool ConvertBody(const QStringList &outline, QStringList &logic);

  private:
    CStepHost &m_host;
    CMorphologicalAnalyzerRun &m_analyser;
};
