#include "output/IndentedIndexExport.h"

#include "model/CAbstractIndexItem.h"
#include "model/TextUtilities.h"
#include "model/stEnvironmentSettings.h"

#include <algorithm>
#include <utility>
#include <vector>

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
    // Every line is appended to the one text, so a deep tree costs its length,
    // not its length times its depth.
    QString text;
    std::vector<std::pair<const CAbstractIndexItem *, int>> pending{{&item, depth}};
    while (!pending.empty()) {
        const auto [next, level] = pending.back();
        pending.pop_back();
        text += QString(std::max(0, level * indentWidth), u' ') + ItemLine(*next, settings) + u'\n';
        for (auto child = next->children.rbegin(); child != next->children.rend(); ++child)
            pending.emplace_back(&*child, level + 1);
    }
    return text;
}

QByteArray IndentedIndexFileBytes(const QString &text)
{
    return QByteArray("\xEF\xBB\xBF") + WithCrLf(text).toUtf8();
}
