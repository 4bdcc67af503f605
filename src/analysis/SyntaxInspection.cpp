/*
 * Inspects unit functions for missing reasons and for faults in their logic, and writes the
 * findings as lines of the inspection output. Both document-wide inspections get their functions
 * from ScopeFunctions, then report progress and poll for cancellation once per function. For
 * syntax, the lines of a function are collected, parsed into a tree of constructs and inspected
 * there, after which the parser's list of incomplete blocks is reported. The syntax findings are
 * added to a counter owned by the caller, which runs on across functions and is not reset here.
 */
#include "analysis/SyntaxInspection.h"

#include "analysis/CInspectionLineParser.h"
#include "analysis/NestingLimit.h"
#include "analysis/CInspectionOutput.h"
#include "analysis/CInspectionProgress.h"
#include "analysis/ConstructTexts.h"
#include "analysis/InspectionLines.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// The unit functions of the scope, each once, in outline order.
std::vector<const CZupFunction *> ScopeFunctions(InspectionScope scope, const CZupFunction *current)
{
    CFunctionHolder &holder = GetDocumentData().functionHolder;
    // The set removes repeats but is ordered by address, hence the sort by outline below. With a
    // scope other than 0 and no current function it stays empty, and nothing is inspected.
    std::set<CZupFunction *> set;
    if (scope == 0)
        holder.CollectAllFunctions(set);
    else if (current)
        CollectReachableFunctions(const_cast<CZupFunction *>(current), set, &holder);
    std::vector<const CZupFunction *> functions(set.begin(), set.end());
    std::stable_sort(functions.begin(), functions.end(),
                     [](const CZupFunction *a, const CZupFunction *b) { return a->PrecedesInOutline(*b); });
    return functions;
}

// A function with no place in the outline is shown by its number instead: UnplacedNumber 3 gives
// "+3".
QString ReasonLabel(const CZupFunction &function)
{
    if (function.OutlinePositions.empty())
        return u'+' + QString::number(function.UnplacedNumber);
    return function.FormatOutlinePositions();
}

// The finding of an if or switch that lacks its else or elsw line.
void WriteIncompleteBlock(CInspectionOutput &output, const CInspectionLineParser &parser, uint32_t row)
{
    const stExpandedLine &entry = parser.Lines()[row];
    const stLogicLine &line = *entry.line;
    const auto part = [&line](int i) { return line.Parts[i].Text; };
    // Every other kind is worded as a switch, so row must be one the parser listed as an
    // incomplete block.
    const bool isIf = line.ConstNo == LineKind::If;
    const QString text =
        isIf ? ConstructTexts::Statement(LineKind::If, part(0), part(1), part(2), part(3))
             : ConstructTexts::Keyword(LineKind::Switch) + QStringLiteral(" <") + part(0) + u'>' + part(1);
    const QString missing = ConstructTexts::Keyword(isIf ? LineKind::Else : LineKind::Elsw);
    WriteSyntaxFinding(output, {row, entry.function, entry.index}, text,
                       GetMessageCatalog().MissingBlockLine(missing));
}

} // namespace

void WriteSyntaxFinding(CInspectionOutput &output, const stConstructPlace &place, const QString &text,
                        const QString &message)
{
    output.AddLogicLine(ConstructTexts::LinePrefix(*place.function, place.index) + text +
                            QStringLiteral(" (") + message + u')',
                        *place.function, place.index);
}

// A count of 42 becomes "000000042" in Japanese and "42" otherwise. Nine is a minimum width, so
// larger counts are not cut.
QString FormatInspectionCount(uint64_t count)
{
    if (GetMessageCatalog().GetLanguage() == kLanguageJapanese)
        return QStringLiteral("%1").arg(count, 9, 10, QChar(u'0'));
    return QString::number(count);
}

