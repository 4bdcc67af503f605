/*
 * Runs the inspections of one function or of the document and writes banners, findings and counts
 * to the output. A command or mode is first turned into a set of checks; syntax comes first, then
 * the logic is flattened into lines, parsed into a tree and searched for paths. A path stage that
 * cannot run writes its reason, and the report still follows with the path counts left empty.
 * Progress and cancellation go through one shared progress object, whose polls end a cancelled run
 * by an exception that RunUntilCancelled catches.
 */
#include "analysis/InspectionDriver.h"

#include "analysis/CInspectionLineParser.h"
#include "analysis/CInspectionOutput.h"
#include "analysis/CInspectionProgress.h"
#include "analysis/CInspectionResult.h"
#include "analysis/InspectionLines.h"
#include "analysis/NestingLimit.h"
#include "analysis/SyntaxInspection.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"

#include <functional>

namespace {

using Banner = QString (CMessageCatalog::*)() const;

constexpr uint32_t kItemRedrawStep = 1;
constexpr uint32_t kLineRedrawStep = 1000;

// The checks of one run. They decide both which stages are executed and which count lines
// WriteReport prints, so the two cannot drift apart.
struct stChecks
{
    bool syntax = false;
    bool redundancy = false;
    bool contradiction = false;
    bool semanticRelations = false;
    // Read by InspectPaths alone, where it selects the second way of walking the paths. It changes
    // nothing in a run without a path stage.
    bool t0 = false;

    // Semantic relations are left out here because ChecksOf derives them from this result; they do
    // not start the path stage by themselves.
    bool PathStage() const { return redundancy || contradiction; }
};

// The counts of a report; empty when the path stage could not run.
struct stCounts
{
    // Texts rather than numbers, so that a stage that did not run leaves a blank after its label
    // instead of a misleading 0.
    QString paths;
    QString syntax;
    QString redundancies;
    QString contradictions;
    QString semanticRelations;
};

// Maps a menu command to its checks. RedundancyT0, for example, sets redundancy, semanticRelations
// and t0, and leaves syntax and contradiction off. An unknown command sets none.
stChecks ChecksOf(int command)
{
    using namespace InspectionCommand;
    const bool all = command == AllItems || command == AllItemsT0;
    stChecks checks;
    checks.syntax = command == Syntax || command == SyntaxWithoutMenu || all;
    checks.redundancy = command == Redundancy || command == RedundancyT0 || all;
    checks.contradiction = command == Contradiction || command == ContradictionT0 || all;
    // Must come after redundancy and contradiction are set, since PathStage reads both.
    checks.semanticRelations = checks.PathStage();
    checks.t0 = command == SyntaxWithoutMenu || command == RedundancyT0 || command == ContradictionT0 ||
                command == AllItemsT0;
    return checks;
}

// Returns the start and end banner together, so that both are chosen by the same command and
// scope. The t0 banners ignore the scope, and SyntaxWithoutMenu shares those of Syntax. Other
// commands fall through to the banners for all modes.
std::pair<QString, QString> DocumentBanners(int command, int scope)
{
    using namespace InspectionCommand;
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Takes pointers to catalog methods instead of finished texts, so only the pair that fits the
    // scope is fetched. Scope 0 means all functions, any other value the subtree.
    const auto pick = [&catalog, scope](Banner allStart, Banner allEnd, Banner subStart, Banner subEnd) {
        return scope == 0 ? std::pair((catalog.*allStart)(), (catalog.*allEnd)())
                          : std::pair((catalog.*subStart)(), (catalog.*subEnd)());
    };
    // The t0 banners are the same in both languages.
    const auto t0 = [](const QString &name) {
        return std::pair(QStringLiteral("=== 全体検査（t0/%1）開始 ===").arg(name),
                         QStringLiteral("=== 全体検査（t0/%1）終了 ===").arg(name));
    };
    switch (command) {
    case RedundancyT0:
        return t0(QStringLiteral("冗長検査"));
    case ContradictionT0:
        return t0(QStringLiteral("矛盾検査"));
    case AllItemsT0:
        return t0(QStringLiteral("全項目検査"));
    case Syntax:
    case SyntaxWithoutMenu:
        return pick(&CMessageCatalog::InspectionStartAllFunctionsSyntax,
                    &CMessageCatalog::InspectionEndAllFunctionsSyntax,
                    &CMessageCatalog::InspectionStartSubtreeSyntax,
                    &CMessageCatalog::InspectionEndSubtreeSyntax);
    case Redundancy:
        return pick(&CMessageCatalog::InspectionStartAllFunctionsRedundancy,
                    &CMessageCatalog::InspectionEndAllFunctionsRedundancy,
                    &CMessageCatalog::InspectionStartSubtreeRedundancy,
                    &CMessageCatalog::InspectionEndSubtreeRedundancy);
    case Contradiction:
        return pick(&CMessageCatalog::InspectionStartAllFunctionsInconsistency,
                    &CMessageCatalog::InspectionEndAllFunctionsInconsistency,
                    &CMessageCatalog::InspectionStartSubtreeInconsistency,
                    &CMessageCatalog::InspectionEndSubtreeInconsistency);
    default:
        return pick(&CMessageCatalog::InspectionStartAllFunctionsAllModes,
                    &CMessageCatalog::InspectionEndAllFunctionsAllModes,
                    &CMessageCatalog::InspectionStartSubtreeAllModes,
                    &CMessageCatalog::InspectionEndSubtreeAllModes);
    }
}

std::pair<QString, QString> CurrentBanners(int mode)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (mode) {
    case InspectionMode::Syntax:
        return {catalog.InspectionStartCurrentSyntax(), catalog.InspectionEndCurrentSyntax()};
    case InspectionMode::Redundancy:
        return {catalog.InspectionStartCurrentRedundancy(), catalog.InspectionEndCurrentRedundancy()};
    case InspectionMode::Contradiction:
        return {catalog.InspectionStartCurrentInconsistency(), catalog.InspectionEndCurrentInconsistency()};
    default:
        return {catalog.InspectionStartCurrentAllModes(), catalog.InspectionEndCurrentAllModes()};
    }
}

