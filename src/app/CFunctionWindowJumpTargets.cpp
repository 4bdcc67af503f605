/*
 * Puts the focus, and where there is text to show the caret or selection, at one place inside a
 * function window. Search hits come in by their kind, which is mapped to a header edit; jumps come
 * in as a line number, with a field code that counts only when the line is 0. Nothing is
 * remembered between calls: the class holds references to the view and its controls, which must
 * outlive it.
 */
#include "app/CFunctionWindowJumpTargets.h"

#include "app/CChildFrame.h"
#include "app/CEditEx.h"
#include "app/CFloatEdit.h"
#include "app/CHeaderFormControls.h"
#include "app/CZUPView.h"
#include "editor/CFunctionView.h"
#include "editor/CLogicColumnEdit.h"
#include "editor/CZupREdit.h"
#include "model/stSearchHit.h"

CFunctionWindowJumpTargets::CFunctionWindowJumpTargets(CZUPView &view, CHeaderFormControls &controls)
    : m_view(view), m_controls(controls)
{
}

void CFunctionWindowJumpTargets::SelectOutlineNumberHit(bool activate)
{
    // Without activation only the caret goes back to the start, and the focus stays where the user
    // has it.
    CEditEx *field = m_controls.OutlineNumber();
    if (activate) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    } else {
        field->setCursorPosition(0);
    }
}

CEditEx *CFunctionWindowJumpTargets::FieldOfHit(int kind) const
{
    switch (kind) {
    case stSearchHit::Name:
        return m_controls.Name();
    case stSearchHit::UniqueLabel:
        return m_controls.UniqueLabel();
    case stSearchHit::Requirements:
        return m_controls.Requirement();
    case stSearchHit::CodeSymbol:
        return m_controls.CodeSymbol();
    default:
        return nullptr;
    }
}

bool CFunctionWindowJumpTargets::SelectFieldHit(int kind, const QString &text, int count,
                                                qsizetype expectedStart)
{
    CEditEx *field = FieldOfHit(kind);
    if (!field)
        return false;
    // A count of 0 or less still reaches the selection call below, but leaves the focus alone.
    if (count > 0)
        field->setFocus(Qt::OtherFocusReason);
    SelectOccurrenceInEdit(*field, text, count, expectedStart);
    return true;
}

void CFunctionWindowJumpTargets::GoToLogicLine(int line)
{
    CChildFrame *frame = m_view.GetParentFrame();
    QWidget *logic = frame ? frame->RowView(CChildFrame::ViewKind::Logic) : nullptr;
    // The view's own logic edit comes first. Only without one is the frame's logic row tried, and
    // a row of another type merely gets the focus, with the line dropped.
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
    // Default for codes outside 2 to 5: JumpTo(0, 7) ends in the outline number.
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
