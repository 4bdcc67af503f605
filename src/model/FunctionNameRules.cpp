/*
 * Cleans a typed function name, decides whether the document may take it, and carries out a
 * rename. AcceptFunctionName only checks and shows the error; it changes nothing, so
 * RenameFunction is a separate call after it.
 */
#include "model/FunctionNameRules.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentData.h"
#include "model/CFunctionRenamer.h"
#include "model/CoreServiceCalls.h"
#include "model/TextUtilities.h"

QString CleanFunctionName(const QString &name)
{
    return CleanSingleLine(name).trimmed();
}

bool AcceptFunctionName(CDocumentData &document, const QString &typed, const CZupFunction *renamed)
{
    const QString name = CleanFunctionName(typed);
    // An empty name passes here without a message.
    if (name.isEmpty() || document.environment.EnableDuplicateFunctionName)
        return true;
    const CZupFunction *holder = document.functionHolder.FindByName(name);
    // The lookup may return the renamed function itself, which is no conflict, so the other
    // functions with that name are searched as well.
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

void RenameFunction(CDocumentData &document, CZupFunction &function, const QString &typed)
{
    CFunctionRenamer(document, function).Rename(function, typed);
    // The notice comes after the rename, so the services see the function in its renamed state;
    // without services it is left out.
    if (CCoreServices *services = CCoreServices::Instance())
        services->FunctionRenamed(function);
}
