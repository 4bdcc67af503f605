// libFuzzer target: a terms file, whatever its bytes (any encoding, no line ends, an
// end-of-file byte, lines without "="), is read into the terms without crashing,
// hanging or growing without bound, and what was taken writes back out.

#include "catalogue/CMessageCatalog.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    CMessageSettings terms = GetMessageCatalog().GetTerms();
    terms.ImportTerms(QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size)));
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    terms.ExportTerms(buffer);
    return 0;
}
