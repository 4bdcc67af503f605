#include "platform/core/ProcessLaunch.h"

#include <QCoreApplication>
#include <QProcess>

QStringList InstanceArguments(const QString &path, int number)
{
    if (path.isEmpty())
        return {};
    const QString option = QStringLiteral("/") + QString::number(number);
    return {option, option, path};
}

bool LaunchInstance(const QString &path, int number)
{
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), InstanceArguments(path, number));
}
