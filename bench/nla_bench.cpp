// The natural-language analysis of one unit function whose content is a list of purposes
// (「データを保存するために、」, 「ログを記録するため」) with no action after them: every
// line is a reversible condition, so all of them fall into one unit that reads in many
// ways. Timed in turns beside the analysis of as many plain sentences of the same length
// (「データを保存する。」), each a unit of its own, with the bundled dependency parser in
// the same run: the purposes may cost at most a few times the plain text. A second figure
// doubles both texts: the ratio stays where it was when the work grows with the text, and
// would grow with its square under cubic work.

#include "BenchSummary.h"
#include "BestTime.h"
#include "model/CDocumentData.h"
#include "nlp/analysis/CNaturalLanguageAnalysisRun.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int kLines = 1000;
// The purposes may take this many times the plain sentences of the same count.
constexpr double kPurposeGoal = 3.0;
constexpr int kRuns = 3;

class CBenchAnalysisHost : public CNaturalLanguageAnalysisHost
{
  public:
    void ShowWarning(const QString &text) override { warnings.append(text); }
    int ChooseAnalysisCase(const QString &, const QStringList &naturalTexts,
                           const QStringList &) const override
    {
        offered = naturalTexts.size();
        return 0;
    }

    QStringList warnings;
    mutable qsizetype offered = 0;
};

QString PlainSentences(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("データ%1を保存する。\r\n").arg(i);
    return text;
}

QString Purposes(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        text += i % 2 == 0 ? QStringLiteral("データ%1を保存するために、\r\n").arg(i)
                           : QStringLiteral("ログ%1を記録するため\r\n").arg(i);
    }
    return text;
}

class CAnalysisBench
{
  public:
    CAnalysisBench() : m_data(GetDocumentData())
    {
        m_data.ResetToDefaults();
        m_function = m_data.functionHolder.CreateFunction(QStringLiteral("F"));
        m_parser.ExecutablePath = QStringLiteral(ZUP_DEPENDENCY_PARSER);
        m_options.Overwrite = true;
        m_options.StateNameFiller = QStringLiteral("exist");
    }

    // The seconds of one analysis of the text.
    double Seconds(const QString &text)
    {
        m_function->Contents = text;
        m_host.offered = 0;
        return ::Seconds([&] { m_analysed = Run().RunAnalysis(*m_function, m_options); });
    }

    void Describe(const char *name) const
    {
        std::printf("%-24s analysed %-3s %6lld lines of logic, %lld readings offered, %lld warnings\n", name,
                    m_analysed ? "yes" : "NO", static_cast<long long>(m_function->Lines.size()),
                    static_cast<long long>(m_host.offered), static_cast<long long>(m_host.warnings.size()));
    }

  private:
    CNaturalLanguageAnalysisRun Run() { return CNaturalLanguageAnalysisRun(m_data, m_host, m_parser); }

    CDocumentData &m_data;
    CZupFunction *m_function = nullptr;
    CBenchAnalysisHost m_host;
    CCaboChaProcess m_parser = MakeCaboChaCommand();
    stNaturalLanguageAnalysisOptions m_options;
    bool m_analysed = false;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CAnalysisBench bench;
    for (const int lines : {kLines, 2 * kLines}) {
        const QString plain = PlainSentences(lines);
        const QString purposes = Purposes(lines);
        const auto [plainSeconds, purposeSeconds] = BestSecondsInTurns(
            [&] { return bench.Seconds(plain); }, [&] { return bench.Seconds(purposes); }, kRuns);
        bench.Describe("purposes");
        std::printf("%d lines: plain sentences %.3f s, purposes %.3f s\n", lines, plainSeconds,
                    purposeSeconds);
        const QByteArray name =
            QStringLiteral("NLA %1 purpose lines / %1 plain sentences").arg(lines).toUtf8();
        PrintFigure(name.constData(), purposeSeconds / plainSeconds, GoalKind::AtMost, kPurposeGoal, "x");
    }
    return 0;
}
