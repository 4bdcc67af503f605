// The conversion template of the Japanese-processing route under libFuzzer:
// the reader with its cap and code-page check, every lookup and the file-name
// resolution of each value.
#include "nlp/jproc/CJpnTemplate.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("template.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    CJpnTemplate conversion;
    if (!conversion.Read(path))
        return 0;
    for (const QString &tag :
         {CJpnTemplate::kGuideTag, CJpnTemplate::kEditFileTag, CJpnTemplate::kAnalyzerTag,
          CJpnTemplate::kParserTag, CJpnTemplate::kExecutionFolderTag, CJpnTemplate::kEvaluationTag,
          CJpnTemplate::kEvaluationAnalyzerTag}) {
        if (const auto value = conversion.FindTemplateValue(tag))
            conversion.ResolveFile(tag, *value);
    }
    return 0;
}
