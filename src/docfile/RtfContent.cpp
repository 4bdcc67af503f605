/*
 * Joins the runs into plain text with CR LF between paragraphs and none after the last; groups add
 * nothing, and line separators become CR LF too.
 */
#include "docfile/RtfContent.h"

#include "model/TextUtilities.h"

QString stRtfContent::PlainText() const
{
    QString text;
    for (qsizetype p = 0; p < Paragraphs.size(); ++p) {
        if (p > 0)
            text += QStringLiteral("\r\n");
        for (const stRtfRun &run : Paragraphs[p].Runs) {
            if (!run.IsGroup())
                text += run.Text;
        }
    }
    return ReplacedEverywhere(text, QChar::LineSeparator, u"\r\n");
}
