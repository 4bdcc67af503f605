#pragma once

#include "editor/CLineWriter.h"
#include "editor/CLogicUndoHistory.h"
#include "editor/LineReadBack.h"
#include "editor/LogicAvailability.h"
#include "editor/LogicCandidates.h"
#include "editor/LogicStructure.h"
#include "editor/LogicTyping.h"
#include "model/CKeptFunction.h"
#include "ui/CPendingEditor.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CFunctionView;
class CLogicMargin;
class CLogicColumnAdapter;
class CLogicColumnEdit;
class CZupFunction;
class QMenu;
class QTextCursor;

// The logic column of a function window: the unit function's logic lines as
// indented, coloured text, text line i showing record i. The records are the
// truth: changes go to the records and are then written into the text, either
// whole (Render) or line by line (RewriteLine), always through CLineWriter.
// A plain-text edit lays out only the blocks that change or come into view,
// so a rewrite costs the same in a long function as in a short one.
class CZupREdit : public QPlainTextEdit
{
    Q_OBJECT

  public:
    // What an importer is doing with the lines; while it fills them the
    // function view leaves its candidate controls alone.
    enum BulkLoad { BulkLoadNone = 0, BulkLoadFilling = 1, BulkLoadClearing = 2 };
    // What lies under a point of a line.
    enum class Hit { Nothing = 0, Member = 1, State = 2, MarkArea = 3 };

    explicit CZupREdit(QWidget *parent = nullptr);
    ~CZupREdit() override;

    // The unit function shown and the function view the column sits in (may be null).
    void Attach(CZupFunction *function, CFunctionView *view);
    CZupFunction *Function() const { return m_function.Get(); }
    CFunctionView *FunctionView() const { return m_view; }
    CLogicMargin *Margin() const { return m_margin; }
    // The first and the last line in view, and where a line's text row lies in the viewport.
    qsizetype FirstVisibleLine() const;
    qsizetype LastVisibleLine() const;
    QRect LineRect(qsizetype line) const;

    // The writer for the document's current options and zoom.
    static CLineWriter MakeWriter();
    // The text form of a line as the version comparison lists it; needs no window.
    static QString GetLineText(const CZupFunction *function, qsizetype index);

    // Rebuilds the whole text from the records, keeping the selection and the first visible line.
    void Render();
    // Rebuilds the text as Render does, for a window that shows the records afresh (opened,
    // refreshed, zoomed): a long logic is written a share at a time, the lines down to the
    // selection and the view at once, the rest in later turns of the event loop, and the
    // antecedent and consequent columns follow once every line is there. Whatever works on the
    // lines meanwhile (input to the column, a command, a logic update lock) writes the rest first.
    void RenderInTurns();
    // Writes at once the lines a render in turns still owes; nothing when it owes none.
    void CompleteRender();
    bool RenderPending() const { return m_linesRendered.has_value(); }
    // Renders in turns once the events at hand are handled, unless a render comes first: a zoom
    // that a refresh of the windows follows, or a window restored while its document opens, is
    // drawn once.
    void RequestRender();
    // Writes the line at the insertion point, without a line break.
    void WriteLineText(qsizetype index);
    // Replaces the text of the line by a fresh writing of its record.
    void RewriteLine(qsizetype index);

    // Line addressing. GoToLine is 1-based and clamps; SelectLine is 0-based,
    // -1 meaning the caret line, and leaves the caret at the start of the line.
    void GoToLine(int line);
    void SelectLine(qsizetype line, bool withBreak);
    qsizetype GetCaretLineIndex() const;
    // The whole lines a selection covers: last - first + 1, or 0 with both set to 0.
    qsizetype GetSelectedLineRange(qsizetype &first, qsizetype &last) const;
    void SetCaretAt(qsizetype line, int64_t column);
    // Selects the text found at an offset of a part of a line, as a search hit.
    void SelectTextInPart(qsizetype line, int part, int64_t offset, const QString &text);
    // The caret line's column of the selection start and end.
    int64_t SelectionStartColumn() const;
    int64_t SelectionEndColumn() const;

    // New lines: a record of kind Empty at the index, offsets at the previous line's Next.
    void InsertBlankRecord(qsizetype index);
    // The caret line gets a line below it, with a blank record when asked.
    void OpenLineBelow(bool withRecord);
    // The first line of an empty logic: a blank record and its text line.
    void CreateFirstLine();

