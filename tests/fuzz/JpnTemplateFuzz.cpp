// The conversion template of the Japanese-processing route under libFuzzer:
// the reader with its cap and code-page check, every lookup and the file-name
// resolution of each value.
#include "FuzzFile.h"
#include "nlp/jproc/CJpnTemplate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = WriteFuzzFile(QStringLiteral("template.txt"), data, size);
    if (path.isEmpty())
        return 0;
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
