#pragma once

#include <QString>
#include <QStringList>

// Lists the C++ sources and headers below a folder.
class CC2zupRead
{
  public:
    virtual ~CC2zupRead() = default;

    // Walks the folder and appends every ".cpp" and ".h" file (extension compared
    // lower-cased) to the list. Symbolic links are not followed, so each directory is
    // visited once.
    void CollectFiles(const QString &folder);
    const QStringList &Files() const { return m_files; }
    void Clear() { m_files.clear(); }

  private:
    QStringList m_files;
};
