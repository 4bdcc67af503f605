/*
 * Moves names between the logic lines of a range of unit functions and the dictionary. LineNames
 * tells which parts of a line hold a name and of what kind, and both Register and Translate walk
 * the range through it, skipping empty texts and kinds the targets leave out. Register only reads
 * the lines and stores their names. Translate looks up every name first, then changes the lines,
 * renames the called unit functions and refreshes the display.
 */
#include "importers/dictionary/CDictionaryTranslation.h"

#include "catalogue/CMessageCatalog.h"
#include "importers/dictionary/CNameTables.h"
#include "importers/dictionary/DictionaryMessages.h"
#include "model/CFunctionHolder.h"
#include "model/CoreServiceCalls.h"
#include "model/DerivedLineState.h"
#include "model/FunctionNameRules.h"

#include <map>
#include <utility>

namespace {

// One planned change. The line is held by index, so no line may be inserted or removed between
// planning and applying.
struct stReplacement
{
    CZupFunction *function = nullptr;
    qsizetype line = 0;
    int part = 0;
    QString text;
};

// A translation that does not fit a text part is left out rather than cut.
void ReportTooLong(const CZupFunction &function, qsizetype line, const QString &source)
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return;
    const bool japanese = CMessageCatalog::IsJapanese(GetMessageCatalog().GetLanguage());
    const QString text =
        japanese ? QStringLiteral("対訳が%1文字を超えるため「%2」を置き換えませんでした。")
                 : QStringLiteral("\"%2\" was not replaced: its translation is longer than %1 characters.");
    // Chained arg calls fill the lowest marker left, so the limit takes %1 and the name %2,
    // although the English text shows %2 first.
    services->AddResultLine(text.arg(LineLimits::PartLength).arg(source), function.InternalID, line);
}

// A name longer than a column of the dictionary is left out rather than stored cut.
void ReportNameTooLong(const CZupFunction &function, qsizetype line, const QString &name)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->AddResultLine(GetMessageCatalog().TranslationNameTooLong(name, CNameTables::kColumnLength),
                                function.InternalID, line);
}

} // namespace

bool stNameTargets::Allows(int kind) const
{
    return (kind == NameKind::Member && members) || (kind == NameKind::State && states) ||
           (kind == NameKind::Function && functions);
}

// Each pair is an index into Parts and the kind its text is looked up under. An If line gives part
// 0 as a member and part 2 as a state, so with only states allowed part 0 is passed over. Kinds of
// line not listed here hold no dictionary names and give an empty list.
std::vector<stLineName> LineNames(const stLogicLine &line)
{
    switch (line.ConstNo) {
    case LineKind::Fn:
        return {{0, NameKind::Function}};
    case LineKind::If:
    case LineKind::Do:
    case LineKind::While:
        return {{0, NameKind::Member}, {2, NameKind::State}};
    case LineKind::Switch:
        return {{0, NameKind::Member}};
    case LineKind::Case:
        return {{0, NameKind::State}};
    case LineKind::For:
        return {{0, NameKind::Member}, {2, NameKind::State},  {4, NameKind::Member},
                {6, NameKind::State},  {8, NameKind::Member}, {10, NameKind::State}};
    default:
        return {};
    }
}

bool CDictionaryTranslation::Register(CZupFunction &current, FunctionRange range,
                                      const stNameTargets &targets)
{
    CNameTables tables(m_dictionary);
    for (CZupFunction *function : CollectRangeFunctions(current, m_holder.GetRoot(), range, &m_holder)) {
        for (qsizetype i = 0; i < function->Lines.size(); ++i) {
            const stLogicLine &line = function->Lines.at(i);
            for (const stLineName &name : LineNames(line)) {
                const QString &text = line.Parts[name.part].Text;
                if (text.isEmpty() || !targets.Allows(name.kind))
                    continue;
                // A name of exactly kColumnLength characters still fits. A longer one is reported
                // and skipped, and the rest of the range is still registered.
                if (text.size() > CNameTables::kColumnLength) {
                    ReportNameTooLong(*function, i, text);
                    continue;
                }
                // A failure ends the run only while the dictionary is in use; otherwise the name
                // is passed over and the loop goes on.
                if (!tables.Register(name.kind, text) && m_dictionary.InUse()) {
                    ShowWarningBox(DictionaryFailureText(m_dictionary));
                    return false;
                }
            }
        }
    }
    return true;
}

