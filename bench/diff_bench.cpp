// Times the O(NP) line difference.
//
//   diff_bench FIRST SECOND   compares two text files line by line and prints
//                             the edit distance and the time taken.
//   diff_bench --vs-gnu [DIR] writes pairs of 100,000-line files with 1 % and
//                             10 % of the lines changed into DIR (a temporary
//                             folder by default), runs this program and GNU
//                             diff --minimal on each pair in turns, each as a
//                             fresh process, checks that both find the same
//                             edit distance and prints the ratio of the best times.

#include "BenchSummary.h"
#include "docfile/ONPStrlist.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int kLineCount = 100000;
constexpr int kRepeats = 7;
// How many times faster than GNU diff --minimal the comparison is to be.
constexpr double kGoalOverGnu = 1.2;
constexpr uint32_t kSeed = 20240611;
constexpr int kChangedPercents[] = {1, 10};
// One line in this many is one of a few texts that recur throughout, as closing
// braces and blank lines do in source text.
constexpr uint32_t kRecurringEvery = 8;
const char *const kRecurringTexts[] = {"}", "", "    return result;", "end if"};

struct stTimedDistance
{
    int64_t distance = -1;
    double totalMs = 0;
    double compareMs = 0;
};

// The lines of a text file. Each line is a view into the one decoded text, as
// GNU diff keeps its lines in one buffer, so reading costs no allocation per line.
struct stLineFile
{
    QString text;
    QStringList lines;
};

// Asks for the pages of a large buffer in one call, in huge pages where the
// system has them, rather than taking a fault per page as they are first written.
void PreparePages(void *data, size_t bytes)
{
    const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + pageSize - 1) & ~(pageSize - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(pageSize - 1);
    if (end <= begin)
        return;
    madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
    madvise(reinterpret_cast<void *>(begin), end - begin, MADV_POPULATE_WRITE);
}

// memchr finds a byte many at a time, where QByteArray::count looks at each.
qsizetype CountLineBreaks(QByteArrayView bytes)
{
    qsizetype count = 0;
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    while ((at = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)))) != nullptr) {
        ++count;
        ++at;
    }
    return count;
}

// The first line break at or after from, -1 for none.
qsizetype LineBreakAfter(QByteArrayView bytes, qsizetype from)
{
    const void *found = std::memchr(bytes.data() + from, '\n', size_t(bytes.size() - from));
    return found ? static_cast<const char *>(found) - bytes.data() : -1;
}

// UTF-8 never takes fewer bytes than UTF-16 takes code units, so the text fits
// a buffer of as many units as there are bytes.
QString DecodeUtf8(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    PreparePages(text.data(), static_cast<size_t>(text.size()) * sizeof(QChar));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QChar *end = decoder.appendToBuffer(text.data(), bytes);
    text.truncate(end - text.constData());
    return text;
}

std::optional<stLineFile> ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return std::nullopt;
    }
    // Decoding straight from the mapped file spares a copy of the bytes.
    const qint64 size = file.size();
    const uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    if (size > 0 && !mapped) {
        std::fprintf(stderr, "cannot map %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return std::nullopt;
    }
    const QByteArrayView bytes(reinterpret_cast<const char *>(mapped), mapped ? size : 0);
    stLineFile result;
    result.text = DecodeUtf8(bytes);
    result.lines.reserve(CountLineBreaks(bytes) + 1);
    PreparePages(result.lines.data(), static_cast<size_t>(result.lines.capacity()) * sizeof(QString));
    // Where every byte became one code unit, the bytes show where the lines
    // end, and memchr finds them faster than a search of the text.
    const bool unitPerByte = result.text.size() == bytes.size();
    const QChar *data = result.text.constData();
    qsizetype start = 0;
    while (start < result.text.size()) {
        qsizetype end = unitPerByte ? LineBreakAfter(bytes, start) : result.text.indexOf(u'\n', start);
        // A final line break ends the last line rather than starting an empty one.
        if (end < 0)
            end = result.text.size();
        result.lines.append(QString::fromRawData(data + start, end - start));
        start = end + 1;
    }
    return result;
}

