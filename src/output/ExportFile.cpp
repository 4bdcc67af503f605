#include "output/ExportFile.h"

#include <QSaveFile>

bool WriteExportFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

QString WithCrLf(const QString &text)
{
    QString out = text;
    out.replace(u'\n', QStringLiteral("\r\n"));
    return out;
}
