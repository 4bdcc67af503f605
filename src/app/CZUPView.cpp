#include "app/CZUPView.h"

#include "app/CChildFrame.h"

CZUPView::CZUPView(CZUPDoc &document, QWidget *parent) : QWidget(parent), m_document(&document)
{
    setObjectName(QStringLiteral("CZUPView"));
}

CChildFrame *CZUPView::GetParentFrame() const
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto *frame = qobject_cast<CChildFrame *>(widget))
            return frame;
    }
    return nullptr;
}
