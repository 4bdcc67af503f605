/*
 * Picks the unit functions an export covers and joins their contents into one RTF document.
 * CollectContentExportFunctions gathers the range and puts it in outline order; BuildContentRtf
 * then runs CollectContent for each function, sets a heading before the result and appends it to
 * the target.
 */
#include "output/ContentRtfExport.h"

#include "docfile/FunctionContent.h"
#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"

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
    // The set is ordered by pointer value, which says nothing about the outline, so the sort
    // decides the order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CZupFunction *a, const CZupFunction *b) { return a->PrecedesInOutline(*b); });
    return ordered;
}

bool CollectContent(const CZupFunction &function, CRtfTableCollector &out)
{
    // The stored rich text, or where it reads as nothing the plain text in the content
    // font, as the column shows a content never stored.
    const QByteArray stored = FunctionContent::ReadableStoredRtf(function).value_or(QByteArray());
    for (const QByteArray &rtf : {stored, FunctionContent::PlainRtf(function)}) {
        // A new collector per attempt keeps a half-read stored text out of the fallback and out of
        // the caller's collector.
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
        // A function whose content shows nothing still gets its heading, on default settings.
        if (!CollectContent(*function, fresh))
            fresh.SetDefaults();
        fresh.InsertHeading(function->GetLabel(), function->Name);
        target.Append(fresh);
    }
    return target;
}
