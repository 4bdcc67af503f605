#pragma once

// What a document prints, says in sentences, exports as RTF and sends to the
// requirements server, each written out as bytes, so that two writings of one
// document can be compared whole.

#include "model/CAttributeCsv.h"
#include "model/CDocumentData.h"
#include "output/CNaturalSentence.h"
#include "output/CPrintCanvas.h"
#include "output/CPrintEngine.h"
#include "output/DocumentRtfExport.h"
#include "reqlink/JamaItemHtml.h"

#include <QByteArray>
#include <QString>

// Fixed metrics, as on a printer whose every character is 10 units wide and 20
// high; what is drawn is logged with its position, so an indentation shows.
class CLoggingPrintCanvas : public CPrintCanvas
{
  public:
    int Resolution() const override { return 254; }
    QSize TextExtent(const QString &text, const stCharFormat &) override
    {
        return QSize(10 * int(text.size()), 20);
    }
    void DrawText(int x, int top, const QString &text, const stCharFormat &) override
    {
        log += QStringLiteral("text %1,%2 %3\n").arg(x).arg(top).arg(text);
    }
    void DrawLine(QPoint from, QPoint to, uint32_t color, int) override
    {
        log += QString::asprintf("line %d,%d %d,%d %u\n", from.x(), from.y(), to.x(), to.y(), color);
    }
    void FillRect(const stPrintRect &rect, uint32_t color) override
    {
        log +=
            QString::asprintf("fill %d,%d %d,%d %u\n", rect.left, rect.top, rect.right, rect.bottom, color);
    }
    void DrawPicture(int picture, const QRect &, const stPrintRect &target) override
    {
        log += QStringLiteral("picture %1 %2,%3\n").arg(picture).arg(target.left).arg(target.top);
    }

    QString log;
};

struct stDocumentOutputs
{
    QString printed;
    QByteArray sentences;
    QByteArray rtf;
    QString requirements;
};

// Every unit function printed with the document's settings, without header
// and footer (they carry the time of printing).
inline QString PrintFunctions(CDocumentData &data)
{
    data.printSettings.headerItems = {0, 0, 0};
    data.printSettings.footerItems = {0, 0, 0};
    CPrintEngine engine(data);
    CLoggingPrintCanvas canvas;
    if (!engine.PrepareFunctionsJob(false))
        return {};
    const stPrintRect drawing{0, 0, 2400, 3400};
    const int pages = engine.PrintFunctionsPage(canvas, drawing, 1, false);
    for (int page = 1; page <= pages; ++page) {
        canvas.log += QStringLiteral("page %1\n").arg(page);
        engine.PrintFunctionsPage(canvas, drawing, page, true);
    }
    return canvas.log;
}

inline stDocumentOutputs WriteDocumentOutputs(CDocumentData &data)
{
    stDocumentOutputs outputs;
    outputs.printed = PrintFunctions(data);
    outputs.sentences = SentenceFileBytes(ConvertFunctionsToSentences(data, FunctionsInOutlineOrder(data)));
    CZup2RtfExport rtf(data, 1);
    CRtfTableCollector collector;
    if (rtf.Build(CZup2RtfExport::TableOfContents | CZup2RtfExport::Header | CZup2RtfExport::Content |
                      CZup2RtfExport::Logic,
                  ExportRange::All, data.functionHolder.GetRoot(), collector))
        outputs.rtf = collector.FileText();
    outputs.requirements =
        JamaItemHtml::FunctionToHtml(*data.functionHolder.GetRoot(), 0, data.constructionTable);
    return outputs;
}
