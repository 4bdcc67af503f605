#include "docfile/EnvironmentImport.h"

#include "docfile/CXmlSerializer.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"

bool ImportEnvironmentFromFile(CDocumentData &data, const QString &path)
{
    QString file = path;
    if (file.startsWith(u'"'))
        file.remove(0, 1);
    if (file.endsWith(u'"'))
        file.chop(1);
    const bool inputShown = data.headerIO.Input != 0;
    const bool outputShown = data.headerIO.Output != 0;
    CXmlSerializer serializer(data);
    if (serializer.ReadEnvironmentFromFile(file) != CXmlSerializer::Read)
        return false;
    CCoreServices *services = CCoreServices::Instance();
    const bool layoutChanged =
        (data.headerIO.Input != 0) != inputShown || (data.headerIO.Output != 0) != outputShown;
    if (services && layoutChanged)
        services->ApplyColumnLayoutToViews(inputShown, outputShown);
    return true;
}
