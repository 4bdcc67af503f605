/*
 * Fills a side column with the rows ConsequentRows makes from the function's lines, in the
 * document's first two colours. CSideColumnView supplies the controls, the lines and the row
 * writing.
 */
#include "editor/COutputView.h"

#include "editor/CFunctionWindowHost.h"
#include "editor/CRichEditCtrlEx.h"
#include "model/CDocumentData.h"
#include "model/Palette.h"

#include <QLabel>

namespace {

enum OutputControlId { OutputMemberId = 1199, OutputStateId = 1098, OutputLabelId = 1036 };

} // namespace

COutputView::COutputView(CZupFunction *function, CFunctionWindowHost *host, QWidget *parent)
    : CSideColumnView(function, host, OutputMemberId, OutputStateId, OutputLabelId, parent)
{
    setObjectName(QStringLiteral("COutputView"));
    m_label->setText(ColumnLabel(u"Consequent"));
}

void COutputView::Register()
{
    if (m_host)
        m_host->SetConsequentColumn(this, m_member, m_state);
}

void COutputView::FillAll()
{
    // Cleared before the lines are looked at, so that a function without lines ends with an empty
    // column.
    Clear();
    const QList<stLogicLine> *lines = Lines();
    if (!lines || lines->isEmpty())
        return;
    const CDocumentData &data = GetDocumentData();
    WriteAllRows(ConsequentRows(data, *lines), PaletteColor(data.headerIO.ColorNo1),
                 PaletteColor(data.headerIO.ColorNo2));
}
