/*
 * Keeps the antecedent rows in step with the logic lines, row index for line index. A full fill
 * writes the rows of the whole list, while inserting, deleting and refreshing work on a range.
 * Those three first ask whether a fill is still pending and, if so, run FillAll instead: it reads
 * the current lines and so covers the change they were called for.
 */
#include "editor/CInputView.h"

#include "editor/CFunctionWindowHost.h"
#include "editor/CRichEditCtrlEx.h"
#include "model/CDocumentData.h"

#include <QLabel>

namespace {

enum InputControlId { InputMemberId = 1097, InputStateId = 1200, InputLabelId = 1028 };

} // namespace

CInputView::CInputView(CZupFunction *function, CFunctionWindowHost *host, QWidget *parent)
    : CSideColumnView(function, host, InputMemberId, InputStateId, InputLabelId, parent)
{
    setObjectName(QStringLiteral("CInputView"));
    m_label->setText(ColumnLabel(u"Antecedent"));
}

void CInputView::Register()
{
    if (m_host)
        m_host->SetAntecedentColumn(this, m_member, m_state);
}

void CInputView::FillAll()
{
    // Clearing comes before the early return, so that a function without lines leaves no old rows
    // behind.
    Clear();
    const QList<stLogicLine> *lines = Lines();
    if (!lines || lines->isEmpty())
        return;
    WriteAllRows(AntecedentRows(GetDocumentData(), *lines, 0, lines->size()),
                 GetDocumentData().headerIO.Color1, GetDocumentData().headerIO.Color2);
}

void CInputView::InsertLines(qsizetype first, qsizetype count)
{
    if (FillPending()) {
        FillAll();
        return;
    }
    const QList<stLogicLine> *lines = Lines();
    if (!lines)
        return;
    // The lines must already be in the function: the rows are built from indexes first to first +
    // count - 1. The 0 means that no existing row is replaced, where RefreshLine passes 1.
    WriteRows(first, 0, AntecedentRows(GetDocumentData(), *lines, first, count),
              GetDocumentData().headerIO.Color1, GetDocumentData().headerIO.Color2);
}

void CInputView::DeleteLines(qsizetype first, qsizetype count)
{
    if (FillPending()) {
        FillAll();
        return;
    }
    RemoveRows(first, count);
}

void CInputView::RefreshLine(qsizetype line)
{
    if (FillPending()) {
        FillAll();
        return;
    }
    const QList<stLogicLine> *lines = Lines();
    if (!lines || line < 0 || line >= lines->size())
        return;
    const uint32_t member = GetDocumentData().headerIO.Color1;
    const uint32_t state = GetDocumentData().headerIO.Color2;
    // Kinds that fall to the default keep their row as it is. An else is among them, because its
    // row is rewritten together with its if.
    switch ((*lines)[line].ConstNo) {
    case LineKind::If: {
        WriteRows(line, 1, AntecedentRows(GetDocumentData(), *lines, line, 1), member, state);
        // The else of this if, found by nesting, restates it.
        const qsizetype elseLine = MatchingElse(*lines, line);
        if (elseLine >= 0)
            WriteRows(elseLine, 1, AntecedentRows(GetDocumentData(), *lines, elseLine, 1), member, state);
        return;
    }
    case LineKind::Fn:
    case LineKind::Do:
    case LineKind::Comment:
    case LineKind::TransitState:
    case LineKind::Attribute:
    case LineKind::Switch:
    case LineKind::Case:
        WriteRows(line, 1, AntecedentRows(GetDocumentData(), *lines, line, 1), member, state);
        return;
    default:
        return;
    }
}
