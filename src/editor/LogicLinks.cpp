/*
 * Looks up the link at a column by walking back to the start of its word, matching a scheme there,
 * then walking forward to its end.
 */
#include "editor/LogicLinks.h"

#include "ui/LinkOpening.h"

#include <QRegularExpression>

namespace {

constexpr char16_t kIdeographicSpace = 0x3000;

bool IsSpace(QChar c)
{
    return c == u' ' || c == QChar(kIdeographicSpace);
}

bool EndsWord(QChar c)
{
    return IsSpace(c) || c == u'"' || c == u'\r' || c == u'\n';
}

} // namespace

stLinkSpan FindLinkAt(const QString &text, qsizetype column)
{
    if (column < 0 || column > text.size())
        return {};
    qsizetype start = column;
    while (start > 0 && !EndsWord(text[start - 1]))
        --start;
    // The pattern needs a character after the colon that is neither whitespace nor a quote, so a
    // bare "http:" gives no link.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):[^\\s\"]"));
    const QRegularExpressionMatch match = scheme.match(QStringView(text).mid(start));
    // "ID:123" or "Ver:2" in a comment is text: only a link that can be opened is one.
    if (!match.hasMatch() || !IsOpenableScheme(match.captured(1)))
        return {};
    bool quoted = start >= 1 && text[start - 1] == u'"';
    QString target;
    qsizetype end = start;
    for (; end < text.size(); ++end) {
        const QChar c = text[end];
        if (c == u'\r' || c == u'\n' || (IsSpace(c) && !quoted))
            break;
        if (c == u'"')
            quoted = !quoted;
        else
            target += c;
    }
    if (column > end)
        return {};
    return {start, end - start, target};
}