int CDictionaryTranslation::Translate(CZupFunction &current, FunctionRange range,
                                      const stNameTargets &targets, bool english)
{
    CNameTables tables(m_dictionary);
    // Planned first and applied afterwards, so that no replaced or renamed
    // text is ever looked up again as a source text.
    std::vector<stReplacement> replacements;
    for (CZupFunction *function : CollectRangeFunctions(current, m_holder.GetRoot(), range, &m_holder)) {
        for (qsizetype i = 0; i < function->Lines.size(); ++i) {
            const stLogicLine &line = function->Lines.at(i);
            for (const stLineName &name : LineNames(line)) {
                const QString &text = line.Parts[name.part].Text;
                if (text.isEmpty() || !targets.Allows(name.kind))
                    continue;
                bool found = false;
                QString translation;
                if (!tables.Lookup(name.kind, text, english, found, translation)) {
                    ShowWarningBox(DictionaryFailureText(m_dictionary));
                    // Nothing has been applied yet at this point, so giving up here leaves every
                    // line as it was.
                    if (m_dictionary.InUse())
                        return 0;
                    continue;
                }
                // A translation equal to the text is no change: it is not counted and does not
                // mark the document modified.
                if (!found || translation.isEmpty() || translation == text)
                    continue;
                // The limit here is that of a line's part, where the translation is going, not
                // that of the dictionary column that Register checks.
                if (translation.size() > LineLimits::PartLength) {
                    ReportTooLong(*function, i, text);
                    continue;
                }
                replacements.push_back({function, i, name.part, translation});
            }
        }
    }

    std::map<uint64_t, QString> renamed;
    for (const stReplacement &replacement : replacements) {
        stLogicLine &line = replacement.function->Lines[replacement.line];
        line.Parts[replacement.part].Text = replacement.text;
        // A translated member phrase may gain or lose its quantifier.
        CZupFunction::ExplainQuantifiers(line);
        // The map is keyed by the called function's id, so several Fn lines calling the same one
        // give a single rename, and the last replacement decides the name. A Fn line whose
        // descriptor finds no unit function only has its own text changed.
        if (line.ConstNo == LineKind::Fn && m_holder.FindById(line.FunctionDescriptor))
            renamed[line.FunctionDescriptor] = CleanFunctionName(replacement.text);
    }
    // Every Fn line that calls a renamed unit function shows its new name, as a rename does.
    if (!renamed.empty()) {
        // This goes over the whole holder rather than the range, because callers outside the range
        // show the name too. Lines already replaced above are set again, so that they show the
        // cleaned name and match the function.
        for (auto &[id, function] : m_holder.Functions()) {
            if (const auto name = renamed.find(id); name != renamed.end())
                function.Name = name->second;
            for (stLogicLine &line : function.Lines) {
                if (line.ConstNo != LineKind::Fn)
                    continue;
                if (const auto name = renamed.find(line.FunctionDescriptor); name != renamed.end())
                    SetCalleeName(line, name->second);
            }
        }
    }

    if (!replacements.empty())
        MarkDocumentModified();
    // When function names were among the targets the holder is updated along with its views; for
    // members and states alone, refreshing the panes is enough. Either refresh also runs when
    // nothing was replaced.
    if (targets.functions) {
        m_holder.Update();
        m_holder.UpdateViews();
    } else if (CCoreServices *services = CCoreServices::Instance()) {
        services->UpdateAllPanes();
    }
    // Counts replaced parts, not lines or renamed functions: a For line with all six names
    // translated adds 6, and callers that merely follow a rename add nothing.
    return static_cast<int>(replacements.size());
}
