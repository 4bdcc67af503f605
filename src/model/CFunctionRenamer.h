#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class CDocumentData;
class CFunctionHolder;
class CZupFunction;

// Renames unit functions together with the Fn lines that call them. The Fn lines are
// found once, when the renamer is made, so that a run that renames many unit functions
// (a replace pass) takes time in proportion to the document; the Fn lines must not
// change meanwhile. Refreshing the views is left to the caller, once, after the run. The
// records stay as they are, so that a view that keeps them by the holder's records stamp
// keeps them through a rename.
class CFunctionRenamer
{
  public:
    explicit CFunctionRenamer(CDocumentData &document);
    // A renamer of the one unit function alone: only the Fn lines that call it are kept.
    CFunctionRenamer(CDocumentData &document, const CZupFunction &only);

    // Before an Fn line of a caller takes the new name: the caller and the line's index.
    using LineChange = std::function<void(CZupFunction &caller, qsizetype line)>;

    // Gives the unit function the name, cleaned, also in every Fn line that calls it,
    // and marks the document modified.
    void Rename(CZupFunction &function, const QString &name, const LineChange &beforeLineChange = {});

  private:
    // Keeps the Fn lines that call the id, or every Fn line with 0.
    void FindCallers(uint64_t callee);

    CFunctionHolder &m_holder;
    // By the callee's id: the callers' ids with the places of their Fn lines.
    std::unordered_map<uint64_t, std::vector<std::pair<uint64_t, qsizetype>>> m_callers;
};
