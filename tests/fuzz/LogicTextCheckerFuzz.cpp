// The syntax checker of logic texts under libFuzzer.
#include "FuzzText.h"
#include "nlp/specconv/CLogicTextChecker.h"
#include "nlp/specconv/SpecTextFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CLogicTextChecker::Check(SpecTextFile::SplitLines(
        FuzzText(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)))));
    return 0;
}
