#pragma once

#include <QByteArray>
#include <QString>

class CAbstractIndexItem;
struct stEnvironmentSettings;

// The indented table of contents below the item, one line per item in
// pre-order, each indented by depth × width blanks and ended by a line feed.
// It only reads the items, their unit functions and the settings (no cache is
// filled on the way), so it may run on a worker while nothing changes them.
QString BuildIndentedIndexText(const CAbstractIndexItem &item, int depth, int indentWidth,
                               const stEnvironmentSettings &settings);
// The file of the text: UTF-8 with a byte-order mark, lines ended by CR LF,
// made in one pass over the text.
QByteArray IndentedIndexFileBytes(const QString &text);
