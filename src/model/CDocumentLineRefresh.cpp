/*
 * Copies each unit function's line list on construction; Finish derives all lines again and tells
 * of the functions whose list then differs. Unit functions created in between have no entry here
 * and are not reported.
 */
#include "model/CDocumentLineRefresh.h"

#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/DerivedLineState.h"

CDocumentLineRefresh::CDocumentLineRefresh(CDocumentData &data) : m_data(data)
{
    const CFunctionHolder::FunctionMap &functions = std::as_const(data.functionHolder).Functions();
    m_before.reserve(functions.size());
    for (const auto &[id, function] : functions)
        m_before.emplace_back(id, function.Lines);
}

CDocumentLineRefresh::~CDocumentLineRefresh()
{
    if (!m_finished)
        Finish();
}

std::vector<const CZupFunction *> CDocumentLineRefresh::Finish()
{
    // Set first, so the destructor does not derive a second time.
    m_finished = true;
    RefreshLineState(m_data.functionHolder, m_data.constructionTable, m_data.quantifiers);
    std::vector<const CZupFunction *> changed;
    for (const auto &[id, lines] : m_before) {
        // A unit function deleted meanwhile is no longer in the holder.
        const CZupFunction *now = std::as_const(m_data.functionHolder).FindById(id);
        if (!now || now->Lines == lines)
            continue;
        // The pointer refers to the holder's own record, so it holds only while that record
        // exists.
        changed.push_back(now);
        NotifyLinesChangedOutside(*now);
    }
    m_before.clear();
    return changed;
}
