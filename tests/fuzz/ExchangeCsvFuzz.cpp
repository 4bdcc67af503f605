// libFuzzer target: the exchange files a spreadsheet may have rewritten (function
// attributes, traceability, the two vocabulary layouts) must neither crash, hang
// nor allocate without bound, whatever their records hold.

#include "FuzzText.h"
#include "model/CAttributeCsv.h"
#include "model/CDocumentData.h"
#include "model/CTraceabilityMatrix.h"
#include "model/CsvUtilities.h"
#include "model/VocabularyCsv.h"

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

    const QString text = FuzzText(QByteArrayView(reinterpret_cast<const char *>(bytes), qsizetype(size)));
    CDocumentData data;
    data.ResetToDefaults();
    CZupFunction *child = data.functionHolder.CreateFunction(QStringLiteral("child"));
    data.functionHolder.GetRoot()->Children.append(child);
    child->PrimaryParent = data.functionHolder.GetRoot();
    data.functionHolder.RecomputeOutline();

    const QList<QStringList> records = ParseCsvRecords(text);
    CAttributeCsv(data).Import(records);
    CTraceabilityMatrix(data).Import(records);
    const QList<QStringList> rows = ParseCsvText(text);
    const auto ignore = [](const QString &) {};
    FindRaggedVocabularyRow(rows, DetectVocabularyLayout(rows));
    ImportVocabularyRows(data, rows, ignore);
    ImportSupportListRows(data, rows, ignore);
    return 0;
}
