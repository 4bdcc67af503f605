/*
 * Splits text at any line end and joins it again with CR LF.
 */
#include "model/ContentLineEnds.h"

QString WithContentLineEnds(const QString &text)
{
    return SplitContentLines(text).join(QStringLiteral("\r\n"));
}

QStringList SplitContentLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // Skips the LF of a CR LF pair, so "a\r\nb" gives two lines, not three.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.mid(start));
    return lines;
}
