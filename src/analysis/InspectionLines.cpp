/*
 * Flattens a function's logic into rows for the parser, with or without the lines of its callees.
 * The rows point into the functions' own Lines, so those must stay unchanged while the rows are in
 * use.
 */
#include "analysis/InspectionLines.h"

#include "analysis/CInspectionProgress.h"
#include "analysis/ExpansionLimit.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CFunctionHolder.h"

namespace {

bool Expand(ExpandedLines &lines, const CZupFunction &function, const CFunctionHolder &holder)
{
    CInspectionProgress &progress = GetInspectionProgress();
    for (qsizetype i = 0; i < function.Lines.size(); ++i) {
        // Checked before each append: a list of exactly 1,000,000 rows succeeds, and one more line
        // makes it fail.
        if (lines.size() >= MaxExpandedLines)
            return false;
        progress.CountWork();
        const stLogicLine &line = function.Lines[i];
        // The index is the line's place in its own function, not in the expanded list.
        lines.push_back({&line, &function, uint32_t(i)});
        if (line.ConstNo != LineKind::Fn)
            continue;
        const CZupFunction *callee = holder.FindById(line.FunctionDescriptor);
        // A failure below is passed straight up, so the whole expansion stops at once.
        if (callee && !Expand(lines, *callee, holder))
            return false;
    }
    progress.StepProgress();
    progress.PollCancel();
    return true;
}

} // namespace

bool CollectInspectionLines(ExpandedLines &lines, const CZupFunction &function, const CFunctionHolder &holder)
{
    return Expand(lines, function, holder);
}

void CollectOwnLines(ExpandedLines &lines, const CZupFunction &function)
{
    lines.reserve(lines.size() + function.Lines.size());
    for (qsizetype i = 0; i < function.Lines.size(); ++i)
        lines.push_back({&function.Lines[i], &function, uint32_t(i)});
}

QString ExpansionLimitMessage(const CZupFunction &start)
{
    return GetMessageCatalog().ExpansionLimitReached(
        QStringLiteral("[%1] %2").arg(start.GetLabel(), start.Name), qsizetype(MaxExpandedLines));
}
