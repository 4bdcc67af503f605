// The structural commands, the line clipboard, the commit of a line and the
// context menu of the logic column.

#include "catalogue/CMessageCatalog.h"
#include "editor/CEditorShell.h"
#include "editor/CFunctionView.h"
#include "editor/CLogicUpdateLock.h"
#include "editor/CZupREdit.h"
#include "editor/CommandIds.h"
#include "editor/FnLineCommit.h"
#include "editor/LineReadBack.h"
#include "editor/LogicColumnAdapter.h"
#include "editor/LogicLineGeometry.h"
#include "editor/LogicMenus.h"
#include "editor/LogicRules.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CFnChildSync.h"
#include "model/CLogicLineCodec.h"
#include "model/CZupFunction.h"
#include "model/WordUses.h"
#include "model/stReplacePoint.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <memory>

namespace {

namespace Ed = EditorCommand;

// These two warnings exist in Japanese only.
const QString kEmptyFnDeleted = QStringLiteral("Fnが空欄のため削除します。");
const QString kEmptyFnFillIn = QStringLiteral("Fnが空欄です。\nFnを記載して下さい。");

// One row of the tables below, which let RunCommand turn a menu command into the line kind that
// the edit methods take.
struct stKindCommand
{
    int command;
    int kind;
};

// Case, ExitLp and DoNothing appear in this table alone, so those kinds can be added only below an
// existing line and not as a first line or by replacing.
constexpr stKindCommand kBelowCommands[] = {
    {Ed::InsertFnBelow, LineKind::Fn},
    {Ed::InsertIfBelow, LineKind::If},
    {Ed::InsertDoBelow, LineKind::Do},
    {Ed::InsertSwitchBelow, LineKind::Switch},
    {Ed::InsertCaseBelow, LineKind::Case},
    {Ed::InsertLoopBelow, LineKind::Loop},
    {Ed::InsertExitlpBelow, LineKind::ExitLp},
    {Ed::InsertDoNothingBelow, LineKind::DoNothing},
    {Ed::InsertCommentBelow, LineKind::Comment},
    {Ed::InsertBlankLineBelow, LineKind::Blank},
    {Ed::InsertWhileBelow, LineKind::While},
    {Ed::InsertForBelow, LineKind::For},
    {Ed::InsertTransitState, LineKind::TransitState},
    {Ed::InsertAttribute, LineKind::Attribute},
};
constexpr stKindCommand kHereCommands[] = {
    {Ed::InsertFnHere, LineKind::Fn},           {Ed::InsertIfHere, LineKind::If},
    {Ed::InsertDoHere, LineKind::Do},           {Ed::InsertSwitchHere, LineKind::Switch},
    {Ed::InsertLoopHere, LineKind::Loop},       {Ed::InsertWhileHere, LineKind::While},
    {Ed::InsertForHere, LineKind::For},         {Ed::InsertCommentHere, LineKind::Comment},
    {Ed::InsertBlankLineHere, LineKind::Blank},
};
constexpr stKindCommand kFirstCommands[] = {
    {Ed::InsertFnFirst, LineKind::Fn},           {Ed::InsertIfFirst, LineKind::If},
    {Ed::InsertDoFirst, LineKind::Do},           {Ed::InsertLoopFirst, LineKind::Loop},
    {Ed::InsertWhileFirst, LineKind::While},     {Ed::InsertForFirst, LineKind::For},
    {Ed::InsertCommentFirst, LineKind::Comment}, {Ed::InsertBlankLineFirst, LineKind::Blank},
};
constexpr stKindCommand kReplaceCommands[] = {
    {Ed::ReplaceWithFn, LineKind::Fn},
    {Ed::ReplaceWithDo, LineKind::Do},
    {Ed::ReplaceWithTransitState, LineKind::TransitState},
    {Ed::ReplaceWithAttribute, LineKind::Attribute},
};
constexpr stKindCommand kWrapCommands[] = {
    {Ed::WrapInIfElse, LineKind::If}, {Ed::WrapInElseEndif, LineKind::Else},
    {Ed::WrapInLoop, LineKind::Loop}, {Ed::WrapInWhile, LineKind::While},
    {Ed::WrapInFor, LineKind::For},
};

// Gives -1 for a command that is not in the table. RunCommand tests for kind >= 0, so a kind
// listed in a table must not be negative.
template <std::size_t N> int KindOf(const stKindCommand (&table)[N], int command)
{
    for (const stKindCommand &row : table) {
        if (row.command == command)
            return row.kind;
    }
    return -1;
}

} // namespace

// ---- The frame of a structural command ------------------------------------------

