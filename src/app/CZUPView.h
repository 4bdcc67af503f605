#pragma once

#include "model/CZupFunction.h"

#include <QString>
#include <QWidget>

#include <initializer_list>
#include <map>
#include <optional>

class CChildFrame;
class CEditEx;
class CFloatEdit;
class CLogicColumnEdit;
class CZUPDoc;
class CZup2RtfView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The header form (form 594): row 0 of a function window. It shows and edits
// the header of the window's unit function, which it reads afresh for every
// operation, and it is the window's hub: the other panes register with it,
// and the frame's edit commands, searches and jumps reach the window through it.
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
    void SetFormTexts();

    // The outline position the form stands for: the pinned one, else the
    // primary or the smallest one of its unit function; false when it has none.
    bool GetOutlinePosition(OutlinePath &position) const;
    QString GetOutlineNumberText() const;
    void RefreshOutlineNumber();
    void UpdateFrameTitle();
    // The window was opened from an index node at that path: the form shows that position.
    void PinOutlinePosition(const OutlinePath &path);
    bool IsOutlinePinned() const { return m_bOutlinePinned; }
    const OutlinePath &PinnedOutlinePosition() const { return m_OutlinePosition; }

    // Field editing.
    void RefreshAttributeCombo();
    void RefreshEffortFields();
    void RefreshReason();
    void RefreshOmitReason();
    void OnEnKillfocusEditName();
    void OnCbnSelchangeAttribute();
    void OnEnChangeCodeSymbol();
    void OnEnChangeReason();
    void OnBnClickedOmitReason();
    void OnBnClickedReasonDetail();
    void OnEnKillfocusEditOwnEffort();
    void OnCbnSelchangeOwnEffortUnit();
    void OnCbnSelchangeTotalUnit();
    bool CanUndoOwnEffort() const;
    void UndoOwnEffort();

    // Moving the unit function from the header.
    static QString MakeSwapTarget(const QString &outlineNumber, bool up);
    static QString MakeMoveChildTarget(const QString &outlineNumber);
    // Shows the refusal and returns an empty target at the top level or for an unplaced label.
    static QString MakeMoveParentTarget(const QString &outlineNumber);
    void MoveToOutlineNumber(const QString &target);
    void OnBnClickedMoveUp();
    void OnBnClickedMoveDown();
    void OnBnClickedMoveChild();
    void OnBnClickedMoveParent();
    void OnEnKillfocusEditId();

    // Header height, control layout and column widths.
    // 34 pixels at 96 logical pixels per inch, in proportion at other densities.
    static int MinimumHeaderHeight(int logicalDpi);
    int GetFullHeaderHeight() const;
    void ApplyHeaderHeight();
    void ExpandHeader();
    void OnBnClickedOpenClose();
    void FitHeaderHeight();
    void LayoutControls(int width);
    void SetSideColumnWidth(int side, int width);
    void BalanceSideColumns();
    void SaveColumnWidths();

    // Edit commands of the window, for the control with the focus.
    bool CanCopy() const;
    bool CanCut() const;
    bool CanDelete() const;
    bool CanPaste() const;
    bool CanSelectAll() const;
    bool CanUndo() const;
    void Copy();
    void Cut();
    void Paste();
    void SelectAll();
    void Undo();
    void Redo();
    void Delete();
    // The first line, at most 256 characters, of the focused control's selection;
    // the buffer stays as it is when no control applies.
    void GetSelectedText(QString &buffer) const;
    void SelectOutlineNumberHit(bool activate);
    void SelectNameHit(const QString &text, int count, qsizetype expectedStart);
    void SelectRequirementHit(const QString &text, int count, qsizetype expectedStart);
    void SelectCodeSymbolHit(const QString &text, int count, qsizetype expectedStart);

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
    int m_bHeaderApplied = 0;
    uint8_t m_bSidesBalanced = 0;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void BuildControls();
    void LeaveNameField();
    void ConnectControls();
    CZupFunction *OutlineFunction() const;
    bool FocusIs(std::initializer_list<int> ids) const;
    QLineEdit *FocusedField(std::initializer_list<int> ids) const;
    QTextEdit *FocusedSideEdit() const;
    bool LogicHasFocus() const;
    bool LogicSelectionUsable() const;
    bool LogicCanCut() const;
    bool LogicCanPaste() const;
    bool FocusInWindow() const;
    void ShowOwnEffort();
    void ShowTotals();
    void SetOpenCloseText(bool open);
    void SetHeaderHeight(int height);
    void SetHeaderRow(int height);
    void SetNestedColumns(int left, int middle, int right);
    // Puts the caret on the logic line in the logic column.
    void GoToLogicLine(int line);

    CZUPDoc *m_document;
    std::map<int, QWidget *> m_controls;
    CEditEx *m_editOutlineNumber = nullptr;
    CEditEx *m_editName = nullptr;
    CEditEx *m_editRequirement = nullptr;
    CEditEx *m_editUniqueLabel = nullptr;
    CEditEx *m_editCodeSymbol = nullptr;
    CEditEx *m_editSubtotal = nullptr;
    CEditEx *m_editTotal = nullptr;
    CFloatEdit *m_editOwnEffort = nullptr;
    QLineEdit *m_editReason = nullptr;
    QComboBox *m_comboAttribute = nullptr;
    QComboBox *m_comboOwnEffortUnit = nullptr;
    QComboBox *m_comboTotalUnit = nullptr;
    QCheckBox *m_chkOmitReason = nullptr;
    QPushButton *m_btnOpenClose = nullptr;
    QGroupBox *m_wndFullHeader = nullptr;
    // Asking whether the field can undo forgets it once the field's own undo is possible.
    mutable float m_fPrevOwnEffort = -1.0f;
    OutlinePath m_OutlinePosition;
    uint8_t m_bOutlinePinned = 0;
    uint8_t m_bReasonNotify = 1;
    // The reason field shows the shortened first line of a reason of several lines.
    bool m_bReasonShortened = false;
};