// Formats the totals of the path stage. Cancellation is polled between the steps; when a poll
// throws, the remaining texts stay empty, but the exception also skips the report that would show
// them.
void FillPathCounts(stCounts &counts, std::size_t paths, uint64_t redundancies, uint64_t contradictions,
                    uint64_t semanticRelations)
{
    CInspectionProgress &progress = GetInspectionProgress();
    counts.paths = FormatInspectionCount(paths);
    counts.redundancies = FormatInspectionCount(redundancies);
    progress.PollCancel();
    counts.contradictions = FormatInspectionCount(contradictions);
    progress.PollCancel();
    counts.semanticRelations = FormatInspectionCount(semanticRelations);
    progress.PollCancel();
}

// Prints one line for each check that was asked for, whether or not its stage was completed.
// pathsLine is separate from the checks because the inspection of a single function shows the path
// count in every mode, while a document inspection shows it only when a path check was asked for.
void WriteReport(CInspectionOutput &output, const stChecks &checks, bool pathsLine, const stCounts &counts,
                 const QString &end)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    output.AddTextLine(QString());
    if (pathsLine)
        output.AddTextLine(catalog.PathsSearchedCount() + counts.paths);
    if (checks.syntax)
        output.AddTextLine(catalog.SyntaxErrorsCount() + counts.syntax);
    if (checks.redundancy)
        output.AddTextLine(catalog.RedundanciesCount() + counts.redundancies);
    if (checks.contradiction)
        output.AddTextLine(catalog.InconsistenciesCount() + counts.contradictions);
    if (checks.semanticRelations)
        output.AddTextLine(catalog.SemanticRelationErrorsCount() + counts.semanticRelations);
    output.AddTextLine(QString());
    output.AddTextLine(end);
}

