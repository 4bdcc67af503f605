/*
 * Carries a new unit function name into the lines that call it. The constructors gather the
 * callers' ids and line indexes by callee, and Rename rewrites the lines found there before it
 * names the function itself.
 */
#include "model/CFunctionRenamer.h"

#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/DerivedLineState.h"
#include "model/FunctionNameRules.h"

CFunctionRenamer::CFunctionRenamer(CDocumentData &document) : m_holder(document.functionHolder)
{
    FindCallers(0);
}

CFunctionRenamer::CFunctionRenamer(CDocumentData &document, const CZupFunction &only)
    : m_holder(document.functionHolder)
{
    FindCallers(only.InternalID);
}

void CFunctionRenamer::FindCallers(uint64_t callee)
{
    // The const overload is chosen because the other one gives the records a new stamp.
    for (const auto &[id, caller] : std::as_const(m_holder).Functions()) {
        const QList<stLogicLine> &lines = caller.Lines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].ConstNo == LineKind::Fn && (callee == 0 || lines[i].FunctionDescriptor == callee))
                m_callers[lines[i].FunctionDescriptor].emplace_back(id, i);
        }
    }
}

void CFunctionRenamer::Rename(CZupFunction &function, const QString &typed, const LineChange &beforeLineChange)
{
    const QString name = CleanFunctionName(typed);
    // A renamer made for one function finds no callers for another, whose own name alone would
    // then change.
    const auto callers = m_callers.find(function.InternalID);
    if (callers != m_callers.end()) {
        for (const auto &[callerId, line] : callers->second) {
            CZupFunction *caller = m_holder.FindById(callerId);
            if (!caller)
                continue;
            if (beforeLineChange)
                beforeLineChange(*caller, line);
            SetCalleeName(caller->Lines[line], name);
        }
    }
    MarkDocumentModified();
    function.Name = name;
}
