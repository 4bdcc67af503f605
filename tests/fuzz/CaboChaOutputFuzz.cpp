// The dependency parser's output reader under libFuzzer, with the chunk analysis and the
// condition/action units run on whatever it reads.
#include "nlp/analysis/CChunkSequence.h"
#include "nlp/analysis/CaboChaResult.h"
#include "nlp/analysis/ConditionActionSentences.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString output = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<CaboChaSentenceList> sentences =
        ReadCaboChaOutput(output, {{QStringLiteral("abcdefgh"), QStringLiteral("saved")}});
    if (sentences)
        BuildLogicFromChunks(BuildChunkSequences(*sentences, QStringLiteral("exist")));
    return 0;
}
