/*
 * Finds or creates the work folder and clears its fixed files.
 */
#include "nlp/specconv/SpecWorkFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace SpecWorkFiles {

QString WorkFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // mkpath also succeeds when the folder already exists.
    return !folder.isEmpty() && QDir().mkpath(folder) ? folder : QString();
}

void DeleteAll(const QString &folder)
{
    // A new work file must be added here, or it outlives the cleanup.
    for (const QString &file : {kContent, kDescription, kOutline, kOutlineWork, kLogicDescription,
                                kIntermediate, kMorphInput, kMorphOutput, kZupText})
        QFile::remove(Path(folder, file));
}

} // namespace SpecWorkFiles
