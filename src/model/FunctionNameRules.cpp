#include "model/FunctionNameRules.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"

QString RefuseDuplicateFunctionName(CDocumentData &document, const QString &name)
{
    if (name.isEmpty() || document.environment.EnableDuplicateFunctionName)
        return {};
    const CZupFunction *holder = document.functionHolder.FindByName(name);
    if (!holder)
        return {};
    const CMessageCatalog &catalog = GetMessageCatalog();
    return holder->PlacementCount != 0 ? catalog.FunctionNameAlreadyUsed(name)
                                       : catalog.FunctionNameUsedInFunctionList(name);
}

void RenameFunction(CDocumentData &document, CZupFunction &function, const QString &name)
{
    for (auto &[id, caller] : document.functionHolder.Functions()) {
        for (stLogicLine &line : caller.Lines) {
            if (line.ConstNo == LineKind::Fn && line.FunctionDescriptor == function.InternalID)
                line.Parts[0].Text = name;
        }
    }
    MarkDocumentModified();
    function.Name = name;
    document.functionHolder.UpdateViews();
}
