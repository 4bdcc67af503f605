/*
 * Turns off the browser's own navigation, so that a click only reports its link to one slot, which
 * decides where it goes.
 */
#include "ui/CFixHtmlView.h"

#include "ui/LinkOpening.h"

CFixHtmlView::CFixHtmlView(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CFixHtmlView::OnAnchorClicked);
}

void CFixHtmlView::OnAnchorClicked(const QUrl &link)
{
    // "#part" scrolls here; "page.html#part" has a path and goes on to OpenLinkSafely.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    OpenLinkSafely(link);
}