    // Widens FirstSelectedLine..LastSelectedLine to whole constructs.
    qsizetype ExtendSelectionToConstructs();
    // The range of whole statements a construct may be wrapped around; 0 when
    // the nesting would grow past the document's limit.
    qsizetype GetWrappableRange(bool store);
    // Whether the font command has parts to work on at the caret or in the selection.
    bool CanEditLogicFont() const;

    // Typed text back into the record of a line. False when the line cannot be
    // read or the text does not fit its record; the line then shows its record again.
    bool ReadLineBack(qsizetype index, const QString &text, bool showMessage);
    bool ReadCaretLineBack(bool showMessage);

    // Undo and redo of whole states of the lines. The history never crosses a
    // change of the lines made outside the column: see CLogicUndoHistory.
    void TakeUndoSnapshot();
    void ClearUndoHistory();
    // The whole logic gives way to the lines, as one undo step that also
    // brings back the Fn lines' children.
    void ReplaceWholeLogic(const QList<stLogicLine> &lines);
    void Undo();
    void Redo();
    // The column's own undo and redo: they also give the column the focus.
    void OnEditUndo();
    void OnEditRedo();
    // Undo and redo as the user asks for them, by key or menu: through the
    // frame's Edit command, which takes back an import or replace pass newer
    // than the column's own steps first; the column's own without a frame.
    void RequestUndo();
    void RequestRedo();
    const CLogicUndoHistory &UndoHistory() const { return m_history; }
    // The change in progress is over: the next change is an undo step of its own.
    void EndChange();
    // A change made for the column outside its typing and commands, such as a
    // line mark, as an undo step of its own: BeginOwnStep before it, EndChange
    // right after it. A change of several writes with other work between them
    // (a conversion that rewrites line after line) ends each write with
    // EndOwnStep, which takes the lines as they now are for the column's own.
    void BeginOwnStep();
    void EndOwnStep();

    // Hover tips: the line under a point, and what the tip says there.
    bool GetTipTextAt(const QPoint &point, QString &text, qsizetype *lineOut = nullptr) const;
    Hit HitTestPart(int x, const stLogicLine &record, qsizetype line) const;

    // The structural commands: constructs below the caret line, on the empty
    // line below the last line, as a new first line, in place of the caret
    // line; wrapping the selected lines; deleting lines, blocks, frames and
    // the selected lines. Each is one undo step, or empties the histories
    // when Fn lines come or go.
    void InsertConstructBelow(int kind);
    void InsertConstructHere(int kind);
    void InsertConstructFirst(int kind);
    void ReplaceConstruct(int kind);
    // kind If wraps into the then branch, Else into the else branch.
    void WrapSelection(int kind);
    void DeleteLine();
    void DeleteBlock();
    void DeleteFrame();
    void DeleteSelectedLines();

    // The line clipboard: whole lines travel as a block of records beside the text.
    static constexpr char kLineBlockMimeType[] = "application/x-zup-logic-lines";
    // False when nothing was copied: a selection of part of a construct is refused with a message.
    bool CopyLines();
    void CutLines();
    void PasteLines();
    // The records of the block on the clipboard; empty when there is none or it is refused.
    static QList<stLogicLine> ClipboardLines();

    // Leaving a changed line: its words are recorded and its Fn lines bound.
    // False while an Fn line without a name waits to be filled in.
    bool CommitLine(bool deleteEmpty);
    // 0 nothing to bind or an empty name reported, 1 not an Fn line, 2 bound or deleted.
    int CommitFnLine(qsizetype index, bool deleteEmpty);

    // The commands on the callee of the caret's Fn line: make a shared callee
    // individual, make a provisional placement fixed, choose among unit
    // functions of the same name.
    void OnIsolateSharedFunction();
    void OnFixProvisional();
    void OnSelectFunction();
    // The font of the caret part or of the selected lines, through the font dialog.
    void OnEditFont();
    void EditLogicFont();

    // Typing: the caret part selected, a selection kept inside one part, the
    // insertion format of a part set for what is typed next.
    void SelectCaretPart();
    void SnapSelectionToPart();
    void ApplyPartFont(const stCharFormat &format);
    stTypingState TypingState() const;
    // The text commands inside one part of the caret line, and whether they can act now.
    bool CanCutText() const;
    bool CanPasteText() const;
    void CutText();
    void DeleteText();
    void PasteText();

