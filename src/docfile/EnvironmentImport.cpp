#include "docfile/EnvironmentImport.h"

#include "docfile/CXmlSerializer.h"
#include "model/CDocumentData.h"

bool ImportEnvironmentFromFile(CDocumentData &data, QString path, bool *columnsChanged)
{
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    const int32_t input = data.headerIO.Input;
    const int32_t output = data.headerIO.Output;
    const bool imported = CXmlSerializer(data).ReadEnvironmentFromFile(path) == CXmlSerializer::Read;
    *columnsChanged = imported && (data.headerIO.Input != input || data.headerIO.Output != output);
    return imported;
}
