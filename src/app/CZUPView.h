#pragma once

#include "model/CZupFunction.h"
#include "ui/CPendingEditor.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class CChildFrame;
class CFunctionWindowEditCommands;
class CFunctionWindowJumpTargets;
class CFunctionWindowSizes;
class CHeaderEffortFields;
class CHeaderFields;
class CHeaderFormControls;
class CHeaderOutlinePosition;
class CLogicColumnEdit;
class CZUPDoc;
class CZup2RtfView;
class QTextEdit;

// The header form (form 594): row 0 of a function window. It shows and edits
// the header of the window's unit function, which it reads afresh for every
// operation, and it is the window's hub: the other panes register with it,
// and the frame's edit commands, searches and jumps reach the window through it.
// Each concern is a part of its own that the form owns: its controls, the
// outline position, the fields, the efforts, the window's sizes, the edit
// commands and the jump targets.
class CZUPView : public QWidget
{
    Q_OBJECT

  public:
    CZUPView(CZUPDoc &document, QWidget *parent = nullptr);
    ~CZUPView() override;

    CZUPDoc *GetDocument() const { return m_document; }
    // The unit function of the window, or null.
    CZupFunction *GetFunction() const;
    // The function window this header belongs to, or null while it is not placed in one.
    CChildFrame *GetParentFrame() const;
    // The control with that id of the form, or null.
    QWidget *Control(int id) const;

    // Set-up and refresh.
    void OnInitialUpdate();
    // Puts every field back from the unit function.
    void OnUpdate();

    // The window was opened from an index node at that path: the form shows that position.
    void PinOutlinePosition(const OutlinePath &path);
    bool IsOutlinePinned() const;
    const OutlinePath &PinnedOutlinePosition() const;
    void OnBnClickedMoveUp();
    void OnBnClickedMoveDown();
    void OnBnClickedMoveChild();
    void OnBnClickedMoveParent();
    void OnEnKillfocusEditId();

    // Field editing.
    void OnEnKillfocusEditName();
    void OnCbnSelchangeAttribute();
    void OnEnKillfocusEditOwnEffort();
    bool CanUndoOwnEffort() const;
    void UndoOwnEffort();

    // Header height, control layout and column widths.
    void ExpandHeader();
    void LayoutControls(int width);
    void SetSideColumnWidth(int side, int width);
    void BalanceSideColumns();
    // Stores the window's row and column sizes in its unit function, and in the
    // shared sizes that the other open windows then take, when they are shared.
    void SaveColumnWidths();

    // The first line, at most 256 characters, of the focused control's selection;
    // the buffer stays as it is when no control applies.
    void GetSelectedText(QString &buffer) const;
    void SelectOutlineNumberHit(bool activate);
    // A find hit in a header line field (name, unique label, requirement ids, code
    // symbol) selected in that field; false for a hit of another kind.
    bool SelectFieldHit(int kind, const QString &text, int count, qsizetype expectedStart);

    // A jump into this window: the 1-based logic line, or 0 and the header field's code.
    void JumpTo(int line, int fieldCode);

    // The window's commands reach its header form before the frame: true when
    // the form carried the command out.
    bool RouteCommand(int commandId);
    // The form's enabling of a command, or nothing when the form leaves it to the frame.
    std::optional<bool> CommandEnabled(int commandId) const;

    // The window's other panes, set by those panes as they are built.
    QWidget *m_pInputView = nullptr;
    QWidget *m_pOutputView = nullptr;
    QWidget *m_pFunctionView = nullptr;
    QWidget *m_pContentView = nullptr;
    CZup2RtfView *m_pBottomPane = nullptr;
    QWidget *m_pLastRichPane = nullptr;
    QTextEdit *m_pInputEdit1 = nullptr;
    QTextEdit *m_pInputEdit2 = nullptr;
    QTextEdit *m_pOutputEdit1 = nullptr;
    QTextEdit *m_pOutputEdit2 = nullptr;
    CLogicColumnEdit *m_pLogicEdit = nullptr;

    int m_bInitialized = 0;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void ConnectControls();
    // The fields that take their text when left take what is typed in them, as
    // leaving them would: the own effort always, the name and the outline
    // number, whose commits rename and move, only when the scope takes
    // everything. True when typed text was left in a field.
    bool CommitTypedFields(CPendingEditor::Scope scope);

    CZUPDoc *m_document;
    std::unique_ptr<CHeaderFormControls> m_controls;
    std::unique_ptr<CHeaderOutlinePosition> m_outline;
    std::unique_ptr<CHeaderFields> m_fields;
    std::unique_ptr<CHeaderEffortFields> m_effort;
    std::unique_ptr<CFunctionWindowSizes> m_sizes;
    std::unique_ptr<CFunctionWindowEditCommands> m_editCommands;
    std::unique_ptr<CFunctionWindowJumpTargets> m_jumpTargets;
    // Last, so that it is gone before the parts its commit uses.
    CPendingEditor m_pendingText{
        CPendingEditor::Commit([this](CPendingEditor::Scope scope) { return CommitTypedFields(scope); })};
};
