/*
 * Looks the function up by id on each jump; without core services it is still returned, though no
 * window is shown.
 */
#include "panes/CJumper.h"

#include "model/CCoreServices.h"
#include "model/CDocumentData.h"

CZupFunction *CJumper::ShowFunction(int64_t functionId)
{
    CZupFunction *function = GetDocumentData().functionHolder.FindById(uint64_t(functionId));
    if (!function)
        return nullptr;
    if (CCoreServices *services = CCoreServices::Instance())
        services->ShowFunctionWindow(function);
    return function;
}
