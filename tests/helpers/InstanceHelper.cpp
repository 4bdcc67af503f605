// A running instance for the process-model tests: takes a document's lock,
// joins the instance table, listens for requests and reports on stdout.
//   zup_instance_helper [--lock DOCUMENT] [--join PATH MODE] [--exit]
// Lines: "lock acquired|held NAME|error", "joined|refused", "ready", then
// "front" per bring-to-front request and "closing" when asked to close.

#include "platform/core/CInstanceChannel.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/COwnerFileLock.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

void Report(const QString &line)
{
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

QString LockReport(const COwnerFileLock::stResult &result)
{
    switch (result.status) {
    case COwnerFileLock::Status::Acquired:
        return QStringLiteral("lock acquired");
    case COwnerFileLock::Status::HeldElsewhere:
        return QStringLiteral("lock held ") + result.holder;
    case COwnerFileLock::Status::Error:
        break;
    }
    return QStringLiteral("lock error");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qint64 pid = QCoreApplication::applicationPid();

    COwnerFileLock lock;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--lock")); at > 0 && at + 1 < arguments.size())
        Report(LockReport(lock.TryAcquire(arguments[at + 1])));

    CInstanceTable table;
    CInstanceChannel channel;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--join"));
        at > 0 && at + 2 < arguments.size()) {
        const bool joined = channel.Listen() && table.Open() &&
                            table.AppendInstanceEntry({pid, arguments[at + 1], QStringLiteral("helper"),
                                                       arguments[at + 2].toInt(), channel.ServerName()});
        Report(joined ? QStringLiteral("joined") : QStringLiteral("refused"));
    }
    if (arguments.contains(QStringLiteral("--exit")))
        return 0;

    QObject::connect(&channel, &CInstanceChannel::BringToFrontRequested,
                     [] { Report(QStringLiteral("front")); });
    QObject::connect(&channel, &CInstanceChannel::CloseRequested, [&] {
        lock.Release();
        table.RemoveInstanceEntry(pid);
        Report(QStringLiteral("closing"));
        QCoreApplication::quit();
    });
    Report(QStringLiteral("ready"));
    return app.exec();
}
