#include "docfile/RtfContent.h"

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
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}
