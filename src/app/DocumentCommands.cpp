#include "app/DocumentCommands.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"
#include "settings/ExportDialogSupport.h"

#include <QDebug>

namespace DocumentCommands {

void OnExportOlderFormat(QWidget *parent)
{
    qDebug("CMainFrame::OnExportZup2013june");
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