void CZupREdit::RunEdit(const LineOperation &operation, const std::function<void(stLineEdit &)> &beforeWrite)
{
    // The operation changes the records only; the text, the side columns, the child functions and
    // the caret are brought in line afterwards, in that order. Edits of the line structure should
    // go through here to keep these views in step.
    if (!m_function)
        return;
    CLogicUpdateLock lock(m_view);
    const CLogicUndoHistory::COwnWrite own(m_history);
    // A line still being typed into is left first, as a click on another line leaves
    // it: its words are recorded and its rows show what it holds before lines move.
    if (LineTextChanged && !FnLinesChanged)
        Commit(EmptyFnLine::Report);
    // The state before the change is kept without a copy until the change detaches it.
    const QList<stLogicLine> before = m_function->Lines;
    // Constructed before the operation touches the lines, as in the other methods that call
    // Synchronize. Keep this order when adding steps.
    CFnChildSync children(*m_function, GetDocumentData());
    stLineEdit edit = operation(m_function->Lines);
    // An operation that changed nothing ends here, before the snapshot, so it leaves no undo step
    // from this method and does not mark the document modified.
    if (!edit.changed)
        return;
    // The last guard of the notation's rules: a change that would break logic
    // that kept them is taken back and told, whatever offered it.
    if (!KeepsNotationRules(m_function->Lines) && KeepsNotationRules(before)) {
        // Putting the records back is enough, because the text document has not been written yet.
        m_function->Lines = before;
        ShowWarning(GetMessageCatalog().EditWouldBreakLogicStructure());
        return;
    }
    // Taken from the kept copy and not from the current lines, which already hold the change.
    // Waiting until the guard has passed keeps a refused edit out of the history.
    m_history.TakeSnapshot(before);
    m_function->LineCount = m_function->Lines.size();
    // The hook sees the new records before their text is written, so what it changes in them is
    // shown at once. It may also set flags on the edit, such as childrenFollow or fnLinesBound,
    // which the steps below read.
    if (beforeWrite)
        beforeWrite(edit);
    // The document still shows the old lines, so the writer needs the old count to know where its
    // text ends.
    WriteEditedLines(edit, before.size());
    // The side columns follow the text at once: a refresh of the windows that
    // the index tree asks for below fills them again from the lines as they
    // now are, and a row removed after it would leave them a row short. A
    // render that follows fills them itself.
    if (!edit.redrawAll && !edit.fnLinesRemoved && !edit.fnLinesBound) {
        for (const auto &[first, count] : edit.deletedRows)
            DeleteColumnRows(first, count);
        for (const auto &[first, count] : edit.insertedRows)
            InsertColumnRows(first, count);
    }
    // Adding or removing Fn lines drops the undo history, including the snapshot taken above,
    // since old records would no longer agree with the callees and children.
    if (edit.fnLinesRemoved || edit.fnLineAdded) {
        ClearUndoHistory();
        if (edit.fnLinesRemoved)
            FnLinesChanged = false;
    }
    if (edit.fnLinesRemoved || edit.fnLinesBound || edit.childrenFollow) {
        children.Synchronize();
        if (children.LinesWritten())
            ClearUndoHistory();
        // Counted a second time, because Synchronize may itself have written lines.
        m_function->LineCount = m_function->Lines.size();
        GetDocumentData().functionHolder.Update();
        GetDocumentData().functionHolder.UpdateViews();
        if (edit.fnLinesRemoved || edit.fnLinesBound)
            AfterFnLinesChanged();
    }
    PlaceCaret(edit);
    if (edit.redrawAll) {
        // The lines left behind may stand at other depths now.
        Render();
        // Render builds the text anew, so the caret set before it has to be placed again.
        PlaceCaret(edit);
    }
    ClearStatusText();
    m_history.EndChange();
    SetModified();
    viewport()->update();
}

