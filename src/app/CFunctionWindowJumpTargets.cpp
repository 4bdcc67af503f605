#include "app/CFunctionWindowJumpTargets.h"

#include "app/CChildFrame.h"
#include "app/CEditEx.h"
#include "app/CFloatEdit.h"
#include "app/CHeaderFormControls.h"
#include "app/CZUPView.h"
#include "editor/CFunctionView.h"
#include "editor/CLogicColumnEdit.h"
#include "editor/CZupREdit.h"

CFunctionWindowJumpTargets::CFunctionWindowJumpTargets(CZUPView &view, CHeaderFormControls &controls)
    : m_view(view), m_controls(controls)
{
}

void CFunctionWindowJumpTargets::SelectOutlineNumberHit(bool activate)
{
    CEditEx *field = m_controls.OutlineNumber();
    if (activate) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    } else {
        field->setCursorPosition(0);
    }
}

void CFunctionWindowJumpTargets::SelectNameHit(const QString &text, int count, qsizetype expectedStart)
{
    if (count != 0)
        m_controls.Name()->setFocus(Qt::OtherFocusReason);
    SelectOccurrenceInEdit(*m_controls.Name(), text, count, expectedStart);
}

void CFunctionWindowJumpTargets::SelectRequirementHit(const QString &text, int count, qsizetype expectedStart)
{
    if (count != 0)
        m_controls.Requirement()->setFocus(Qt::OtherFocusReason);
    SelectOccurrenceInEdit(*m_controls.Requirement(), text, count, expectedStart);
}

void CFunctionWindowJumpTargets::SelectCodeSymbolHit(const QString &text, int count, qsizetype expectedStart)
{
    if (count > 0)
        m_controls.CodeSymbol()->setFocus(Qt::OtherFocusReason);
    SelectOccurrenceInEdit(*m_controls.CodeSymbol(), text, count, expectedStart);
}

void CFunctionWindowJumpTargets::GoToLogicLine(int line)
{
    CChildFrame *frame = m_view.GetParentFrame();
    QWidget *logic = frame ? frame->RowView(CChildFrame::ViewKind::Logic) : nullptr;
    if (CLogicColumnEdit *edit = m_view.m_pLogicEdit) {
        edit->GoToLine(line);
        edit->EditWidget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (auto *view = qobject_cast<CFunctionView *>(logic)) {
        view->LogicEdit()->ColumnEdit()->GoToLine(line);
        view->LogicEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (logic)
        logic->setFocus(Qt::OtherFocusReason);
}

void CFunctionWindowJumpTargets::JumpTo(int line, int fieldCode)
{
    if (line != 0) {
        GoToLogicLine(line);
        return;
    }
    constexpr int kContentField = 5;
    constexpr int kOwnEffortField = 4;
    constexpr int kRequirementField = 3;
    constexpr int kNameField = 2;
    QWidget *target = m_controls.OutlineNumber();
    switch (fieldCode) {
    case kContentField:
        target = m_view.m_pContentView;
        break;
    case kOwnEffortField:
        target = m_controls.OwnEffort();
        break;
    case kRequirementField:
        target = m_controls.Requirement();
        break;
    case kNameField:
        target = m_controls.Name();
        break;
    default:
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}