std::optional<stTimedDistance> TimeOurs(const QString &firstPath, const QString &secondPath)
{
    QElapsedTimer total;
    total.start();
    const std::optional<stLineFile> first = ReadLines(firstPath);
    const std::optional<stLineFile> second = ReadLines(secondPath);
    if (!first || !second)
        return std::nullopt;
    QElapsedTimer compare;
    compare.start();
    ONPStrlist onp;
    onp.Compare(first->lines, second->lines);
    stTimedDistance result;
    result.distance = onp.GetEditDistance();
    result.compareMs = compare.nsecsElapsed() / 1e6;
    result.totalMs = total.nsecsElapsed() / 1e6;
    return result;
}

// Runs a program with its output going to a file and times it from start to exit.
std::optional<double> TimeProcess(const QString &program, const QStringList &arguments,
                                  const QString &outputPath)
{
    // GNU diff exits with 1 when the files differ.
    constexpr int kLargestSuccessCode = 1;
    QProcess process;
    process.setStandardOutputFile(outputPath);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() > kLargestSuccessCode) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), qPrintable(process.errorString()));
        return std::nullopt;
    }
    return timer.nsecsElapsed() / 1e6;
}

QByteArray ReadOutput(const QString &outputPath)
{
    QFile file(outputPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads back the distance and the comparison time that CompareTwoFiles printed.
stTimedDistance ParseOwnOutput(const QByteArray &output)
{
    stTimedDistance result;
    long long distance = -1;
    double totalMs = 0;
    if (std::sscanf(output.constData(), "edit distance %lld time %lf ms (comparison alone %lf ms)", &distance,
                    &totalMs, &result.compareMs) == 3)
        result.distance = distance;
    return result;
}

// Counts the lines GNU diff reports as deleted ("<") or added (">").
int64_t CountChangedLines(const QByteArray &output)
{
    int64_t count = 0;
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith('<') || line.startsWith('>'))
            ++count;
    }
    return count;
}

struct stRace
{
    stTimedDistance ours;
    stTimedDistance gnu;
};

// Runs both programs in turns, so that a slow spell of the machine falls on
// both alike, and keeps the best time of each.
std::optional<stRace> Race(const QString &diffProgram, const QDir &dir, const QString &firstPath,
                           const QString &secondPath)
{
    const QString ownOutput = dir.filePath("own_output.txt");
    const QString gnuOutput = dir.filePath("gnu_diff_output.txt");
    stRace race;
    for (int i = 0; i < kRepeats; ++i) {
        const std::optional<double> ours =
            TimeProcess(QCoreApplication::applicationFilePath(), {firstPath, secondPath}, ownOutput);
        const std::optional<double> gnu =
            TimeProcess(diffProgram, {"--minimal", firstPath, secondPath}, gnuOutput);
        if (!ours || !gnu)
            return std::nullopt;
        if (i == 0 || *ours < race.ours.totalMs) {
            race.ours = ParseOwnOutput(ReadOutput(ownOutput));
            race.ours.totalMs = *ours;
        }
        if (i == 0 || *gnu < race.gnu.totalMs) {
            race.gnu.distance = CountChangedLines(ReadOutput(gnuOutput));
            race.gnu.totalMs = *gnu;
        }
    }
    return race;
}

QString GeneratedLine(std::mt19937 &random, int number)
{
    if (random() % kRecurringEvery == 0)
        return QString::fromUtf8(kRecurringTexts[random() % std::size(kRecurringTexts)]);
    const uint32_t argument = random() % 1000;
    const uint32_t value = random();
    return QStringLiteral("    value_%1 = compute(%2, %3);").arg(number).arg(argument).arg(value);
}

QStringList BaseLines(std::mt19937 &random)
{
    QStringList lines;
    lines.reserve(kLineCount);
    for (int i = 0; i < kLineCount; ++i)
        lines.append(GeneratedLine(random, i));
    return lines;
}

