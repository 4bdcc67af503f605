/*
 * Builds a table of requirement ids against functions and writes it as CSV, lists it as result
 * lines, or reads it back. Export and listing both start with Collect, which refreshes the rows
 * and ids from the document. Import first checks the records and may ask the user; only then does
 * Apply replace the functions' own ids, after which the outline is recomputed and the panes are
 * updated. Inherited ids are written out but never read back as own ones.
 */
#include "model/CTraceabilityMatrix.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CAttributeCsv.h"
#include "model/CCoreServices.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/CExchangeRowMatcher.h"
#include "model/CsvUtilities.h"
#include "model/ExchangeCsv.h"
#include "model/TextUtilities.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int kJumpValue = -3;
// Export writes three records before the first function: the document's identity, the requirement
// ids and the column titles.
constexpr int kFirstRowLine = 3;
// Columns before the first requirement id: label and name.
constexpr int kFirstIdCell = 2;
const QString kOwnMark = QStringLiteral("○");
const QString kInheritedMark = QStringLiteral("△");

void Log(const QString &text, uint64_t functionId = 0, int64_t value = 0)
{
    // Without core services the line is dropped, so the matrix can still be collected and
    // exported.
    if (CCoreServices *services = CCoreServices::Instance())
        services->AddResultLine(text, functionId, value);
}

QStringList NonEmpty(const std::set<QString> &ids)
{
    QStringList list;
    for (const QString &id : ids) {
        if (!id.isEmpty())
            list.append(id);
    }
    return list;
}

QString FunctionLine(const CZupFunction &function)
{
    return FillPlaceholders(QStringLiteral("    %s [%s]"), {function.GetLabel(), function.Name});
}

void ShowAndClearResults()
{
    if (CCoreServices *services = CCoreServices::Instance()) {
        services->ShowResults();
        services->ClearResults();
    }
}

} // namespace

CTraceabilityMatrix::CTraceabilityMatrix(CDocumentData &data) : m_data(data) {}

// The rows keep plain pointers to the document's functions, so they must be collected again before
// use once functions have been deleted.
void CTraceabilityMatrix::Collect()
{
    m_rows.clear();
    m_ids.clear();
    QSet<QString> met;
    for (CZupFunction *function : FunctionsInOutlineOrder(m_data)) {
        stTraceabilityRow row{function, NonEmpty(function->Requirements),
                              NonEmpty(function->EffectiveRequirements)};
        // Only own ids become columns. An id that appears solely among effective ids gets no
        // column in the export and no heading in the list.
        for (const QString &id : std::as_const(row.ownIds)) {
            if (!met.contains(id)) {
                met.insert(id);
                m_ids.append(id);
            }
        }
        m_rows.push_back(std::move(row));
    }
}

void CTraceabilityMatrix::BuildExport(CCp932CsvWriter &out)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    Collect();
    QStringList ids = m_ids;
    // A copy is sorted, so the columns run in string order while m_ids keeps the order of first
    // appearance that List uses.
    std::sort(ids.begin(), ids.end());
    out.AddRow(DocumentIdentityCells(m_data));
    // The empty line stands in for the id record, so that the function rows still begin at the
    // fourth record.
    if (ids.isEmpty())
        out.AddEmptyLine();
    else
        out.AddRow(QStringList{QString(), catalog.RequirementPlural()} + ids);
    out.AddRow({catalog.OutlineNumber(), catalog.FunctionName()});
    for (const stTraceabilityRow &row : m_rows) {
        QStringList cells{row.function->Name};
        for (const QString &id : std::as_const(ids)) {
            // Own ids are tested first, so an id that is both own and effective gets ○; △ is left
            // for ids that are effective only.
            if (row.ownIds.contains(id))
                cells.append(kOwnMark);
            else if (row.effectiveIds.contains(id))
                cells.append(kInheritedMark);
            else
                cells.append(QString());
        }
        out.AddLabelledRow(row.function->GetLabel(), cells);
    }
}

void CTraceabilityMatrix::List()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    Collect();
    ShowAndClearResults();
    Log(catalog.ListOfRequirementsStartBanner());
    const QString heading = QStringLiteral("%s: %s");
    for (const QString &id : std::as_const(m_ids)) {
        Log(FillPlaceholders(heading, {catalog.RequirementPlural(), id}));
        for (const stTraceabilityRow &row : m_rows) {
            // Effective ids are used here, so a function is also listed under the requirements it
            // inherits.
            if (row.effectiveIds.contains(id))
                Log(FunctionLine(*row.function), row.function->InternalID, kJumpValue);
        }
        Log(QString());
    }
    const bool japanese = CMessageCatalog::IsJapanese(catalog.GetLanguage());
    Log(FillPlaceholders(heading, {catalog.RequirementPlural(),
                                   japanese ? QStringLiteral("未記載") : QStringLiteral("No description")}));
    for (const stTraceabilityRow &row : m_rows) {
        if (row.effectiveIds.isEmpty())
            Log(FunctionLine(*row.function), row.function->InternalID, kJumpValue);
    }
    Log(QString());
    Log(catalog.ListOfRequirementsEndBanner());
}

