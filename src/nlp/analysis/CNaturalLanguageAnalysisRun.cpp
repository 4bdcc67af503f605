/*
 * Generates the logic lines of unit functions from their text. Run takes the functions in outline
 * order and calls RunAnalysis for each, which sends the text through Preprocess and
 * ParseCaboChaResult, turns the sentences into statements and lines, and only then swaps them in,
 * so an earlier failure leaves the logic alone. A stop by the user is recorded in m_stopped, on
 * which Run puts back the lines it had saved. Warnings, the parse and the choice between readings
 * go through the host.
 */
#include "nlp/analysis/CNaturalLanguageAnalysisRun.h"

#include "catalogue/CMessageCatalog.h"
#include "catalogue/IncomingText.h"
#include "docfile/FileRefusal.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/CsvUtilities.h"
#include "model/DerivedLineState.h"
#include "nlp/analysis/TextPreprocessing.h"
#include "platform/core/RegularFile.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

QString LineFeedText(QString text)
{
    // Pairs go first: were single carriage returns replaced before them, each "\r\n" would become
    // two line feeds and add an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString JoinRows(const std::vector<int64_t> &rows)
{
    QStringList numbers;
    for (int64_t row : rows)
        numbers.append(QString::number(row));
    return numbers.join(QStringLiteral(", "));
}

std::set<unsigned> ReportNumbers(const std::set<uint64_t> &report)
{
    std::set<unsigned> numbers;
    for (uint64_t row : report)
        numbers.insert(unsigned(row));
    return numbers;
}

// Comments go on over several lines; a condition's or action's part has one line and is
// cut to its limit, which the results pane names with a jump to the line.
void ReportCutParts(const CZupFunction &function, const std::vector<stLogicStatement> &statements)
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    // A part of exactly PartLength characters still fits.
    const auto tooLong = [](const QString &text) { return text.size() > LineLimits::PartLength; };
    bool shown = false;
    for (size_t i = 0; i < statements.size(); ++i) {
        if (std::none_of(statements[i].texts.begin(), statements[i].texts.end(), tooLong))
            continue;
        // Opens the results pane at the first part that is too long, so a function without one
        // leaves the pane alone.
        if (!std::exchange(shown, true))
            services->ShowResults();
        // The message takes a number counted from one, the jump an index counted from zero: 3 and
        // 2 for the third statement.
        services->AddResultLine(
            GetMessageCatalog().AnalysedPartCut(function.Name, int(i + 1), LineLimits::PartLength),
            function.InternalID, int64_t(i));
    }
}

} // namespace

CNaturalLanguageAnalysisRun::CNaturalLanguageAnalysisRun(CDocumentData &data,
                                                         CNaturalLanguageAnalysisHost &host,
                                                         CCaboChaProcess parser)
    : m_data(data), m_host(host), m_parser(std::move(parser))
{
}

int CNaturalLanguageAnalysisRun::Run(const std::set<CZupFunction *> &functions,
                                     const stNaturalLanguageAnalysisOptions &options)
{
    // Questions come in the order the user reads the document.
    std::vector<CZupFunction *> ordered;
    // Null entries go before the sort, whose comparison dereferences both pointers.
    std::copy_if(functions.begin(), functions.end(), std::back_inserter(ordered),
                 [](const CZupFunction *function) { return function != nullptr; });
    std::stable_sort(ordered.begin(), ordered.end(), [](const CZupFunction *a, const CZupFunction *b) {
        return a->PrimaryOutlinePosition < b->PrimaryOutlinePosition;
    });
    // A Cancel leaves every unit function as it was, those already analysed too.
    std::vector<std::pair<CZupFunction *, QList<stLogicLine>>> replaced;
    for (CZupFunction *function : ordered) {
        // ParseCaboChaResult sets m_stopped when the user stops a parse, so that stop ends the
        // loop here on the next round. The flag is not cleared again: after a stopped run, this
        // object analyses nothing more.
        if (m_stopped || m_host.CancelRequested()) {
            m_stopped = true;
            break;
        }
        // Taken before RunAnalysis overwrites the lines; it is kept only if they were replaced.
        QList<stLogicLine> before = function->Lines;
        if (RunAnalysis(*function, options))
            replaced.emplace_back(function, std::move(before));
    }
    // Tested after the loop, so a stop during the last function also undoes the whole run.
    if (m_stopped) {
        for (auto &[function, lines] : replaced) {
            function->Lines = std::move(lines);
            // LineCount and the derived line state must follow each change of Lines, here as in
            // RunAnalysis.
            function->LineCount = function->Lines.size();
            RefreshLineState(*function, m_data);
        }
        // Makes the returned count 0 after a stop.
        replaced.clear();
    }
    FinishTreeChange(m_data.functionHolder);
    return int(replaced.size());
}

