/*
 * Passes the core's requests to the installed user interface services. Each call fetches the
 * services instance afresh and tests it for null, so core code can run without an interface and
 * callers need no check of their own.
 */
#include "model/CoreServiceCalls.h"

#include "model/CFunctionHolder.h"

void ShowErrorBox(const QString &text)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Error, CCoreServices::Buttons::Ok);
}

void ShowWarningBox(const QString &text)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
}

bool ConfirmOkCancel(const QString &text, CCoreServices::Icon icon)
{
    CCoreServices *services = CCoreServices::Instance();
    // With nobody to ask, the answer counts as OK, so the caller's action goes ahead unconfirmed.
    if (!services)
        return true;
    return services->MessageBox(text, icon, CCoreServices::Buttons::OkCancel) == CCoreServices::Answer::Ok;
}

void MarkDocumentModified()
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

void NotifyLinesChangedOutside(const CZupFunction &function)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->LinesChangedOutside(function);
}

std::optional<CCoreServices::ActiveWindow> GetActiveFunctionWindow()
{
    const CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return std::nullopt;
    return services->ActiveFunctionWindow();
}

void ShowFunctionWindow(CZupFunction *function)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->ShowFunctionWindow(function);
}

void FinishTreeChange(CFunctionHolder &holder)
{
    // The rebuild has to come before UpdateViews, or the views would be refreshed from the outline
    // as it was before the change.
    holder.Update();
    holder.UpdateViews();
    MarkDocumentModified();
}
