// Reading and converting generated text models of about 10,000 and 20,000 blocks:
// nested subsystems, Gain/Sum/Switch/Logic chains, Goto/From pairs and branched lines.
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
#include <sys/resource.h>

namespace {

constexpr int kChains = 10;
constexpr int kChildren = 4;
constexpr int kRepeats = 5;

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
                .arg(writer.Sid() + 1);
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

stPeaks ChildPeaks(int blocks)
{
    QTemporaryFile file;
    file.open();
    RunSelf({QStringLiteral("--make"), QString::number(blocks), file.fileName()});
    auto peak = [&](const char *mode) {
        return RunSelf({QStringLiteral("--child"), file.fileName(), QString::fromLatin1(mode)}).toDouble();
    };
    return {peak("read"), peak("convert"), peak("split")};
}

// Doubling the model roughly doubles the conversion: the time per byte grows by at most this factor.
constexpr double kDoublingGoal = 1.25;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return RunChild(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]));
    if (argc == 4 && QByteArray(argv[1]) == "--make") {
        int blocks = 0;
        QFile file(QString::fromLocal8Bit(argv[3]));
        return file.open(QIODevice::WriteOnly) && file.write(Model(std::atoi(argv[2]), &blocks)) > 0 ? 0 : 1;
    }
    const stPeaks peaks[] = {ChildPeaks(10000), ChildPeaks(20000)};
    int run = 0;
    std::printf("%-8s %9s %10s %12s %12s %10s %7s %10s %9s %12s %12s %12s\n", "target", "blocks", "MB",
                "decode+split", "first pass", "structure", "ratio", "whole", "/reading", "peak MB",
                "whole MB", "ref peak MB");
    std::vector<double> wholePerByte;
    for (int target : {10000, 20000}) {
        int blocks = 0;
        const QByteArray bytes = Model(target, &blocks);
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
        const double structure = both - firstPass;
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
        std::printf("%-8d %9d %10.1f %11.3fs %11.3fs %9.3fs %7.1f %9.3fs %9.2f %12.1f %12.1f %12.1f\n",
                    target, blocks, double(bytes.size()) / 1e6, reference, firstPass, structure,
                    both / reference, whole, whole / both, peaks[run].read, peaks[run].convert,
                    peaks[run].split);
        wholePerByte.push_back(whole / double(bytes.size()));
        ++run;
    }
    PrintFigure("text model: whole conversion per byte, 20,000 / 10,000 blocks",
                wholePerByte[1] / wholePerByte[0], GoalKind::AtMost, kDoublingGoal);
    return 0;
}
