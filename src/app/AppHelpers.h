#pragma once

#include <QString>

#include <vector>

class CAbstractIndexItem;
class CZupFunction;
class CZUPApp;

// Texts shown by the application-wide helpers.
void ShowExportedToFileMessage(const QString &file, const QString &what);
void ShowCannotWriteFileMessage(const QString &file);
// The 16 palette colour names in index order, in the catalogue's language.
void GetPaletteColorNames(const CZUPApp &app, std::vector<QString> &names);
// The indented table of contents below the item, one line per item.
QString BuildIndentedIndexText(const CAbstractIndexItem &item, int depth, int indentWidth);
// The work folder of the importers, created when missing; empty when the
// system gives no data folder.
QString GetWorkFolder();
// Empties the own and effective requirement ids of the function and of every
// function reached through its children; a shared callee is cleared once.
void ClearRequirementIdSets(CZupFunction *function);
