#include "docfile/SafeSave.h"

#include <QSaveFile>

bool SaveFileAtomically(const QString &path, const std::function<bool(QIODevice &)> &write,
                        QString *errorString)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *errorString = file.errorString();
        return false;
    }
    if (!write(file)) {
        *errorString = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *errorString = file.errorString();
        return false;
    }
    return true;
}
