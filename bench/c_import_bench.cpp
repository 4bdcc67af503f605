// Conversion of a generated folder of C++ sources into a logic text: 200 files with
// 5,000 functions, bodies up to 2,000 lines. Prints the whole conversion beside
// decoding the same bytes from CP932, and the translation of a 2,000-line body
// beside a 4,000-line one (near 2 when the work grows linearly).

#include "BenchSummary.h"
#include "BestTime.h"
#include "importers/CC2zupXfer.h"
#include "platform/core/CodePage.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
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

// One statement group of eight lines; i varies the texts. A callee outside the
// generated functions makes the group call nothing.
QString Statements(int i, int callee)
{
    QString text;
    text += QStringLiteral("    if (state_%1 == %2 && \"}{\" != name) {\n").arg(i % 17).arg(i);
    if (callee < kFunctions)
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
    return 0;
}
