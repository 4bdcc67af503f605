/*
 * Wraps the shared instance table and this process's channel, and lets the rest of the program
 * work without a table. Join has to come first, as it makes both; when it fails to get a place it
 * drops the table, and the other methods then do nothing or report no other instance.
 */
#include "app/CRunningInstances.h"

#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"

#include <QCoreApplication>

CRunningInstances::CRunningInstances() = default;

// Defined here because the unique_ptr needs the complete CInstanceTable to delete it. The channel
// is left to its parent.
CRunningInstances::~CRunningInstances() = default;

bool CRunningInstances::Join(QObject *channelParent)
{
    m_table = std::make_unique<CInstanceTable>();
    m_channel = new CInstanceChannel(channelParent);
    stInstanceEntry entry;
    entry.processId = QCoreApplication::applicationPid();
    // Listening comes before joining so that the entry already carries the server name; if
    // listening fails, the process joins with an empty name.
    if (m_channel->Listen())
        entry.serverName = m_channel->ServerName();
    switch (m_table->Join(entry)) {
    case CInstanceTable::JoinOutcome::Joined:
        return true;
    case CInstanceTable::JoinOutcome::Full:
        m_table.reset();
        return false;
    case CInstanceTable::JoinOutcome::Unavailable:
        break;
    }
    // A table that cannot be had or trusted never stops a start: this process runs on its own.
    m_table.reset();
    return true;
}

bool CRunningInstances::IsAlone() const
{
    return !m_table || m_table->Entries().size() == 1;
}

void CRunningInstances::StoreOwnEntry(const QString &path, const QString &title, int openMode)
{
    if (!m_table)
        return;
    stInstanceEntry entry;
    entry.processId = QCoreApplication::applicationPid();
    // An empty path, a document without a file, is stored as empty and not made canonical.
    entry.path = path.isEmpty() ? QString() : CanonicalDocumentPath(path);
    entry.title = title;
    entry.openMode = openMode;
    // The entry is built anew at each call, so the server name has to be filled in again.
    entry.serverName = m_channel ? m_channel->ServerName() : QString();
    m_table->StoreInstanceEntry(entry.processId, entry);
}

void CRunningInstances::Leave()
{
    if (m_table)
        m_table->RemoveInstanceEntry(QCoreApplication::applicationPid());
}

std::optional<stInstanceEntry> CRunningInstances::FindOtherHoldingFile(const QString &path) const
{
    if (!m_table || path.isEmpty())
        return std::nullopt;
    std::optional<stInstanceEntry> entry = m_table->FindInstanceHoldingFile(path);
    // A hit on this process's own entry does not count as another holder.
    if (entry && entry->processId == QCoreApplication::applicationPid())
        return std::nullopt;
    return entry;
}

void CRunningInstances::CloseOthers() const
{
    if (m_table)
        CloseOtherInstances(*m_table, QCoreApplication::applicationPid());
}
