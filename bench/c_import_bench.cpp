// Conversion of a generated folder of C++ sources into a logic text: 200 files with
// 5,000 functions, bodies up to 2,000 lines. Prints the whole conversion beside
// decoding the same bytes from CP932, and the translation of a 2,000-line body
// beside a 4,000-line one (near 2 when the work grows linearly).
//
// Then the whole import of generated folders, as the dialog runs it (files read,
// converted, the logic text written, read back and made unit functions), each in a
// child process that reports its time and peak memory (the fastest of three runs):
// 2,500 and 5,000 functions of 15 source lines, whose logic stays within the import's
// line limit; 2,500 and 5,000 functions of 110 source lines, whose logic passes it
// several times over and is refused; and projects whose logic is just within the limit
// and just past it. The refusal of the latter is to cost no more than the import of
// the former. c_import_bench [FUNCTIONS] takes another smaller number of functions for
// the pairs.

#include "BenchSummary.h"
#include "BestTime.h"
#include "ChildRun.h"
#include "importers/CC2zupWriteZup.h"
#include "importers/CC2zupXfer.h"
#include "model/CDocumentData.h"
#include "platform/core/CodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFiles = 200;
constexpr int kFunctions = 5000;
constexpr int kLongBody = 2000;
// The conversion may take this many times the decoding of its bytes; a body
// twice as long at most this many times as long.
constexpr double kConversionGoal = 30;
constexpr double kBodyGoal = 2.1;
// A body translates in about a millisecond: the two sizes take many turns.
constexpr int kBodyRuns = 25;
// The whole import of twice the functions may take this many times as long.
constexpr double kWholeImportGoal = 2.5;
// A project just past the line limit is refused in no more time than one just within
// it takes to import.
constexpr double kRefusalGoal = 1.0;

// One statement group of eight lines; i varies the texts. A callee outside the
// generated functions makes the group call nothing.
QString Statements(int i, int callee, int functions = kFunctions)
{
    QString text;
    text += QStringLiteral("    if (state_%1 == %2 && \"}{\" != name) {\n").arg(i % 17).arg(i);
    if (callee < functions)
        text += QStringLiteral("        Work%1(a, b);\n").arg(callee);
    else
        text += QStringLiteral("        Log(a, b);\n");
    text += QStringLiteral("    } else if (level > %1) {\n        total += %1; // note {\n").arg(i);
    text += QStringLiteral("    } else {\n        count = count + 1;\n    }\n");
    text += QStringLiteral("    for (int k = 0; k < %1; k++) { buffer[k] = '{'; }\n").arg(i % 9 + 1);
    return text;
}

// The calls make a binary tree of the functions: Work0 calls Work1 and Work2, and so on.
QString Function(int index, int lines)
{
    QString text = QStringLiteral("int Work%1(int a, int b)\n{\n    int n = 0;\n").arg(index);
    for (int line = 0; line < lines; line += 8)
        text += Statements(line + index, index * 2 + 1 + (line / 8) % 2);
    text += QStringLiteral("    return n;\n}\n\n");
    return text;
}

// A function of the whole-import folders: the groups, then a call of its second
// callee, so that the calls make a binary tree however short the function is.
// Groups of 8 source lines give 12 logic lines, the rest of the function 3.
QString ProjectFunction(int index, int groups, int functions)
{
    QString text = QStringLiteral("int Work%1(int a, int b)\n{\n    int n = 0;\n").arg(index);
    for (int group = 0; group < groups; ++group)
        text += Statements(group * 8 + index, index * 2 + 1 + group % 2, functions);
    if (index * 2 + 2 < functions)
        text += QStringLiteral("    Work%1(a, b);\n").arg(index * 2 + 2);
    text += QStringLiteral("    return n;\n}\n\n");
    return text;
}

struct stProject
{
    const char *name;
    int functions;
    int groups;
    bool imported; // whether its logic is within the import's limit
};

constexpr int kFunctionsPerFile = 25;
constexpr int kProjectFunctions = 2500;
constexpr int kImportRuns = 3;

// Writes the project's sources into the folder; their lines, or -1 when they cannot be written.
qsizetype WriteProject(const QString &folder, const stProject &project)
{
    QString text;
    int file = 0;
    qsizetype lines = 0;
    for (int f = 0; f < project.functions; ++f) {
        text += ProjectFunction(f, project.groups, project.functions);
        if ((f + 1) % kFunctionsPerFile != 0 && f + 1 < project.functions)
            continue;
        QFile out(QStringLiteral("%1/file%2.cpp").arg(folder).arg(file++));
        if (!out.open(QIODevice::WriteOnly) || out.write(CodePage::ToCp932(text).bytes) < 0)
            return -1;
        lines += text.count(u'\n');
        text.clear();
    }
    return lines;
}

