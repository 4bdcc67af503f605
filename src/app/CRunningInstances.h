#pragma once

#include <QString>

#include <memory>
#include <optional>

class CInstanceChannel;
class CInstanceTable;
class QObject;
struct stInstanceEntry;

// This process's place among the running instances of the program: its entry
// of the instance table and the channel other instances reach it by.
class CRunningInstances
{
  public:
    CRunningInstances();
    ~CRunningInstances();
    CRunningInstances(const CRunningInstances &) = delete;
    CRunningInstances &operator=(const CRunningInstances &) = delete;

    // Starts the channel (a child of the parent) and appends this process to
    // the table; false only when the table holds the most running instances.
    // Without a table it can have and trust, the process runs on its own.
    bool Join(QObject *channelParent);
    // The channel; null before Join.
    CInstanceChannel *Channel() const { return m_channel; }
    // True when the table holds this process only, or there is no table.
    bool IsAlone() const;
    // Rewrites this process's entry with its document, title and open mode.
    void StoreOwnEntry(const QString &path, const QString &title, int openMode);
    // Takes this process out of the table.
    void Leave();
    // The other running instance holding the file in the editable, read-only or notify mode.
    std::optional<stInstanceEntry> FindOtherHoldingFile(const QString &path) const;
    // Asks every other running instance to close.
    void CloseOthers() const;

  private:
    std::unique_ptr<CInstanceTable> m_table;
    CInstanceChannel *m_channel = nullptr;
};
