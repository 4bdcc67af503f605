/*
 * Walks the logic lines of one unit function, finds the parts that hold member names by the kind
 * of line, and rewrites in place those that FindMember does not know. The command takes the active
 * unit function from the application and passes the application as the services for the reports.
 * The walk changes the model and not the logic column, so the command renders the column
 * afterwards and puts the caret back.
 */
#include "app/MemberNamePrefix.h"

#include "app/ActiveLogicEdit.h"
#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "editor/CZupREdit.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/TextUtilities.h"

#include <vector>

namespace {

// Indexes into a line's Parts: a For line holds names at 0, 4 and 8, the other listed kinds at 0.
// The caller uses them unchecked, so Parts must reach them. An empty list makes the caller pass
// over the line.
std::vector<int> MemberNameParts(uint8_t kind)
{
    switch (kind) {
    case LineKind::If:
    case LineKind::Do:
    case LineKind::Switch:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::While:
        return {0};
    case LineKind::For:
        return {0, 4, 8};
    default:
        return {};
    }
}

// The refusal exists in Japanese only, whatever the interface language.
QString TooLongLine(const QString &label, int lineNumber, const QString &name)
{
    return u'[' + label + QStringLiteral(" Line ") + QString::number(lineNumber) +
           QStringLiteral("] 字数制限のため、メンバー名 \"") + name + QStringLiteral("\" を変更できません。");
}

// Does nothing without services, so the names can be changed with no report. The line is counted
// from zero, unlike the number in the texts; messages that concern no line pass 0 for both id and
// line.
void Report(CCoreServices *services, const QString &text, uint64_t functionId, int64_t line)
{
    if (services)
        services->AddResultLine(text, functionId, line);
}

} // namespace

stPrefixOutcome PrefixUnregisteredMemberNames(CDocumentData &data, CZupFunction &function,
                                              const QString &prefix, CCoreServices *services)
{
    stPrefixOutcome outcome;
    // Returns before the results are cleared, so an empty prefix keeps the earlier messages.
    if (prefix.isEmpty())
        return outcome;
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (services) {
        services->ShowResults();
        services->ClearResults();
    }
    Report(services, FillPlaceholders(catalog.PrefixAppended(), {prefix}), 0, 0);
    const QString label = function.GetLabel();
    for (qsizetype i = 0; i < function.Lines.size(); ++i) {
        stLogicLine &line = function.Lines[i];
        for (int part : MemberNameParts(line.ConstNo)) {
            // A reference into the line: assigning to it changes the logic itself.
            QString &name = line.Parts[part].Text;
            if (name.isEmpty() || data.FindMember(name))
                continue;
            const int lineNumber = int(i) + 1;
            // A result of exactly PartLength characters passes: a prefix of 3 fits a name of
            // PartLength - 3, and one character more is refused. The name then stays as it was and
            // the walk goes on.
            if (prefix.size() + name.size() > LineLimits::PartLength) {
                Report(services, TooLongLine(label, lineNumber, name), function.InternalID, i);
                ++outcome.refused;
                continue;
            }
            const QString renamed = prefix + name;
            // Reported before the assignment below, after which name would already read as the new
            // text.
            Report(services,
                   FillPlaceholders(catalog.MemberNameChangedAtLine(),
                                    {label, QString::number(lineNumber), name, renamed}),
                   function.InternalID, i);
            name = renamed;
            line.EditState |= EditStateBits::Changed;
            CZupFunction::ExplainQuantifiers(line, data.quantifiers);
            // Counts occurrences, not lines: a For line with three unregistered names adds 3.
            ++outcome.changed;
        }
    }
    Report(services, FillPlaceholders(catalog.MemberNamesChangedCount(), {QString::number(outcome.changed)}),
           0, 0);
    if (outcome.refused > 0)
        Report(services,
               QString::number(outcome.refused) + QStringLiteral(" 個のメンバー名を変更できませんでした。"),
               0, 0);
    return outcome;
}

void AppendPrefixToUnregisteredMemberNames(const QString &prefix)
{
    if (!HasApp() || prefix.isEmpty())
        return;
    CZUPApp &app = theApp();
    CZupFunction *function = app.GetActiveFunction();
    if (!function)
        return;
    CZupREdit *logic = ActiveLogicEdit();
    // Read before the column is rendered again, to be restored after it.
    const qsizetype caretLine = logic ? logic->GetCaretLineIndex() : 0;
    const stPrefixOutcome outcome = PrefixUnregisteredMemberNames(app.m_Data, *function, prefix, &app);
    // A run with refusals alone ends here, with the column and the modified mark untouched.
    if (outcome.changed == 0)
        return;
    if (logic) {
        logic->Render();
        logic->RefreshColumns();
        if (caretLine >= 0 && caretLine < function->Lines.size())
            logic->SetCaretAt(caretLine, function->Lines[caretLine].Home);
    }
    app.SetDocumentModified();
}
