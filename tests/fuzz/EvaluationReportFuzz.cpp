// libFuzzer target: the report an evaluation program writes, whatever it declares and
// holds, is decoded, split into lines and relabelled for the code page it is shown in,
// without crashing, hanging or growing without bound.

#include "nlp/jproc/CJpnEvaluation.h"
#include "nlp/specconv/SpecTextFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    if (qint64(size) > CJpnEvaluation::kMaxReportSize)
        return 0;
    const stIncomingText report = CJpnEvaluation::DecodeReport(
        QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size)), QStringLiteral("output.html"));
    if (!report.Read())
        return 0;
    QStringList lines = SpecTextFile::SplitLines(report.text);
    for (QString &line : lines)
        line = CJpnEvaluation::Relabel(line);
    return 0;
}
