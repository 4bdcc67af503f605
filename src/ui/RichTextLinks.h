#pragma once

#include <QString>
#include <QUrl>

class QKeyEvent;

// What the rich-text panes and the content column share about links and keys.

struct stLinkScan
{
    QString target;
    int start = -1;
    int length = 0;
};

// The link under the position and what a click on it opens: a double quote
// before the link lets the target run, spaces included, to the closing quote.
stLinkScan ScanLink(const QString &text, int position);
// A character that ends a link's word: a space, a double quote or a line end.
bool IsLinkDelimiter(QChar c);
QUrl UrlOf(const QString &target);
// Ctrl with a digit, a letter or a punctuation key: the control's own
// formatting shortcuts, which the rich-text panes do not offer.
bool IsSwallowedControlKey(const QKeyEvent *event);
