// libFuzzer target: the readers of the requirements tool's JSON replies must
// neither crash nor hang on any bytes; a reply they cannot take is an error.

#include "reqlink/JamaRestClient.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_jama_reply_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const std::string body(reinterpret_cast<const char *>(bytes), size);
    try {
        ReadCheckReply(body);
    } catch (const JamaError &) {
    }
    try {
        ReadItemReply(body);
    } catch (const JamaError &) {
    }
    return 0;
}
