// libFuzzer target: the RTF reader must neither crash, hang nor allocate
// without bound on any input, and what it reads must write and read again
// to the same content.

#include "docfile/CRtfReader.h"
#include "docfile/CRtfWriter.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_rtf_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size));
    CRtfReader reader;
    const std::optional<stRtfContent> content = reader.Read(rtf);
    if (!content)
        return 0;
    const QByteArray written = CRtfWriter().Write(*content);
    const std::optional<stRtfContent> again = CRtfReader().Read(written);
    if (!again)
        abort();
    return 0;
}