    // Input candidates for the caret: mode 1 for the candidate controls of the
    // view, 0 for the context menu. Returns the field's code.
    int CollectInputCandidates(int mode);
    // Inserts candidate i of CandidateTexts as typed text; false when there is none.
    bool InsertCandidate(qsizetype index);
    // Any text at the caret as typed text of the caret line, in the logic font.
    void InsertNegationMark(const QString &text);
    void OnHankakuNegation();
    void OnZenkakuNegation();
    // The state-transition attribute of an if or switch line: 0 none, 1 state, 2 event.
    void SetSttAttribute(uint8_t value);
    void OnRegisterThisMemberName();
    bool CanRegisterMemberName();

    // The context menu for the caret or the selection, texted and enabled;
    // its items run their commands. The caller owns it.
    QMenu *CreateContextMenu();
    // Runs the command of a context-menu item; false for an id it does not know.
    bool RunCommand(int command);
    stMenuState MenuState() const;

    // What the header form of the window sees of the column.
    CLogicColumnEdit *ColumnEdit();

    // Telling the antecedent and consequent columns which rows changed.
    void RefreshColumns();
    void InsertColumnRows(qsizetype first, qsizetype count);
    void DeleteColumnRows(qsizetype first, qsizetype count);
    void RefreshColumnRow(qsizetype line);

    void ClearStatusText();

    qsizetype CaretLine = 0;
    qsizetype FirstSelectedLine = 0;
    qsizetype LastSelectedLine = 0;
    bool LineTextChanged = false;
    int CandidateKind = 0;
    bool MessageBoxShown = false;
    bool FnLinesChanged = false;
    bool AskingSameName = false;
    // The right-click menu asks for the arrow cursor until the next left-button release.
    bool ArrowCursorWanted = false;
    int BulkLoadState = BulkLoadNone;
    QString LastTipText;
    QStringList CandidateTexts;
    int CandidateSeparator = 0;
    bool NegationMarkAllowed = false;
    bool SameNameSelectable = false;

  Q_SIGNALS:
    // For the antecedent and consequent columns.
    void ColumnsRefreshRequested();
    void ColumnRowsInserted(qsizetype first, qsizetype count);
    void ColumnRowsDeleted(qsizetype first, qsizetype count);
    void ColumnRowRefreshRequested(qsizetype line);
    // The view scrolled; released is true when the user let go of the scroll thumb.
    void LogicScrolled(bool released);

  protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

