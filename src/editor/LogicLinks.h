#pragma once

#include <QString>

// A link written in a logic line: the columns it covers and the address it names.
struct stLinkSpan
{
    qsizetype start = 0;
    qsizetype length = 0; // 0: no link at the column
    QString target;
};

// The link under a column of a line's text. A link is a word that begins with
// a scheme the link opener opens ("http:", "https:", "mailto:", "file:");
// written right after a double quote it runs to the closing quote, spaces
// included, else to the first space.
stLinkSpan FindLinkAt(const QString &text, qsizetype column);
