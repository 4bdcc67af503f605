#include "importers/CC2zupRead.h"

#include <QDirIterator>
#include <QFileInfo>

void CC2zupRead::CollectFiles(const QString &folder)
{
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString suffix = it.fileInfo().suffix().toLower();
        if (suffix == u"cpp" || suffix == u"h")
            found.append(path);
    }
    // The order of a directory listing depends on the file system; a sorted list makes
    // every conversion of one folder alike.
    found.sort();
    m_files.append(found);
}
