#include "nlp/jproc/CJpnProcStep.h"

#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CSentencePatternRules.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/analyser/CTaggedText.h"
#include "nlp/specconv/SpecTextFile.h"

const QString CJpnProcStep::kFileName = QStringLiteral("論理記述.txt");
const QString CJpnProcStep::kEditOpenMessage = QStringLiteral("編集ファイルのオープンに失敗しました。");
const QString CJpnProcStep::kLogicOpenMessage = QStringLiteral("論理記述ファイルのオープンに失敗しました。");
const QString CJpnProcStep::kEmptyMessage = QStringLiteral("編集ファイルが空です。");

namespace {
// The conversion moves the driver's bar from 10 to 90.
constexpr int kFirstPercent = 10;
constexpr int kPercentSpan = 80;
} // namespace

CJpnProcStep::CJpnProcStep(CStepHost &host, CMorphologicalAnalyzerRun &analyser)
    : m_host(host), m_analyser(analyser)
{
}

bool CJpnProcStep::ConvertEditFile(const QString &editPath, const QString &logicPath)
{
    QStringList input;
    QString error;
    if (!SpecTextFile::ReadLines(editPath, input, error)) {
        m_host.ShowMessage(kEditOpenMessage + u'\n' + error);
        return false;
    }
    if (input.isEmpty()) {
        m_host.ShowMessage(kEmptyMessage);
        return false;
    }
    QStringList output;
    if (!ConvertLines(input, output))
        return false;
    if (!SpecTextFile::WriteLines(logicPath, output)) {
        m_host.ShowMessage(kLogicOpenMessage);
        return false;
    }
    return true;
}

bool CJpnProcStep::ConvertLines(const QStringList &input, QStringList &output)
{
    CTaggedTextReader reader(input);
    reader.OnProgress = [this, &reader](int) {
        const int percent =
            kFirstPercent + int(float(kPercentSpan) * float(reader.LineCount()) / float(reader.LineTotal()));
        m_host.SetProgress(percent);
        m_host.SetStatus(QString::asprintf("%2d/100", percent));
    };
    CSentencePatternRules rules(
        reader, output,
        [this](const QString &clause, stElements &parts) {
            return AnalyzeClause(clause, parts.Member, parts.State);
        },
        [this](const QString &line) { return DispatchTag(line); });
    rules.TrimPlainSentences = false;
    m_reader = &reader;
    m_rules = &rules;
    m_output = &output;
    m_analysisFailed = false;
    for (QString line; !m_analysisFailed && reader.ReadLine(line);) {
        if (!TaggedText::IsRemark(line) && !DispatchTag(line))
            rules.WritePlainSentence(line);
    }
    m_reader = nullptr;
    m_rules = nullptr;
    m_output = nullptr;
    return !m_analysisFailed;
}

bool CJpnProcStep::DispatchTag(const QString &line)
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

void CJpnProcStep::WriteHeading()
{
    QString entry;
    if (!m_reader->ReadLine(entry))
        return;
    // An empty section ends here; reading on would swallow the next one.
    if (entry == TaggedText::kOutlineEnd)
        return;
    m_output->append(u'<' + entry.left(entry.lastIndexOf(u'.') + 1) + u'>');
    for (QString line; m_reader->ReadLine(line) && line != TaggedText::kOutlineEnd;) {
    }
}

void CJpnProcStep::WriteCommentBlock()
{
    QString line;
    if (!m_reader->ReadLine(line))
        return;
    while (m_reader->ReadLine(line) && line != TaggedText::kCommentEnd)
        m_output->append(u"(:" + line);
}

bool CJpnProcStep::AnalyzeClause(const QString &clause, QString &member, QString &state)
{
    // One failure is reported once; the rest of the text is not analysed.
    if (m_analysisFailed)
        return false;
    if (!m_analyser.Analyze(clause)) {
        m_analysisFailed = true;
        return false;
    }
    member = m_analyser.MemberText;
    state = m_analyser.StateText;
    return true;
}
