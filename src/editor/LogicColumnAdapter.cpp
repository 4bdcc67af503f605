/*
 * Forwards the commands and queries of the header form to one CZupREdit. It keeps nothing but a
 * reference, so answers reflect the edit at the moment of the call and the edit must outlive the
 * adapter.
 */
#include "editor/LogicColumnAdapter.h"

#include "editor/CZupREdit.h"

QWidget *CLogicColumnAdapter::EditWidget()
{
    return &m_edit;
}

qsizetype CLogicColumnAdapter::CaretLine() const
{
    return m_edit.GetCaretLineIndex();
}

bool CLogicColumnAdapter::SelectionSpansLines() const
{
    // The call needs both variables for the range, but the returned count alone answers the
    // question.
    qsizetype first = 0;
    qsizetype last = 0;
    return m_edit.GetSelectedLineRange(first, last) > 0;
}

qsizetype CLogicColumnAdapter::SelectionStart() const
{
    return m_edit.textCursor().selectionStart();
}

qsizetype CLogicColumnAdapter::SelectionEnd() const
{
    return m_edit.textCursor().selectionEnd();
}

bool CLogicColumnAdapter::IsTextEmpty() const
{
    return m_edit.document()->isEmpty();
}

bool CLogicColumnAdapter::CanUndoEdit() const
{
    return m_edit.UndoHistory().CanUndo();
}

QString CLogicColumnAdapter::SelectedText() const
{
    // Qt separates the paragraphs in this text with U+2029, not with a newline.
    return m_edit.textCursor().selectedText();
}

bool CLogicColumnAdapter::CanCutText() const
{
    return m_edit.CanCutText();
}

bool CLogicColumnAdapter::CanPasteText() const
{
    return m_edit.CanPasteText();
}

void CLogicColumnAdapter::CopyLines()
{
    m_edit.CopyLines();
}

void CLogicColumnAdapter::CutText()
{
    m_edit.CutText();
}

void CLogicColumnAdapter::PasteText()
{
    m_edit.PasteText();
}

void CLogicColumnAdapter::DeleteText()
{
    m_edit.DeleteText();
}

void CLogicColumnAdapter::UndoEdit()
{
    m_edit.OnEditUndo();
}

void CLogicColumnAdapter::RedoEdit()
{
    m_edit.OnEditRedo();
}

void CLogicColumnAdapter::SelectAllText()
{
    // selectAll covers what the document holds at that moment, so it has to come last.
    m_edit.CompleteRender();
    m_edit.EndChange();
    m_edit.selectAll();
}

void CLogicColumnAdapter::Render()
{
    m_edit.RenderInTurns();
}

void CLogicColumnAdapter::GoToLine(int line)
{
    // SelectLine is not told the line number, so the jump has to come first.
    m_edit.GoToLine(line);
    m_edit.SelectLine(-1, true);
}
