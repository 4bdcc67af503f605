// libFuzzer target: the one encoding decision of incoming text must neither crash nor hang on
// any bytes, under either home encoding and with any declared encoding, and must give a
// refusal a line within the text.

#include "catalogue/IncomingText.h"
#include "platform/core/TextEncoding.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(const TextEncoding::stDecision &decision, const QByteArray &bytes)
{
    if (decision.outcome == TextEncoding::Outcome::Read)
        return;
    // UTF-16 counts its line feeds in two bytes, every other encoding in one.
    if (decision.line < 1 || decision.line > bytes.count('\n') + bytes.count('\0') + 1)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_text_encoding_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size));
    Check(TextEncoding::Decide(data, TextEncoding::Home::Cp932), data);
    Check(TextEncoding::Decide(data, TextEncoding::Home::Utf8), data);
    // A first line "@name" declares the encoding of the rest, as a model's line does.
    if (data.startsWith('@')) {
        const qsizetype end = data.indexOf('\n');
        const QByteArray rest = end < 0 ? QByteArray() : data.mid(end + 1);
        Check(TextEncoding::Decide(rest, TextEncoding::Home::Cp932, data.mid(1, end < 0 ? -1 : end - 1)),
              rest);
    }
    DecodeIncomingText(data, QStringLiteral("fuzz.txt"));
    return 0;
}
