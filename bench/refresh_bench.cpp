// Times the refresh that follows every edit (outline recomputation and index
// tree rebuild) on generated documents and reports the peak memory per logic
// line. Besides the median of the later refreshes it prints the fastest one,
// which a busy machine disturbs least, and that time per unit function: a
// refresh that scales with the document keeps the figure per function level
// across the sizes.
//
// The last line divides the time per function of the largest document by
// that of the smallest, both measured in this run: a refresh that scales
// with the document keeps it near 1. The sizes are then measured again beside
// child processes that keep half the processors busy, and that ratio is
// printed as well.
//
// Memory: each document size runs in a child process. The child resets its
// peak resident size (writing 5 to /proc/self/clear_refs) and reads VmRSS from
// /proc/self/status first; after generating the document and refreshing it,
// the growth of VmHWM over that starting size is the peak memory the document
// and its refresh took, which is divided by the number of logic lines. Where
// the peak cannot be reset, the figure falls back to the same difference with
// the peak inherited from the parent. Sanitizer builds inflate both figures.
//
// With a number of functions as its argument (and optionally a number of
// refreshes), the bench measures that one size in its own process, which is
// the run to hand a profiler.

#include "BenchSummary.h"
#include "DocumentGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kSizes[] = {500, 2000, 8000};
constexpr int kDefaultTimedRefreshes = 15;
// Small documents refresh in microseconds: each size keeps refreshing for at
// least this long, so that its fastest refresh is as likely to meet a quiet
// moment of a shared machine as the largest size's.
constexpr qint64 kMinimumTimedNanoseconds = 300'000'000;
// The time per function of the largest size over that of the smallest may be at most this.
constexpr double kRatioGoal = 1.5;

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

void ResetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

double Milliseconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Returns the fastest refresh's time per unit function, in microseconds.
double Measure(int functions, int timedRefreshes = kDefaultTimedRefreshes)
{
    ResetPeakMemory();
    const long startKilobytes = StatusKilobytes("VmRSS");

    CDocumentData &data = GetDocumentData();
    DocumentShape shape;
    shape.functions = functions;
    DocumentGenerator(shape).Generate(data);
    CFunctionHolder &holder = data.functionHolder;

    QElapsedTimer timer;
    timer.start();
    holder.Update();
    const double first = Milliseconds(timer);

    // Later refreshes find the index tree in place, as after an ordinary edit.
    std::vector<double> times;
    QElapsedTimer budget;
    budget.start();
    for (int i = 0; i < timedRefreshes || budget.nsecsElapsed() < kMinimumTimedNanoseconds; ++i) {
        timer.restart();
        holder.Update();
        times.push_back(Milliseconds(timer));
    }
    std::sort(times.begin(), times.end());

    const long peakKilobytes = StatusKilobytes("VmHWM");
    const qsizetype lines = DocumentGenerator::CountLines(holder);
    const size_t nodes = CAbstractIndexItem::CountItems(holder.RootIndexItem());
    const double bytesPerLine =
        lines > 0 ? static_cast<double>(peakKilobytes - startKilobytes) * 1024.0 / static_cast<double>(lines)
                  : 0;
    const double fastest = times.front();
    const double microsecondsPerFunction = fastest * 1000.0 / functions;
    std::printf("%6d functions %7lld lines %7zu index nodes: first refresh %8.2f ms, refresh %8.2f ms "
                "(median of %d), fastest %8.2f ms = %5.2f us per function, peak %7.0f bytes per logic line\n",
                functions, static_cast<long long>(lines), nodes, first, times[times.size() / 2],
                int(times.size()), fastest, microsecondsPerFunction, bytesPerLine);
    std::fflush(stdout);
    return microsecondsPerFunction;
}

// Measures in a child process, so that each size starts from the same memory;
// the child hands its figure back through a pipe.
double MeasureApart(int functions)
{
    int channel[2];
    if (pipe(channel) != 0)
        return Measure(functions);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const double figure = Measure(functions);
        std::fflush(stdout);
        const ssize_t written = write(channel[1], &figure, sizeof figure);
        _exit(written == sizeof figure ? 0 : 1);
    }
    close(channel[1]);
    if (child < 0) {
        close(channel[0]);
        return Measure(functions);
    }
    double figure = 0;
    const ssize_t received = read(channel[0], &figure, sizeof figure);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return received == sizeof figure ? figure : 0;
}
// Keeps some of the processors busy while it lives: child processes that only
// spin, as a stress test's processor load does.
class CBusyProcessors
{
  public:
    explicit CBusyProcessors(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                volatile uint64_t spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (child > 0)
                m_children.push_back(child);
        }
    }
    ~CBusyProcessors()
    {
        for (pid_t child : m_children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    CBusyProcessors(const CBusyProcessors &) = delete;
    CBusyProcessors &operator=(const CBusyProcessors &) = delete;

  private:
    std::vector<pid_t> m_children;
};

// Measures every size and prints the ratio of the largest size's time per
// function over the smallest's, with its verdict.
void MeasureSizes(const char *figureName)
{
    std::vector<double> perFunction;
    for (int functions : kSizes)
        perFunction.push_back(MeasureApart(functions));
    if (perFunction.front() <= 0)
        return;
    const double ratio = perFunction.back() / perFunction.front();
    std::printf("time per function at %d functions / at %d functions: %.2f\n", kSizes[std::size(kSizes) - 1],
                kSizes[0], ratio);
    PrintFigure(figureName, ratio, GoalKind::AtMost, kRatioGoal);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Refresh after an edit (RecomputeOutline + Update of the index tree)\n");
    std::fflush(stdout);
    const QStringList arguments = app.arguments();
    if (arguments.size() > 1) {
        Measure(arguments[1].toInt(), arguments.value(2, QString::number(kDefaultTimedRefreshes)).toInt());
        return 0;
    }
    MeasureSizes("refresh: time per function, 8,000 / 500 functions");
    const int busy = std::max(1, QThread::idealThreadCount() / 2);
    std::printf("\nThe same beside %d processes that keep a processor busy each:\n", busy);
    std::fflush(stdout);
    const CBusyProcessors load(busy);
    MeasureSizes("refresh: the same, half the processors busy");
    return 0;
}
