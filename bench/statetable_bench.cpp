// Times one state-transition table update (conversion, headers, cells and the
// written table page) of a generated switch-heavy unit function, beside the
// text form of the same lines (GetLineText) measured in the same run: the
// ratio says how many text-form passes one update costs. A state switch
// holds, per state, an event switch of 10 cases; each event case has an
// action, a nested if and a condition switch: 2,000 lines hold 20 states.
//
// Each size runs in a child process that resets its peak resident size
// (writing 5 to /proc/self/clear_refs) and reports the growth of VmHWM over
// its starting VmRSS after generating the function and updating the table.
// Time and peak memory per line should stay level from 2,000 to 4,000 lines.
// Sanitizer builds inflate every figure.

#include "BenchSummary.h"
#include "BestTime.h"
#include "SttBenchHost.h"
#include "docfile/LineTextForm.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "statetable/CSttHost.h"
#include "statetable/CXferZipc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSizes[] = {2000, 4000};
// The time per line stays level from the smaller size to the larger within this factor.
constexpr double kLevelGoal = 1.5;
// An update takes milliseconds: the best of this many is the figure a busy machine disturbs least.
constexpr int kRuns = 12;
constexpr int kEventCases = 10;

long StatusKilobytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void Append(CZupFunction &function, uint8_t kind, const QStringList &parts)
{
    stLogicLine line;
    line.ConstNo = kind;
    line.DataNum = uint8_t(parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i)
        line.Parts[size_t(i)].Text = parts[i];
    function.Lines.append(line);
}

void Condition(CZupFunction &function, uint8_t kind, const QString &member, const QString &state)
{
    Append(function, kind, {member, QString(), state, QString()});
}

// One state: a case of the state switch with its event switch.
void AppendState(CZupFunction &function, int state)
{
    Append(function, LineKind::Case, {QStringLiteral("S%1").arg(state), QString()});
    Append(function, LineKind::Switch, {QStringLiteral("イベント"), QString()});
    for (int event = 0; event < kEventCases; ++event) {
        Append(function, LineKind::Case, {QStringLiteral("E%1").arg(event), QString()});
        Condition(function, LineKind::Do, QStringLiteral("アクション"),
                  QStringLiteral("a%1_%2").arg(state).arg(event));
        Condition(function, LineKind::If, QStringLiteral("温度"), QStringLiteral("高い"));
        Condition(function, LineKind::Do, QStringLiteral("アクション"), QStringLiteral("冷却"));
        Append(function, LineKind::EndIf, {});
        Append(function, LineKind::Switch, {QStringLiteral("Cond"), QString()});
        Append(function, LineKind::Case, {QStringLiteral("c1"), QString()});
        Condition(function, LineKind::TransitState, QStringLiteral("ステート"), QStringLiteral("S0"));
        Append(function, LineKind::Case, {QStringLiteral("c2"), QString()});
        Append(function, LineKind::EndSw, {});
    }
    Append(function, LineKind::EndSw, {});
}

CZupFunction &Generate(CDocumentData &data, int lines)
{
    CZupFunction &function = *data.functionHolder.CreateFunction(QStringLiteral("状態機械"));
    Append(function, LineKind::Switch, {QStringLiteral("ステート"), QString()});
    for (int state = 0; function.Lines.size() < lines - 1; ++state)
        AppendState(function, state);
    Append(function, LineKind::EndSw, {});
    function.LineCount = function.Lines.size();
    return function;
}

// Returns the update's time per line in microseconds.
double MeasureSize(int lines)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const long startKb = StatusKilobytes("VmRSS");

    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &function = Generate(data, lines);
    CBenchSttServices services(&function);
    CCoreServices::Install(&services);
    CBenchSttHost host;
    CXferZipc model(data, &host);

    const double update = BestSeconds([&] { model.UpdateStateTransitionTable(1, false); }, kRuns);
    const double text = BestSeconds(
        [&] {
            for (qsizetype i = 0; i < function.Lines.size(); ++i)
                GetLineText(function, i, data.functionHolder, data.constructionTable);
        },
        kRuns);
    const long peakKb = StatusKilobytes("VmHWM") - startKb;
    std::printf("%5lld lines  %4lld x %3lld cells  update %8.2f ms (%6.2f us/line)  text form %7.2f ms  "
                "ratio %5.1f  peak %6ld KiB (%.2f KiB/line)%s\n",
                static_cast<long long>(function.Lines.size()), static_cast<long long>(model.RowCount),
                static_cast<long long>(model.ColumnCount), update * 1e3,
                update * 1e6 / double(function.Lines.size()), text * 1e3, update / text, peakKb,
                double(peakKb) / double(function.Lines.size()), reset ? "" : "  (peak not reset)");
    CCoreServices::Install(nullptr);
    return update * 1e6 / double(function.Lines.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("State-transition table update of a switch-heavy function\n");
    std::fflush(stdout);
    // Each size runs in a child, which hands its time per line back through a pipe.
    std::vector<double> perLine;
    for (const int lines : kSizes) {
        int channel[2];
        if (pipe(channel) != 0)
            return 1;
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            const double figure = MeasureSize(lines);
            std::fflush(stdout);
            const ssize_t written = write(channel[1], &figure, sizeof figure);
            _exit(written == sizeof figure ? 0 : 1);
        }
        close(channel[1]);
        double figure = 0;
        const ssize_t received = read(channel[0], &figure, sizeof figure);
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        perLine.push_back(received == sizeof figure ? figure : 0);
    }
    if (perLine.front() > 0)
        PrintFigure("state table: update time per line, 4,000 / 2,000 lines",
                    perLine.back() / perLine.front(), GoalKind::AtMost, kLevelGoal);
    return 0;
}
