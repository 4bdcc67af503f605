/*
 * Reads the resource's bytes whole and lets QImage tell the format from them, as the resource path
 * carries no file extension.
 */
#include "platform/ui/ResourcePicture.h"

#include <QFile>
#include <QImage>

QPixmap LoadResourcePicture(int resourceId)
{
    QFile file(QStringLiteral(":/pictures/%1").arg(resourceId));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return {};
    QImage image;
    if (!image.loadFromData(bytes))
        return {};
    return QPixmap::fromImage(image);
}
