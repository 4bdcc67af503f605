// libFuzzer target: the logic text reader must neither crash nor hang on any bytes,
// and whatever plan it makes must apply to a fresh document.

#include "FuzzText.h"
#include "importers/CWriteZupLogic.h"
#include "model/CDocumentData.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_logic_text_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size));
    GetDocumentData().ResetToDefaults();
    CWriteZupLogic reader;
    reader.ImportText(FuzzText(data));
    return 0;
}
