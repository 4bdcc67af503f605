/*
 * Keeps the recent files as numbered values, File1 to File4, in one group of the settings store.
 * Nothing is cached: each change reads the list, alters it and writes all the slots back.
 */
#include "app/CRecentFileList.h"

#include "platform/core/Registry.h"

#include <QList>

#include <utility>

namespace {

constexpr auto kRecentFileGroup = "Recent File List";

QString FileValue(int number)
{
    return QStringLiteral("%1/File%2").arg(QString::fromLatin1(kRecentFileGroup)).arg(number);
}

void StoreRecentFiles(const QStringList &files)
{
    QList<std::pair<QString, QString>> values;
    // Slots past the end of the list are written empty, so with two files File3 and File4 lose
    // their old paths.
    for (int i = 0; i < CRecentFileList::kMaxFiles; ++i)
        values.append({FileValue(i + 1), i < files.size() ? files[i] : QString()});
    SetRegistryStrings(values);
}

} // namespace

QStringList CRecentFileList::Files()
{
    QStringList files;
    for (int i = 1; i <= kMaxFiles; ++i) {
        const QString file = GetRegistryString(FileValue(i), QString());
        // Empty slots are passed over, so a gap closes up.
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

void CRecentFileList::Add(const QString &path)
{
    QStringList files = Files();
    // Taking the path out first keeps it from standing in the list twice; the comparison is exact,
    // upper and lower case included.
    files.removeAll(path);
    files.prepend(path);
    StoreRecentFiles(files.mid(0, kMaxFiles));
}

void CRecentFileList::Remove(const QString &path)
{
    QStringList files = Files();
    if (files.removeAll(path) > 0)
        StoreRecentFiles(files);
}
