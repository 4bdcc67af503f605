/*
 * Splits one line of model text into tokens, and separately strips the brackets or bar from a
 * single value; neither function keeps state between calls.
 */
#include "importers/simulink/SmdlModelLine.h"

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool EndsWord(QChar c)
{
    return IsBlank(c) || c == u'{' || c == u'}';
}

} // namespace

QStringList SplitMdlLine(QStringView line)
{
    QStringList tokens;
    qsizetype i = 0;
    const qsizetype size = line.size();
    // Each branch moves i forward, so the loop ends at the token limit or the end of the line.
    while (tokens.size() < kMaxMdlTokens) {
        while (i < size && IsBlank(line[i]))
            ++i;
        if (i >= size)
            break;
        const QChar first = line[i];
        if (first == u'"') {
            // The closing quote opens the next token, as the model files are read elsewhere.
            const qsizetype close = line.indexOf(u'"', i + 1);
            // Name "abc" gives Name, abc and an empty token, because the closing quote is read
            // again as an unclosed opening one.
            const qsizetype end = close < 0 ? size : close;
            tokens.append(line.mid(i + 1, end - i - 1).toString());
            i = end;
        } else if (first == u'[') {
            const qsizetype close = line.indexOf(u']', i + 1);
            const qsizetype end = close < 0 ? size : close + 1;
            tokens.append(line.mid(i, end - i).toString());
            i = end;
        } else if (first == u'{' || first == u'}') {
            tokens.append(QString(first));
            ++i;
        } else {
            const qsizetype start = i;
            while (i < size && !EndsWord(line[i]))
                ++i;
            tokens.append(line.mid(start, i - start).toString());
        }
    }
    return tokens;
}

void NormalizeParamValue(QString &value)
{
    // "[1 2]" has its bracket at 4 and gives the three characters "1 2"; text after the bracket is
    // dropped.
    if (value.startsWith(u'[')) {
        const qsizetype close = value.indexOf(u']', 1);
        value = close < 0 ? value.mid(1) : value.mid(1, close - 1);
    } else if (value.startsWith(u'|')) {
        value.remove(0, 1);
    }
}
