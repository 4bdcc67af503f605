/*
 * Keeps the main frame's commands in a map keyed by command id and decides whether one may run.
 * Add fills the map, IsEnabled judges a row by its rule and its predicate, and Run asks IsEnabled
 * before it calls the handler, so that offering and running follow one judgement. The shortcuts
 * stand in a fixed list apart from the rows: a command has its key there whether or not a row was
 * entered for it.
 */
#include "app/CCommandTable.h"

#include "ui/CommandIds.h"

#include <algorithm>
#include <iterator>

namespace {

namespace Cmd = MainCommand;

struct stShortcut
{
    int commandId;
    QKeySequence key;
};

// Built at the first call and not during static initialisation, because standard keys such as
// QKeySequence::Save take their binding from the running platform.
const std::vector<stShortcut> &Shortcuts()
{
    static const std::vector<stShortcut> shortcuts = {
        {Cmd::FileNew, QKeySequence::New},
        {Cmd::FileOpen, QKeySequence::Open},
        {Cmd::FileSave, QKeySequence::Save},
        {Cmd::FilePrint, QKeySequence::Print},
        {Cmd::EditUndo, QKeySequence::Undo},
        {Cmd::EditRedo, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {Cmd::EditCut, QKeySequence::Cut},
        {Cmd::EditCopy, QKeySequence::Copy},
        {Cmd::EditPaste, QKeySequence::Paste},
        {Cmd::PastePlainText, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        {Cmd::EditSelectAll, QKeySequence::SelectAll},
        {Cmd::Find, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {Cmd::Replace, QKeySequence(Qt::CTRL | Qt::Key_R)},
        {Cmd::SelectBatchDeletionTarget, QKeySequence(Qt::CTRL | Qt::Key_H)},
        {Cmd::DeleteAllSelectedItems, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
        {Cmd::GenerateNaturalLanguage, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
        {Cmd::InspectAllTotal, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)},
        {Cmd::Zoom, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {Cmd::HelpKey, QKeySequence(Qt::Key_F1)},
    };
    return shortcuts;
}

// Commands that read or change the document: whoever enters them, they are
// never offered without one.
bool ReadsDocument(int commandId)
{
    static const int ids[] = {Cmd::InspectCurrentTotalWithoutMenu,
                              Cmd::InspectAllSyntaxWithoutMenu,
                              Cmd::InspectAllRedundancyWithoutMenu,
                              Cmd::InspectAllInconsistencyWithoutMenu,
                              Cmd::InspectAllTotalWithoutMenu,
                              Cmd::ReasonInspection,
                              Cmd::IntraMemberConsistencySettings,
                              Cmd::SemanticRelations,
                              Cmd::QuantifierSettings,
                              Cmd::ExaminationProcessSearch,
                              Cmd::ExaminationProcessSettings,
                              Cmd::Traceability,
                              Cmd::ProcessMatrix,
                              Cmd::FunctionAttributes,
                              Cmd::CommentSource,
                              Cmd::ExportDocumentAsRtf,
                              Cmd::FileVersionSettings,
                              Cmd::Differences,
                              Cmd::ExportOlderFormat};
    return std::find(std::begin(ids), std::end(ids), commandId) != std::end(ids);
}

} // namespace

void CCommandTable::Add(int commandId, Rule rule, std::function<void()> handler,
                        std::function<bool()> enabled)
{
    // Only Always is tightened; a Registered or Never row keeps its rule. CommentSource entered as
    // Always is stored as Document, so IsEnabled gives false for it while hasDocument is false.
    if (rule == Rule::Always && ReadsDocument(commandId))
        rule = Rule::Document;
    // The whole row is replaced, predicate included: entering an id again without a predicate
    // drops the earlier one.
    m_rows[commandId] = {rule, std::move(handler), std::move(enabled)};
}

// The pointer leads into the map. Adding other rows does not move it, but entering the same id
// again changes the row behind it.
const CCommandTable::stRow *CCommandTable::Find(int commandId) const
{
    const auto found = m_rows.find(commandId);
    return found == m_rows.end() ? nullptr : &found->second;
}

bool CCommandTable::IsEnabled(int commandId, bool hasDocument) const
{
    const stRow *row = Find(commandId);
    // A row with an empty handler counts as disabled under every rule, so Run cannot call an empty
    // function.
    if (!row || !row->handler)
        return false;
    switch (row->rule) {
    case Rule::Never:
        return false;
    case Rule::Document:
        if (!hasDocument)
            return false;
        break;
    // Here a missing predicate means disabled, while for Document and Always rows it means no
    // further condition.
    case Rule::Registered:
        return row->enabled && row->enabled();
    case Rule::Always:
        break;
    }
    return !row->enabled || row->enabled();
}

bool CCommandTable::Run(int commandId, bool hasDocument) const
{
    if (!IsEnabled(commandId, hasDocument))
        return false;
    // A copy: the handler may enter rows and so move the one it runs from.
    const std::function<void()> handler = m_rows.at(commandId).handler;
    handler();
    return true;
}

// The ids come in ascending order, as the map keeps them, and include rows that are not enabled at
// the moment.
std::vector<int> CCommandTable::Ids() const
{
    std::vector<int> ids;
    ids.reserve(m_rows.size());
    for (const auto &[id, row] : m_rows)
        ids.push_back(id);
    return ids;
}

QKeySequence CCommandTable::Shortcut(int commandId)
{
    for (const stShortcut &shortcut : Shortcuts()) {
        if (shortcut.commandId == commandId)
            return shortcut.key;
    }
    return {};
}

std::vector<int> CCommandTable::ShortcutCommands()
{
    std::vector<int> ids;
    for (const stShortcut &shortcut : Shortcuts())
        ids.push_back(shortcut.commandId);
    std::sort(ids.begin(), ids.end());
    return ids;
}
