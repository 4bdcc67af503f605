// Decision-table benchmark: random documents of four unit functions (the root calls the
// other three), their tables made for all unit functions with "omit redundancy" and,
// as the reference, without it. Each run is measured in a child process of its own.
// With --write PATH [LINES] it only writes a document (the largest by default), for a run
// of the program.
// It prints figures and never fails.

#include "BenchSummary.h"
#include "ChildRun.h"
#include "RandomLogic.h"
#include "analysis/decision/DecisionTableMaker.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kFunctions = 4;

void MakeDocument(qsizetype lines)
{
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    CFunctionHolder &holder = data.functionHolder;
    CZupFunction &root = *holder.GetRoot();
    root.Name = QStringLiteral("root");
    // Few members and states, so that many rules of one conclusion differ in one member.
    RandomLogic logic(RandomLogic::stVocabulary{6, 4, 3, 20}, 20261215);
    for (int i = 1; i < kFunctions; ++i) {
        CZupFunction *callee = holder.CreateRawFunction(QStringLiteral("F%1").arg(i));
        logic.Fill(*callee, lines / kFunctions);
        stLogicLine call;
        call.ConstNo = LineKind::Fn;
        call.DataNum = 1;
        call.FunctionDescriptor = callee->InternalID;
        call.Parts[0].Text = callee->Name;
        root.Lines.append(call);
        root.Children.append(callee);
    }
    logic.Fill(root, lines / kFunctions + kFunctions - 1);
    holder.Update();
}

stChildRun Make(const QString &path, bool omitRedundancy)
{
    return RunInChild([&path, omitRedundancy] {
        stDecisionTableRequest request;
        request.fileName = path;
        request.optionOptimize = omitRedundancy ? 1 : 0;
        const stTableMakerOutcome outcome = MakeDecisionTable(GetDocumentData(), request);
        if (outcome.status != TableMakerStatus::Written)
            _exit(2);
    });
}

qsizetype CountLines()
{
    qsizetype lines = 0;
    for (const auto &[id, function] : GetDocumentData().functionHolder.Functions())
        lines += function.Lines.size();
    return lines;
}

qint64 Rows(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    GetMessageCatalog().SetLanguage(0);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 3 && arguments[1] == QStringLiteral("--write")) {
        MakeDocument(arguments.size() > 3 ? arguments[3].toLongLong() : 21600);
        return CXmlSerializer(GetDocumentData()).WriteDocument(arguments[2]) ? 0 : 1;
    }
    QTemporaryDir dir;
    std::printf("Decision tables of random documents of %d unit functions, all unit functions\n", kFunctions);
    double ratio = 1e9;
    for (qsizetype lines : {880, 5400, 10800, 21600}) {
        MakeDocument(lines);
        const QString reduced = dir.filePath(QStringLiteral("reduced-%1.csv").arg(lines));
        const QString plain = dir.filePath(QStringLiteral("plain-%1.csv").arg(lines));
        const stChildRun with = Make(reduced, true);
        const stChildRun without = Make(plain, false);
        std::printf("%6lld lines: omit redundancy %.3f s (%lld CSV lines), without %.3f s (%lld CSV lines)\n",
                    qlonglong(CountLines()), with.seconds, Rows(reduced), without.seconds, Rows(plain));
        // A run that failed misses the goal.
        ratio = with.seconds >= 0 && without.seconds > 0 ? with.seconds / without.seconds : 1e9;
    }
    PrintFigure("decision table, 21,600 lines: omit redundancy / without", ratio, GoalKind::AtMost, 3.0, "x");
    return 0;
}