  public:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    // Room left of the text for the marks, and for the line numbers while the document
    // shows them; every render takes the setting again, so open windows follow its changes.
    void ApplyLineNumberMargin();
    using LineOperation = std::function<stLineEdit(QList<stLogicLine> &)>;
    // What a commit does with an Fn line that has no name.
    enum class EmptyFnLine { Delete, Report, Wait };
    bool Commit(EmptyFnLine empty);
    // An Fn line whose name was erased calls its callee no more, and the child goes,
    // also while the line waits for a new name: what is saved meanwhile reads back as held.
    void ReleaseErasedCallees();
    // A save takes the edit in progress as leaving the line does, except that
    // an Fn line still without a name waits for it where it stands, unasked.
    // A save of plain values leaves the Fn lines, whose commit creates or links
    // a unit function, as typed. True when it left them so.
    bool CommitBeforeSave(CPendingEditor::Scope scope);
    // An Fn line with a name whose commit would create or link its callee: the
    // caret's, or one still calling nothing. A line still without a name is none.
    bool HasFnLineToBind() const;
    // The frame of a structural command: snapshot, change, text, caret, columns.
    void RunEdit(const LineOperation &operation, const std::function<void(stLineEdit &)> &beforeWrite = {});
    // The frame of a delete command: one undo step, whether or not anything goes.
    void RunDelete(const LineOperation &operation, const std::function<void(stLineEdit &)> &beforeWrite = {});
    void WriteEditedLines(const stLineEdit &edit, qsizetype oldCount);
    void PlaceCaret(const stLineEdit &edit);
    void SelectLines(qsizetype first, qsizetype last);
    void AfterFnLinesChanged();
    void ShowWarning(const QString &text);
    // Grays the enabled delete and paste items whose edit would break the notation's rules.
    void GrayEditsThatBreakRules(stMenuEnabling &enabling) const;
    bool AskSameName();
    void InsertRuns(QTextCursor &cursor, const stWrittenLine &written);
    void WriteLineAt(QTextCursor &cursor, qsizetype index);
    void ApplyWrittenOffsets(stLogicLine &line, const stWrittenLine &written) const;
    QString BlockText(qsizetype line) const;
    int BlockStart(qsizetype line) const;
    void SetModified() const;
    // The caret's Fn line, with CaretLine set to it; null on another line.
    stLogicLine *CaretFnLine();
    void AfterHistoryStep();
    bool ShowTip(const QPoint &viewportPoint, const QPoint &globalPoint);
    bool OpenLinkAt(int position);
    void PaintGuides(QPainter &painter);
    static QMenu *CandidateSubmenu(QMenu *menu);
    bool AcceptsInputMethod() const;
    void MarkLineChanged();
    // The line typed into since the last commit, which the caret may have left
    // already (a click moves it before the commit runs); else the caret line.
    qsizetype LineLeft() const;
    void ApplyInsertionFormat(const stTypingState &state, bool storeEmptyFormat);
    // Reads the changed caret line back and commits it; false when the caret must stay.
    bool CommitForKey();
    void PutCaretInLine(qsizetype line, int64_t column);
    void RunKeyAction(KeyAction action, const stTypingState &state, QKeyEvent *event);
    void TypeText(const QString &text);
    // Whether the part that typing writes into takes that many characters more; if not,
    // the user is told and nothing changes, so that a refused key takes no undo step.
    bool TakesTypedText(const stTypingState &state, qsizetype length);
    void PageUp(const stTypingState &state);
    void PageDown(const stTypingState &state, QKeyEvent *event);
    void MoveLine(int step, const stTypingState &state, QKeyEvent *event);
    void MoveWordInPart(bool left, const stTypingState &state, QKeyEvent *event);
    void EditSelectedText(bool toClipboard);
    void ShowError(const QString &text);
    void UpdateCursorShape();
    void RecordReplacePoint() const;
    void InsertAsTyped(const QString &text, const stCharFormat &format);
    // Both renders: the lines from the first on, the first share only when in turns.
    void StartRender(bool inTurns);
    // Writes lines first..end - 1 of the unit function at the cursor, one text line each.
    void WriteLines(QTextCursor &cursor, qsizetype first, qsizetype end);
    // The lines a render in turns writes at once: every line down to the view and past the
    // selection, at least a share.
    qsizetype WriteFirstShare(QTextCursor &cursor, int selectionEnd, int firstVisible);
    // Appends the lines a render in turns owes, up to line end - 1; the columns follow the last.
    void WriteOwedLines(qsizetype end);
    // Once the lines are written, and again after each step, the undo history prepares what
    // its next step takes (the revision, the spare copy of the lines) a share at a time
    // between turns of the event loop, before the next keystroke needs it.
    void ScheduleStepShare();
    void ScheduleNextShare();

    CKeptFunction m_function;
    CFunctionView *m_view = nullptr;
    CLogicUndoHistory m_history;
    // The step begun by BeginOwnStep, until EndChange.
    std::optional<CLogicUndoHistory::COwnWrite> m_ownStep;
    std::unique_ptr<CLogicColumnAdapter> m_adapter;
    int m_pressPosition = -1;
    // The part a double click selected, kept through the release that follows it.
    std::optional<QTextCursor> m_partSelectedByDoubleClick;
    CLogicMargin *m_margin = nullptr;
    bool m_renderRequested = false;
    // The lines a render in turns has written so far; none when it owes none.
    std::optional<qsizetype> m_linesRendered;
    // Told to each later share, so that a share of a render that gave way writes nothing.
    quint64 m_renderNumber = 0;
    // The line typed into since the last commit; -1 when none.
    qsizetype m_typedLine = -1;
    // Last, so that it is gone before anything its commit uses.
    CPendingEditor m_pendingText{
        CPendingEditor::Commit([this](CPendingEditor::Scope scope) { return CommitBeforeSave(scope); })};
};
