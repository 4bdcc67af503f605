#pragma once

#include <QByteArray>
#include <QString>

class CAbstractIndexItem;
struct stEnvironmentSettings;

// The indented table of contents below the item, one line per item in
// pre-order, each indented by depth × width blanks and ended by a line feed.
QString BuildIndentedIndexText(const CAbstractIndexItem &item, int depth, int indentWidth,
                               const stEnvironmentSettings &settings);
// The file of the text: UTF-8 with a byte-order mark, lines ended by CR LF.
QByteArray IndentedIndexFileBytes(const QString &text);
