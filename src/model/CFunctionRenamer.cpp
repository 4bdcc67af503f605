#include "model/CFunctionRenamer.h"

#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/DerivedLineState.h"
#include "model/FunctionNameRules.h"

CFunctionRenamer::CFunctionRenamer(CDocumentData &document)
{
    for (auto &[id, caller] : document.functionHolder.Functions()) {
        const QList<stLogicLine> &lines = std::as_const(caller.Lines);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].ConstNo == LineKind::Fn)
                m_callers[lines[i].FunctionDescriptor].emplace_back(&caller, i);
        }
    }
}

void CFunctionRenamer::Rename(CZupFunction &function, const QString &typed)
{
    const QString name = CleanFunctionName(typed);
    const auto callers = m_callers.find(function.InternalID);
    if (callers != m_callers.end()) {
        for (const auto &[caller, line] : callers->second)
            SetCalleeName(caller->Lines[line], name);
    }
    MarkDocumentModified();
    function.Name = name;
}
