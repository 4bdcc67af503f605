/*
 * Filters the rows of a file system model by path; directories, and the rows of any other kind of
 * model, pass unfiltered.
 */
#include "ui/CHideOwnerFilesProxy.h"

#include "platform/core/COwnerFileLock.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>

CHideOwnerFilesProxy::CHideOwnerFilesProxy(QObject *parent) : QSortFilterProxyModel(parent) {}

bool CHideOwnerFilesProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || files->isDir(index))
        return true;
    // An owner file's name is the owner-file name of the document it stands for.
    const QFileInfo file(files->filePath(index));
    // "~$a.txt" gives "a.txt", and the row is hidden only if that document's owner-file path is
    // this very path.
    return COwnerFileLock::OwnerFilePath(file.dir().filePath(file.fileName().mid(2))) != file.filePath();
}
