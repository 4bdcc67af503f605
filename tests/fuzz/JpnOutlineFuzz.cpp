// The outline sections of the Japanese-processing route's intermediate file
// under libFuzzer: the section scanner, its sentence split before it and the
// tree the sections make.
#include "FuzzText.h"
#include "QuietStepHost.h"
#include "model/CDocumentData.h"
#include "nlp/jproc/CJpnMidStep.h"
#include "nlp/jproc/CJpnPrevStep.h"
#include "nlp/specconv/SpecTextFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = CJpnMidStep::SplitSentences(SpecTextFile::SplitLines(
        FuzzText(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)))));
    CQuietHost host;
    const QList<stHeader> headers = CJpnPrevStep::ReadOutlineEntries(lines, host);
    CDocumentData &document = GetDocumentData();
    document.ResetToDefaults();
    CJpnPrevStep::BuildFunctionTree(document.functionHolder, headers);
    return 0;
}
