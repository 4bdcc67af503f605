/*
 * Scans each block from left to right and overlays a link format on every stretch that ScanLink
 * reports as a target.
 */
#include "ui/CLinkHighlighter.h"

#include "ui/RichTextLinks.h"

#include <QTextCharFormat>

CLinkHighlighter::CLinkHighlighter(QTextDocument &document, const QColor &linkColour)
    : QSyntaxHighlighter(&document), m_linkColour(linkColour)
{
}

void CLinkHighlighter::highlightBlock(const QString &text)
{
    // Every link has a colon or "www." in it: most paragraphs are passed over at once.
    if (!text.contains(u':') && !text.contains(QStringLiteral("www."), Qt::CaseInsensitive))
        return;
    QTextCharFormat link;
    link.setForeground(m_linkColour);
    link.setFontUnderline(true);
    for (int i = 0; i < text.size(); ++i) {
        // A link starts only at the block's start or after a delimiter, never inside a word.
        if (i > 0 && !IsLinkDelimiter(text[i - 1]))
            continue;
        const stLinkScan scan = ScanLink(text, i);
        if (scan.target.isEmpty())
            continue;
        setFormat(scan.start, scan.length, link);
        // After a link at 4 of length 10 the scan resumes at 15, since the loop adds one more.
        i = scan.start + scan.length;
    }
}