bool CNaturalLanguageAnalysisRun::RunAnalysis(CZupFunction &function,
                                              const stNaturalLanguageAnalysisOptions &options)
{
    // A function without lines is analysed whatever Overwrite says; one that has lines needs it.
    if (!function.Lines.isEmpty() && !options.Overwrite)
        return false;
    QString text = LineFeedText(function.Contents);
    m_data.environment.NaturalLanguageAnalysisReportPatterns = options.ReportPatterns ? 1 : 0;
    std::set<uint64_t> report;
    // Filled during preprocessing with replacements put aside under temporary keys (see
    // CPatternPass::Replacement); ParseCaboChaResult hands it to the reader of the parser's
    // output.
    TemporarySaveTable saves;
    if (!options.TemplatePath.isEmpty())
        text = Preprocess(text, options.TemplatePath, report, saves);
    // Must be set before the next call, since ParseCaboChaResult reads the filler back from the
    // environment.
    m_data.environment.NaturalLanguageAnalysisStateNameFiller = options.StateNameFiller;
    std::optional<SentenceList> sentences = ParseCaboChaResult(text, saves, function.Name);
    if (!sentences)
        return false;
    // Has to come before the conversion below, as the statements are built from these sentences.
    if (options.ReportPatterns) {
        std::set<unsigned> numbers = ReportNumbers(report);
        BuildSentencesWithTemplateNote(numbers, *sentences);
    }
    std::vector<stLogicStatement> statements;
    ConvertSentencesToStatements(*sentences, statements);
    std::vector<stLogicLine> lines = BuildLogicLinesFromStatements(statements, m_data.constructionTable);
    ReportCutParts(function, statements);
    // Collects the Fn lines from the old logic, so it must run before Lines is assigned.
    for (const stLogicLine &line : function.Lines) {
        if (line.ConstNo == LineKind::Fn)
            lines.push_back(line);
    }
    function.Lines = QList<stLogicLine>(lines.begin(), lines.end());
    function.LineCount = function.Lines.size();
    RefreshLineState(function, m_data);
    return true;
}

QString CNaturalLanguageAnalysisRun::Preprocess(const QString &text, const QString &templatePath,
                                                std::set<uint64_t> &report, TemporarySaveTable &saves)
{
    // An unreadable template does not end the analysis: after ReadTemplate's warning the text goes
    // on to the parser as it is.
    const std::optional<QString> csv = ReadTemplate(templatePath);
    if (!csv)
        return text;
    const QList<QStringList> rows = ParseCsvText(*csv);
    stPreprocessRefusals refusals;
    const QString result = PreprocessText(text, rows, report, saves, &refusals);
    if (!refusals.IsEmpty())
        ShowRefusals(refusals);
    return result;
}

std::optional<QString> CNaturalLanguageAnalysisRun::ReadTemplate(const QString &path)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const stFileContents contents = ReadRegularFile(path, kMaxTemplateBytes);
    if (contents.status != FileReadStatus::Read) {
        const QString refusal = FileRefusalMessage(path, contents.status, kMaxTemplateBytes);
        // FileRefusalMessage may return an empty text; the general message then stands in, so the
        // warning is not blank.
        m_host.ShowWarning(refusal.isEmpty() ? catalog.FileCannotOpen(path) : refusal);
        return std::nullopt;
    }
    stIncomingText csv = DecodeIncomingText(contents.bytes, path);
    if (!csv.Read()) {
        m_host.ShowWarning(csv.refusal);
        return std::nullopt;
    }
    return std::move(csv.text);
}

