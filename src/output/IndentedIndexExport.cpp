#include "output/IndentedIndexExport.h"

#include "model/CAbstractIndexItem.h"
#include "model/stEnvironmentSettings.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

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
    // One buffer, filled line by line: no whole copy of the text is made on the way. A line
    // ends at a line feed, so no surrogate pair is cut between two lines.
    QByteArray bytes;
    bytes.reserve(qsizetype(sizeof kByteOrderMark) - 1 + text.size() + text.count(u'\n'));
    bytes += kByteOrderMark;
    QStringView rest(text);
    for (qsizetype end = rest.indexOf(u'\n'); end >= 0; end = rest.indexOf(u'\n')) {
        bytes += rest.first(end).toUtf8();
        bytes += "\r\n";
        rest = rest.sliced(end + 1);
    }
    bytes += rest.toUtf8();
    return bytes;
}
