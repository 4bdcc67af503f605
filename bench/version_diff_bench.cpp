// Times the line comparison of the version report where a text was largely
// rewritten: the two states share few lines, so the edit distance is about the
// length of both. Two sizes in one run; the larger is twice the smaller, and its
// time is to grow no more than 2.5 times. Two kinds of rewrite: every line new,
// and lines drawn from a small stock of recurring texts (blank lines, braces),
// which no line numbering can set apart.

#include "BenchSummary.h"
#include "BestTime.h"
#include "docfile/ONPStrlist.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <random>

namespace {

constexpr int kSizes[] = {20000, 40000};
constexpr double kGoalPerDoubling = 2.5;
constexpr uint32_t kSeed = 20261216;
const char *const kStock[] = {"}", "", "    return result;", "end if", "{", "else"};

QStringList UniqueLines(int count, const char *prefix)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("%1 line %2 of the text").arg(QLatin1String(prefix)).arg(i));
    return lines;
}

QStringList StockLines(int count, std::mt19937 &random)
{
    QStringList lines;
    lines.reserve(count);
    std::uniform_int_distribution<int> pick(0, int(std::size(kStock)) - 1);
    for (int i = 0; i < count; ++i)
        lines.append(QString::fromLatin1(kStock[pick(random)]));
    return lines;
}

double TimeDiff(const QStringList &first, const QStringList &second, qsizetype &hunkLines)
{
    return BestSeconds(
        [&] {
            hunkLines = 0;
            for (const stHunk<QString> &hunk : ONPStrlist().Compare(first, second))
                hunkLines += hunk.first.size() + hunk.second.size();
        },
        1);
}

void MeasureKind(const char *kind, const std::function<std::pair<QStringList, QStringList>(int)> &make)
{
    double seconds[2] = {};
    for (int i = 0; i < 2; ++i) {
        const auto [first, second] = make(kSizes[i]);
        qsizetype hunkLines = 0;
        seconds[i] = TimeDiff(first, second, hunkLines);
        std::printf("%s, %d lines: %.3f s, %lld lines in hunks\n", kind, kSizes[i], seconds[i],
                    static_cast<long long>(hunkLines));
    }
    const std::string name = std::string("rewritten text (") + kind + "): time ratio for 2x the lines";
    PrintFigure(name.c_str(), seconds[1] / seconds[0], GoalKind::AtMost, kGoalPerDoubling);
    const std::string larger = std::string("rewritten text (") + kind + "), 40,000 lines";
    PrintFigure(larger.c_str(), seconds[1], GoalKind::AtMost, 1.0, "s");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    MeasureKind("every line new",
                [](int count) { return std::make_pair(UniqueLines(count, "old"), UniqueLines(count, "new")); });
    MeasureKind("recurring lines", [](int count) {
        std::mt19937 random(kSeed);
        QStringList first = StockLines(count, random);
        QStringList second = StockLines(count, random);
        return std::make_pair(first, second);
    });
    return 0;
}
