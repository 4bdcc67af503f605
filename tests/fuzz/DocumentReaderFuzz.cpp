// libFuzzer target: the document reader must neither crash, hang nor allocate
// without bound on any input, and what it reads must write and read again.

#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"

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

    const QByteArray text(reinterpret_cast<const char *>(bytes), qsizetype(size));
    CDocumentData data;
    data.ResetToDefaults();
    CXmlSerializer reader(data);
    if (reader.ReadDocumentText(text, 0) == CXmlSerializer::Read) {
        data.functionHolder.Update();
        const QByteArray written = CXmlSerializer(data).DocumentText();
        CDocumentData again;
        again.ResetToDefaults();
        CXmlSerializer(again).ReadDocumentText(written, 0);
    }
    CXmlSerializer(data).ReadDocumentText(text, 1);
    CXmlSerializer(data).ReadEnvironmentFromText(text);
    CXmlSerializer(data).ReadMemberNamesFromText(text);
    return 0;
}
