#pragma once

#include "nlp/specconv/CTaggedLogicConverter.h"

#include <QString>
#include <QStringList>

// The third step of the Japanese-processing conversion: turns the edit file into
// the logic text. Headings carry only their outline number, comments and the
// sentence patterns become logic, every other sentence one action. The step
// stops at the first clause the analyser fails on, so that no half-analysed
// logic reaches the document.
class CJpnProcStep : public CTaggedLogicConverter
{
  public:
    static const QString kFileName; // 論理記述.txt
    static const QString kEditOpenMessage;
    static const QString kEmptyMessage;

    CJpnProcStep(CStepHost &host, CMorphologicalAnalyzerRun &analyser);

    // False after a message when a file cannot be used or a clause not analysed.
    bool ConvertEditFile(const QString &editPath, const QString &logicPath);
    // The conversion of lines already read; false when a clause was not analysed.
    bool ConvertLines(const QStringList &input, QStringList &output);
    // True when the conversion ended at the user's request, between lines or
    // inside an analyser run.
    bool Stopped() const;

  protected:
    bool AnalyzeClause(const QString &clause, QString &member, QString &state) override;
    // The step ends at the first failed analysis or at the user's request.
    bool StopRequested() override;
    // Moves the driver's bar and the status line with the lines read.
    void ShowProgress(int percent) override;
    void WriteHeading() override;

  private:
    // Reads past the next heading's begin tag; false at the end of the text.
    bool SkipToNextOutline();

    CMorphologicalAnalyzerRun &m_analyserRun;
    bool m_analysisFailed = false;
    bool m_stopped = false;
};
