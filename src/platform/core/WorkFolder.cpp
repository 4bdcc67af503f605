/*
 * Finds or makes the Zup folder under the generic data location; mkpath also succeeds where the
 * folder already exists.
 */
#include "platform/core/WorkFolder.h"

#include <QDir>
#include <QStandardPaths>

QString GetWorkFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    const QString folder = data + QStringLiteral("/Zup");
    if (!QDir().mkpath(folder))
        return QString();
    return folder;
}
