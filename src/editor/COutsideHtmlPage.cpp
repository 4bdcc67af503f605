#include "editor/COutsideHtmlPage.h"

#include "editor/OutsidePictures.h"

COutsideHtmlPage::COutsideHtmlPage(const QString &html)
{
    setHtml(html);
}

QVariant COutsideHtmlPage::loadResource(int type, const QUrl &)
{
    // Only the text and the names of its pictures are taken: nothing else the page names is
    // read. Never null: a null answer would let the document open the path itself.
    return OutsidePictures::UnreadResource(type);
}