// An if without its else or a switch without its elsw cuts the parsed tree short, in
// its unit function and in every caller it is expanded into: its paths would be
// checked without a word. The findings (unless the syntax stage wrote them already)
// and why the path checks stop.
bool StopsAtIncompleteBlocks(const CInspectionLineParser &parser, bool syntaxWritten,
                             CInspectionOutput &output)
{
    if (parser.IncompleteBlocks().empty())
        return false;
    // The blank line sets the message apart from earlier output. With syntaxWritten the findings
    // are already in the output, so only the reason for stopping is added.
    output.AddTextLine(QString());
    if (!syntaxWritten)
        WriteIncompleteBlocks(output, parser);
    output.AddTextLine(GetMessageCatalog().InspectFailedIncompleteBlocks());
    return true;
}

// Logic nested deeper than the parser goes makes no paths: the run says why.
bool StopsAtDeepNesting(const CInspectionLineParser &parser, CInspectionOutput &output)
{
    // Asked before ParseAll by both callers, so logic that is too deep is never handed to the tree
    // builder.
    if (!parser.NestedTooDeep())
        return false;
    output.AddTextLine(QString());
    output.AddTextLine(GetMessageCatalog().InspectFailedNestedTooDeep(MaxLogicNesting));
    return true;
}

// The path stage of a document inspection; false, with its message written,
// when it could not run.
bool InspectPaths(const stChecks &checks, const CZupFunction &start, CInspectionOutput &output,
                  stCounts &counts)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    CInspectionProgress &progress = GetInspectionProgress();
    const CFunctionHolder &holder = GetDocumentData().functionHolder;
    progress.MajorProgress(3, catalog.CheckingFnLoops(), kItemRedrawStep);
    // The cycle check has to come before the expansion, which calls itself for each callee and
    // does not look for cycles on its own.
    const bool cycle = holder.DetectFnCycle(&start, {});
    progress.PollCancel();
    if (cycle) {
        output.AddTextLine(QString());
        output.AddTextLine(catalog.InspectFailedFnLoops());
        return false;
    }
    progress.MajorProgress(4, catalog.ExpandingLogic(), kLineRedrawStep);
    ExpandedLines lines;
    // On false the list is cut off in the middle of some function, so it must not reach the
    // parser; the run ends here with a message naming the start function.
    const bool expanded = CollectInspectionLines(lines, start, holder);
    progress.PollCancel();
    if (!expanded) {
        // Shared callees repeat once per call; past the cap the paths would not fit in memory.
        output.AddTextLine(QString());
        output.AddTextLine(ExpansionLimitMessage(start));
        return false;
    }
    progress.MajorProgress(5, catalog.ConstructingAbstractSyntaxTree(), kLineRedrawStep);
    // The parser takes over the rows, so lines must not be used after this point.
    CInspectionLineParser parser(std::move(lines), true);
    if (StopsAtDeepNesting(parser, output))
        return false;
    const SequencePointer tree = parser.ParseAll();
    progress.PollCancel();
    // Passing checks.syntax keeps the same block findings from being written twice when the syntax
    // stage ran before.
    if (StopsAtIncompleteBlocks(parser, checks.syntax, output))
        return false;

    // Without t0 the work is split over two results: one checks inside the paths straight from the
    // tree, the other collects paths and compares them with each other. Both write to the same
    // output.
    if (!checks.t0) {
        progress.MajorProgress(6, catalog.IntraPathInspection(), kItemRedrawStep);
        CInspectionResult within(output);
        InspectPathsWithConclusions(within, tree, checks.redundancy, checks.contradiction,
                                    checks.semanticRelations);
        progress.PollCancel();
        progress.MajorProgress(7, catalog.ConstructingPaths(), kItemRedrawStep);
        CInspectionResult between(output);
        between.CollectStrongPaths(tree);
        progress.PollCancel();
        progress.MajorProgress(8, catalog.InterPathInspection(), kItemRedrawStep);
        between.InspectInterPath(*tree, checks.redundancy, checks.contradiction);
        progress.PollCancel();
        progress.MajorProgress(9, catalog.Scoring(), kItemRedrawStep);
        // The messages of both results are added up, but the paths come from the second alone, as
        // only that one collected them. With 2 redundancies within paths and 3 between them, the
        // report shows 5.
        FillPathCounts(counts, between.paths.size(),
                       between.CountRedundancyMessages() + within.CountRedundancyMessages(),
                       between.CountInconsistencyMessages() + within.CountInconsistencyMessages(),
                       between.CountSemanticRelationMessages() + within.CountSemanticRelationMessages());
        return true;
    }
    progress.MajorProgress(6, catalog.ConstructingPaths(), kItemRedrawStep);
    // Here a single result does everything: the walk fills t0Paths, and both inspections then work
    // on it, so the walk must come first. No sums are needed for the counts.
    CInspectionResult t0(output);
    t0.WalkPathsT0(*tree);
    progress.PollCancel();
    progress.MajorProgress(7, catalog.IntraPathInspection(), kItemRedrawStep);
    t0.InspectIntraPathT0(checks.redundancy, checks.contradiction, checks.semanticRelations);
    progress.MajorProgress(8, catalog.InterPathInspection(), kItemRedrawStep);
    t0.InspectInterPathT0(*tree, checks.redundancy, checks.contradiction);
    progress.PollCancel();
    progress.MajorProgress(9, catalog.Scoring(), kItemRedrawStep);
    FillPathCounts(counts, t0.t0Paths.size(), t0.CountRedundancyMessages(), t0.CountInconsistencyMessages(),
                   t0.CountSemanticRelationMessages());
    return true;
}

