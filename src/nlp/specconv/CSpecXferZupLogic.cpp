#include "nlp/specconv/CSpecXferZupLogic.h"

#include "nlp/analyser/CMorphologicalAnalyzerRun.h"
#include "nlp/analyser/CSentencePatternRules.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/analyser/CTaggedText.h"
#include "nlp/specconv/SpecTextFile.h"

const QString CSpecXferZupLogic::kOpenMessage = QStringLiteral("中間書式ファイルのオープンに失敗しました。");
const QString CSpecXferZupLogic::kCreateMessage = QStringLiteral("Zup書式ファイルの作成に失敗しました。");
const QString CSpecXferZupLogic::kEmptyMessage = QStringLiteral("中間書式ファイルが空です。");

CSpecXferZupLogic::CSpecXferZupLogic(CStepHost &host, CMorphologicalAnalyzerRun &analyser)
    : m_host(host), m_analyser(analyser)
{
}

bool CSpecXferZupLogic::Convert(const QString &intermediatePath, const QString &zupTextPath)
{
    QStringList input;
    QString error;
    if (!SpecTextFile::ReadLines(intermediatePath, input, error)) {
        m_host.ShowMessage(kOpenMessage + u'\n' + error);
        return false;
    }
    if (input.isEmpty()) {
        m_host.ShowMessage(kEmptyMessage);
        return false;
    }
    if (const QString unbalanced = TaggedText::CheckBalance(input); !unbalanced.isEmpty()) {
        m_host.ShowMessage(unbalanced);
        return false;
    }
    QStringList output;
    if (!ConvertLines(input, output))
        return false;
    if (!SpecTextFile::WriteLines(zupTextPath, output)) {
        m_host.ShowMessage(kCreateMessage);
        return false;
    }
    return true;
}

bool CSpecXferZupLogic::ConvertLines(const QStringList &input, QStringList &output)
{
    CTaggedTextReader reader(input);
    reader.OnProgress = [this](int percent) { m_host.SetProgress(percent); };
    CSentencePatternRules rules(
        reader, output,
        [this](const QString &clause, stElements &parts) {
            return AnalyzeClause(clause, parts.Member, parts.State);
        },
        [this](const QString &line) { return DispatchTag(line); });
    m_reader = &reader;
    m_rules = &rules;
    m_output = &output;
    m_host.SetStatus(QStringLiteral("中間書式をZup書式に変換する処理を開始しました。"));
    bool finished = false;
    for (QString line;;) {
        if (m_host.TakeStopRequest()) {
            m_host.SetStatus(QStringLiteral("中間書式をZup書式に変換する処理を中止しました。"));
            break;
        }
        if (!reader.ReadLine(line)) {
            m_host.SetStatus(QStringLiteral("中間書式をZup書式に変換する処理を終了しました。"));
            finished = true;
            break;
        }
        if (!TaggedText::IsRemark(line) && !DispatchTag(line))
            rules.WritePlainSentence(line);
    }
    m_reader = nullptr;
    m_rules = nullptr;
    m_output = nullptr;
    return finished;
}

bool CSpecXferZupLogic::DispatchTag(const QString &line)
{
    if (line.isEmpty()) {
        m_output->append(QString());
        return true;
    }
    // The comment lines of the text step are comments of the logic too, not sentences.
    if (line.startsWith(u"(:")) {
        m_output->append(line);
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
    if (line == TaggedText::kSourceBegin) {
        WriteSourceBlock();
        return true;
    }
    if (const int pattern = TaggedText::PatternOfBeginTag(line)) {
        m_rules->ConvertPattern(pattern);
        return true;
    }
    return false;
}

void CSpecXferZupLogic::WriteHeading()
{
    QString entry;
    if (!m_reader->ReadLine(entry))
        return;
    const qsizetype lastDot = entry.lastIndexOf(u'.');
    m_output->append(u'<' + entry.left(lastDot + 1) + u'>' + entry.mid(lastDot + 1));
    for (QString line; m_reader->ReadLine(line) && line != TaggedText::kOutlineEnd;) {
    }
}

void CSpecXferZupLogic::WriteCommentBlock()
{
    QString line;
    if (!m_reader->ReadLine(line))
        return;
    while (m_reader->ReadLine(line) && line != TaggedText::kCommentEnd)
        m_output->append(u"(:" + line);
}

void CSpecXferZupLogic::WriteSourceBlock()
{
    m_output->append(QStringLiteral("/+原文+/"));
    for (QString line; m_reader->ReadLine(line) && line != TaggedText::kSourceEnd;)
        m_output->append(line);
    m_output->append(QStringLiteral("/-原文-/"));
}

bool CSpecXferZupLogic::AnalyzeClause(const QString &clause, QString &member, QString &state)
{
    if (!m_analyser.Analyze(clause))
        return false;
    member = m_analyser.MemberText;
    state = m_analyser.StateText;
    return true;
}
