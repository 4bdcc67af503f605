// The reader of the morphological analyser's word list under libFuzzer, in
// both code pages it is read in.
#include "nlp/analyser/CMorphologicalAnalyzerRun.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    CMorphologicalAnalyzerRun run;
    for (const char *codePage : {"UTF-8", "CP932"}) {
        run.CodePage = QString::fromLatin1(codePage);
        run.ParseOutput(run.Decode(bytes));
    }
    return 0;
}
