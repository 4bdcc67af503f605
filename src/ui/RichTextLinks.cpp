#include "ui/RichTextLinks.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>

namespace {

constexpr char16_t kQuote = u'"';
constexpr char16_t kIdeographicSpace = u'\u3000';

bool IsLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// The schemes the rich-edit control of the design recognises as links, and "www.".
bool LooksLikeLink(const QString &word)
{
    static const QRegularExpression link(
        QStringLiteral("^(https?:|mailto:|ftp:|file:|news:|nntp:|telnet:|gopher:|wais:|prospero:|www\\.)"),
        QRegularExpression::CaseInsensitiveOption);
    return link.match(word).hasMatch();
}

} // namespace

bool IsLinkDelimiter(QChar c)
{
    return c.isSpace() || c == kIdeographicSpace || c == kQuote || IsLineEnd(c);
}

// The link under the position and what a click on it opens: a double quote
// before the link lets the target run, spaces included, to the closing quote.
stLinkScan ScanLink(const QString &text, int position)
{
    if (position < 0 || position > text.size())
        return {};
    int start = position;
    while (start > 0 && !IsLinkDelimiter(text[start - 1]))
        --start;
    int end = position;
    while (end < text.size() && !IsLinkDelimiter(text[end]))
        ++end;
    if (start == end || !LooksLikeLink(text.mid(start, end - start)))
        return {};

    stLinkScan scan;
    scan.start = start;
    bool quoted = start >= 1 && text[start - 1] == kQuote;
    int i = start;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == kQuote) {
            quoted = !quoted;
            continue;
        }
        if (IsLineEnd(c) || (!quoted && (c == u' ' || c == kIdeographicSpace)))
            break;
        scan.target.append(c);
    }
    scan.length = i - start;
    return scan;
}

QUrl UrlOf(const QString &target)
{
    if (target.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return QUrl::fromUserInput(target);
    return QUrl(target, QUrl::TolerantMode);
}

// Ctrl with a digit, a letter or a punctuation key: the control's own
// formatting shortcuts, which this pane does not offer.
bool IsSwallowedControlKey(const QKeyEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    // The editing keys reach the control as the frame's edit commands would.
    for (QKeySequence::StandardKey key : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                          QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll}) {
        if (event->matches(key))
            return false;
    }
    const int key = event->key();
    return key >= Qt::Key_Exclam && key <= Qt::Key_AsciiTilde;
}