void InspectReasons(InspectionScope scope, const CZupFunction *current, CInspectionOutput &output)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    output.AddTextLine(catalog.ReasonInspectionStartBanner());
    output.AddTextLine(QString());
    const std::vector<const CZupFunction *> functions = ScopeFunctions(scope, current);
    CInspectionProgress &progress = GetInspectionProgress();
    uint64_t count = 0;
    for (std::size_t k = 0; k < functions.size(); ++k) {
        progress.MinorProgress(k + 1, functions.size());
        const CZupFunction &function = *functions[k];
        // Only the value 1 marks a reason as needless; with any other value an empty reason is
        // reported.
        if (function.Reasoning.isEmpty() && function.UnNecessaryReasoning != 1) {
            output.AddFunctionLine(u'[' + ReasonLabel(function) + QStringLiteral("] ") + function.Name,
                                   function);
            ++count;
        }
        progress.PollCancel();
    }
    // The advice appears only when something was found, while the count line below is written even
    // for 0.
    if (count > 0) {
        for (const QString &advice : catalog.FunctionsWithoutReasonAdvice())
            output.AddTextLine(advice);
    }
    output.AddTextLine(catalog.EmptyReasonsCount() + FormatInspectionCount(count));
    output.AddTextLine(QString());
    output.AddTextLine(catalog.ReasonInspectionEndBanner());
}

// The provisional Fn lines are checked apart from the parse, so they are reported even for a
// function whose logic is refused as nested too deep.
void InspectDocumentSyntax(InspectionScope scope, const CZupFunction *current, CInspectionOutput &output,
                           uint32_t &counter)
{
    const std::vector<const CZupFunction *> functions = ScopeFunctions(scope, current);
    CInspectionProgress &progress = GetInspectionProgress();
    for (std::size_t k = 0; k < functions.size(); ++k) {
        progress.MinorProgress(k + 1, functions.size());
        InspectFunctionSyntax(*functions[k], output, counter);
        InspectProvisionalFnLines(*functions[k], output, counter);
        progress.PollCancel();
    }
}

// An empty name does not stop the inspection, but logic nested too deep does: it counts as one
// finding and the function is not parsed. One function can therefore add several findings to the
// counter.
void InspectFunctionSyntax(const CZupFunction &function, CInspectionOutput &output, uint32_t &counter)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const QString label = u'[' + function.GetLabel() + QStringLiteral("] ");
    if (function.Name.isEmpty()) {
        output.AddFunctionLine(label + catalog.EmptyFunctionName(), function);
        ++counter;
    }
    ExpandedLines lines;
    CollectOwnLines(lines, function);
    // The parser takes over the lines; from here on they are read through parser.Lines().
    CInspectionLineParser parser(std::move(lines), false);
    // Must come before ParseAll, which works through the blocks level by level and relies on the
    // depth being bounded.
    if (parser.NestedTooDeep()) {
        output.AddFunctionLine(label + catalog.LogicNestedTooDeepToInspect(MaxLogicNesting), function);
        ++counter;
        return;
    }
    const SequencePointer root = parser.ParseAll();
    if (!root->HasEffectiveMember()) {
        output.AddFunctionLine(label + catalog.NoConclusionInThisFunction(), function);
        ++counter;
    }
    root->InspectSyntax(output, counter);
    // InspectSyntax is handed the counter itself, whereas WriteIncompleteBlocks returns its
    // number, which has to be added here.
    counter += WriteIncompleteBlocks(output, parser);
}

uint32_t WriteIncompleteBlocks(CInspectionOutput &output, const CInspectionLineParser &parser)
{
    std::set<std::pair<const CZupFunction *, uint32_t>> written;
    for (const uint32_t row : parser.IncompleteBlocks()) {
        const stExpandedLine &entry = parser.Lines()[row];
        if (written.emplace(entry.function, entry.index).second)
            WriteIncompleteBlock(output, parser, row);
    }
    return uint32_t(written.size());
}

void InspectProvisionalFnLines(const CZupFunction &function, CInspectionOutput &output, uint32_t &counter)
{
    // Walks the function's own lines instead of the expanded ones, so i is directly the index that
    // the label and the jump need.
    for (qsizetype i = 0; i < function.Lines.size(); ++i) {
        const stLogicLine &line = function.Lines[i];
        if (line.ConstNo != LineKind::Fn || !line.ProvisionalPlacement)
            continue;
        output.AddLogicLine(ConstructTexts::LinePrefix(function, uint32_t(i)) +
                                Capitalize(GetMessageCatalog().FnSyntaxIsTemporary()),
                            function, uint32_t(i));
        ++counter;
    }
}
