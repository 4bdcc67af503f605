#include "app/DocumentCommands.h"

#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "platform/core/COwnerFileLock.h"
#include "settings/ExportDialogSupport.h"

namespace DocumentCommands {

void OnExportOlderFormat(QWidget *parent)
{
    const QString path =
        ExportDialogs::ChooseSaveFile(parent, GetMessageCatalog().ZupFileFilter(), QStringLiteral("zup"),
                                      ExportDialogs::InDocumentsFolder(QStringLiteral("2013juneformat.zup")));
    if (path.isEmpty())
        return;
    // A file another editor has open is not written over; the lock keeps it ours while writing.
    std::unique_ptr<COwnerFileLock> lock;
    if (theApp().SecureWriteTarget(path, lock))
        ExportOlderFormat(path);
}

bool ExportOlderFormat(const QString &path)
{
    CXmlSerializer serializer(GetDocumentData());
    serializer.SetOldFormat(true);
    serializer.SetFileName(path);
    return serializer.WriteDocument(path);
}

} // namespace DocumentCommands
