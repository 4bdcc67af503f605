#include "output/IndentedIndexExport.h"

#include "model/CAbstractIndexItem.h"
#include "model/TextUtilities.h"
#include "model/stEnvironmentSettings.h"

#include <algorithm>

namespace {

QString ItemLine(const CAbstractIndexItem &item, const stEnvironmentSettings &settings)
{
    const QString outlineNumber = FormatOutlineNumber(item.path, settings);
    QString line;
    if (settings.ShowPrefixInOutlineNumberOrderdIndex)
        line += outlineNumber + u' ';
    line += item.GetDisplayName();
    const QString label = item.function ? item.function->GetLabel() : QString();
    if (settings.ShowPostfixInOutlineNumberOrderdIndex && label != outlineNumber)
        line += u" (" + label + u')';
    line.remove(QChar(0xFEFF));
    return line;
}

} // namespace

QString BuildIndentedIndexText(const CAbstractIndexItem &item, int depth, int indentWidth,
                               const stEnvironmentSettings &settings)
{
    QString text = QString(std::max(0, depth * indentWidth), u' ') + ItemLine(item, settings) + u'\n';
    for (const CAbstractIndexItem &child : item.children)
        text += BuildIndentedIndexText(child, depth + 1, indentWidth, settings);
    return text;
}

QByteArray IndentedIndexFileBytes(const QString &text)
{
    return QByteArray("\xEF\xBB\xBF") + WithCrLf(text).toUtf8();
}