void CNaturalLanguageAnalysisRun::ShowRefusals(const stPreprocessRefusals &refusals)
{
    // The template is the same for every unit function of the run: one warning is enough.
    if (m_refusalsShown)
        return;
    m_refusalsShown = true;
    const CMessageCatalog &catalog = GetMessageCatalog();
    QStringList lines;
    // Both kinds of refusal share one warning, a line for each kind that occurred, with its rows
    // listed as in "3, 8".
    if (!refusals.EmptyMatchRows.empty())
        lines.append(catalog.PreprocessPatternMatchesEmpty(JoinRows(refusals.EmptyMatchRows)));
    if (!refusals.RunawayRows.empty())
        lines.append(catalog.PreprocessPatternRepeats(JoinRows(refusals.RunawayRows)));
    m_host.ShowWarning(lines.join(u'\n'));
}

std::optional<SentenceList> CNaturalLanguageAnalysisRun::ParseCaboChaResult(const QString &text,
                                                                            TemporarySaveTable saves,
                                                                            const QString &functionName)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Copied before the work starts, because the work may run off the interface thread and must
    // not read the document.
    const QString stateNameFiller = m_data.environment.NaturalLanguageAnalysisStateNameFiller;
    enum class Parse { Read, Failed, Unreadable, Stopped } parse = Parse::Read;
    // The work writes groups and parse by reference, so a host's RunAway must not return before
    // the work has ended.
    std::vector<stConditionActionGroup> groups;
    // The parser, the reading of its answer and its analysis touch no window and no document.
    const bool stopped = m_host.RunAway([&](const std::function<bool()> &stopRequested) {
        // The stop function is set on a copy, so m_parser does not keep a callback that belongs to
        // this one call.
        CCaboChaProcess parser = m_parser;
        parser.StopRequested = stopRequested;
        QString output;
        bool everyLineAnswered = true;
        // Exceptions from the parser call end here and become a value of parse; the warning for it
        // is shown after RunAway, back with the caller.
        try {
            output = AnalyzeTextWithCaboCha(parser, text, &everyLineAnswered);
        } catch (const stParserStopped &) {
            parse = Parse::Stopped;
            return;
        } catch (const std::exception &) {
            parse = Parse::Failed;
            return;
        }
        std::optional<CaboChaSentenceList> sentences = ReadCaboChaOutput(output, saves);
        // A parser that ends well without a sentence for a text (a message of its own, an
        // output of another kind), or for some of its lines, has not analysed it: its logic
        // would be emptied or cut short for nothing.
        const bool noSentence = sentences && sentences->empty() && !text.trimmed().isEmpty();
        // The order matters: the links can be checked only when there are sentences. A blank text
        // that yields no sentence passes and gives empty logic.
        if (!sentences || noSentence || !everyLineAnswered || !LinksPointForward(*sentences)) {
            parse = Parse::Unreadable;
            return;
        }
        groups = BuildLogicFromChunks(BuildChunkSequences(*sentences, stateNameFiller));
    });
    // A stop outranks whatever the work reported, so a parse that finished or failed just as the
    // user cancelled is dropped without a warning.
    if (stopped)
        parse = Parse::Stopped;
    switch (parse) {
    case Parse::Read:
        break;
    case Parse::Stopped:
        // The logic stays as it was, and so does that of the unit functions the run did not reach.
        m_stopped = true;
        return std::nullopt;
    case Parse::Failed:
        m_host.ShowWarning(catalog.DependencyAnalysisFailed() + u'\n' + catalog.AnalysedLogicKept(functionName));
        return std::nullopt;
    case Parse::Unreadable:
        m_host.ShowWarning(catalog.InvalidDependencyAnalysisOutput() + u'\n' +
                           catalog.AnalysedLogicKept(functionName));
        return std::nullopt;
    }
    // Runs after RunAway because it may ask the user through the host, which the work must not do.
    // Only a parse that was read gets this far.
    ChooseCases(groups, m_host, m_data.constructionTable);
    SentenceList result;
    BuildSentencesFromAnalysis(ToAnalysedSentences(groups), result);
    return result;
}