// Changes the given share of the lines at random places: a third replaced, a
// third deleted and a third with a new line inserted before them.
QStringList ChangedLines(const QStringList &base, int percent, std::mt19937 &random)
{
    enum class Change { Replace, Delete, Insert };
    const int changes = kLineCount * percent / 100;
    std::vector<int> places(kLineCount);
    for (int i = 0; i < kLineCount; ++i)
        places[i] = i;
    std::shuffle(places.begin(), places.end(), random);
    std::vector<Change> changeAt(kLineCount, Change::Replace);
    std::vector<bool> changed(kLineCount, false);
    for (int i = 0; i < changes; ++i) {
        changed[places[i]] = true;
        changeAt[places[i]] = static_cast<Change>(i % 3);
    }
    QStringList lines;
    lines.reserve(kLineCount + changes);
    for (int i = 0; i < kLineCount; ++i) {
        if (!changed[i]) {
            lines.append(base[i]);
        } else if (changeAt[i] == Change::Replace) {
            lines.append(QStringLiteral("    replaced_%1 = other(%2);").arg(i).arg(random()));
        } else if (changeAt[i] == Change::Insert) {
            lines.append(QStringLiteral("    inserted_%1 = other(%2);").arg(i).arg(random()));
            lines.append(base[i]);
        }
    }
    return lines;
}

bool WriteLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + '\n';
    return file.write(text) == text.size();
}

int CompareTwoFiles(const QString &firstPath, const QString &secondPath)
{
    const std::optional<stTimedDistance> ours = TimeOurs(firstPath, secondPath);
    if (!ours)
        return 1;
    std::printf("edit distance %lld\ntime %.1f ms (comparison alone %.1f ms)\n",
                static_cast<long long>(ours->distance), ours->totalMs, ours->compareMs);
    return 0;
}

bool RunOnePair(const QString &diffProgram, const QDir &dir, const QString &basePath, int percent,
                std::mt19937 &random, const QStringList &base)
{
    const QString changedPath = dir.filePath(QStringLiteral("changed_%1.txt").arg(percent));
    if (!WriteLines(changedPath, ChangedLines(base, percent, random))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(changedPath));
        return false;
    }
    const std::optional<stRace> race = Race(diffProgram, dir, basePath, changedPath);
    if (!race)
        return false;
    const bool agree = race->ours.distance == race->gnu.distance;
    const double ratio = race->gnu.totalMs / race->ours.totalMs;
    std::printf("%3d %%   | %8lld | %8lld | %-5s | %9.1f | %9.1f | %9.1f | %6.2f\n", percent,
                static_cast<long long>(race->ours.distance), static_cast<long long>(race->gnu.distance),
                agree ? "yes" : "NO", race->ours.totalMs, race->ours.compareMs, race->gnu.totalMs, ratio);
    const QByteArray name =
        QStringLiteral("diff: %1 % changed, same distance as GNU diff").arg(percent).toUtf8();
    PrintCheck(name.constData(), agree, "yes");
    const QByteArray speed =
        QStringLiteral("diff: %1 % changed, GNU diff --minimal time / ours").arg(percent).toUtf8();
    PrintFigure(speed.constData(), ratio, GoalKind::AtLeast, kGoalOverGnu);
    return agree;
}

int CompareWithGnuDiff(const QString &folder)
{
    const QString diffProgram = QStandardPaths::findExecutable("diff");
    if (diffProgram.isEmpty()) {
        std::fprintf(stderr, "GNU diff is not installed\n");
        return 1;
    }
    QTemporaryDir temporary;
    const QDir dir(folder.isEmpty() ? temporary.path() : folder);
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::mt19937 random(kSeed);
    const QStringList base = BaseLines(random);
    const QString basePath = dir.filePath("base.txt");
    if (!WriteLines(basePath, base)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(basePath));
        return 1;
    }
    std::printf("%d lines; best of %d runs of each program, in ms; ratio = GNU diff time / our time\n",
                kLineCount, kRepeats);
    std::printf("        | distance            |       | time                            |\n");
    std::printf("changed | ours     | GNU diff | agree | ours      | our comp. | GNU diff  | ratio\n");
    bool allAgree = true;
    for (int percent : kChangedPercents)
        allAgree = RunOnePair(diffProgram, dir, basePath, percent, random, base) && allAgree;
    return allAgree ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Comparing two files needs no application object, as GNU diff needs none;
    // the race needs one for its child processes.
    if (argc == 3 && std::strcmp(argv[1], "--vs-gnu") != 0)
        return CompareTwoFiles(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (!arguments.isEmpty() && arguments.first() == "--vs-gnu")
        return CompareWithGnuDiff(arguments.value(1));
    std::fprintf(stderr, "usage: diff_bench FIRST SECOND\n       diff_bench --vs-gnu [FOLDER]\n");
    return 2;
}
