/*
 * Turns the action lines reached from the root function into numbered rows of a CSV table and
 * writes it to the given path. The start check runs first because the walk relies on a checked
 * block structure; the walk then gathers all items in memory before the first item row is
 * formatted. A refusal, a stop or an excess of lines returns before the file is written. A
 * document without a root still gets a table, holding just the header row and an empty line.
 */
#include "analysis/testitems/TestSpecificationMaker.h"

#include "analysis/decision/CTableMakerError.h"
#include "analysis/decision/TableMakerSteps.h"
#include "analysis/testitems/CTestSpecificationWalk.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CCp932CsvWriter.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"

namespace {

// How many rows are made between two reports to the progress.
constexpr std::size_t kTestRowsPerReport = 1024;

// A member "Door" with the state text "open" becomes "<Door> {open}".
QString Bracketed(const QString &member, const stLiteral &state)
{
    return u'<' + member + QStringLiteral("> {") + state.GetText() + u'}';
}

QString LanguageText(const char16_t *japanese, const char *english)
{
    if (CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage()))
        return QString::fromUtf16(japanese);
    return Capitalize(QString::fromLatin1(english));
}

} // namespace

QStringList MakeTestSpecificationHeader()
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    return {LanguageText(u"試験項目番号", "number"),
            catalog.RequirementPlural(),
            catalog.OutlineNumber(),
            catalog.UniqueLabel(),
            catalog.FunctionName(),
            LanguageText(u"試験手順 (シナリオ)", "procedure"),
            LanguageText(u"期待される動作 (結果)", "goal")};
}

QStringList FormatTestItemRow(const stTestItem &item, int number)
{
    QStringList procedure;
    // The conditions are stored outermost first, so the cell reads from the outer condition
    // inwards, one per line; an item without conditions gets an empty cell.
    for (const stTestCondition &condition : item.conditions)
        procedure.append(Bracketed(condition.member, condition.state));
    // The item's function must be set: the pointer is null by default and is dereferenced here
    // unchecked.
    const CZupFunction &function = *item.function;
    return {QString::number(number),
            JoinStringSet(function.EffectiveRequirements),
            function.GetLabel(),
            function.UniqueLabel,
            function.Name,
            procedure.join(u'\n'),
            Bracketed(item.actionMember, item.actionState)};
}

stTableMakerOutcome MakeTestSpecification(const CDocumentData &data, const QString &path,
                                          const TableMakerProgress &progress, const TableMakerAway &away)
{
    CCp932CsvWriter writer;
    writer.AddRow(MakeTestSpecificationHeader());
    if (const CZupFunction *root = data.functionHolder.GetRoot()) {
        // The check fills this local through a reference, so `away` must have finished running it
        // by the time it returns. A false return from `away` counts as a stop, and the refusal is
        // then not looked at.
        std::optional<stTableMakerOutcome> refusal;
        const auto check = [&data, root, &refusal] { refusal = RefuseStart(data.functionHolder, *root, true); };
        if (!away)
            check();
        else if (!away(check))
            return CancelledOutcome();
        if (refusal)
            return *refusal;
        CTestSpecificationWalk walk(data.functionHolder, data.quantifiers, progress);
        // The progress can throw during the walk and again while rows are made, so both stand in
        // one try block. Any code other than Cancelled is reported as too large.
        try {
            qsizetype index = 0;
            walk.CollectTestItems(*root, index, {});
            const std::vector<stTestItem> &items = walk.Items();
            for (std::size_t k = 0; k < items.size(); ++k) {
                // The first row reports too: 2500 items give reports at 0, 1024 and 2048.
                if (k % kTestRowsPerReport == 0)
                    ReportTableMakerProgress(progress, qint64(k), qint64(items.size()));
                writer.AddRow(FormatTestItemRow(items[k], int(k) + 1));
            }
        } catch (const CTableMakerError &error) {
            return error.code == CTableMakerError::Cancelled ? CancelledOutcome() : TooLargeOutcome(*root);
        }
    }
    writer.AddEmptyLine();
    return WriteTableMakerFile(std::move(writer), path, progress);
}
