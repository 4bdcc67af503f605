// libFuzzer target: the whole conversion of a text model in memory (reading, line
// resolution, block translation, the logic text and the formula listing) must neither
// crash nor hang on any bytes. The same bytes serve as the parameter file and as a
// MATLAB function file.

#include "FuzzText.h"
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
    // Bytes the encoding decision refuses still reach the reader, one character a byte, so
    // that it meets every shape of text.
    if (!xfer.ReadModelBytes(data) && !xfer.ReadModelText(QString::fromLatin1(data)))
        return 0;
    const QString text = FuzzText(data);
    xfer.ReadParamText(text);
    xfer.ReadMatlabFunctionText(text);
    if (xfer.ConvertModel()) {
        xfer.LogicTextBytes();
        xfer.ListingBytes();
    }
    return 0;
}
