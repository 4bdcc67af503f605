// The preprocess template under libFuzzer: the bytes up to the first NUL are the template
// and the rest the text it rewrites, both CP932.
#include "FuzzText.h"
#include "model/CsvUtilities.h"
#include "nlp/analysis/TextPreprocessing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    const QByteArrayView csv = split < 0 ? bytes : bytes.first(split);
    const QString text = split < 0 ? QString() : FuzzText(bytes.sliced(split + 1));
    std::set<uint64_t> report;
    TemporarySaveTable saves;
    stPreprocessRefusals refusals;
    PreprocessText(text, ParseCsvText(FuzzText(csv)), report, saves, &refusals);
    return 0;
}
