#pragma once

#include "model/TreeLimits.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <unordered_set>

class CFunctionHolder;
class CZupFunction;

// An import that adds new unit functions below the root: what the root was
// before it, so that a tree carried past a limit is refused like any other
// edit and the document is left as it was.
class CRootImportGuard
{
  public:
    explicit CRootImportGuard(CFunctionHolder &holder);

    // Keeps the import when the tree stays within the limits; otherwise tells
    // the user the limit passed (the given one, which the import found on its
    // own, or the one the tree now passes), takes back the root's name and
    // children and every unit function made since, and returns false.
    bool Keep(TreeLimit found = TreeLimit::None);

  private:
    void Undo();

    CFunctionHolder &m_holder;
    CZupFunction *m_root;
    QString m_rootName;
    QList<CZupFunction *> m_rootChildren;
    std::unordered_set<uint64_t> m_ids;
};
