// The natural-language analysis of one unit function whose content is a list of purposes
// (「データを保存するために、」, 「ログを記録するため」) with no action after them: every
// line is a reversible condition, so all of them fall into one unit that reads in many
// ways. Timed in turns beside the analysis of as many plain sentences of the same length
// (「データを保存する。」), each a unit of its own, with the bundled dependency parser in
// the same run: the purposes may cost at most a few times the plain text. A second figure
// doubles both texts: the ratio stays where it was when the work grows with the text, and
// would grow with its square under cubic work.
//
// Formalize through the real program: one unit function whose content holds 1,000 and 2,000
// requirement sentences of many kinds, from the click on OK of the start dialog to the end of
// the command; the medians of three runs, each in a child process, with the longest stretch
// without an event handled (the parser runs off the interface thread under a progress window).

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "BenchSummary.h"
#include "BestTime.h"
#include "ChildRun.h"
#include "docfile/CXmlSerializer.h"
#include "DocumentGenerator.h"
#include "model/CDocumentData.h"
#include "nlp/analysis/CNaturalLanguageAnalysisRun.h"
#include "nlp/analysis/DependencyParserProgram.h"
#include "nlp/widgets/CNaturalLanguageAnalysisStartDialog.h"
#include "nlp/widgets/NaturalLanguageAnalysisIds.h"
#include "platform/ui/WidgetIds.h"
#include "ProgramStart.h"
#include "RunHome.h"
#include "ui/CommandIds.h"
#include "WatchedRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kLines = 1000;
// The purposes may take this many times the plain sentences of the same count.
constexpr double kPurposeGoal = 3.0;
constexpr int kRuns = 3;
// What the user may wait for the analysis of 1,000 and of 2,000 sentences.
constexpr double kFormalizeSecondsGoal = 10.0;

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

// Sentences of the kinds a specification holds: conditions of every form, chained actions,
// quoted names and plain actions.
constexpr const char16_t *kSpecificationSentences[] = {
    u"運転モードが自動のとき、ランプ%1を点灯する。",
    u"応答が返らなかった場合、エラー%1を記録する。",
    u"センサが反応した場合、記録%1を残す。",
    u"水位が高くなると、ポンプ%1を止める。",
    u"コマンドを受信した場合、値%1を読み込んで、応答を送る。",
    u"ボタンを押している間、ランプ%1を点灯する。",
    u"運転が停止した場合、「運転中」ランプ%1を消灯する。",
    u"ヒータ%1の出力を、室温に応じて調整する。",
    u"利用者がログインした場合、メニュー%1を表示する。",
    u"データ%1を保存する。",
};

QString SpecificationText(long long sentences)
{
    QString text;
    for (long long i = 0; i < sentences; ++i)
        text += QString::fromUtf16(kSpecificationSentences[i % std::size(kSpecificationSentences)]).arg(i) +
                u'\n';
    return text;
}

bool WriteSpecificationDocument(const QString &path, long long sentences)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    DocumentShape shape;
    shape.functions = 1;
    shape.linesPerFunction = 0;
    DocumentGenerator(shape).Generate(data);
    data.functionHolder.GetRoot()->Contents = SpecificationText(sentences);
    data.documentExists = 1;
    data.functionHolder.Update();
    const bool written = CXmlSerializer(data).WriteDocument(path);
    data.Clear();
    return written;
}

// From the click on OK of the start dialog (Overwrite ticked) to the end of the command.
// -1 when the program did not start or the root got no logic.
double FormalizeInProgram(const QString &path, CEventStretch &stretch)
{
    CZUPApp app;
    if (!StartProgramOn(app, path))
        return -1;
    SetDependencyParserProgram(QStringLiteral(ZUP_DEPENDENCY_PARSER));
    CMainFrame *frame = app.MainFrame();
    CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
    app.ShowFunctionWindow(root);
    QApplication::processEvents();
    QElapsedTimer clock;
    bool clicked = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<CNaturalLanguageAnalysisStartDialog *>(QApplication::activeModalWidget());
        if (!dialog || clicked)
            return;
        clicked = true;
        qobject_cast<QAbstractButton *>(FindControl(dialog, NlaStartDlgIds::Overwrite))->setChecked(true);
        stretch.Start();
        clock.start();
        qobject_cast<QAbstractButton *>(FindControl(dialog, StandardControl::Ok))->click();
    });
    answer.start(1);
    frame->OnCommand(MainCommand::Formalize);
    QApplication::processEvents();
    const double seconds = clicked ? double(clock.nsecsElapsed()) / 1e9 : -1;
    stretch.Stop();
    answer.stop();
    const bool done = !root->Lines.isEmpty();
    app.m_bModified = 0;
    frame->close();
    return done ? seconds : -1;
}

void MeasureFormalizeCommand(int argc, char **argv)
{
    QTemporaryDir home;
    UseRunHome(home);
    std::printf("Formalize of one unit function through the command\n");
    WatchAtTwoSizes({"Formalize of one unit function",
                     "sentences",
                     {kLines, 2 * kLines},
                     [&](long long sentences) {
                         const QString path = home.filePath(QStringLiteral("formalize-%1.zup").arg(sentences));
                         if (!QFileInfo::exists(path)) {
                             RunInChild([&] {
                                 QCoreApplication application(argc, argv);
                                 WriteSpecificationDocument(path, sentences);
                             });
                         }
                         return path;
                     },
                     [&](const QString &path, CEventStretch &stretch) {
                         QApplication application(argc, argv);
                         return FormalizeInProgram(path, stretch);
                     },
                     kFormalizeSecondsGoal});
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    MeasureFormalizeCommand(argc, argv);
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
