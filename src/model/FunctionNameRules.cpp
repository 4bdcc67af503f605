#include "model/FunctionNameRules.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CoreServiceCalls.h"
#include "model/DerivedLineState.h"

#include <utility>

bool AcceptFunctionName(CDocumentData &document, const QString &name, const CZupFunction *renamed)
{
    if (name.isEmpty() || document.environment.EnableDuplicateFunctionName)
        return true;
    const CZupFunction *holder = document.functionHolder.FindByName(name);
    if (renamed && holder == renamed) {
        holder = nullptr;
        CFunctionHolder::FunctionSet named;
        document.functionHolder.CollectByName(name, named);
        for (const CZupFunction *other : named) {
            if (other != renamed)
                holder = other;
        }
    }
    if (!holder)
        return true;
    const CMessageCatalog &catalog = GetMessageCatalog();
    ShowErrorBox(holder->PlacementCount != 0 ? catalog.FunctionNameAlreadyUsed(name)
                                             : catalog.FunctionNameUsedInFunctionList(name));
    return false;
}

void RenameFunction(CDocumentData &document, CZupFunction &function, const QString &name)
{
    for (auto &[id, caller] : document.functionHolder.Functions()) {
        for (qsizetype i = 0; i < caller.Lines.size(); ++i) {
            const stLogicLine &line = std::as_const(caller.Lines)[i];
            if (line.ConstNo != LineKind::Fn || line.FunctionDescriptor != function.InternalID)
                continue;
            SetCalleeName(caller.Lines[i], name);
        }
    }
    MarkDocumentModified();
    function.Name = name;
    document.functionHolder.UpdateViews();
}