// Runs the inspection; a cancelled one ends with "Interrupted." after the lines it wrote.
void RunUntilCancelled(CInspectionOutput &output, const std::function<void()> &inspection)
{
    bool interrupted = false;
    try {
        inspection();
    } catch (const CInspectionProgressExceptionAbort &) {
        interrupted = true;
    }
    // Done after a normal end and after a cancelled one, so the shared progress state does not
    // carry over into the next run.
    GetInspectionProgress().Reset();
    if (interrupted)
        output.AddTextLine(GetMessageCatalog().InspectionInterrupted());
}

} // namespace

void InspectCurrentFunction(int mode, const CZupFunction &function, CInspectionOutput &output)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    CInspectionProgress &progress = GetInspectionProgress();
    // The stage numbers match those of a document inspection. Stages 1, 3 and 4 (reasons, Fn
    // cycles and expansion) are skipped, as they have no part in inspecting a function's own
    // lines.
    progress.MajorProgress(0, catalog.StartInspection(), kItemRedrawStep);
    stChecks checks;
    checks.syntax = mode == InspectionMode::AllItems || mode == InspectionMode::Syntax;
    checks.redundancy = mode == InspectionMode::AllItems || mode == InspectionMode::Redundancy;
    checks.contradiction = mode == InspectionMode::AllItems || mode == InspectionMode::Contradiction;
    // Unlike in ChecksOf, semantic relations go with the contradiction check alone, so a run in
    // Redundancy mode prints no line for them.
    checks.semanticRelations = checks.contradiction;
    const auto [start, end] = CurrentBanners(mode);
    output.AddTextLine(start);
    uint32_t syntaxErrors = 0;
    if (checks.syntax) {
        progress.MajorProgress(2, catalog.InspectingSyntax(), kItemRedrawStep);
        InspectFunctionSyntax(function, output, syntaxErrors);
        // Adds to the same counter as the call before it, so the report shows one total for both.
        InspectProvisionalFnLines(function, output, syntaxErrors);
        progress.PollCancel();
    }
    progress.MajorProgress(5, catalog.ConstructingAbstractSyntaxTree(), kLineRedrawStep);
    ExpandedLines lines;
    // Fn lines stay single rows here, so neither a cycle check nor the expansion limit is needed.
    CollectOwnLines(lines, function);
    CInspectionLineParser parser(std::move(lines), true);
    stCounts counts;
    // Set before the early returns below, so that their reports still show the syntax count. In a
    // mode without the syntax check the text is filled too, but not printed.
    counts.syntax = FormatInspectionCount(syntaxErrors);
    if (StopsAtDeepNesting(parser, output)) {
        WriteReport(output, checks, true, counts, end);
        return;
    }
    const SequencePointer tree = parser.ParseAll();
    progress.PollCancel();
    // Incomplete blocks stop the run only when a path check was asked for. In Syntax mode the
    // paths of the shortened tree are still built and counted.
    if (checks.PathStage() && StopsAtIncompleteBlocks(parser, checks.syntax, output)) {
        WriteReport(output, checks, true, counts, end);
        return;
    }
    // The paths are counted in every mode, also when no path check runs.
    CInspectionResult result(output);
    progress.MajorProgress(6, catalog.ConstructingPaths(), kItemRedrawStep);
    result.ConstructPaths(tree);
    progress.MajorProgress(7, catalog.IntraPathInspection(), kItemRedrawStep);
    // In Syntax mode all three flags are false, and the stage still runs in its usual order.
    result.InspectIntraPath(checks.redundancy, checks.contradiction, checks.semanticRelations);
    progress.MajorProgress(8, catalog.InterPathInspection(), kItemRedrawStep);
    result.InspectInterPath(*tree, checks.redundancy, checks.contradiction);
    progress.MajorProgress(9, catalog.Scoring(), kItemRedrawStep);
    FillPathCounts(counts, result.paths.size(), result.CountRedundancyMessages(),
                   result.CountInconsistencyMessages(), result.CountSemanticRelationMessages());
    WriteReport(output, checks, true, counts, end);
    progress.MajorProgress(10, QString(), kItemRedrawStep);
}

