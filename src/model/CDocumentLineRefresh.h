#pragma once

#include "model/stLogicLine.h"

#include <QList>

#include <cstdint>
#include <utility>
#include <vector>

class CDocumentData;
class CZupFunction;

// A command that changes a table the lines' derived state follows (quantifier
// list, auxiliary verbs, construct keywords) or the lines of many unit functions
// at once. At its end every line of the document is derived again through the
// one derivation, and the windows of the unit functions whose lines changed
// since the command began are told, so none can undo into the lines of before.
class CDocumentLineRefresh
{
  public:
    explicit CDocumentLineRefresh(CDocumentData &data);
    ~CDocumentLineRefresh();
    CDocumentLineRefresh(const CDocumentLineRefresh &) = delete;
    CDocumentLineRefresh &operator=(const CDocumentLineRefresh &) = delete;

    // Derives and tells now; the destructor then does nothing. The unit
    // functions whose lines changed since the command began.
    std::vector<const CZupFunction *> Finish();

  private:
    CDocumentData &m_data;
    bool m_finished = false;
    // The lines each unit function, by id, had at the start; the lists share their storage.
    std::vector<std::pair<uint64_t, QList<stLogicLine>>> m_before;
};
