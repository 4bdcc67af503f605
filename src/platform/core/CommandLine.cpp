/*
 * Sorts arguments by their form alone into a version number or a path, a later one overwriting an
 * earlier one of its kind.
 */
#include "platform/core/CommandLine.h"

#include "model/TextUtilities.h"

#include <algorithm>

namespace {

bool IsVersionSwitch(const QString &argument)
{
    if (argument.size() < 2 || (argument[0] != u'-' && argument[0] != u'/'))
        return false;
    return std::all_of(argument.begin() + 1, argument.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString WithoutQuotes(const QString &argument)
{
    qsizetype first = 0;
    qsizetype last = argument.size();
    // Text made of quotes alone ends with first equal to last and gives an empty path.
    while (first < last && argument[first] == u'"')
        ++first;
    while (last > first && argument[last - 1] == u'"')
        --last;
    return argument.mid(first, last - first);
}

} // namespace

stCommandLine ParseCommandLine(const QStringList &arguments)
{
    stCommandLine result;
    for (const QString &argument : arguments) {
        // Dropping the first character makes "-3" version 3, not a negative number.
        if (IsVersionSwitch(argument))
            result.version = ParseLenientInt(QStringView(argument).mid(1));
        else
            result.path = WithoutQuotes(argument);
    }
    return result;
}
