/*
 * Cleans names, wraps them in markers and takes the markers out again, working on whole strings
 * without shared state.
 */
#include "importers/simulink/SmdlSignalNames.h"

void CleanSignalName(QString &text)
{
    QString work;
    work.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            work += u' ';
            ++i;
            continue;
        }
        work += text[i];
    }
    // Blanks go only after the "\n" replacement, so a name starting with "\n[a]" still has its
    // bracket recognised and becomes "a".
    qsizetype start = 0;
    while (start < work.size() && work[start] == u' ')
        ++start;
    work.remove(0, start);
    if (work.startsWith(u'[')) {
        const qsizetype close = work.indexOf(u']', 1);
        work = close < 0 ? work.mid(1) : work.mid(1, close - 1);
    } else if (work.startsWith(u'|')) {
        work.remove(0, 1);
    }
    text = work;
}

QString ReplaceAllText(QString source, QString find, QString replacement)
{
    // An empty find text would match without advancing from, and the loop would never end.
    if (find.isEmpty())
        return source;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = source.indexOf(find, from); at >= 0; at = source.indexOf(find, from)) {
        result += QStringView(source).mid(from, at - from);
        result += replacement;
        // The search resumes in the source behind the match, so replacing "a" with "aa" cannot
        // match its own output.
        from = at + find.size();
    }
    result += QStringView(source).mid(from);
    return result;
}

QString RemoveSignalMarkers(const QString &text)
{
    QString result = text;
    result.remove(SmdlMarkers::kInportBegin);
    result.remove(SmdlMarkers::kSignalBegin);
    result.remove(SmdlMarkers::kSignalEnd);
    return result;
}

QString WrapSignal(QString name)
{
    // Cleaning must come before wrapping, since the begin marker would hide a leading "[" or "|".
    CleanSignalName(name);
    return SmdlMarkers::kSignalBegin + name + SmdlMarkers::kSignalEnd;
}
