// The Japanese-processing conversion of a long edit document with the stand-in analyser
// (one process per clause, as with the real one): the time of a whole run, and how long a
// run goes on after the user asks it to stop, once at a third of the run and once while an
// analyser that never answers is running.

#include "BenchSummary.h"
#include "docfile/AnalyserProgram.h"
#include "model/CDocumentData.h"
#include "nlp/analyser/CStepHost.h"
#include "nlp/jproc/CJpnConversion.h"
#include "platform/core/CodePage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace {

constexpr int kEditLines = 2000;

class CBenchStepHost : public CStepHost
{
  public:
    void ShowMessage(const QString &text) override { messages.append(text); }
    bool AskYesNo(const QString &) override { return true; }
    void SetProgress(int) override {}
    void SetStatus(const QString &) override {}
    void Report(const QString &) override {}
    bool TakeStopRequest() override { return stop.exchange(false); }

    QStringList messages;
    std::atomic<bool> stop{false};
};

// Sections of a heading, a condition pattern with two items, a substitution and a plain sentence.
QString EditDocument()
{
    QStringList lines;
    for (int section = 1; lines.size() < kEditLines; ++section) {
        lines << QStringLiteral("[目次O001+]") << QStringLiteral("%1.機能%1").arg(section)
              << QStringLiteral("[目次O001-]") << QStringLiteral("[構文F001+]")
              << QStringLiteral("次の条件を全て満たす場合、ファンを回転する、他の場合、ファンを停止する")
              << QStringLiteral("・温度が高い") << QStringLiteral("・湿度が高い") << QStringLiteral("[構文F001-]")
              << QStringLiteral("[構文F007+]") << QStringLiteral("「出力」←「入力」") << QStringLiteral("[構文F007-]")
              << QStringLiteral("表示を更新する");
    }
    lines.resize(kEditLines);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

struct stTimedRun
{
    double seconds = 0;
    double afterStop = -1;
    bool converted = false;
};

stTimedRun TimeRun(const QString &analyser, const QString &edit, int stopAfterMs)
{
    QTemporaryDir dir;
    stJpnRouteContext context;
    context.TemplateFolder = dir.path();
    context.EditFilePath = dir.filePath(QStringLiteral("edit.txt"));
    QFile file(context.EditFilePath);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(CodePage::ToCp932(edit).bytes);
    file.close();
    context.AnalyzerCommand = analyser;
    // The logic text is written into the process's document.
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CBenchStepHost host;
    stTimedRun run;
    QElapsedTimer clock;
    QElapsedTimer stoppedAt;
    std::atomic<bool> done{false};
    QThread *stopper = QThread::create([&] {
        if (stopAfterMs < 0)
            return;
        while (!done && clock.elapsed() < stopAfterMs)
            QThread::msleep(5);
        stoppedAt.start();
        host.stop = true;
    });
    clock.start();
    stopper->start();
    run.converted = CJpnConversion::Run(host, data, context);
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    if (stoppedAt.isValid())
        run.afterStop = double(stoppedAt.nsecsElapsed()) / 1e9;
    done = true;
    stopper->wait();
    delete stopper;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    // The analyser that runs is the user's setting: this run's own, in a home of its own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    SetUserAnalyserProgram(QStringLiteral(ZUP_STUB_ANALYSER));
    const QString analyser = u'"' + QStringLiteral(ZUP_STUB_ANALYSER) + u'"';
    const QString edit = EditDocument();

    const stTimedRun whole = TimeRun(analyser, edit, -1);
    std::printf("whole run: %.3f s, converted %d\n", whole.seconds, int(whole.converted));
    PrintFigure("jpn conversion of 2,000 edit lines (s)", whole.seconds, GoalKind::AtMost, 10.0, "s");

    const stTimedRun stopped = TimeRun(analyser, edit, int(whole.seconds * 1000 / 3));
    std::printf("stopped at a third: run %.3f s, after the stop %.3f s, converted %d\n", stopped.seconds,
                stopped.afterStop, int(stopped.converted));
    PrintFigure("jpn conversion: stop to end of the run (s)", stopped.afterStop, GoalKind::AtMost, 1.0, "s");
    PrintCheck("jpn conversion: a stopped run leaves the document", !stopped.converted, "yes");

    const stTimedRun hanging = TimeRun(analyser + QStringLiteral(" --hang"), edit, 700);
    std::printf("hanging analyser: run %.3f s, after the stop %.3f s\n", hanging.seconds, hanging.afterStop);
    PrintFigure("jpn conversion: stop to end with a hanging analyser (s)", hanging.afterStop, GoalKind::AtMost, 1.0,
                "s");
    return 0;
}
