#pragma once

#include "editor/CLogicColumnEdit.h"

class CZupREdit;

// The header form's view of a logic column: the frame's edit commands,
// searches and jumps reach the column through it.
class CLogicColumnAdapter : public CLogicColumnEdit
{
  public:
    explicit CLogicColumnAdapter(CZupREdit &edit) : m_edit(edit) {}

    QWidget *EditWidget() override;
    qsizetype CaretLine() const override;
    bool SelectionSpansLines() const override;
    qsizetype SelectionStart() const override;
    qsizetype SelectionEnd() const override;
    bool IsTextEmpty() const override;
    bool CanUndoEdit() const override;
    QString SelectedText() const override;

    bool CanCutText() const override;
    bool CanPasteText() const override;

    void CopyLines() override;
    void CutText() override;
    void PasteText() override;
    void DeleteText() override;
    void UndoEdit() override;
    void RedoEdit() override;
    void SelectAllText() override;
    void Render() override;
    void GoToLine(int line) override;

  private:
    CZupREdit &m_edit;
};
