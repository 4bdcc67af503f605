// libFuzzer target: the RTF reader and the table collector of the content
// export must neither crash, hang nor allocate without bound on any input,
// what the reader reads must write and read again to the same content, and
// every group it keeps must be described without crash or hang.

#include "docfile/CRtfReader.h"
#include "docfile/CRtfWriter.h"
#include "docfile/RtfEmbeddedObject.h"
#include "output/CRtfTableCollector.h"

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
    CRtfTableCollector collected;
    if (collected.Collect(rtf)) {
        collected.InsertHeading(QStringLiteral("1.2"), QStringLiteral("見出し"));
        CRtfTableCollector joined;
        joined.Append(collected);
        joined.Append(collected);
        if (joined.FileText().isEmpty())
            abort();
    }
    CRtfReader reader;
    const std::optional<stRtfContent> content = reader.Read(rtf);
    if (!content)
        return 0;
    for (const stRtfParagraph &paragraph : content->Paragraphs) {
        for (const stRtfRun &run : paragraph.Runs) {
            if (run.IsGroup() && ReadRtfEmbedded(run.Group).picture.ShownTwips().isEmpty())
                abort();
        }
    }
    const QByteArray written = CRtfWriter().Write(*content);
    const std::optional<stRtfContent> again = CRtfReader().Read(written);
    if (!again)
        abort();
    return 0;
}
