// Reading and converting generated text models of 40,000 and 80,000 blocks in two shapes:
// a tree (nested subsystems of Gain/Sum/Switch/Logic chains, Goto/From pairs and branched
// lines) and a chain of many small subsystems (an input, a gain and an output each), the
// shape whose formula listing once searched every earlier unit function for each one.
// Prints the first pass (decoding and keeping the lines), the structure pass (blocks,
// line resolution, block translation) and the whole conversion (reading, logic text,
// formula listing and the bytes of both files) beside decoding the same bytes from
// CP932 and splitting them into lines, the conversion's time against reading alone,
// and the peak memory of child processes that read, convert, or only decode and split
// each model. Doubling the model should roughly double every figure.

#include "BenchSummary.h"
#include "BestTime.h"
#include "importers/simulink/CSmdlXfer.h"
#include "platform/core/CodePage.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kChains = 10;
constexpr int kChildren = 4;
constexpr int kRepeats = 3;

class CModelWriter
{
  public:
    QString text;

    void Block(const QString &type, const QString &name, int inputs, int outputs,
               const QString &params = QString())
    {
        text += QStringLiteral("Block {\nBlockType %1\nName \"%2\"\nSID \"%3\"\nPorts [%4, %5]\n"
                               "Position [0, 0, 30, 30]\n%6}\n")
                    .arg(type, name)
                    .arg(++m_sid)
                    .arg(inputs)
                    .arg(outputs)
                    .arg(params);
    }

    // A line from the source's port 1 to one or more (block, port) destinations.
    void Line(const QString &name, const QString &source, const QList<QPair<QString, int>> &dsts)
    {
        text += QStringLiteral("Line {\nName \"%1\"\nSrcBlock \"%2\"\nSrcPort 1\n").arg(name, source);
        for (const auto &[block, port] : dsts)
            text += QStringLiteral("Branch {\nDstBlock \"%1\"\nDstPort %2\n}\n").arg(block).arg(port);
        text += QStringLiteral("}\n");
    }

    // A subsystem's contents: two inputs, the chains, a Goto/From pair, one output
    // and, above the deepest level, child subsystems fed by both inputs.
    void Contents(int depth)
    {
        Block(QStringLiteral("Inport"), QStringLiteral("a"), 0, 1, QStringLiteral("Port \"1\"\n"));
        Block(QStringLiteral("Inport"), QStringLiteral("b"), 0, 1, QStringLiteral("Port \"2\"\n"));
        for (int k = 0; k < kChains; ++k) {
            Block(QStringLiteral("Gain"), QStringLiteral("g%1").arg(k), 1, 1,
                  QStringLiteral("Gain \"%1\"\n").arg(k));
            Block(QStringLiteral("Sum"), QStringLiteral("s%1").arg(k), 2, 1,
                  QStringLiteral("Inputs \"+-\"\n"));
            Block(QStringLiteral("Switch"), QStringLiteral("w%1").arg(k), 3, 1,
                  QStringLiteral("Criteria \"u2 > Threshold\"\nThreshold \"0\"\n"));
            Block(QStringLiteral("Logic"), QStringLiteral("l%1").arg(k), 2, 1,
                  QStringLiteral("Operator \"AND\"\n"));
        }
        Block(QStringLiteral("Goto"), QStringLiteral("goto"), 1, 0, QStringLiteral("GotoTag \"t\"\n"));
        Block(QStringLiteral("From"), QStringLiteral("from"), 0, 1, QStringLiteral("GotoTag \"t\"\n"));
        Block(QStringLiteral("Outport"), QStringLiteral("y"), 1, 0, QStringLiteral("Port \"1\"\n"));
        const int children = depth > 0 ? kChildren : 0;
        for (int c = 0; c < children; ++c) {
            text += QStringLiteral("Block {\nBlockType SubSystem\nName \"c%1\"\nSID \"%2\"\nPorts [2, 1]\n"
                                   "Position [0, 0, 30, 30]\nSystem {\nName \"c%1\"\n")
                        .arg(c)
                        .arg(++m_sid);
            Contents(depth - 1);
            text += QStringLiteral("}\n}\n");
        }
        if (children > 0)
            Block(QStringLiteral("Mux"), QStringLiteral("mx"), children, 1);

        QList<QPair<QString, int>> fromA{{QStringLiteral("g0"), 1}};
        QList<QPair<QString, int>> fromB;
        for (int c = 0; c < children; ++c) {
            fromA.append({QStringLiteral("c%1").arg(c), 1});
            fromB.append({QStringLiteral("c%1").arg(c), 2});
            Line(QStringLiteral("r%1").arg(c), QStringLiteral("c%1").arg(c), {{QStringLiteral("mx"), c + 1}});
        }
        for (int k = 0; k < kChains; ++k) {
            fromB.append({QStringLiteral("s%1").arg(k), 2});
            fromB.append({QStringLiteral("w%1").arg(k), 3});
            fromB.append({QStringLiteral("l%1").arg(k), 2});
            const QString g = QStringLiteral("g%1").arg(k);
            Line(QStringLiteral("gv%1").arg(k), g,
                 {{QStringLiteral("s%1").arg(k), 1},
                  {QStringLiteral("l%1").arg(k), 1},
                  {QStringLiteral("w%1").arg(k), 1}});
            Line(QStringLiteral("sv%1").arg(k), QStringLiteral("s%1").arg(k),
                 {{QStringLiteral("w%1").arg(k), 2}});
            const QString next = k + 1 < kChains ? QStringLiteral("g%1").arg(k + 1) : QStringLiteral("goto");
            Line(QStringLiteral("wv%1").arg(k), QStringLiteral("w%1").arg(k), {{next, 1}});
        }
        Line(QStringLiteral("in_a"), QStringLiteral("a"), fromA);
        Line(QStringLiteral("in_b"), QStringLiteral("b"), fromB);
        Line(QStringLiteral("out"), QStringLiteral("from"), {{QStringLiteral("y"), 1}});
    }

