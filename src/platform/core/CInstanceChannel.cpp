/*
 * Lets running instances of one user send each other short requests over a local socket. The
 * receiving side listens under its process id, checks who connected, answers with one line and
 * only then emits the matching signal from the event loop. The sending side blocks while it
 * connects, writes and waits for that answer. Both sides take the request text from the same
 * function, so they cannot drift apart.
 */
#include "platform/core/CInstanceChannel.h"

#include "platform/core/CInstanceTable.h"
#include "platform/core/RuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Applies to each wait separately: connecting, sending and a reply in one piece can together take
// up to 6 seconds.
constexpr int RequestTimeoutMs = 2000;
// A request is one short line; anything longer is not from this program.
constexpr qint64 MaxRequestBytes = 64;

QByteArray RequestLine(InstanceRequest request)
{
    return request == InstanceRequest::BringToFront ? QByteArrayLiteral("front\n")
                                                    : QByteArrayLiteral("close\n");
}

// Compares whole lines including the newline, so a cut or extended request matches nothing.
std::optional<InstanceRequest> ParseRequest(const QByteArray &line)
{
    if (line == RequestLine(InstanceRequest::BringToFront))
        return InstanceRequest::BringToFront;
    if (line == RequestLine(InstanceRequest::Close))
        return InstanceRequest::Close;
    return std::nullopt;
}

// The process at the other end of the socket runs as this user.
bool PeerIsThisUser(qintptr descriptor)
{
    // The kernel supplies these credentials, not the peer. A failed query counts as a different
    // user.
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           credentials.uid == geteuid();
}

} // namespace

CInstanceChannel::CInstanceChannel(QObject *parent) : QObject(parent) {}

CInstanceChannel::~CInstanceChannel() = default;

bool CInstanceChannel::Listen()
{
    if (m_server)
        return true;
    const QString folder = InstanceRuntimeFolder();
    if (folder.isEmpty())
        return false;
    const QString name = QDir(folder).filePath(QString::number(QCoreApplication::applicationPid()));
    // A socket of that name was left by an ended process that had the same id.
    QLocalServer::removeServer(name);
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            Serve(socket);
    });
    // Set only after listening succeeded, so a failed call can be repeated and ServerName stays
    // empty until then. Connections are reported through the event loop, by which time the lambda
    // finds the member set.
    m_server = server;
    return true;
}

QString CInstanceChannel::ServerName() const
{
    return m_server ? m_server->fullServerName() : QString();
}

void CInstanceChannel::Serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto answer = [this, socket] {
        // A request may arrive in pieces: "fro" waits for the next readyRead, and "nt\n" then
        // completes it. Without a newline, 64 bytes still wait and 65 end the connection.
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > MaxRequestBytes)
                socket->abort();
            return;
        }
        const std::optional<InstanceRequest> request = ParseRequest(socket->readLine(MaxRequestBytes + 1));
        // The answer confirms receipt only; the request is carried out later. Disconnecting still
        // lets the pending bytes go out first.
        socket->write(request ? "ok\n" : "?\n");
        socket->disconnectFromServer();
        if (!request)
            return;
        // Queued, so a handler's modal prompt does not run inside this socket's signal.
        QMetaObject::invokeMethod(
            this,
            [this, request] {
                if (*request == InstanceRequest::BringToFront)
                    Q_EMIT BringToFrontRequested();
                else
                    Q_EMIT CloseRequested();
            },
            Qt::QueuedConnection);
    };
    connect(socket, &QLocalSocket::readyRead, this, answer);
    // Data that came before the connect above raises no new signal, so it is handled here.
    if (socket->bytesAvailable() > 0)
        answer();
}

bool CInstanceChannel::SendRequest(const QString &serverName, InstanceRequest request)
{
    if (serverName.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName);
    // The sender checks the peer as well, so no request goes to another user's server.
    if (!socket.waitForConnected(RequestTimeoutMs) || !PeerIsThisUser(socket.socketDescriptor()))
        return false;
    socket.write(RequestLine(request));
    if (!socket.waitForBytesWritten(RequestTimeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(RequestTimeoutMs))
            return false;
    }
    return socket.readLine(MaxRequestBytes) == "ok\n";
}

bool BringInstanceToFront(const stInstanceEntry &entry)
{
    return CInstanceChannel::SendRequest(entry.serverName, InstanceRequest::BringToFront);
}

int CloseOtherInstances(const CInstanceTable &table, qint64 ownProcessId)
{
    int closed = 0;
    for (const stInstanceEntry &entry : table.Entries()) {
        // Requests go out one after another, so waiting times add up. With two other instances of
        // which one does not answer, the result is 1.
        if (entry.processId != ownProcessId &&
            CInstanceChannel::SendRequest(entry.serverName, InstanceRequest::Close))
            ++closed;
    }
    return closed;
}
