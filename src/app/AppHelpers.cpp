/*
 * Supplies the palette's colour names from the application's catalogue, and an indented index text
 * made with the current document's environment.
 */
#include "app/AppHelpers.h"

#include "app/CZUPApp.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CAbstractIndexItem.h"
#include "model/CDocumentData.h"
#include "output/IndentedIndexExport.h"

void GetPaletteColorNames(const CZUPApp &app, std::vector<QString> &names)
{
    const CMessageCatalog &catalog = app.m_Catalog;
    // A name's position is its colour index, from 0 for black to 15 for white, so the order must
    // stay. The assignment replaces whatever the vector held.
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
