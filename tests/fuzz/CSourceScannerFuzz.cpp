// libFuzzer target: the C/C++ source converter must neither crash nor hang on any
// source text, and its logic text must read back through the logic text reader.

#include "importers/CC2zupXfer.h"
#include "importers/CWriteZupLogic.h"
#include "model/CDocumentData.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_c_source_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size));
    // A NUL splits the input into a header and a source, so that header defines take part.
    const qsizetype split = data.indexOf('\0');
    CC2zupXfer converter;
    if (split >= 0) {
        const QString header = QStringLiteral("/f/cfg.h");
        converter.AddSourceText(header, CC2zupXfer::DecodeSource(data.left(split), header).text);
        const QString source = QStringLiteral("/f/main.cpp");
        converter.AddSourceText(source, CC2zupXfer::DecodeSource(data.mid(split + 1), source).text);
    } else {
        converter.AddSourceText(QStringLiteral("/f/main.cpp"),
                                CC2zupXfer::DecodeSource(data, QString()).text);
    }
    const stC2zupOutput output = converter.Convert();
    CC2zupXfer::TranslateBodyText(CC2zupXfer::DecodeSource(data, QString()).text);
    GetDocumentData().ResetToDefaults();
    CWriteZupLogic reader;
    reader.ImportText(output.logicText);
    return 0;
}
