/*
 * Stores the document as a numbered version and puts the question that can come before a plain
 * save. PromptSaveAsNewVersion calls StoreNewVersion on a yes, and the saving itself is left to
 * the core services.
 */
#include "app/VersionCommands.h"

#include "app/CFileVersion.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/StoredVersions.h"
#include "docfile/stVersionRecord.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"

bool StoreNewVersion(CDocumentData &data, QWidget *parent)
{
    if (RefuseWhenVersionHistoryFull(data.versionHistory))
        return false;
    // These numbers are only a proposal; the record below takes what the dialog holds once it is
    // accepted.
    const stVersionNumbers numbers = ComputeNextVersionNumbers(data.versionHistory, data.versionControl);
    CFileVersion dialog(numbers.major, numbers.minor, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return false;
    const stVersionRecord record{dialog.major, dialog.minor, dialog.time, dialog.author, dialog.comment};
    return services->SaveNewVersion(record);
}

bool PromptSaveAsNewVersion(CDocumentData &data, QWidget *parent)
{
    if (!data.versionControl.IsAutoVersion)
        return true;
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return true;
    const CCoreServices::Answer answer =
        services->MessageBox(GetMessageCatalog().SaveVersionsQuestion(), CCoreServices::Icon::Question,
                             CCoreServices::Buttons::YesNoCancel);
    if (answer == CCoreServices::Answer::No)
        return true;
    // The result is not needed: stored, refused or cancelled, the caller must not go on with a
    // plain save.
    if (answer == CCoreServices::Answer::Yes)
        StoreNewVersion(data, parent);
    return false;
}
