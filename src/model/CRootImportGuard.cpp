/*
 * Records the root's name and children and the ids of all functions, so that a refused import can
 * be taken back. Build the guard before the import changes anything and call Keep afterwards.
 */
#include "model/CRootImportGuard.h"

#include "model/CFunctionHolder.h"
#include "model/CZupFunction.h"
#include "model/CoreServiceCalls.h"

#include <vector>

CRootImportGuard::CRootImportGuard(CFunctionHolder &holder) : m_holder(holder), m_root(holder.GetRoot())
{
    if (m_root) {
        m_rootName = m_root->Name;
        m_rootChildren = m_root->Children;
    }
    const CFunctionHolder::FunctionMap &functions = std::as_const(holder).Functions();
    m_ids.reserve(functions.size());
    for (const auto &[id, function] : functions)
        m_ids.insert(id);
}

bool CRootImportGuard::Keep(TreeLimit found)
{
    const QString refusal = found != TreeLimit::None ? TreeLimitMessage(found) : m_holder.TreeLimitRefusal();
    if (refusal.isEmpty())
        return true;
    Undo();
    ShowErrorBox(refusal);
    return false;
}

void CRootImportGuard::Undo()
{
    // The root's old list comes back first, so it no longer points at the new records when they
    // are erased.
    if (m_root) {
        m_root->Name = m_rootName;
        m_root->Children = m_rootChildren;
    }
    // Ids are collected first, because erasing inside the loop would invalidate its iterator.
    std::vector<uint64_t> made;
    for (const auto &[id, function] : std::as_const(m_holder).Functions()) {
        if (!m_ids.contains(id))
            made.push_back(id);
    }
    CFunctionHolder::FunctionMap &functions = m_holder.Functions();
    for (uint64_t id : made)
        functions.erase(id);
    m_holder.NoteLabelsChanged();
}
