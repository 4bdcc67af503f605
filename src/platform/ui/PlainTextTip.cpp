/*
 * Escapes only likely markup; WhiteSpacePre keeps its spaces and line breaks.
 */
#include "platform/ui/PlainTextTip.h"

#include <QTextDocument>

QString PlainTextTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}
