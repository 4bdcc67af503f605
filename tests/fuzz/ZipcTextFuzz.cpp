// libFuzzer target: the ZIPC state-table text reader must neither crash nor
// hang on any bytes, and whatever model it reads must turn into logic lines of
// a scratch unit function without running away.

#include "FuzzText.h"
#include "model/CDocumentData.h"
#include "model/CLogicWriter.h"
#include "statetable/CXferZipc.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_zipc_text_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size));
    CDocumentData &document = GetDocumentData();
    document.ResetToDefaults();
    CXferZipc xfer(document);
    if (xfer.ReadZipcText(CXferZipc::SplitZipcText(FuzzText(data))) < 0)
        return 0;
    QList<stLogicLine> lines;
    CLogicWriter writer(document, lines);
    xfer.WriteModelAsLogic(writer);
    return 0;
}
