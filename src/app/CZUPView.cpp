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

bool CZUPView::RouteCommand(int commandId)
{
    (void)commandId;
    return false;
}

std::optional<bool> CZUPView::CommandEnabled(int commandId) const
{
    (void)commandId;
    return std::nullopt;
}
