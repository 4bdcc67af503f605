// libFuzzer target: an item's description, read into a fresh document with the
// logic text of each unit function parsed, must neither crash nor hang, and what
// it builds must survive the refresh and be written back.

#include "model/CDocumentData.h"
#include "reqlink/JamaItemHtml.h"
#include "reqlink/JamaLogicText.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static int argc = 1;
    static char name[] = "zup_jama_item_html_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(bytes), qsizetype(size));
    CDocumentData &data = GetDocumentData();
    data.ResetToDefaults();
    LogicTextToLines(text, data.constructionTable);
    JamaItemHtml::ItemHtmlToDocument(QStringLiteral("item"), text, data.functionHolder,
                                     data.constructionTable);
    data.functionHolder.Update();
    if (JamaItemHtml::WriteRefusal(*data.functionHolder.GetRoot()).isEmpty())
        JamaItemHtml::FunctionToHtml(*data.functionHolder.GetRoot(), 0, data.constructionTable);
    return 0;
}
