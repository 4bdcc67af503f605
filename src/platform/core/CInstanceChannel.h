#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
struct stInstanceEntry;
class CInstanceTable;

// What one instance may ask another.
enum class InstanceRequest {
    BringToFront,
    Close,
};

// The instance's local server in the per-user runtime folder. Only processes
// of the same user are served: the folder is private and every peer's user id
// is checked on the socket.
class CInstanceChannel : public QObject
{
    Q_OBJECT

  public:
    explicit CInstanceChannel(QObject *parent = nullptr);
    ~CInstanceChannel() override;

    // False when the runtime folder or the socket cannot be had.
    bool Listen();
    // The name another instance connects to; empty before Listen succeeded.
    QString ServerName() const;

    // Sends the request to the instance listening under that name and waits
    // until it was received; false when nobody of this user answers.
    static bool SendRequest(const QString &serverName, InstanceRequest request);

  Q_SIGNALS:
    // Emitted from the event loop after the request's connection was answered,
    // so a handler may run a modal save prompt.
    void BringToFrontRequested();
    void CloseRequested();

  private:
    void Serve(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
};

// Asks that instance's window to come to the front.
bool BringInstanceToFront(const stInstanceEntry &entry);
// Asks every other instance in the table to close, each with its own save
// prompt; the table is read first and no request is sent while it is locked.
// The number of instances that took the request.
int CloseOtherInstances(const CInstanceTable &table, qint64 ownProcessId);
