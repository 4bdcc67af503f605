#include "app/DocumentCommands.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "settings/ExportDialogSupport.h"

namespace DocumentCommands {

void OnExportOlderFormat(QWidget *parent)
{
    const QString path =
        ExportDialogs::ChooseSaveFile(parent, GetMessageCatalog().ZupFileFilter(), QStringLiteral("zup"),
                                      ExportDialogs::InDocumentsFolder(QStringLiteral("2013juneformat.zup")));
    if (!path.isEmpty())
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
