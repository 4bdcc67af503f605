#include "output/ExportFile.h"

#include "docfile/SafeSave.h"

#include <QIODevice>

bool WriteExportFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    // The document's own save, which also writes files whose names leave no room for a
    // temporary name beside them.
    QString error;
    return SaveFileAtomically(
        path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); }, &error);
}
