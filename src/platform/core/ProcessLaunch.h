#pragma once

#include <QString>
#include <QStringList>

// The arguments that start another process of the program on a document: the
// number (open mode or stored-version number) twice, then the path; none for
// a process without a document.
QStringList InstanceArguments(const QString &path, int number);

// Starts another process of the program's own executable without waiting for
// it; false when it could not be started.
bool LaunchInstance(const QString &path, int number);
