#include "ui/FileMessages.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/TextUtilities.h"

namespace {

void Show(const QString &text, CCoreServices::Icon icon)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, icon, CCoreServices::Buttons::Ok);
}

} // namespace

void ShowExportedToFileMessage(const QString &file, const QString &what)
{
    Show(GetMessageCatalog().ExportedToFile(file, what), CCoreServices::Icon::Information);
}

void ShowPrintedToFileMessage(const QString &file)
{
    Show(GetMessageCatalog().PrintedToFile(file), CCoreServices::Icon::Information);
}

void ShowCannotWriteFileMessage(const QString &file)
{
    Show(FillPlaceholders(GetMessageCatalog().FileCannotWrite(), {file}), CCoreServices::Icon::Warning);
}