    int Sid() const { return m_sid; }
    // The SID of a block whose section the caller writes itself.
    int NextSid() { return ++m_sid; }

  private:
    int m_sid = 0;
};

// About `blocks` blocks: top-level subsystems of two levels, fed by two constants.
QByteArray Model(int blocks, int *written)
{
    CModelWriter writer;
    writer.text = QStringLiteral("Model {\nName \"bench\"\nSystem {\nName \"bench\"\n");
    writer.Block(QStringLiteral("Constant"), QStringLiteral("k1"), 0, 1, QStringLiteral("Value \"1\"\n"));
    writer.Block(QStringLiteral("Constant"), QStringLiteral("k2"), 0, 1, QStringLiteral("Value \"2\"\n"));
    QList<QPair<QString, int>> first;
    QList<QPair<QString, int>> second;
    for (int g = 0; writer.Sid() < blocks; ++g) {
        writer.text +=
            QStringLiteral("Block {\nBlockType SubSystem\nName \"top%1\"\nSID \"%2\"\nPorts [2, 1]\n"
                           "Position [0, 0, 30, 30]\nSystem {\nName \"top%1\"\n")
                .arg(g)
                .arg(writer.NextSid());
        writer.Contents(1);
        writer.text += QStringLiteral("}\n}\n");
        writer.Block(QStringLiteral("Terminator"), QStringLiteral("end%1").arg(g), 1, 0);
        first.append({QStringLiteral("top%1").arg(g), 1});
        second.append({QStringLiteral("top%1").arg(g), 2});
        writer.Line(QStringLiteral("o%1").arg(g), QStringLiteral("top%1").arg(g),
                    {{QStringLiteral("end%1").arg(g), 1}});
    }
    writer.Line(QStringLiteral("one"), QStringLiteral("k1"), first);
    writer.Line(QStringLiteral("two"), QStringLiteral("k2"), second);
    writer.text += QStringLiteral("}\n}\n");
    *written = writer.Sid();
    return CodePage::ToCp932(writer.text).bytes;
}

