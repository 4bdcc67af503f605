#pragma once

#include <QString>
#include <QStringList>

// The arguments that start another process of the program on a document: the
// number (open mode or stored-version number) twice, then the path; none for
// a process without a document.
QStringList InstanceArguments(const QString &path, int number);

// The program's own file as the name it was started by (argv[0]) names it,
// resolved once at start against the folder and the PATH of that moment: a
// start through the dynamic loader gives the program there, while the image
// the process runs is the loader. Empty when the name leads to no program.
void RememberProgramPath(const QString &startedAs);
QString ProgramPath();

// Starts another process of the program's own file without waiting for it;
// false when it could not be started, or no program path is known.
bool LaunchInstance(const QString &path, int number);