// The whole import of the project in a child process; a child whose import did not
// end as the project expects gives -1 s.
stChildRun ImportProject(const QString &scratch, const stProject &project, qsizetype &sourceLines)
{
    const QString folder = scratch + QStringLiteral("/") + QString::fromLatin1(project.name);
    sourceLines = QDir().mkpath(folder) ? WriteProject(folder, project) : -1;
    if (sourceLines < 0)
        return {};
    const QString logicText = scratch + QStringLiteral("/logic.txt");
    // The fastest of a few runs, each with its own peak memory: the largest of them.
    stChildRun best;
    for (int i = 0; i < kImportRuns; ++i) {
        const stChildRun run = RunInChild([&] {
            GetDocumentData().ResetToDefaults();
            CC2zupWriteZup writer;
            if (writer.ImportFolder(folder, logicText) != project.imported)
                _exit(2);
        });
        if (run.seconds < 0) {
            best = run;
            break;
        }
        best.seconds = i == 0 ? run.seconds : std::min(best.seconds, run.seconds);
        best.peakMb = std::max(best.peakMb, run.peakMb);
    }
    QDir(folder).removeRecursively();
    return best;
}

QString Body(int lines)
{
    QString text = QStringLiteral("{\n");
    for (int line = 0; line < lines; line += 8)
        text += Statements(line, line / 8);
    return text + u'}';
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<QString> files(kFiles);
    qsizetype bodyLines = 0;
    for (int f = 0; f < kFunctions; ++f) {
        // Most bodies are short; every 500th one is as long as the longest allowed.
        const int lines = f % 500 == 0 ? kLongBody : 16 + (f * 7) % 48;
        files[f % kFiles] += Function(f, lines);
        bodyLines += lines;
    }
    std::vector<QByteArray> encoded;
    qsizetype bytes = 0;
    for (const QString &file : files) {
        encoded.push_back(CodePage::ToCp932(file).bytes);
        bytes += encoded.back().size();
    }

    qsizetype outputSize = 0;
    const double convert = BestSeconds([&] {
        CC2zupXfer converter;
        for (int f = 0; f < kFiles; ++f) {
            const QString path = QStringLiteral("/bench/file%1.cpp").arg(f);
            converter.AddSourceText(path, CC2zupXfer::DecodeSource(encoded[f], path).text);
        }
        outputSize = converter.Convert().logicText.size();
    });
    const double decode = BestSeconds([&] {
        for (const QByteArray &file : encoded)
            CodePage::FromCp932(file);
    });
    std::printf("sources: %d files, %d functions, %lld body lines, %.1f MB\n", kFiles, kFunctions,
                static_cast<long long>(bodyLines), double(bytes) / 1e6);
    std::printf("whole conversion: %.3f s (logic text %lld characters)\n", convert,
                static_cast<long long>(outputSize));
    std::printf("CP932 decoding of the same bytes: %.3f s\n", decode);
    std::printf("conversion / decoding: %.1f\n", convert / decode);
    PrintFigure("C import: whole conversion / CP932 decoding", convert / decode, GoalKind::AtMost,
                kConversionGoal);

    const QString shortBody = Body(kLongBody);
    const QString longBody = Body(2 * kLongBody);
    const auto [single, twice] = BestSecondsInTurns(
        [&] { return Seconds([&] { CC2zupXfer::TranslateBodyText(shortBody); }); },
        [&] { return Seconds([&] { CC2zupXfer::TranslateBodyText(longBody); }); }, kBodyRuns);
    std::printf("body of %d lines: %.4f s, of %d lines: %.4f s, ratio %.2f\n", kLongBody, single,
                2 * kLongBody, twice, twice / single);
    PrintFigure("C import: 4,000-line body / 2,000-line body", twice / single, GoalKind::AtMost, kBodyGoal);

    QTemporaryDir scratch;
    const int smaller = argc > 1 ? std::max(1, std::atoi(argv[1])) : kProjectFunctions;
    // A function of one group gives 14 or 15 logic lines, one of 13 groups 158 or 159: 6,850
    // functions of one group stay within the limit of 100,000 logic lines, 6,900 pass it.
    const stProject projects[] = {{"within", smaller, 1, true},   {"within2x", 2 * smaller, 1, true},
                                  {"beyond", smaller, 13, false}, {"beyond2x", 2 * smaller, 13, false},
                                  {"justwithin", 6850, 1, true},  {"pastlimit", 6900, 1, false}};
    stChildRun runs[std::size(projects)];
    for (std::size_t i = 0; i < std::size(projects); ++i) {
        qsizetype sourceLines = 0;
        runs[i] = ImportProject(scratch.path(), projects[i], sourceLines);
        std::printf("whole import of %d functions, %lld source lines (%s): %.3f s, peak %.0f MB\n",
                    projects[i].functions, static_cast<long long>(sourceLines),
                    projects[i].imported ? "imported" : "refused", runs[i].seconds, runs[i].peakMb);
    }
    // A run that failed, or did not end as its project expects, fails its figure.
    const auto ratio = [&runs](int twice, int once) {
        return runs[twice].seconds < 0 || runs[once].seconds <= 0 ? 1e9
                                                                  : runs[twice].seconds / runs[once].seconds;
    };
    PrintFigure("C import: whole import of twice the short functions", ratio(1, 0), GoalKind::AtMost,
                kWholeImportGoal);
    PrintFigure("C import: refusal of twice the functions past the limit", ratio(3, 2), GoalKind::AtMost,
                kWholeImportGoal);
    PrintFigure("C import: refusal just past the limit / import just within", ratio(5, 4), GoalKind::AtMost,
                kRefusalGoal);
    return 0;
}
