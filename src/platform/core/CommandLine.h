#pragma once

#include <QString>
#include <QStringList>

// What the program's own arguments ask for: a document path (empty for a new
// document) and a stored-version number (0 the working document).
struct stCommandLine
{
    QString path;
    int version = 0;
};

// Reads the arguments after the program name. "-N" or "/N" with N all digits
// is the version number; any other argument is the path, with the double
// quotes at its ends removed. Of several of a kind the last counts. An
// absolute path such as "/x" or "/-1" is a path, so the number stays 0.
stCommandLine ParseCommandLine(const QStringList &arguments);
