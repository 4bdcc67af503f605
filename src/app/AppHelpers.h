#pragma once

#include <QString>

#include <vector>

class CAbstractIndexItem;
class CZUPApp;

// The 16 palette colour names in index order, in the catalogue's language.
void GetPaletteColorNames(const CZUPApp &app, std::vector<QString> &names);
// The indented table of contents below the item, one line per item.
QString BuildIndentedIndexText(const CAbstractIndexItem &item, int depth, int indentWidth);