// Brings the text from the old lines to the records, which are already new. Only the blocks
// touched by the edit are rewritten, and the branches differ in which line break goes or comes, so
// that no empty block is left over and no two lines run together.
void CZupREdit::WriteEditedLines(const stLineEdit &edit, qsizetype oldCount)
{
    QTextDocument *doc = document();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    // A block's length includes its separator, hence the -1: a block at position 10 with five
    // characters has length 6 and ends at 15, just before the break.
    const auto blockEnd = [doc](qsizetype line) {
        const QTextBlock block = doc->findBlockByNumber(int(line));
        return block.position() + block.length() - 1;
    };
    // Writes the inserted records into the text at the cursor. Breaks between them are set here;
    // breakBefore separates them from a line above, breakAfter from a line below.
    const auto writeFrom = [&](qsizetype index, bool breakBefore, bool breakAfter) {
        for (qsizetype i = 0; i < edit.inserted; ++i) {
            if (breakBefore || i > 0)
                cursor.insertBlock();
            WriteLineAt(cursor, index + i);
        }
        if (breakAfter)
            cursor.insertBlock();
    };
    const qsizetype first = edit.first;
    if (edit.removed > 0) {
        const qsizetype last = first + edit.removed - 1;
        if (edit.inserted > 0) {
            cursor.setPosition(doc->findBlockByNumber(int(first)).position());
            // A replacement stops before the last line's break, which then closes the new lines.
            // Replacing two lines with three clears down to one empty block and writes three lines
            // with two breaks between them.
            cursor.setPosition(blockEnd(last), QTextCursor::KeepAnchor);
        } else if (last + 1 < oldCount) {
            cursor.setPosition(doc->findBlockByNumber(int(first)).position());
            // Without a replacement the selection runs to the start of the following line, so the
            // break of the last removed line goes too.
            cursor.setPosition(doc->findBlockByNumber(int(last + 1)).position(), QTextCursor::KeepAnchor);
        } else if (first > 0) {
            // The last lines go with the line break before them.
            cursor.setPosition(blockEnd(first - 1));
            cursor.setPosition(blockEnd(last), QTextCursor::KeepAnchor);
        } else {
            // Every line goes. A QTextDocument still keeps one empty block afterwards.
            cursor.select(QTextCursor::Document);
        }
        cursor.removeSelectedText();
        // The cursor would otherwise carry on with the character format of the removed text.
        cursor.setCharFormat(QTextCharFormat());
        writeFrom(first, false, false);
    } else if (oldCount == 0) {
        // With no records there is still one block, which may hold stray text; it is cleared and
        // takes the first new line, so no break comes before it.
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        writeFrom(first, false, false);
    } else if (first < oldCount) {
        cursor.setPosition(doc->findBlockByNumber(int(first)).position());
        // The break after the new lines pushes the line that stood at this index down into a block
        // of its own.
        writeFrom(first, false, true);
    } else if (doc->blockCount() > oldCount) {
        // The empty line below the last line takes the first new line.
        cursor.setPosition(doc->findBlockByNumber(int(first)).position());
        // With five records and six blocks, the sixth block is reused here; a break before the
        // first new line would leave it standing as a blank line between records.
        cursor.setPosition(blockEnd(first), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        writeFrom(first, false, false);
    } else {
        // No spare block exists below the last record, so the lines are appended to its end, each
        // with a break before it.
        cursor.setPosition(blockEnd(oldCount - 1));
        writeFrom(first, true, false);
    }
    cursor.endEditBlock();
}

// An edit that names a range to select wins over the caret column. Otherwise the caret goes to the
// Home, End or start of a line, taken from the records, which must therefore be up to date
// already.
void CZupREdit::PlaceCaret(const stLineEdit &edit)
{
    if (edit.selectFirst >= 0) {
        SelectLines(edit.selectFirst, edit.selectLast);
        CaretLine = edit.caretLine;
        return;
    }
    const qsizetype count = m_function->Lines.size();
    if (count == 0) {
        SetCaretAt(0, 0);
        return;
    }
    const qsizetype line = std::clamp<qsizetype>(edit.caretLine, 0, count - 1);
    const stLogicLine &record = m_function->Lines[line];
    int64_t column = record.Home;
    if (edit.caret == stLineEdit::Caret::End)
        column = record.End;
    else if (edit.caret == stLineEdit::Caret::LineStart)
        column = 0;
    SetCaretAt(line, column);
}

void CZupREdit::SelectLines(qsizetype first, qsizetype last)
{
    const QTextBlock start = document()->findBlockByNumber(int(first));
    const QTextBlock after = document()->findBlockByNumber(int(last + 1));
    QTextCursor cursor(document());
    cursor.setPosition(start.position());
    // The selection ends at the start of the line after the last, which takes in the last line's
    // break. At the end of the document characterCount() - 1 is the furthest position, as Qt also
    // counts the final separator.
    cursor.setPosition(after.isValid() ? after.position() : document()->characterCount() - 1,
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

// Shows changes in the Fn lines everywhere: the column is rendered again, the cursor and scroll
// value are set again, and then the other panes are updated.
void CZupREdit::AfterFnLinesChanged()
{
    const QTextCursor kept = textCursor();
    const int firstVisible = verticalScrollBar()->value();
    Render();
    const int length = document()->characterCount() - 1;
    QTextCursor cursor(document());
    // Anchor and position are clamped apart, which keeps the direction of the selection and stops
    // positions beyond the end of a text that has become shorter.
    cursor.setPosition(std::clamp(kept.anchor(), 0, length));
    cursor.setPosition(std::clamp(kept.position(), 0, length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    // Set after the cursor, because setTextCursor may scroll the view to make the cursor visible.
    verticalScrollBar()->setValue(firstVisible);
    if (CCoreServices *services = CCoreServices::Instance())
        services->UpdateAllPanes();
}

void CZupREdit::ShowWarning(const QString &text)
{
    const qsizetype caretLine = CaretLine;
    // Tells focusOutEvent that the focus goes to the column's own box. Without it the line would
    // be committed while its own warning is on show, which could delete a nameless Fn line.
    MessageBoxShown = true;
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
    MessageBoxShown = false;
    // CaretLine is put back in case something that ran while the box was open has moved it.
    CaretLine = caretLine;
}

// Passed to ResolveFnCallee as its question. True means Yes; without the core services nothing can
// be asked and the answer is No.
bool CZupREdit::AskSameName()
{
    CCoreServices *services = CCoreServices::Instance();
    if (!services)
        return false;
    // The question comes up in the middle of binding an Fn line, so focusOutEvent must not start
    // another commit of that line when the box takes the focus.
    AskingSameName = true;
    const auto answer = services->MessageBox(GetMessageCatalog().SameNameCommonOrIndividualQuestion(),
                                             CCoreServices::Icon::Question, CCoreServices::Buttons::YesNo);
    AskingSameName = false;
    return answer == CCoreServices::Answer::Yes;
}

// ---- Inserting, replacing, wrapping --------------------------------------------------

void CZupREdit::InsertConstructBelow(int kind)
{
    // Read before RunEdit, since the commit inside it can render again and move the caret; the
    // operation must still work on the line the user chose.
    const qsizetype caret = GetCaretLineIndex();
    RunEdit([&](QList<stLogicLine> &lines) {
        return CLogicStructure(GetDocumentData()).InsertBelow(lines, caret, kind);
    });
    // Raised after RunEdit, because the commit inside it, or its handling of removed Fn lines,
    // would lower the flags again. They make the next Commit look up a callee for the new Fn line.
    if (kind == LineKind::Fn)
        LineTextChanged = FnLinesChanged = true;
}

void CZupREdit::InsertConstructHere(int kind)
{
    // Works only with the caret below the last record: with five lines the caret line must be 5 or
    // more. The construct is then appended at the end of the list.
    if (!m_function || GetCaretLineIndex() < m_function->Lines.size())
        return;
    RunEdit([&](QList<stLogicLine> &lines) {
        return CLogicStructure(GetDocumentData()).Insert(lines, lines.size(), kind, 0);
    });
    if (kind == LineKind::Fn)
        LineTextChanged = FnLinesChanged = true;
}

void CZupREdit::InsertConstructFirst(int kind)
{
    RunEdit([&](QList<stLogicLine> &lines) {
        // Index 0 puts the construct above the present lines, wherever the caret stands.
        return CLogicStructure(GetDocumentData()).Insert(lines, 0, kind, 0);
    });
    if (kind == LineKind::Fn)
        LineTextChanged = FnLinesChanged = true;
}

void CZupREdit::ReplaceConstruct(int kind)
{
    const qsizetype line = GetCaretLineIndex();
    RunEdit([&](QList<stLogicLine> &lines) {
        return CLogicStructure(GetDocumentData()).Replace(lines, line, kind);
    });
    if (kind == LineKind::Fn)
        LineTextChanged = FnLinesChanged = true;
}

void CZupREdit::WrapSelection(int kind)
{
    if (!m_function)
        return;
    GetSelectedLineRange(FirstSelectedLine, LastSelectedLine);
    // A range too deep to take another level is left alone, without a snapshot.
    if (GetWrappableRange(true) == 0)
        return;
    // Held in locals so that the operation keeps the range just checked, even if the commit within
    // RunEdit changes the members.
    const qsizetype first = FirstSelectedLine;
    const qsizetype last = LastSelectedLine;
    RunEdit([&](QList<stLogicLine> &lines) {
        return CLogicStructure(GetDocumentData()).Wrap(lines, first, last, kind);
    });
    LineTextChanged = true;
}

// ---- Deleting -------------------------------------------------------------------------

void CZupREdit::RunDelete(const LineOperation &operation,
                          const std::function<void(stLineEdit &)> &beforeWrite)
{
    // Wraps RunEdit for the deletions. RunEdit returns early when nothing was removed, so the
    // snapshot before it and the EndChange after it are made here, independent of its outcome.
    if (!m_function)
        return;
    const CLogicUndoHistory::COwnWrite own(m_history);
    // A delete command is an undo step of its own, also when it finds nothing
    // to remove; only a removal marks the document changed.
    m_history.TakeSnapshot(m_function->Lines);
    RunEdit(operation, beforeWrite);
    m_history.EndChange();
}

void CZupREdit::DeleteLine()
{
    // The hook sets childrenFollow, so RunEdit brings the child functions up to date even if the
    // operation did not report Fn lines as removed.
    const qsizetype line = GetCaretLineIndex();
    RunDelete(
        [&](QList<stLogicLine> &lines) { return CLogicStructure(GetDocumentData()).DeleteLine(lines, line); },
        [](stLineEdit &edit) { edit.childrenFollow = true; });
}

void CZupREdit::DeleteBlock()
{
    const qsizetype line = GetCaretLineIndex();
    RunDelete(
        [&](QList<stLogicLine> &lines) {
            return CLogicStructure(GetDocumentData()).DeleteBlock(lines, line);
        },
        [](stLineEdit &edit) { edit.childrenFollow = true; });
}

// No hook is passed here: child functions are synchronized only when the operation itself sets one
// of the flags that RunEdit checks.
void CZupREdit::DeleteFrame()
{
    const qsizetype line = GetCaretLineIndex();
    RunDelete([&](QList<stLogicLine> &lines) {
        return CLogicStructure(GetDocumentData()).DeleteFrame(lines, line);
    });
}

void CZupREdit::DeleteSelectedLines()
{
    qsizetype first = 0;
    qsizetype last = 0;
    // A count of 0 means the selection does not span lines, so there is no range to delete.
    if (GetSelectedLineRange(first, last) == 0)
        return;
    RunDelete([&](QList<stLogicLine> &lines) {
        return CLogicStructure(GetDocumentData()).DeleteRange(lines, first, last);
    });
}

// ---- The line clipboard ---------------------------------------------------------------

bool CZupREdit::CopyLines()
{
    // The plain text is taken from the selection in the document, so the rendering has to be
    // finished first.
    CompleteRender();
    if (!m_function || GetSelectedLineRange(FirstSelectedLine, LastSelectedLine) == 0) {
        // Inside one line this is an ordinary text copy. It reports true, as the copy was made;
        // false is kept for a line copy that was refused, which stops CutLines before it deletes.
        copy();
        return true;
    }
    if (ExtendSelectionToConstructs() == 0)
        return false;
    // Checked after the selection was extended to constructs, so only a range that still splits
    // one is refused.
    if (!HoldsWholeStatements(m_function->Lines, FirstSelectedLine, LastSelectedLine)) {
        ShowWarning(GetMessageCatalog().LinesNotWholeConstructs());
        return false;
    }
    const QList<stLogicLine> lines =
        m_function->Lines.mid(FirstSelectedLine, LastSelectedLine - FirstSelectedLine + 1);
    // The control's own copy lists only its text formats: its data goes into a
    // plain container beside the block.
    const std::unique_ptr<QMimeData> text(createMimeDataFromSelection());
    // Not deleted here, because setMimeData passes the ownership to the clipboard.
    auto *mime = new QMimeData;
    for (const QString &format : text->formats())
        mime->setData(format, text->data(format));
    // The records travel beside the text under a type of their own: other programs paste the text,
    // while ClipboardLines reads the structure back.
    mime->setData(QString::fromLatin1(kLineBlockMimeType), CLogicLineCodec::EncodeBlock(lines));
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

void CZupREdit::CutLines()
{
    if (!m_function || GetSelectedLineRange(FirstSelectedLine, LastSelectedLine) == 0)
        return;
    if (!CopyLines())
        return;
    // Read only after CopyLines, which may have extended the range to whole constructs. The cut
    // then removes just the lines that were copied, not the smaller range first selected.
    const qsizetype first = FirstSelectedLine;
    const qsizetype last = LastSelectedLine;
    RunDelete([&](QList<stLogicLine> &lines) {
        return CLogicStructure(GetDocumentData()).DeleteRange(lines, first, last);
    });
}

// Gives an empty list when the clipboard holds no line block or the block cannot be decoded, so
// callers need only one test. Records from a failed decoding are dropped with the local list.
QList<stLogicLine> CZupREdit::ClipboardLines()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromLatin1(kLineBlockMimeType);
    if (!mime || !mime->hasFormat(type))
        return {};
    QList<stLogicLine> lines;
    CLogicLineCodec codec;
    if (!codec.DecodeBlock(mime->data(type), lines))
        return {};
    return lines;
}

void CZupREdit::PasteLines()
{
    qsizetype first = 0;
    qsizetype last = 0;
    if (!m_function || GetSelectedLineRange(first, last) > 0)
        return;
    const qsizetype caret = GetCaretLineIndex();
    // The caret may stand one below the last record, which pastes at the end: with five lines, 5
    // is accepted and 6 is not.
    if (caret > m_function->Lines.size())
        return;
    const QList<stLogicLine> block = ClipboardLines();
    if (block.isEmpty())
        return;
    // MenuState works from CaretLine and not from the text cursor, so it has to be set before the
    // check.
    CaretLine = caret;
    if (!CanPasteLines(MenuState())) {
        ShowWarning(GetMessageCatalog().CannotPasteHere());
        return;
    }
    CZupFunction &function = *m_function;
    // Runs as the hook of RunEdit, when the pasted records are in the list but not yet in the
    // text. Names and marks settled here are therefore part of what gets written.
    const auto bind = [this, &function](stLineEdit &edit) {
        CDocumentData &data = GetDocumentData();
        // Only the inserted records are visited; lines that were there before keep their callees
        // and marks.
        for (qsizetype i = edit.first; i < edit.first + edit.inserted; ++i) {
            stLogicLine &line = function.Lines[i];
            if (line.ConstNo == LineKind::Fn) {
                // An id from the block is kept only when it names a unit function of the line's name.
                const CZupFunction *callee = data.functionHolder.FindById(line.FunctionDescriptor);
                if (!callee || callee->Name != line.Parts[0].Text)
                    line.FunctionDescriptor = 0;
                ResolveFnCallee(data, line, function, [this] { return AskSameName(); });
                // Makes RunEdit synchronize the children and render again after the paste.
                edit.fnLinesBound = true;
                // A nameless Fn line waits for its name like a new one.
                FnLinesChanged = FnLinesChanged || line.FunctionDescriptor == 0;
            }
            RefreshLineAuxiliaryVerb(data, line);
            // The block carries the user's marks; the quantifier flag is this document's.
            CZupFunction::ExplainQuantifiers(line, data.quantifiers);
            RegisterLineWords(data, function, i, GetWordUses());
        }
    };
    RunEdit(
        [&](QList<stLogicLine> &lines) {
            return CLogicStructure(GetDocumentData()).Paste(lines, caret, block);
        },
        bind);
    LineTextChanged = true;
}

// ---- Committing a line ------------------------------------------------------------------

bool CZupREdit::CommitLine(bool deleteEmpty)
{
    // Leaving a nameless Fn line either deletes it after a warning or, with false, reports it and
    // puts the caret back on it; the result is false in the second case.
    return Commit(deleteEmpty ? EmptyFnLine::Delete : EmptyFnLine::Report);
}

// Commits without asking for the name of an empty Fn line. True tells the caller that a named Fn
// line is still to be bound; it can be returned only for a narrower scope than Everything.
bool CZupREdit::CommitBeforeSave(CPendingEditor::Scope scope)
{
    // Closes the running undo step, so that typing after the save starts a new one.
    EndChange();
    // A column with nothing typed leaves its unit function alone: the window may be
    // closing, with Qt deleting it later, and its unit function already gone.
    if (!LineTextChanged && !FnLinesChanged)
        return false;
    if (scope == CPendingEditor::Scope::Everything || !FnLinesChanged) {
        Commit(EmptyFnLine::Wait);
        return false;
    }
    // The words of the line are registered; its callee waits for the user to leave it.
    FnLinesChanged = false;
    // With FnLinesChanged lowered, Commit registers the words and skips the whole binding part.
    // The flag is raised again right after, or the Fn line would never be bound when the user
    // leaves it.
    Commit(EmptyFnLine::Wait);
    FnLinesChanged = true;
    return HasFnLineToBind();
}

bool CZupREdit::HasFnLineToBind() const
{
    if (!m_function)
        return false;
    const QList<stLogicLine> &lines = m_function->Lines;
    const auto named = [](const stLogicLine &line) {
        return line.ConstNo == LineKind::Fn && !line.Parts[0].Text.isEmpty();
    };
    // A named Fn line at the caret counts even if it has a callee, because its name may be in the
    // middle of a change. Elsewhere only a missing callee counts.
    if (CaretLine >= 0 && CaretLine < lines.size() && named(lines[CaretLine]))
        return true;
    return std::any_of(lines.cbegin(), lines.cend(), [&named](const stLogicLine &line) {
        return named(line) && line.FunctionDescriptor == 0;
    });
}

// Ends the editing of the line that was left: its words are registered, Fn lines are bound to
// callees and the side rows are refreshed. It returns false when an Fn line could not be settled;
// FnLinesChanged then stays raised, so a later commit tries again.
bool CZupREdit::Commit(EmptyFnLine empty)
{
    CLogicUpdateLock lock(m_view);
    if (!m_function)
        return true;
    const CLogicUndoHistory::COwnWrite own(m_history);
    // Read before binding starts, as that can delete lines, render and move the caret.
    const qsizetype left = LineLeft();
    if (LineTextChanged) {
        RegisterLineWords(GetDocumentData(), *m_function, left, GetWordUses());
        LineTextChanged = false;
    }
    if (FnLinesChanged) {
        // In Wait mode a nameless Fn line is left as it is, with no warning and no deletion, until
        // its name has been typed.
        const auto waits = [empty](const stLogicLine &line) {
            return empty == EmptyFnLine::Wait && line.ConstNo == LineKind::Fn && line.Parts[0].Text.isEmpty();
        };
        const auto unbound = [&waits](const stLogicLine &line) {
            return line.ConstNo == LineKind::Fn && line.FunctionDescriptor == 0 && !waits(line);
        };
        if (empty == EmptyFnLine::Wait)
            ReleaseErasedCallees();
        const bool leftWaits = left >= 0 && left < m_function->Lines.size() && waits(m_function->Lines[left]);
        // CommitFnLine gives 0 for a line still to be filled in, 1 for a line that is no Fn line
        // and 2 when a line was bound or deleted. A waiting line counts as 1, so it neither stops
        // the commit nor causes a new rendering.
        int result = leftWaits ? 1 : CommitFnLine(left, empty == EmptyFnLine::Delete);
        if (result == 0)
            return false;
        bool bound = result == 2;
        for (qsizetype from = 0;;) {
            const auto next =
                std::find_if(m_function->Lines.cbegin() + from, m_function->Lines.cend(), unbound);
            if (next == m_function->Lines.cend())
                break;
            from = next - m_function->Lines.cbegin();
            result = CommitFnLine(from, empty == EmptyFnLine::Delete);
            if (result == 0)
                return false;
            bound = bound || result == 2;
        }
        // One rendering after the loop serves the whole set of lines bound or deleted in it.
        if (bound)
            AfterFnLinesChanged();
        // Stays raised only while nameless lines are waiting, so that the next commit comes back
        // to them. In the other modes the predicate is false and the flag falls.
        FnLinesChanged = std::any_of(m_function->Lines.cbegin(), m_function->Lines.cend(), waits);
    }
    if (!m_function->Lines.isEmpty()) {
        CaretLine = GetCaretLineIndex();
        // The row of the line left and that of the caret are both refreshed, once if they are the
        // same line.
        if (left != CaretLine)
            RefreshColumnRow(left);
        RefreshColumnRow(CaretLine);
    }
    m_typedLine = -1;
    return true;
}

// Used when nameless Fn lines may wait: call lines whose name was erased lose their callee here,
// since Commit skips such lines and would otherwise leave them tied to the old function.
void CZupREdit::ReleaseErasedCallees()
{
    // Read through a const reference so that looking at the lines does not detach the shared list;
    // only the assignment in the loop below writes.
    const QList<stLogicLine> &lines = std::as_const(m_function->Lines);
    const auto erased = [](const stLogicLine &line) {
        return IsCallLine(line) && line.Parts[0].Text.isEmpty();
    };
    // Leaves early when no call line is nameless, which spares the undo history, the
    // synchronization and the rendering.
    if (std::none_of(lines.cbegin(), lines.cend(), erased))
        return;
    CFnChildSync children(*m_function, GetDocumentData());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (erased(lines[i]))
            m_function->Lines[i].FunctionDescriptor = 0;
    }
    ClearUndoHistory();
    children.Synchronize();
    GetDocumentData().functionHolder.Update();
    GetDocumentData().functionHolder.UpdateViews();
    AfterFnLinesChanged();
}

// Binds one Fn line to its callee and lets the children follow. An index of -1 stands for the
// caret line. The result is 0 if the line needs the user or does not exist, 1 if it is of another
// kind, 2 if it was bound or deleted.
int CZupREdit::CommitFnLine(qsizetype index, bool deleteEmpty)
{
    if (!m_function || m_function->Lines.isEmpty())
        return 0;
    if (index == -1)
        index = CaretLine;
    if (index < 0 || index >= m_function->Lines.size())
        return 0;
    if (m_function->Lines[index].ConstNo != LineKind::Fn)
        return 1;
    const CLogicUndoHistory::COwnWrite own(m_history);
    CFnChildSync children(*m_function, GetDocumentData());
    stLogicLine &line = m_function->Lines[index];
    // Kept for comparison with the result: a different id clears the undo history, and one that
    // fell to 0 means the child has to go.
    const uint64_t calleeBefore = line.FunctionDescriptor;
    ResolveFnCallee(GetDocumentData(), line, *m_function, [this] { return AskSameName(); });
    // A step from before the line called its callee would part it from the child the call makes.
    if (line.FunctionDescriptor != calleeBefore)
        ClearUndoHistory();
    if (line.FunctionDescriptor == 0 && calleeBefore != 0) {
        // The name was erased: the line calls its callee no more, and its child goes.
        children.Synchronize();
        GetDocumentData().functionHolder.Update();
        GetDocumentData().functionHolder.UpdateViews();
    }
    // The record is looked up by index again, because Synchronize may have written lines since the
    // reference was taken.
    if (m_function->Lines[index].FunctionDescriptor == 0) {
        if (deleteEmpty) {
            ShowWarning(kEmptyFnDeleted);
            // DeleteLine works on the line at the caret, so the caret has to be moved to this line
            // first.
            SetCaretAt(index, 0);
            DeleteLine();
            if (!m_function->Lines.isEmpty())
                SetCaretAt(std::max<qsizetype>(index - 1, 0), 0);
            return 2;
        }
        ShowWarning(kEmptyFnFillIn);
        // The user is sent back to the line: focus, caret at the place of the name, and CaretLine
        // to match, because the commit stops here with 0.
        setFocus();
        SetCaretAt(index, m_function->Lines[index].Home);
        CaretLine = index;
        ClearStatusText();
        return 0;
    }
    m_function->LineCount = m_function->Lines.size();
    children.Synchronize();
    if (children.LinesWritten())
        ClearUndoHistory();
    GetDocumentData().functionHolder.Update();
    GetDocumentData().functionHolder.UpdateViews();
    return 2;
}

// ---- The context menu -----------------------------------------------------------------

stMenuState CZupREdit::MenuState() const
{
    // Collects what the menu rules need to know without changing the column. The lines are passed
    // as a pointer to the live records, so the state must not be kept beyond a change of function.
    stMenuState state;
    state.lines = m_function ? &m_function->Lines : nullptr;
    // Taken from the member and not from the cursor; callers set CaretLine before they ask.
    state.caret = CaretLine;
    qsizetype first = 0;
    qsizetype last = 0;
    state.selectionSpansLines = GetSelectedLineRange(first, last) > 0;
    state.selectionFirst = first;
    state.selectionLast = last;
    state.selectionEmpty = !textCursor().hasSelection();
    state.textOutsidePart = !CanEditTextInPart(TypingState(), false);
    state.fnLinesChanged = FnLinesChanged;
    state.maxNest = GetDocumentData().environment.MaxFunctionNest;
    state.step = GetDocumentData().constructionTable.GetIndentWidth(LineKind::If);
    if (const QMimeData *mime = QGuiApplication::clipboard()->mimeData())
        state.clipboardHasText = mime->hasText();
    // A block of part of a construct, from elsewhere, is no block to paste.
    const QList<stLogicLine> block = ClipboardLines();
    if (!block.isEmpty() && HoldsWholeStatements(block, 0, block.size() - 1))
        state.clipboardBlockKinds = ClipboardBlockKinds(block, state.maxNest);
    state.undoAvailable = m_history.CanUndo();
    state.redoAvailable = m_history.CanRedo();
    state.canEditFont = CanEditLogicFont();
    if (m_function && state.selectionSpansLines) {
        // The range functions take their bounds by reference and may move them, so they work on
        // copies and the selection in the state stays as the user made it.
        qsizetype wrapFirst = first;
        qsizetype wrapLast = last;
        state.wrappable = ::GetWrappableRange(*m_function, GetDocumentData().constructionTable, state.maxNest,
                                              wrapFirst, wrapLast, false) > 0;
        qsizetype copyFirst = first;
        qsizetype copyLast = last;
        state.copyable = ::ExtendSelectionToConstructs(*m_function, copyFirst, copyLast) > 0 &&
                         HoldsWholeStatements(m_function->Lines, copyFirst, copyLast);
    }
    return state;
}

void CZupREdit::GrayEditsThatBreakRules(stMenuEnabling &enabling) const
{
    // Logic that already breaks the rules gets nothing grayed here, which matches RunEdit: it
    // takes back only a change that breaks logic that kept them.
    if (!m_function || !KeepsNotationRules(m_function->Lines))
        return;
    // The edits are tried on a copy of the lines, as the command will make them:
    // what the notation's rules would not keep is grayed, not refused after it was chosen.
    const CLogicStructure structure(GetDocumentData());
    const qsizetype caret = CaretLine;
    qsizetype first = 0;
    qsizetype last = 0;
    const bool spans = GetSelectedLineRange(first, last) > 0;
    const struct
    {
        int command;
        LineOperation operation;
    } edits[] = {
        {EditorCommand::DeleteLine,
         [&](QList<stLogicLine> &lines) { return structure.DeleteLine(lines, caret); }},
        {EditorCommand::DeleteBlock,
         [&](QList<stLogicLine> &lines) { return structure.DeleteBlock(lines, caret); }},
        {EditorCommand::DeleteFrame,
         [&](QList<stLogicLine> &lines) { return structure.DeleteFrame(lines, caret); }},
        {EditorCommand::DeleteSelectedLines,
         [&](QList<stLogicLine> &lines) { return structure.DeleteRange(lines, first, last); }},
        {EditorCommand::PasteLines,
         [&](QList<stLogicLine> &lines) { return structure.Paste(lines, caret, ClipboardLines()); }},
    };
    for (const auto &edit : edits) {
        // The menu of a selection deletes the selection, a line's menu edits at the caret.
        if (!enabling.IsEnabled(edit.command) ||
            spans != (edit.command == EditorCommand::DeleteSelectedLines))
            continue;
        // A fresh copy for each trial, so one edit does not build on the result of another. The
        // list is shared until the operation writes, and the real lines stay untouched.
        QList<stLogicLine> lines = m_function->Lines;
        if (edit.operation(lines).changed && !KeepsNotationRules(lines))
            enabling.items[edit.command] = false;
    }
}

// Builds the menu for the present selection or caret line; the caller shows and deletes it. On a
// single line it first commits that line, so the candidates and enabled items are worked out from
// settled records.
QMenu *CZupREdit::CreateContextMenu()
{
    CompleteRender();
    EndChange();
    qsizetype first = 0;
    qsizetype last = 0;
    const bool spans = GetSelectedLineRange(first, last) > 0;
    FirstSelectedLine = first;
    LastSelectedLine = last;
    CaretLine = spans ? first : GetCaretLineIndex();
    const qsizetype count = m_function ? m_function->Lines.size() : 0;
    const CMessageCatalog &catalog = GetMessageCatalog();
    QMenu *menu = nullptr;
    if (spans && CaretLine < count) {
        menu = CreateLogicMenu(LogicMenu::Selection, this);
        SetLogicMenuTexts(menu, GetDocumentData().constructionTable, catalog);
        catalog.TranslateLogicEditorMenu(menu, true, false);
        stMenuEnabling enabling = EnableSelectionMenu(MenuState());
        GrayEditsThatBreakRules(enabling);
        ApplyLogicMenuEnabling(menu, enabling);
    } else {
        // CollectInputCandidates only raises the flags and leaves the separator alone when it gets
        // 0, so what an earlier menu left is cleared first.
        NegationMarkAllowed = false;
        SameNameSelectable = false;
        CandidateSeparator = 0;
        const bool onLine = CaretLine < count;
        // A nameless Fn line is not committed: CommitLine(false) would answer the request for a
        // menu with a warning.
        if (onLine && !(m_function->Lines[CaretLine].ConstNo == LineKind::Fn &&
                        m_function->Lines[CaretLine].Parts[0].Text.isEmpty()))
            CommitLine(false);
        // CollectInputCandidates starts from the texts already in this list, so old ones would
        // turn up in the new menu.
        CandidateTexts.clear();
        CandidateKind = 0;
        // Asked for again, because the commit may have moved the caret or changed the number of
        // lines.
        CaretLine = std::min(GetCaretLineIndex(), m_function ? m_function->Lines.size() : 0);
        const bool below = !m_function || CaretLine >= m_function->Lines.size();
        const bool states = CEditorShell::Instance().StateTransitionShown();
        const int id = below ? (states ? LogicMenu::BelowLastLine : LogicMenu::BelowLastLineWithoutStates)
                             : (states ? LogicMenu::Line : LogicMenu::LineWithoutStates);
        menu = CreateLogicMenu(id, this);
        SetLogicMenuTexts(menu, GetDocumentData().constructionTable, catalog);
        catalog.TranslateLogicEditorMenu(menu, false, below);
        if (!below)
            CollectInputCandidates(0);
        stMenuState state = MenuState();
        state.hasCandidates = !CandidateTexts.isEmpty();
        state.negationMarkAllowed = NegationMarkAllowed;
        state.sameNameSelectable = SameNameSelectable;
        // The order of the tests matters: CanRegisterMemberName sets CandidateKind to 0, so it may
        // run only when there are no candidates; otherwise the items of the submenu would insert
        // nothing.
        state.canRegisterMemberName = !below && CandidateTexts.isEmpty() && CanRegisterMemberName();
        stMenuEnabling enabling = EnableLineMenu(state, below);
        GrayEditsThatBreakRules(enabling);
        ApplyLogicMenuEnabling(menu, enabling);
        if (state.hasCandidates) {
            stCandidates shown;
            shown.texts = CandidateTexts;
            shown.separator = CandidateSeparator;
            FillCandidateMenu(CandidateSubmenu(menu), shown);
        }
    }
    QPointer<CZupREdit> self(this);
    connect(menu, &QMenu::triggered, this, [self](QAction *action) {
        if (self)
            self->RunCommand(CommandId(action));
    });
    return menu;
}

// Carries out a command from the context menu or the main menu. True means the command is one of
// the column's, even when it changed nothing; false means it was not recognized. The kind tables
// come first, then the single commands, then the candidate items.
bool CZupREdit::RunCommand(int command)
{
    CompleteRender();
    const CLogicUndoHistory::COwnWrite own(m_history);
    if (const int kind = KindOf(kBelowCommands, command); kind >= 0) {
        InsertConstructBelow(kind);
        return true;
    }
    if (const int kind = KindOf(kHereCommands, command); kind >= 0) {
        InsertConstructHere(kind);
        return true;
    }
    if (const int kind = KindOf(kFirstCommands, command); kind >= 0) {
        InsertConstructFirst(kind);
        return true;
    }
    if (const int kind = KindOf(kReplaceCommands, command); kind >= 0) {
        ReplaceConstruct(kind);
        return true;
    }
    if (const int kind = KindOf(kWrapCommands, command); kind >= 0) {
        WrapSelection(kind);
        return true;
    }
    switch (command) {
    case Ed::DeleteLine:
        DeleteLine();
        return true;
    case Ed::DeleteBlock:
        DeleteBlock();
        return true;
    case Ed::DeleteFrame:
        DeleteFrame();
        return true;
    case Ed::DeleteSelectedLines:
        DeleteSelectedLines();
        return true;
    case Ed::CutLines:
        CutLines();
        return true;
    // The general copy command shares the line copy, which falls back to plain text within one
    // line. Cut and paste differ: their general commands go to the text methods, the line commands
    // to the methods for whole lines.
    case MainCommand::EditCopy:
    case Ed::CopyLines:
        CopyLines();
        return true;
    case Ed::PasteLines:
        PasteLines();
        return true;
    case Ed::ProvisionalToDecision:
        OnFixProvisional();
        return true;
    case Ed::IsolateFromSharedFunction:
        OnIsolateSharedFunction();
        return true;
    case Ed::SelectSameNameFunction:
        OnSelectFunction();
        return true;
    case Ed::Font:
        OnEditFont();
        return true;
    case Ed::AddHankakuNegation:
        OnHankakuNegation();
        return true;
    case Ed::AddZenkakuNegation:
        OnZenkakuNegation();
        return true;
    case Ed::SetEventAttribute:
        // In the attribute 2 marks an event, 1 a state and 0 neither.
        SetSttAttribute(2);
        return true;
    case Ed::SetStateAttribute:
        SetSttAttribute(1);
        return true;
    case Ed::ClearEventStateAttribute:
        SetSttAttribute(0);
        return true;
    case Ed::RegisterThisMemberName:
        OnRegisterThisMemberName();
        return true;
    case MainCommand::EditCut:
        CutText();
        return true;
    case MainCommand::EditPaste:
        PasteText();
        return true;
    case MainCommand::EditClear:
        DeleteText();
        return true;
    case MainCommand::EditUndo:
        RequestUndo();
        return true;
    case MainCommand::EditRedo:
        RequestRedo();
        return true;
    case MainCommand::EditSelectAll:
        // Closes the typing step first, so that what is typed over the selection is undone apart
        // from what came before.
        EndChange();
        selectAll();
        return true;
    default:
        break;
    }
    // The candidate items; the list they were made from decides what they insert.
    const int index = CandidateIndexOfCommand(command, CandidateSeparator);
    if (index < 0)
        return false;
    InsertCandidate(index);
    return true;
}

// Takes the first entry that opens a submenu. Another submenu placed above it in the menu would
// receive the candidates instead.
QMenu *CZupREdit::CandidateSubmenu(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        if (action->menu())
            return action->menu();
    }
    return nullptr;
}

void CZupREdit::contextMenuEvent(QContextMenuEvent *event)
{
    const CLogicUndoHistory::COwnWrite own(m_history);
    setFocus();
    // A click outside the selection puts the caret where the menu is asked for.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QTextCursor clicked = cursorForPosition(event->pos());
        const QTextCursor current = textCursor();
        // Both ends belong to the selection: with 10 to 20 selected, a click at 20 keeps it and
        // one at 21 moves the caret. A menu asked for by keyboard leaves the cursor as it is.
        if (clicked.position() < current.selectionStart() || clicked.position() > current.selectionEnd())
            setTextCursor(clicked);
    }
    ArrowCursorWanted = true;
    UpdateCursorShape();
    QMenu *menu = CreateContextMenu();
    // Blocks until the menu closes; a chosen command runs through the triggered connection, and
    // the menu is deleted afterwards.
    menu->exec(event->globalPos());
    delete menu;
}

void CZupREdit::UpdateCursorShape()
{
    viewport()->setCursor(hasFocus() && ArrowCursorWanted ? Qt::ArrowCursor : Qt::IBeamCursor);
}

void CZupREdit::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    UpdateCursorShape();
}

// Notes in the shared replace point where the column's selection stood when it lost the focus.
// While a replacement is in progress the point is kept, so focus changes during it do not
// overwrite it.
void CZupREdit::RecordReplacePoint() const
{
    stReplacePoint &point = GetReplacePoint();
    if (point.InProgress)
        return;
    const QTextCursor cursor = textCursor();
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    point.Target = stReplacePoint::Logic;
    point.Start = cursor.selectionStart();
    point.End = cursor.selectionEnd();
    point.Line = block.blockNumber();
    // Counted within the line: a selection from 42 in a block that starts at 40 gives column 2.
    point.Column = cursor.selectionStart() - block.position();
}

// Leaving the column closes the typing step, and a pending Fn line is committed, which deletes it
// if it has no name. Moves to a popup, to the column's own boxes, to its candidate list or to no
// widget at all do not count as leaving the line.
void CZupREdit::focusOutEvent(QFocusEvent *event)
{
    // A menu over the column keeps the focus where it is.
    if (event->reason() == Qt::PopupFocusReason) {
        QPlainTextEdit::focusOutEvent(event);
        return;
    }
    // Recorded before the commit below, which can delete lines or render and so change the
    // selection.
    RecordReplacePoint();
    const CLogicUndoHistory::COwnWrite own(m_history);
    QPlainTextEdit::focusOutEvent(event);
    UpdateCursorShape();
    EndChange();
    // A box of the column itself does not end the edit of the line, nor does
    // the candidate list, which writes into the line being edited.
    const QWidget *next = QApplication::focusWidget();
    if (MessageBoxShown || !next || (m_view && next == m_view->CandidateList()))
        return;
    // The menu bar that the keyboard opens a menu from gives the keyboard back
    // to the line: a name still to be typed is not left, let alone deleted.
    if (FnLinesChanged && !AskingSameName && event->reason() != Qt::MenuBarFocusReason) {
        CommitLine(true);
        return;
    }
    // The words wait for the commit, but the rows beside the line show what it now holds.
    if (LineTextChanged)
        RefreshColumnRow(LineLeft());
}

// The adapter is made at the first request and then kept; the column owns it, so the pointer must
// not outlive the column.
CLogicColumnEdit *CZupREdit::ColumnEdit()
{
    if (!m_adapter)
        m_adapter = std::make_unique<CLogicColumnAdapter>(*this);
    return m_adapter.get();
}
