/*
 * Reads a logic text file into a plan and swaps the document's root tree for the one the plan
 * describes. Reading leaves the document alone, so a caller can give up on an unusable file before
 * anything changes. The replacement takes a snapshot, empties the root and has the writer build.
 * When the build hook stops the work, the snapshot is put back and the replacement abandoned;
 * otherwise it is finished even if some calls could not be placed.
 */
#include "importers/ImportRootTree.h"

#include "importers/LogicTextReadBack.h"
#include "model/CDocumentData.h"
#include "model/CTreeReplacement.h"

#include <unordered_set>
#include <utility>
#include <vector>

void EmptyRoot(CZupFunction &root)
{
    root.Name.clear();
    root.CodeSymbol.clear();
    root.Reasoning.clear();
    root.UnNecessaryReasoning = 0;
    root.Lines.clear();
    root.LineCount = 0;
    root.Contents.clear();
    root.CompressedContents.clear();
    root.OriginalSize = 0;
    // A child whose primary parent is another unit function keeps it. The children are only
    // unlinked here and stay in the holder.
    for (CZupFunction *child : root.Children) {
        if (child->PrimaryParent == &root)
            child->PrimaryParent = nullptr;
    }
    root.Children.clear();
}

std::optional<stLogicTextPlan> ReadLogicTextPlan(CWriteZupLogic &writer, const QString &path,
                                                 const QString &written)
{
    const std::optional<QString> text = CWriteZupLogic::ReadLogicTextFile(path);
    if (!text)
        return std::nullopt;
    // Characters that CP932 changed are put back before planning, so the names and labels in the
    // plan carry the converter's own spelling.
    return writer.BuildPlan(LogicTextReadBack::AsWritten(*text, written));
}

namespace {

// What building a tree under the root changes besides the unit functions it makes: the
// root's own texts, lines and children, the primary parents it gives, the label counter.
// The unit functions of the plan's existing targets are kept too, for an import that
// fills the tree the document holds.
class CRootTreeBefore
{
  public:
    // Must run before the root is emptied, because it copies the root as it stands. An existing
    // target whose id finds no unit function is skipped.
    CRootTreeBefore(CDocumentData &data, const stLogicTextPlan &plan)
        : m_data(data), m_labels(data.uniqueLabels)
    {
        CFunctionHolder &holder = data.functionHolder;
        for (auto &[id, function] : holder.Functions())
            m_parents.emplace_back(&function, function.PrimaryParent);
        Keep(*holder.GetRoot());
        for (const uint64_t id : plan.existing) {
            if (CZupFunction *function = holder.FindById(id))
                Keep(*function);
        }
    }

    // Deletes every unit function made since and puts the rest back.
    void PutBack()
    {
        CFunctionHolder &holder = m_data.functionHolder;
        std::unordered_set<const CZupFunction *> kept;
        // These pointers are used unchecked, so a build may add unit functions but must not delete
        // any that stood when the snapshot was taken.
        for (const auto &[function, parent] : m_parents) {
            function->PrimaryParent = parent;
            kept.insert(function);
        }
        std::vector<CZupFunction *> made;
        for (auto &[id, function] : holder.Functions()) {
            if (!kept.contains(&function))
                made.push_back(&function);
        }
        // Restoring first takes the new unit functions out of the kept ones' child lists before
        // they are deleted.
        for (const stKept &before : m_kept)
            before.Restore();
        holder.DeleteFunctions(made);
        m_data.uniqueLabels = m_labels;
    }

  private:
    struct stKept
    {
        CZupFunction *function;
        CZupFunction copy;
        void Restore() const
        {
            function->Name = copy.Name;
            function->CodeSymbol = copy.CodeSymbol;
            function->Reasoning = copy.Reasoning;
            function->UnNecessaryReasoning = copy.UnNecessaryReasoning;
            function->Lines = copy.Lines;
            function->LineCount = copy.LineCount;
            function->Contents = copy.Contents;
            function->CompressedContents = copy.CompressedContents;
            function->OriginalSize = copy.OriginalSize;
            function->Children = copy.Children;
        }
    };

    void Keep(CZupFunction &function) { m_kept.push_back({&function, function}); }

    CDocumentData &m_data;
    const stUniqueLabelSettings m_labels;
    std::vector<std::pair<CZupFunction *, CZupFunction *>> m_parents;
    std::vector<stKept> m_kept;
};

} // namespace

bool ReplaceRootTree(CWriteZupLogic &writer, const stLogicTextPlan &plan,
                     const std::function<void(CDocumentData &)> &alsoStore)
{
    CDocumentData &data = GetDocumentData();
    CTreeReplacement replacement(data);
    CRootTreeBefore before(data, plan);
    EmptyRoot(*data.functionHolder.GetRoot());
    const bool placed = writer.ApplyPlan(plan);
    // ApplyPlan also returns false when calls could not be placed, and that tree is kept, so the
    // stop is asked for separately.
    if (writer.BuildStopped()) {
        before.PutBack();
        replacement.Abandon();
        return false;
    }
    if (alsoStore)
        alsoStore(data);
    replacement.Finish();
    return placed;
}
