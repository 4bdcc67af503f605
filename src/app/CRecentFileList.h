#pragma once

#include <QString>
#include <QStringList>

// The recent-file list of the File menu, kept in the settings store.
class CRecentFileList
{
  public:
    static constexpr int kMaxFiles = 4;

    // The files, newest first.
    static QStringList Files();
    // Puts the file first; the oldest beyond the limit drops out.
    static void Add(const QString &path);
    static void Remove(const QString &path);
};