bool CTraceabilityMatrix::Import(const QList<QStringList> &records)
{
    if (records.isEmpty())
        return false;
    const CMessageCatalog &catalog = GetMessageCatalog();
    CCoreServices *services = CCoreServices::Instance();
    // The requirement ids and the file name as the document writes them, where CP932 read them back
    // otherwise.
    stCp932Forms forms;
    AddCp932Form(forms, DocumentFileName());
    for (const auto &[id, function] : std::as_const(m_data.functionHolder).Functions()) {
        for (const QString &requirement : function.Requirements)
            AddCp932Form(forms, requirement);
    }
    // value(0) gives an empty string when the first record has no cells, so such a file is
    // compared like any other name.
    if (DocumentForm(forms, records[0].value(0)) != DocumentFileName()) {
        // With no services nobody can be asked, and a file from another document is declined.
        const bool yes =
            services &&
            services->MessageBox(catalog.TraceabilityMatrixFromOtherDocument(), CCoreServices::Icon::Question,
                                 CCoreServices::Buttons::YesNo) == CCoreServices::Answer::Yes;
        if (!yes)
            return false;
    }
    // The id record is the first one with cells after the identity. When export left that line
    // empty, the title record is found instead; its two cells lie before kFirstIdCell, so no ids
    // are read from it.
    const auto headerRecord = std::find_if(records.begin() + 1, records.end(),
                                           [](const QStringList &record) { return !record.isEmpty(); });
    QStringList header = headerRecord == records.end() ? QStringList() : *headerRecord;
    for (QString &id : header)
        id = DocumentForm(forms, id);
    // A row with more cells than the header has marks under no requirement id: the file is not a matrix.
    const auto ragged =
        std::any_of(records.begin() + std::min<qsizetype>(kFirstRowLine, records.size()), records.end(),
                    [&header](const QStringList &record) { return record.size() > header.size(); });
    // Every refusal comes before Apply, so a refused file changes nothing. With a header of 4
    // cells, a row of 5 is refused, while a row of 3 passes and its absent cell counts as
    // unmarked.
    if (records.size() < 2 || header.isEmpty() || ragged) {
        if (services)
            services->MessageBox(catalog.CannotParseRequirements(), CCoreServices::Icon::Warning,
                                 CCoreServices::Buttons::Ok);
        return false;
    }
    Apply(records, header);
    // Done once after all rows, and before the panes are updated, so that they do not draw from
    // the outline as it was before the import.
    m_data.functionHolder.RecomputeOutline();
    if (services)
        services->UpdateAllPanes();
    return true;
}

void CTraceabilityMatrix::Apply(const QList<QStringList> &records, const QStringList &header)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    ShowAndClearResults();
    Log(catalog.ImportTraceabilityMatrixStartBanner());
    Log(catalog.RequirementsChangedBanner());
    int read = 0;
    int changed = 0;
    CExchangeRowMatcher matcher(m_data.functionHolder);
    for (qsizetype i = kFirstRowLine; i < records.size(); ++i) {
        const QStringList &cells = records[i];
        if (cells.isEmpty())
            continue;
        // The matcher gets the record's number counted from 1, so the first function row is 4. One
        // matcher serves the whole file, as a label repeated in a later row must be noticed.
        CZupFunction *function = matcher.Find(cells[0], int(i + 1));
        if (!function)
            continue;
        ++read;
        // Only the columns after label and name stand for requirement ids.
        std::set<QString> ids;
        // With the header "", "Requirements", "R1", "R2" and the cells "1.2", "Start", "○", "△",
        // the result is just R1: the inherited mark is skipped. A row without any ○ empties the
        // function's own ids.
        for (qsizetype c = kFirstIdCell; c < cells.size() && c < header.size(); ++c) {
            if (cells[c] == kOwnMark && !header[c].isEmpty())
                ids.insert(header[c]);
        }
        // An unchanged row counts as read but not as changed, so importing an unedited export does
        // not mark the document modified.
        if (ids == function->Requirements)
            continue;
        // Logged before the assignment, while the old ids are still in the function and the new
        // ones have not been moved away.
        Log(catalog.FunctionRequirementsChangedFromTo(
                function->GetLabel(), JoinStringSet(function->Requirements), JoinStringSet(ids)),
            function->InternalID, kJumpValue);
        function->Requirements = std::move(ids);
        ++changed;
    }
    Log(FillPlaceholders(catalog.FunctionsImportedModifiedCount(),
                         {QString::number(read), QString::number(changed)}));
    Log(catalog.ImportTraceabilityMatrixEndBanner());
    if (changed > 0) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->SetDocumentModified();
    }
}
