#include "editor/COutputView.h"

#include "app/CChildFrame.h"
#include "app/CZUPView.h"
#include "editor/CRichEditCtrlEx.h"
#include "model/CDocumentData.h"
#include "model/Palette.h"

#include <QLabel>

namespace {

enum ControlId { MemberId = 1199, StateId = 1098, LabelId = 1036 };

} // namespace

COutputView::COutputView(CZUPDoc &document, CChildFrame *frame, QWidget *parent)
    : CSideColumnView(document, frame, MemberId, StateId, LabelId, parent)
{
    setObjectName(QStringLiteral("COutputView"));
    m_label->setText(ColumnLabel(u"Consequent"));
}

void COutputView::Register()
{
    CZUPView *host = m_frame ? m_frame->GetZupView() : nullptr;
    if (!host)
        return;
    host->m_pOutputView = this;
    host->m_pOutputEdit1 = m_member;
    host->m_pOutputEdit2 = m_state;
}

void COutputView::FillAll()
{
    Clear();
    const QList<stLogicLine> *lines = Lines();
    if (!lines || lines->isEmpty())
        return;
    const CDocumentData &data = GetDocumentData();
    WriteRows(0, 0, ConsequentRows(data, *lines), PaletteColor(data.headerIO.ColorNo1),
              PaletteColor(data.headerIO.ColorNo2));
}
