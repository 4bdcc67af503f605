// libFuzzer target: the text model reader, its line resolution and the block
// translation must neither crash nor hang on any bytes.

#include "importers/simulink/CSmdlXfer.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_mdl_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size));
    CSmdlXfer xfer;
    if (xfer.ReadModelBytes(data))
        xfer.ReadModel();
    return 0;
}