void InspectDocument(int commandId, int scope, const CZupFunction &current, CInspectionOutput &output)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    CInspectionProgress &progress = GetInspectionProgress();
    progress.MajorProgress(0, catalog.StartInspection(), kItemRedrawStep);
    const auto [start, end] = DocumentBanners(commandId, scope);
    output.AddTextLine(start);
    const stChecks checks = ChecksOf(commandId);
    // Null stands for the whole document; otherwise the current function is the top of the subtree
    // to inspect.
    const CZupFunction *scopeFunction = scope == 0 ? nullptr : &current;
    // Reasons belong to the two commands for all items only; no flag in stChecks stands for them,
    // and the report has no count for them.
    if (commandId == InspectionCommand::AllItems || commandId == InspectionCommand::AllItemsT0) {
        progress.MajorProgress(1, catalog.InspectingReason(), kItemRedrawStep);
        InspectReasons(scope, scopeFunction, output);
    }
    progress.PollCancel();
    stCounts counts;
    if (checks.syntax) {
        progress.MajorProgress(2, catalog.InspectingSyntax(), kItemRedrawStep);
        output.AddTextLine(QString());
        // Starts at 0 and is raised by the syntax inspection through the reference it is given.
        uint32_t syntaxErrors = 0;
        InspectDocumentSyntax(scope, scopeFunction, output, syntaxErrors);
        counts.syntax = FormatInspectionCount(syntaxErrors);
        progress.PollCancel();
    }
    if (checks.PathStage()) {
        const CZupFunction *root = GetDocumentData().functionHolder.GetRoot();
        // The paths start at the root for the whole document. The current function steps in when
        // there is no root, and it is the start for a subtree.
        const CZupFunction &startFunction = scope == 0 && root ? *root : current;
        // The result can be ignored: on failure the reason is already in the output and the counts
        // are still empty, which is how the report should show them.
        InspectPaths(checks, startFunction, output, counts);
    }
    WriteReport(output, checks, checks.PathStage(), counts, end);
    progress.MajorProgress(10, QString(), kItemRedrawStep);
    progress.PollCancel();
}

void RunWholeInspection(int commandId, int scope, const CZupFunction &current, CInspectionOutput &output)
{
    // Capturing by reference works because the inspection runs to its end, or is cancelled, before
    // RunUntilCancelled returns.
    RunUntilCancelled(output, [&] { InspectDocument(commandId, scope, current, output); });
}

void RunCurrentFunctionInspection(int mode, const CZupFunction &function, CInspectionOutput &output)
{
    RunUntilCancelled(output, [&] { InspectCurrentFunction(mode, function, output); });
}
