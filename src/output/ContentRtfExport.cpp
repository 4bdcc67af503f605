#include "output/ContentRtfExport.h"

#include "docfile/CRtfReader.h"
#include "docfile/CRtfWriter.h"
#include "docfile/ContentCompression.h"
#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

std::vector<CZupFunction *> CollectContentExportFunctions(CFunctionHolder &holder, CZupFunction *current,
                                                          ExportRange range)
{
    std::set<CZupFunction *> chosen;
    if (range == ExportRange::All)
        holder.CollectAllFunctions(chosen);
    else if (current && range == ExportRange::CurrentAndDescendants)
        CollectDescendants(current, chosen);
    else if (current)
        chosen.insert(current);
    std::vector<CZupFunction *> ordered(chosen.begin(), chosen.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CZupFunction *a, const CZupFunction *b) { return a->PrecedesInOutline(*b); });
    return ordered;
}

namespace {

// The stored rich text when the column would show it; empty when there is none or the
// column shows the plain text in its place.
QByteArray ShownRichContent(const CZupFunction &function)
{
    if (function.CompressedContents.isEmpty())
        return QByteArray();
    const std::optional<QByteArray> rich = UncompressContent(function.CompressedContents, function.OriginalSize);
    if (!rich || rich->isEmpty() || !CRtfReader().Read(*rich))
        return QByteArray();
    return *rich;
}

QByteArray PlainContentRtf(const CZupFunction &function)
{
    if (function.Contents.isEmpty())
        return QByteArray();
    stRtfContent content;
    for (const QString &line : function.Contents.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        stRtfParagraph paragraph;
        stRtfRun run;
        run.Text = line;
        run.Format = function.ContentsFont;
        paragraph.Runs.append(run);
        content.Paragraphs.append(paragraph);
    }
    return CRtfWriter().Write(content);
}

} // namespace

bool CollectContent(const CZupFunction &function, CRtfTableCollector &out)
{
    for (const QByteArray &rtf : {ShownRichContent(function), PlainContentRtf(function)}) {
        CRtfTableCollector collected;
        if (rtf.isEmpty() || !collected.Collect(rtf) || collected.Body().isEmpty())
            continue;
        out = std::move(collected);
        return true;
    }
    return false;
}

CRtfTableCollector BuildContentRtf(const std::vector<CZupFunction *> &functions)
{
    CRtfTableCollector target;
    target.SetDefaultHeader();
    for (const CZupFunction *function : functions) {
        CRtfTableCollector fresh;
        if (!CollectContent(*function, fresh))
            fresh.SetDefaults();
        fresh.InsertHeading(function->GetLabel(), function->Name);
        target.Append(fresh);
    }
    return target;
}
