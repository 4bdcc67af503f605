/*
 * Turns the edit file into the logic text, with each numbered outline section headed by its number
 * in angle brackets. The base class drives the conversion, and the overrides here add progress,
 * stopping and the passing over of unnumbered sections. A failed analysis and a stop are kept
 * apart in two flags, so the caller can tell which one ended the run.
 */
#include "nlp/jproc/CJpnProcStep.h"

#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/analyser/CTaggedText.h"

const QString CJpnProcStep::kFileName = QStringLiteral("論理記述.txt");
const QString CJpnProcStep::kEditOpenMessage = QStringLiteral("編集ファイルのオープンに失敗しました。");
const QString CJpnProcStep::kEmptyMessage = QStringLiteral("編集ファイルが空です。");

namespace {
// The conversion moves the driver's bar from 10 to 90.
constexpr int kFirstPercent = 10;
constexpr int kPercentSpan = 80;
} // namespace

CJpnProcStep::CJpnProcStep(CStepHost &host, CMorphologicalAnalyzerRun &analyser)
    : CTaggedLogicConverter(host, analyser), m_analyserRun(analyser)
{
    m_trimPlainSentences = false;
}

bool CJpnProcStep::ConvertEditFile(const QString &editPath, const QString &logicPath)
{
    QStringList input;
    QStringList output;
    // Each part runs only if the one before succeeded, so a failed or stopped conversion writes no
    // logic file.
    return ReadInput(editPath, kEditOpenMessage, kEmptyMessage, input) && ConvertLines(input, output) &&
           WriteOutput(logicPath, output);
}

bool CJpnProcStep::ConvertLines(const QStringList &input, QStringList &output)
{
    m_analysisFailed = false;
    m_stopped = false;
    return ConvertTaggedLines(input, output);
}

bool CJpnProcStep::Stopped() const
{
    // A stop may be noticed here or by the analyser while it is running, so both are asked.
    return m_stopped || m_analyserRun.Stopped();
}

bool CJpnProcStep::StopRequested()
{
    // After a failure the stop request is no longer taken, so the run ends as failed.
    if (!m_analysisFailed && m_host.TakeStopRequest())
        m_stopped = true;
    return m_analysisFailed || m_stopped;
}

void CJpnProcStep::ShowProgress(int)
{
    // With 50 of 200 lines read this gives 10 + 80 * 50 / 200 = 30.
    const int percent = kFirstPercent + int(float(kPercentSpan) * float(m_reader->LineCount()) /
                                            float(m_reader->LineTotal()));
    m_host.SetProgress(percent);
    m_host.SetStatus(QString::asprintf("%2d/100", percent));
}

void CJpnProcStep::WriteHeading()
{
    for (;;) {
        QString entry;
        if (ReadOutlineEntry(entry)) {
            SkipToOutlineEnd();
            entry = TaggedText::ReadableOutlineEntry(entry);
            if (const qsizetype lastDot = entry.lastIndexOf(u'.'); lastDot >= 0) {
                // "1.2.検索" becomes "<1.2.>". The cut must stay the same as in
                // CJpnPrevStep::ReadOutlineEntries, because headings are later matched to sections
                // by this number.
                m_output->append(u'<' + entry.left(lastDot + 1) + u'>');
                return;
            }
        }
        // The pre-processing step passed this section over, empty or without a number:
        // its sentences go with it, not to the section before.
        if (!SkipToNextOutline())
            return;
    }
}

bool CJpnProcStep::SkipToNextOutline()
{
    // The begin mark is consumed, so WriteHeading goes on with the line after it.
    for (QString line; m_reader->ReadLine(line);) {
        if (line == TaggedText::kOutlineBegin)
            return true;
    }
    return false;
}

bool CJpnProcStep::AnalyzeClause(const QString &clause, QString &member, QString &state)
{
    // One failure is reported once; the rest of the text is not analysed.
    if (m_analysisFailed)
        return false;
    m_analysisFailed = !CTaggedLogicConverter::AnalyzeClause(clause, member, state);
    return !m_analysisFailed;
}