// About `blocks` blocks: a constant feeding a chain of subsystems, each an input, a gain
// and an output, and a terminator at the end.
QByteArray ChainModel(int blocks, int *written)
{
    CModelWriter writer;
    writer.text = QStringLiteral("Model {\nName \"chain\"\nSystem {\nName \"chain\"\n");
    writer.Block(QStringLiteral("Constant"), QStringLiteral("k"), 0, 1, QStringLiteral("Value \"1\"\n"));
    QString previous = QStringLiteral("k");
    for (int s = 0; writer.Sid() < blocks; ++s) {
        const QString name = QStringLiteral("s%1").arg(s);
        writer.text += QStringLiteral("Block {\nBlockType SubSystem\nName \"%1\"\nSID \"%2\"\nPorts [1, 1]\n"
                                      "Position [0, 0, 30, 30]\nSystem {\nName \"%1\"\n")
                           .arg(name)
                           .arg(writer.NextSid());
        writer.Block(QStringLiteral("Inport"), QStringLiteral("u"), 0, 1, QStringLiteral("Port \"1\"\n"));
        writer.Block(QStringLiteral("Gain"), QStringLiteral("g"), 1, 1, QStringLiteral("Gain \"2\"\n"));
        writer.Block(QStringLiteral("Outport"), QStringLiteral("y"), 1, 0, QStringLiteral("Port \"1\"\n"));
        writer.Line(QStringLiteral("a"), QStringLiteral("u"), {{QStringLiteral("g"), 1}});
        writer.Line(QStringLiteral("b"), QStringLiteral("g"), {{QStringLiteral("y"), 1}});
        writer.text += QStringLiteral("}\n}\n");
        writer.Line(QStringLiteral("c%1").arg(s), previous, {{name, 1}});
        previous = name;
    }
    writer.Block(QStringLiteral("Terminator"), QStringLiteral("end"), 1, 0);
    writer.Line(QStringLiteral("last"), previous, {{QStringLiteral("end"), 1}});
    writer.text += QStringLiteral("}\n}\n");
    *written = writer.Sid();
    return CodePage::ToCp932(writer.text).bytes;
}

