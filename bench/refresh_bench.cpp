// Times the refresh that follows every edit (outline recomputation and index
// tree rebuild) on generated documents and reports the peak memory per logic
// line. Besides the median of the later refreshes it prints the fastest one,
// which a busy machine disturbs least, and that time per unit function: a
// refresh that scales with the document keeps the figure per function level
// across the sizes.
//
// Memory: each document size runs in a child process. The child resets its
// peak resident size (writing 5 to /proc/self/clear_refs) and reads VmRSS from
// /proc/self/status first; after generating the document and refreshing it,
// the growth of VmHWM over that starting size is the peak memory the document
// and its refresh took, which is divided by the number of logic lines. Where
// the peak cannot be reset, the figure falls back to the same difference with
// the peak inherited from the parent. Sanitizer builds inflate both figures.

#include "DocumentGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kSizes[] = {500, 2000, 8000};
constexpr int kTimedRefreshes = 15;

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

void Measure(int functions)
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
    for (int i = 0; i < kTimedRefreshes; ++i) {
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
                kTimedRefreshes, fastest, microsecondsPerFunction, bytesPerLine);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Refresh after an edit (RecomputeOutline + Update of the index tree)\n");
    std::fflush(stdout);
    for (int functions : kSizes) {
        const pid_t child = fork();
        if (child == 0) {
            Measure(functions);
            std::fflush(stdout);
            _exit(0);
        }
        if (child < 0) {
            Measure(functions);
            continue;
        }
        int status = 0;
        waitpid(child, &status, 0);
    }
    return 0;
}
