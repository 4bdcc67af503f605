// Decision tables of one unit function whose action lines all stand on one path, so that
// every rule holds the former actions of all the lines before it. Two sizes in one run,
// each in a child process of its own, with and without "omit redundancy": doubling the
// rules should at most a little more than double the time and the peak memory. It prints
// figures and never fails.

#include "BenchSummary.h"
#include "ChildRun.h"
#include "analysis/decision/DecisionTableMaker.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void AppendPathLine(CZupFunction &function, uint8_t kind, const QString &member, const QString &state)
{
    stLogicLine line;
    line.ConstNo = kind;
    line.DataNum = 4;
    line.Parts[0].Text = member;
    line.Parts[1].Text = QStringLiteral("が");
    line.Parts[2].Text = state;
    line.Parts[3].Text = kind == LineKind::If ? QStringLiteral("ならば") : QStringLiteral("にする");
    function.Lines.append(line);
}

// A condition, then the action lines on one path, a few members and states repeated; the
// else branch does nothing.
void MakePathDocument(int rules)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CZupFunction &root = *data.functionHolder.GetRoot();
    root.Name = QStringLiteral("path");
    AppendPathLine(root, LineKind::If, QStringLiteral("c"), QStringLiteral("s"));
    for (int i = 0; i < rules; ++i)
        AppendPathLine(root, LineKind::Do, QStringLiteral("a%1").arg(i % 4), QStringLiteral("s%1").arg(i % 3));
    // The block structure the makers check: an if has its else.
    for (const uint8_t kind : {LineKind::Else, LineKind::DoNothing, LineKind::EndIf}) {
        stLogicLine line;
        line.ConstNo = kind;
        root.Lines.append(line);
    }
    root.LineCount = root.Lines.size();
    data.functionHolder.Update();
}

stChildRun MakePathTable(int rules, const QString &path, bool omitRedundancy)
{
    const stChildRun run = RunInChild([rules, &path, omitRedundancy] {
        MakePathDocument(rules);
        stDecisionTableRequest request;
        request.fileName = path;
        request.optionOptimize = omitRedundancy ? 1 : 0;
        if (MakeDecisionTable(GetDocumentData(), request).status != TableMakerStatus::Written)
            _exit(2);
    });
    // The digest of the written table tells a changed output from an unchanged one.
    QFile written(path);
    const QByteArray digest = written.open(QIODevice::ReadOnly)
                                  ? QCryptographicHash::hash(written.readAll(), QCryptographicHash::Md5).toHex()
                                  : QByteArray("-");
    std::printf("%6d rules, %s: %.3f s, peak %.0f MB, table %s\n", rules,
                omitRedundancy ? "omit redundancy" : "plain", run.seconds, run.peakMb, digest.constData());
    return run;
}

void PrintPathRatios(const char *what, const stChildRun &small, const stChildRun &large)
{
    const bool ran = small.seconds > 0 && large.seconds > 0;
    PrintFigure(QByteArray("decision table on one path, 8,000 / 4,000 rules, ").append(what).append(": time").constData(),
                ran ? large.seconds / small.seconds : 1e9, GoalKind::AtMost, 2.5, "x");
    PrintFigure(QByteArray("decision table on one path, 8,000 / 4,000 rules, ").append(what).append(": memory").constData(),
                ran ? large.peakMb / small.peakMb : 1e9, GoalKind::AtMost, 2.5, "x");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GetMessageCatalog().SetLanguage(0);
    QTemporaryDir dir;
    std::printf("Decision tables of action lines on one path (each run in a child process)\n");
    for (const bool omit : {false, true}) {
        const QString name = omit ? QStringLiteral("reduced-%1.csv") : QStringLiteral("plain-%1.csv");
        const stChildRun small = MakePathTable(4000, dir.filePath(name.arg(4000)), omit);
        const stChildRun large = MakePathTable(8000, dir.filePath(name.arg(8000)), omit);
        PrintPathRatios(omit ? "omit redundancy" : "plain", small, large);
    }
    return 0;
}