QByteArray ShapedModel(const QByteArray &shape, int blocks, int *written)
{
    return shape == "chain" ? ChainModel(blocks, written) : Model(blocks, written);
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The whole conversion in memory, up to the bytes of the logic text and the listing.
bool ConvertWhole(const QByteArray &bytes)
{
    CSmdlXfer xfer;
    if (!xfer.ReadModelBytes(bytes) || !xfer.ConvertModel())
        return false;
    return !xfer.LogicTextBytes().isEmpty() && !xfer.ListingBytes().isEmpty();
}

// What a child run does: read the model file, read and convert it whole, or, for the
// reference, only decode and split it; then it prints its peak memory.
int RunChild(const QString &path, const QByteArray &mode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    if (mode == "read") {
        CSmdlXfer xfer;
        if (!xfer.ReadModelBytes(bytes) || !xfer.ReadModel())
            return 1;
    } else if (mode == "convert") {
        if (!ConvertWhole(bytes))
            return 1;
    } else {
        const QStringList lines = CodePage::FromCp932(bytes).split(u'\n');
        (void)lines;
    }
    std::printf("%.1f\n", PeakMegabytes());
    return 0;
}

QByteArray RunSelf(const QStringList &arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return "-1";
    return child.readAllStandardOutput().trimmed();
}

// A child's peak includes what its parent held when it started, so the peaks are
// taken first, while this process is small, and the model is written by a child too.
struct stPeaks
{
    double read;
    double convert;
    double split;
};

stPeaks ChildPeaks(const char *shape, int blocks)
{
    QTemporaryFile file;
    file.open();
    RunSelf({QStringLiteral("--make"), QString::fromLatin1(shape), QString::number(blocks), file.fileName()});
    auto peak = [&](const char *mode) {
        return RunSelf({QStringLiteral("--child"), file.fileName(), QString::fromLatin1(mode)}).toDouble();
    };
    return {peak("read"), peak("convert"), peak("split")};
}

// Doubling the model at most this much more than doubles the conversion's time and peak memory.
constexpr double kDoublingGoal = 2.5;
constexpr int kSizes[] = {40000, 80000};

struct stWhole
{
    double seconds;
    double peak;
};

// One shape at both sizes: a line of figures each, and the whole conversion's time and peak.
std::vector<stPeaks> ShapePeaks(const char *shape)
{
    std::vector<stPeaks> peaks;
    for (int target : kSizes)
        peaks.push_back(ChildPeaks(shape, target));
    return peaks;
}

std::vector<stWhole> MeasureShape(const char *shape, const std::vector<stPeaks> &peaks)
{
    std::vector<stWhole> wholes;
    for (size_t run = 0; run < std::size(kSizes); ++run) {
        int blocks = 0;
        const QByteArray bytes = ShapedModel(shape, kSizes[run], &blocks);
        const double firstPass = BestSeconds(
            [&] {
                CSmdlXfer xfer;
                xfer.ReadModelBytes(bytes);
            },
            kRepeats);
        const double both = BestSeconds(
            [&] {
                CSmdlXfer xfer;
                if (!xfer.ReadModelBytes(bytes) || !xfer.ReadModel())
                    std::printf("read failed: %s\n", qPrintable(xfer.ErrorString()));
            },
            kRepeats);
        const double whole = BestSeconds(
            [&] {
                if (!ConvertWhole(bytes))
                    std::printf("conversion failed\n");
            },
            kRepeats);
        const double reference = BestSeconds(
            [&] {
                const QStringList lines = CodePage::FromCp932(bytes).split(u'\n');
                (void)lines;
            },
            kRepeats);
        std::printf("%-6s %9d %10.1f %11.3fs %11.3fs %9.3fs %7.1f %9.3fs %9.2f %12.1f %12.1f %12.1f\n", shape,
                    blocks, double(bytes.size()) / 1e6, reference, firstPass, both - firstPass,
                    both / reference, whole, whole / both, peaks[run].read, peaks[run].convert,
                    peaks[run].split);
        std::fflush(stdout);
        wholes.push_back({whole, peaks[run].convert});
    }
    return wholes;
}

void PrintDoubling(const char *shape, const std::vector<stWhole> &wholes)
{
    const QByteArray time = QStringLiteral("%1 model: whole conversion time, 80,000 / 40,000 blocks")
                                .arg(QLatin1String(shape))
                                .toUtf8();
    const QByteArray peak = QStringLiteral("%1 model: whole conversion peak memory, 80,000 / 40,000 blocks")
                                .arg(QLatin1String(shape))
                                .toUtf8();
    PrintFigure(time.constData(), wholes[1].seconds / wholes[0].seconds, GoalKind::AtMost, kDoublingGoal);
    PrintFigure(peak.constData(), wholes[1].peak / wholes[0].peak, GoalKind::AtMost, kDoublingGoal);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return RunChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]));
    if (argc == 5 && QByteArray(argv[1]) == "--make") {
        int blocks = 0;
        QFile file(QString::fromLocal8Bit(argv[4]));
        return file.open(QIODevice::WriteOnly) &&
                       file.write(ShapedModel(argv[2], std::atoi(argv[3]), &blocks)) > 0
                   ? 0
                   : 1;
    }
    std::printf("%-6s %9s %10s %12s %12s %10s %7s %10s %9s %12s %12s %12s\n", "shape", "blocks", "MB",
                "decode+split", "first pass", "structure", "ratio", "whole", "/reading", "peak MB",
                "whole MB", "ref peak MB");
    const std::vector<stPeaks> treePeaks = ShapePeaks("tree");
    const std::vector<stPeaks> chainPeaks = ShapePeaks("chain");
    const std::vector<stWhole> tree = MeasureShape("tree", treePeaks);
    const std::vector<stWhole> chain = MeasureShape("chain", chainPeaks);
    PrintDoubling("tree", tree);
    PrintDoubling("chain", chain);
    return 0;
}
