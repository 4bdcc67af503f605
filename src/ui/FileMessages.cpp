/*
 * Reports the outcome of file writes and decides beforehand whether a write may go ahead. All
 * boxes go through the core services, and the wording comes from the catalogue or is built here in
 * both languages. Mind the opposite senses: the Refuse functions answer true to stop,
 * ConfirmReplacingFile answers true to proceed.
 */
#include "ui/FileMessages.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "model/CCoreServices.h"
#include "model/TextUtilities.h"
#include "platform/core/FileNameLimit.h"
#include "ui/DialogTexts.h"

#include <QFileInfo>

namespace {

void Show(const QString &text, CCoreServices::Icon icon)
{
    // Without core services the message is dropped silently; the callers' return values do not
    // depend on it.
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

void ShowCannotPrintToFileMessage(const QString &file, const QString &reason)
{
    Show(GetMessageCatalog().CannotPrintToFile(file, reason), CCoreServices::Icon::Warning);
}

bool RefuseTooLongPath(const QString &file)
{
    if (FitsPathLimits(file))
        return false;
    Show(FillPlaceholders(
             LanguageText(u"パス \"%s\" は長すぎるため、このファイルには書き込めません。パスは全体で "
                          u"4,095 バイト、フォルダー名とファイル名はそれぞれ 255 バイトまでです。",
                          u"The path \"%s\" is too long; the file was not written. A path takes at "
                          u"most 4,095 bytes, each folder or file name at most 255 bytes."),
             {file}),
         CCoreServices::Icon::Warning);
    return true;
}

bool RefuseFolderName(const QString &file)
{
    if (!QFileInfo(FileAWriteReplaces(file)).isDir())
        return false;
    Show(GetMessageCatalog().NameIsAFolder(file), CCoreServices::Icon::Warning);
    return true;
}

bool ConfirmReplacingFile(const QString &file)
{
    // Must precede the existence test, since a folder exists too and would otherwise get the
    // overwrite question. The path length is not tested here; that is RefuseTooLongPath's part.
    if (RefuseFolderName(file))
        return false;
    // Nothing to replace, so no question is asked.
    if (!QFileInfo::exists(file))
        return true;
    CCoreServices *services = CCoreServices::Instance();
    // With nobody to ask, the answer is no and the existing file stays.
    return services &&
           services->MessageBox(GetMessageCatalog().OverwriteFileConfirm(file), CCoreServices::Icon::Warning,
                                CCoreServices::Buttons::YesNo) == CCoreServices::Answer::Yes;
}
