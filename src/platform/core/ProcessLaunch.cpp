/*
 * Resolves the program's path once into a static that has no lock, then starts detached processes
 * from it; RememberProgramPath must run first, since until then each launch returns false.
 */
#include "platform/core/ProcessLaunch.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QStringList InstanceArguments(const QString &path, int number)
{
    if (path.isEmpty())
        return {};
    // With number 3 and path "a", the list is "/3", "/3", "a".
    const QString option = QStringLiteral("/") + QString::number(number);
    return {option, option, path};
}

namespace {

QString &RememberedProgramPath()
{
    static QString path;
    return path;
}

} // namespace

void RememberProgramPath(const QString &startedAs)
{
    const QString found = startedAs.contains(u'/') ? QFileInfo(startedAs).absoluteFilePath()
                                                   : QStandardPaths::findExecutable(startedAs);
    const QFileInfo program(found);
    // The canonical path is absolute with links resolved, so a later change of working folder does
    // not affect it; a failed lookup clears an earlier path.
    RememberedProgramPath() = !startedAs.isEmpty() && program.isFile() && program.isExecutable()
                                  ? program.canonicalFilePath()
                                  : QString();
}

QString ProgramPath()
{
    return RememberedProgramPath();
}

bool LaunchInstance(const QString &path, int number)
{
    const QString program = ProgramPath();
    return !program.isEmpty() && QProcess::startDetached(program, InstanceArguments(path, number));
}
