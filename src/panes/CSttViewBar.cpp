/*
 * Builds the pane around one CSttView, which takes the layout and the focus, and paints the white
 * ground and frame that show around it.
 */
#include "panes/CSttViewBar.h"

#include "catalogue/CMessageCatalog.h"
#include "panes/CSttView.h"
#include "platform/ui/WidgetIds.h"

#include <QPainter>
#include <QVBoxLayout>

CSttViewBar::CSttViewBar(CDocumentData &documentData, QWidget *parent)
    : QWidget(parent), m_view(new CSttView(documentData, this))
{
    setObjectName(QStringLiteral("CSttViewBar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setWindowTitle(GetMessageCatalog().StateTransitTable());
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    m_view->ShowBlank();
}

void CSttViewBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(palette().color(QPalette::Dark));
    // An outline one pixel wide covers one pixel more than its rectangle's width and height, so
    // moving just the top left corner frames the view on four sides.
    painter.drawRect(m_view->geometry().adjusted(-1, -1, 0, 0));
}
