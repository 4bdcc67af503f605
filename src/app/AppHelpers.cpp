#include "app/AppHelpers.h"

#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/TextUtilities.h"
#include "output/IndentedIndexExport.h"

#include <QDir>
#include <QStandardPaths>

#include <unordered_set>

void ShowExportedToFileMessage(const QString &file, const QString &what)
{
    theApp().DoMessageBox(GetMessageCatalog().ExportedToFile(file, what), QMessageBox::Information,
                          QMessageBox::Ok);
}

void ShowCannotWriteFileMessage(const QString &file)
{
    theApp().DoMessageBox(FillPlaceholders(GetMessageCatalog().FileCannotWrite(), {file}),
                          QMessageBox::Warning, QMessageBox::Ok);
}

void GetPaletteColorNames(const CZUPApp &app, std::vector<QString> &names)
{
    const CMessageCatalog &catalog = app.m_Catalog;
    names = {
        catalog.Black(),      catalog.DarkBlue(),       catalog.DarkGreen(),     catalog.DarkCyan(),
        catalog.DarkRed(),    catalog.DarkMagenta(),    catalog.DarkYellow(),    catalog.Color07LightGray(),
        catalog.DarkGray(),   catalog.Blue(),           catalog.Color10Green(),  catalog.Cyan(),
        catalog.Color12Red(), catalog.Color13Magenta(), catalog.Color14Yellow(), catalog.Color15White()};
}

QString BuildIndentedIndexText(const CAbstractIndexItem &item, int depth, int indentWidth)
{
    return BuildIndentedIndexText(item, depth, indentWidth, GetDocumentData().environment);
}

QString GetWorkFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    const QString folder = data + QStringLiteral("/Zup");
    if (!QDir().mkpath(folder))
        return QString();
    return folder;
}

void ClearRequirementIdSets(CZupFunction *function)
{
    // Visited functions are remembered: shared callees, and a cycle that a damaged file might hold.
    std::unordered_set<const CZupFunction *> cleared;
    std::vector<CZupFunction *> pending;
    if (function)
        pending.push_back(function);
    while (!pending.empty()) {
        CZupFunction *next = pending.back();
        pending.pop_back();
        if (!cleared.insert(next).second)
            continue;
        next->Requirements.clear();
        next->EffectiveRequirements.clear();
        for (CZupFunction *child : next->Children) {
            if (child)
                pending.push_back(child);
        }
    }
}
