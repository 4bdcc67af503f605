/*
 * Shows a unit function's logic lines as text, one text block per line record, and turns edits of
 * that text back into the records. A render indents the records, writes each through a line writer
 * and stores the resulting part columns in the record, so that hit tests and caret moves can find
 * the parts. Long functions are written in shares from the event loop; input that works on lines
 * first finishes the owed ones. Changes to the records go through an undo history kept here, and
 * signals tell the side columns which rows to follow.
 */
#include "editor/CZupREdit.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/LineTextForm.h"
#include "editor/CEditorShell.h"
#include "editor/CFunctionView.h"
#include "editor/CLogicMargin.h"
#include "editor/CLogicUpdateLock.h"
#include "editor/LogicColumnAdapter.h"
#include "editor/LogicFontSteps.h"
#include "editor/LogicGuides.h"
#include "editor/LogicLineGeometry.h"
#include "editor/LogicLinks.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CFnChildSync.h"
#include "model/CReachabilityMemo.h"
#include "model/CZupFunction.h"
#include "model/DerivedLineState.h"
#include "model/Palette.h"
#include "platform/ui/FontMapping.h"
#include "platform/ui/PlainTextTip.h"
#include "ui/CZoomWindow.h"
#include "ui/ColorRefs.h"
#include "ui/CommandIds.h"
#include "ui/LinkOpening.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Twenty twips make a point, so a run 210 twips high gets a font of 10.5 points.
constexpr double kTwipsPerPoint = 20.0;
// A line whose next line starts no lower is taken to be this high, in pixels.
constexpr int kFallbackLineHeight = 17;
// The mark area lies left of a line's text, between these distances.
constexpr int kMarkAreaFar = 20;
constexpr int kMarkAreaNear = 6;
// Bits 0 to 15 of a line's Mark are read, and the bit number is also the index into the attribute
// names, so that table must hold at least this many entries.
constexpr int kMarkCount = 16;
// The left margin leaves room for the line numbers when they are shown.
constexpr int kMarginWithNumbers = 52;
constexpr int kMarginWithoutNumbers = 17;
// Lines a render in turns writes in one turn of the event loop: some tens of milliseconds.
constexpr qsizetype kLogicLinesPerTurn = 2000;
// Lines the undo history copies in one turn while it prepares its next step: the copies
// take fresh memory, which the system hands out a page at a time, slowly.
constexpr qsizetype kStepLinesPerTurn = 100;
// A pause in typing, in milliseconds.
constexpr int kPauseMs = 150;
// The first share of a render in turns looks after this many lines whether it is done.
constexpr qsizetype kLogicLinesPerProbe = 100;

// Builds the text format of one run from its font, height and colours. The height is taken from
// HeightTwips, which MakeWriter's line writer computes, and not from the font's own size.
QTextCharFormat MakeCharFormat(const stLineRun &run)
{
    // The family found for a face name is kept for the life of the program, so the font mapping is
    // asked once per face.
    static QHash<QString, QString> families;
    auto family = families.constFind(run.Format.Face);
    if (family == families.constEnd())
        family = families.insert(run.Format.Face, DisplayFontFamily(run.Format.Face));
    QTextCharFormat format;
    format.setFontFamilies({*family});
    format.setFontPointSize(run.HeightTwips / kTwipsPerPoint);
    format.setFontWeight(run.Format.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.Format.Italic != 0);
    format.setFontUnderline(run.Format.UnderLine != 0);
    format.setFontStrikeOut(run.Format.StrikeOut != 0);
    format.setForeground(ColorFromColorRef(run.Format.Color));
    format.setBackground(ColorFromColorRef(run.Background));
    return format;
}

// Runs of a column share a handful of formats; each is built once.
const QTextCharFormat &ToCharFormat(const stLineRun &run)
{
    // The reference returned points into this cache. A later call may insert an entry and move the
    // others, so use the format before asking for the next one.
    static QHash<size_t, std::pair<stLineRun, QTextCharFormat>> cache;
    const stCharFormat &f = run.Format;
    const size_t key = qHashMulti(0, f.Face, f.Bold, f.Italic, f.UnderLine, f.StrikeOut, f.Color,
                                  run.HeightTwips, run.Background);
    auto found = cache.find(key);
    const auto same = [&run](const stLineRun &cached) {
        // Everything that shapes the format is compared, but not the text. A field added to the
        // format must be added both here and to the key, or two different runs would share one
        // format.
        return cached.Format == run.Format && cached.HeightTwips == run.HeightTwips &&
               cached.Background == run.Background;
    };
    // The key is only a hash, so two different runs can meet under one key. The stored run is then
    // compared, and the newcomer replaces the entry instead of borrowing a wrong format.
    if (found == cache.end() || !same(found->first)) {
        // The text is dropped from the cached copy, so that the cache doesn't hold on to the text
        // of lines.
        stLineRun cachedRun = run;
        cachedRun.Text.clear();
        found = cache.insert(key, {cachedRun, MakeCharFormat(run)});
    }
    return found->second;
}

// Input that may work on any line of the text: a render in turns writes its lines first.
bool IsInputToTheLines(QEvent::Type type)
{
    // Wheel turns, mouse moves and paints are not listed: the user can scroll and look around
    // while the remaining lines are still being written.
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Throws for an index that has no record, whereas most methods here quietly return for one.
void CheckLine(const CZupFunction &function, qsizetype line)
{
    if (line < 0 || line >= function.Lines.size())
        throw std::invalid_argument("logic line index out of range");
}

} // namespace

CZupREdit::CZupREdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("CZupREdit"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setAcceptDrops(false);
    // The document's own undo would change the text without the line records, so it stays off;
    // m_history restores the records and the text is rendered from them.
    setUndoRedoEnabled(false);
    // Typing goes through the key and input-method handlers, which keep it inside the parts.
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setMouseTracking(true);
    // CaretLine follows the text cursor through this signal. The signal comes only when the
    // position changes, so methods that replace text around a resting caret set CaretLine
    // themselves.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        CaretLine = GetCaretLineIndex();
        // Whether the input method may compose depends on the part under the caret.
        if (hasFocus())
            QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    });
    // While the slider is dragged the side columns are left alone; releasing it sends
    // LogicScrolled(true) once.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!verticalScrollBar()->isSliderDown())
            Q_EMIT LogicScrolled(false);
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] { Q_EMIT LogicScrolled(true); });
    // Keys, caret moves and jumps scroll the view with the scroll bar's signals blocked:
    // only the view's own update request tells that its lines moved.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int dy) {
        if (dy != 0 && !verticalScrollBar()->isSliderDown())
            Q_EMIT LogicScrolled(false);
    });
    // A zoom changes the height of every run, so the text has to be written again and not merely
    // repainted.
    connect(&CZoomNotifier::Instance(), &CZoomNotifier::ZoomApplied, this, &CZupREdit::RequestRender);
    // The next step's copy is made once typing pauses, never between a keystroke and its paint.
    m_history.SetSpareTakenHandler([this] { QTimer::singleShot(kPauseMs, this, [this] { ScheduleStepShare(); }); });
    m_margin = new CLogicMargin(*this);
    connect(this, &QPlainTextEdit::updateRequest, m_margin,
            [this](const QRect &, int) { m_margin->update(); });
}

// Makes the left margin 52 pixels wide with line numbers and 17 without. An unchanged width
// returns early, which spares a new layout of the viewport at every render.
void CZupREdit::ApplyLineNumberMargin()
{
    const int pixels = GetDocumentData().logicView.IsDispLineNum ? kMarginWithNumbers : kMarginWithoutNumbers;
    if (viewportMargins().left() == pixels)
        return;
    // Changing the viewport margins doesn't move the margin widget, so its geometry is set by hand
    // here and again in resizeEvent.
    setViewportMargins(pixels, 0, 0, 0);
    const QRect contents = contentsRect();
    m_margin->setGeometry(contents.left(), contents.top(), pixels, contents.height());
}

void CZupREdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    m_margin->setGeometry(contents.left(), contents.top(), viewportMargins().left(), contents.height());
}

qsizetype CZupREdit::FirstVisibleLine() const
{
    return firstVisibleBlock().blockNumber();
}

qsizetype CZupREdit::LastVisibleLine() const
{
    QTextBlock block = firstVisibleBlock();
    qsizetype last = block.blockNumber();
    const int height = viewport()->height();
    for (qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
         block.isValid() && top <= height; block = block.next()) {
        last = block.blockNumber();
        top += blockBoundingRect(block).height();
    }
    return last;
}

// The rectangle is in viewport coordinates and can lie outside the view. A line without a block
// gives a null rectangle. The side columns map its top to the screen to set their rows level.
QRect CZupREdit::LineRect(qsizetype line) const
{
    const QTextBlock block = document()->findBlockByNumber(int(line));
    if (!block.isValid())
        return QRect();
    return blockBoundingGeometry(block).translated(contentOffset()).toAlignedRect();
}

// While the text is being cleared for a bulk load nothing is painted, so the last picture stays.
// While it is being filled the text is painted but the guides are not.
void CZupREdit::paintEvent(QPaintEvent *event)
{
    if (BulkLoadState == BulkLoadClearing)
        return;
    QPlainTextEdit::paintEvent(event);
    if (BulkLoadState == BulkLoadFilling || !m_function || !GetDocumentData().logicView.IfLineDisp)
        return;
    QPainter painter(viewport());
    PaintGuides(painter);
}

// Draws the dotted guide of each block from its if line to its end line, over the text already
// painted. Positions come from cursor rectangles, so both end lines must exist in the text.
void CZupREdit::PaintGuides(QPainter &painter)
{
    const stLogicViewSettings &settings = GetDocumentData().logicView;
    const uint8_t first = settings.IfLineColor1;
    // A guide's pen number picks one of three colours. With the same-colour setting all three
    // entries hold the first colour, so the loop needs no special case.
    const uint8_t colors[3] = {first, settings.IfLineSameColor ? first : settings.IfLineColor2,
                               settings.IfLineSameColor ? first : settings.IfLineColor3};
    const QRect clip = viewport()->rect().normalized().adjusted(1, 1, -1, -1);
    const int64_t step = GetDocumentData().constructionTable.GetIndentWidth(LineKind::If);
    // A guide wholly above or below the view draws nothing; measuring its ends
    // would lay out lines far away and walk every line between them and the view.
    const qsizetype firstVisible = FirstVisibleLine();
    const qsizetype lastVisible = LastVisibleLine();
    for (const stBlockGuide &guide : BlockGuides(m_function->Lines, step)) {
        if (guide.endLine < firstVisible || guide.ifLine > lastVisible)
            continue;
        QTextCursor top(document()->findBlockByNumber(int(guide.ifLine)));
        QTextCursor bottom(document()->findBlockByNumber(int(guide.endLine)));
        // A block's length counts its closing separator: a line of 3 characters has length 4, so
        // column 3 is still valid and column 4 is not. An end line that a render in turns has not
        // written yet gives an invalid block of length 0, and its guide is left out until the line
        // is there.
        if (top.block().length() <= guide.column || bottom.block().length() <= guide.column)
            continue;
        top.setPosition(top.block().position() + int(guide.column));
        bottom.setPosition(bottom.block().position() + int(guide.column));
        const QRect from = cursorRect(top);
        const QRect to = cursorRect(bottom);
        // A guide scrolled out sideways is dropped, not clamped: clamping x would draw a line
        // along the edge of the view where no guide belongs. Only the vertical ends are clamped.
        const auto inside = [&clip](int x) { return x >= clip.left() && x < clip.right(); };
        if (!inside(from.left()) || !inside(to.left()))
            continue;
        // The guide runs down to the bottom of its endif line.
        const int y1 = std::clamp(from.top(), clip.top(), clip.bottom() - 1);
        const int y2 = std::clamp(to.bottom(), clip.top(), clip.bottom() - 1);
        // Both ends were clamped to the same edge, so no part of the guide is in view.
        if (y1 == y2)
            continue;
        QPen pen(ColorFromColorRef(PaletteColor(colors[guide.pen])));
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        painter.setPen(pen);
        painter.drawLine(from.left(), y1, to.left(), y2);
    }
}

CZupREdit::~CZupREdit()
{
    // The unit function may be gone before the window: nothing follows it any more.
    m_history.Detach();
}

// Binds the column to a unit function and starts its undo history on it; null ends the history.
// Nothing is written here, so the text stays as it was until a render.
void CZupREdit::Attach(CZupFunction *function, CFunctionView *view)
{
    m_function = function;
    m_view = view;
    if (function)
        m_history.Attach(GetDocumentData().functionHolder, *function);
    else
        m_history.Detach();
}

// A writer takes the zoom and the state transition setting as they are now. It is made anew for
// each use, because one kept longer would write lines with old heights.
CLineWriter CZupREdit::MakeWriter()
{
    const CEditorShell &shell = CEditorShell::Instance();
    return CLineWriter(GetDocumentData(), shell.ZoomFactor(), shell.StateTransitionShown());
}

QString CZupREdit::GetLineText(const CZupFunction *function, qsizetype index)
{
    if (!function)
        return QString();
    return ::GetLineText(*function, index, GetDocumentData().functionHolder,
                         GetDocumentData().constructionTable);
}

// ---- Writing ------------------------------------------------------------------

void CZupREdit::ApplyPartFont(const stCharFormat &format)
{
    // Sets the format that the next typed character takes. The run has no text; it only carries
    // the font through the same height calculation and cache as the written lines, so typed and
    // written text look alike.
    stLineRun run;
    run.Format = format;
    run.HeightTwips = MakeWriter().HeightTwips(format);
    setCurrentCharFormat(ToCharFormat(run));
}

void CZupREdit::InsertRuns(QTextCursor &cursor, const stWrittenLine &written)
{
    for (const stLineRun &run : written.Runs) {
        // Inserting an empty text would lose its format. Setting it on the block keeps the height
        // and font of a line that has no characters.
        if (run.Text.isEmpty())
            cursor.setBlockCharFormat(ToCharFormat(run));
        else
            cursor.insertText(run.Text, ToCharFormat(run));
    }
}

// Stores the columns where the parts stand in the text just written. Hit tests and caret moves
// count on them, so they must be stored whenever a line is written anew.
void CZupREdit::ApplyWrittenOffsets(stLogicLine &line, const stWrittenLine &written) const
{
    line.Home = written.Home;
    line.Home2 = written.Home2;
    line.End = written.End;
}

// Gathers requests: however many come in one turn of the event loop, one render follows. A direct
// render in between clears the flag, and the queued call then does nothing.
void CZupREdit::RequestRender()
{
    if (std::exchange(m_renderRequested, true))
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_renderRequested)
            RenderInTurns();
    });
}

// Writes all lines before it returns, for callers that go on to work with the whole text, such as
// an undo step or a replaced logic.
void CZupREdit::Render()
{
    StartRender(false);
}

void CZupREdit::RenderInTurns()
{
    StartRender(true);
}

// Empties the document and writes it again from the line records, keeping the selection and the
// first visible line. The side columns are refreshed once the last line is in the text: here for a
// render that completes at once, otherwise at the end of WriteOwedLines.
void CZupREdit::StartRender(bool inTurns)
{
    ApplyLineNumberMargin();
    if (CEditorShell::Instance().DocumentLoading())
        return;
    m_renderRequested = false;
    // A render in turns still under way gives way to this one, before the lock below would
    // have it write its lines.
    m_linesRendered.reset();
    // Turns already queued carry the old number and drop out when they run, so no share of an
    // earlier render lands in the new text.
    ++m_renderNumber;
    CLogicUpdateLock lock(m_view);
    if (!m_function)
        return;
    // Lines changed elsewhere since the column wrote them last end its history here.
    const CLogicUndoHistory::COwnWrite own(m_history);
    // Indenting may move the columns in the records, so it comes before the writer reads them.
    IndentLines(*m_function, GetDocumentData().constructionTable);
    // The selection and the top line are read before the text is removed, because removing it
    // sends the caret to 0.
    const QTextCursor old = textCursor();
    const int anchor = old.anchor();
    const int position = old.position();
    const int firstVisible = cursorForPosition(QPoint(0, 0)).blockNumber();
    m_history.EndChange();
    ClearStatusText();
    viewport()->setUpdatesEnabled(false);
    QFont font(DisplayFontFamily(GetDocumentData().LogicFont.Face));
    // The size is stored in tenths of a point: 105 gives 10.5 points.
    font.setPointSizeF(GetDocumentData().LogicFont.Size / 10.0);
    document()->setDefaultFont(font);

    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockCharFormat(QTextCharFormat());
    const qsizetype count = m_function->Lines.size();
    qsizetype written = count;
    if (inTurns)
        written = WriteFirstShare(cursor, std::max(anchor, position), firstVisible);
    else
        WriteLines(cursor, 0, count);
    cursor.endEditBlock();

    // The character count includes the closing separator, so the last caret position is one less.
    // The text may have become shorter, hence the clamps on both ends.
    const int length = document()->characterCount() - 1;
    QTextCursor restored(document());
    restored.setPosition(std::clamp(anchor, 0, length));
    restored.setPosition(std::clamp(position, 0, length), QTextCursor::KeepAnchor);
    setTextCursor(restored);
    // The vertical scroll bar of an unwrapped plain text edit counts lines, not pixels, so the
    // block number can be set as it is.
    verticalScrollBar()->setValue(firstVisible);
    horizontalScrollBar()->setValue(0);
    LineTextChanged = false;
    m_typedLine = -1;
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
    // The count of lines written so far marks the render as pending. The columns are not refreshed
    // yet, since the text has no heights for the missing lines.
    if (written < count) {
        m_linesRendered = written;
        ScheduleNextShare();
        return;
    }
    RefreshColumns();
    ScheduleStepShare();
}

qsizetype CZupREdit::WriteFirstShare(QTextCursor &cursor, int selectionEnd, int firstVisible)
{
    const qsizetype count = m_function->Lines.size();
    const qsizetype atLeast = std::max<qsizetype>(firstVisible, 0) + kLogicLinesPerTurn;
    qsizetype written = 0;
    // Past the selection's end, so that the lines appended later leave the caret where it is.
    while (written < count && (written < atLeast || document()->characterCount() - 1 <= selectionEnd)) {
        const qsizetype end = std::min(count, written + kLogicLinesPerProbe);
        WriteLines(cursor, written, end);
        written = end;
    }
    return written;
}

// Queues one more share of 2000 lines. The number caught here tells a share of the current render
// from one whose render was replaced or has been completed early by input.
void CZupREdit::ScheduleNextShare()
{
    QTimer::singleShot(0, this, [this, number = m_renderNumber] {
        if (number == m_renderNumber && m_linesRendered)
            WriteOwedLines(*m_linesRendered + kLogicLinesPerTurn);
    });
}

// Writes the rest of a render in turns at once, and does nothing when none is under way. Call it
// before finding a line by its block number: a line not yet written has no block, and a clamp to
// the block count would pick the wrong one.
void CZupREdit::CompleteRender()
{
    if (m_linesRendered)
        WriteOwedLines(std::numeric_limits<qsizetype>::max());
}

// Appends the owed lines up to, but not including, `end`. A render must be pending, since the
// first line is read from m_linesRendered.
void CZupREdit::WriteOwedLines(qsizetype end)
{
    // The unit function was detached between two turns, so there is nothing left to write and the
    // render ends.
    if (!m_function) {
        m_linesRendered.reset();
        return;
    }
    const qsizetype first = *m_linesRendered;
    end = std::min(end, m_function->Lines.size());
    // A cursor of its own at the end: the column's cursor stays where the user has it.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    WriteLines(cursor, first, end);
    cursor.endEditBlock();
    if (end < m_function->Lines.size()) {
        m_linesRendered = end;
        ScheduleNextShare();
        return;
    }
    m_linesRendered.reset();
    // When input completed the render, a share may still be queued. The new number makes it void,
    // and the history's preparation queued below starts with this number.
    ++m_renderNumber;
    // Guides that reach into the lines just written are drawn whole.
    viewport()->update();
    RefreshColumns();
    ScheduleStepShare();
}

// Lets the history prepare its next step in turns of 100 lines and queues itself again until
// PrepareStep reports that it is done. A new render changes the number and so ends the chain.
void CZupREdit::ScheduleStepShare()
{
    QTimer::singleShot(0, this, [this, number = m_renderNumber] {
        if (number == m_renderNumber && !m_history.PrepareStep(kStepLinesPerTurn))
            ScheduleStepShare();
    });
}

// Writes the lines from `first` up to, but not including, `end` at the cursor. The caller holds
// the edit block, so that the layout is updated once for the whole share.
void CZupREdit::WriteLines(QTextCursor &cursor, qsizetype first, qsizetype end)
{
    const CLineWriter writer = MakeWriter();
    // Every Fn line asks whether its callee leads back here: the walks share what they learn.
    const CReachabilityMemo reachability;
    for (qsizetype i = first; i < end; ++i) {
        if (i > 0)
            cursor.insertBlock();
        const stWrittenLine written = writer.Write(*m_function, i);
        // The list is read as const and written only when an offset differs. A non-const access
        // would copy the whole list whenever another holder, such as a snapshot, shares it.
        const stLogicLine &line = std::as_const(m_function->Lines)[i];
        if (line.Home != written.Home || line.Home2 != written.Home2 || line.End != written.End)
            ApplyWrittenOffsets(m_function->Lines[i], written);
        InsertRuns(cursor, written);
    }
}

// Inserts a line's text at the caret without removing what stands there; the caller must have put
// the caret in an emptied line. An index past the end is ignored, a negative one throws.
void CZupREdit::WriteLineText(qsizetype index)
{
    if (!m_function || index >= m_function->Lines.size())
        return;
    CheckLine(*m_function, index);
    const CLogicUndoHistory::COwnWrite own(m_history);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    WriteLineAt(cursor, index);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void CZupREdit::WriteLineAt(QTextCursor &cursor, qsizetype index)
{
    const stWrittenLine written = MakeWriter().Write(*m_function, index);
    ApplyWrittenOffsets(m_function->Lines[index], written);
    InsertRuns(cursor, written);
}

// Replaces the text of one line by what its record says and keeps the selection as far as the line
// allows. The text outside the block doesn't change.
void CZupREdit::RewriteLine(qsizetype index)
{
    if (!m_function || index < 0 || index >= m_function->Lines.size())
        return;
    CLogicUpdateLock lock(m_view);
    const CLogicUndoHistory::COwnWrite own(m_history);
    const int start = textCursor().selectionStart();
    const int end = textCursor().selectionEnd();
    // One edit block: the text is laid out again once, not once per run.
    const QTextBlock block = document()->findBlockByNumber(int(index));
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(block.position());
    // The selection stops before the closing separator. Removing that too would join the next line
    // to this one and shift every later block number.
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // Without the reset, the cursor would carry on the format of the text just removed.
    cursor.setCharFormat(QTextCharFormat());
    WriteLineAt(cursor, index);
    const int lineEnd = block.position() + int(m_function->Lines[index].End);
    // The selection is cut at the line's new end: with the block at 200, End at 30 and a selection
    // from 225 to 240, it becomes 225 to 230. The caret always lands on the later end, so a caller
    // that needs the old direction restores anchor and position itself.
    cursor.setPosition(std::min(lineEnd, start));
    cursor.setPosition(std::min(lineEnd, end), QTextCursor::KeepAnchor);
    cursor.endEditBlock();
    setTextCursor(cursor);
    CZupFunction::ExplainQuantifiers(m_function->Lines[index]);
}

// ---- Lines and the caret ------------------------------------------------------

QString CZupREdit::BlockText(qsizetype line) const
{
    return document()->findBlockByNumber(int(line)).text();
}

int CZupREdit::BlockStart(qsizetype line) const
{
    return document()->findBlockByNumber(int(line)).position();
}

// Takes a line number counted from 1, as shown to the user, and clamps it: 0 goes to the first
// line and a number past the end to the last. The caret lands at the start of the part found at
// column 0.
void CZupREdit::GoToLine(int line)
{
    CompleteRender();
    const int count = document()->blockCount();
    const int number = std::clamp(line, 1, count);
    setFocus();
    const QTextBlock block = document()->findBlockByNumber(number - 1);
    QTextCursor cursor(block);
    CandidateKind = 0;
    // CaretLine is set before ClearStatusText, which does nothing unless that line has a record.
    CaretLine = number - 1;
    ClearStatusText();
    if (m_function && CaretLine < m_function->Lines.size()) {
        const stPartRange range = GetPartRangeAtColumn(m_function->Lines[CaretLine], 0);
        const int column = int(std::clamp<int64_t>(range.start, 0, block.length() - 1));
        cursor.setPosition(block.position() + column);
    }
    setTextCursor(cursor);
    CaretLine = number - 1;
}

// Selects one line, where -1 stands for the caret line; other lines outside the text are ignored.
void CZupREdit::SelectLine(qsizetype line, bool withBreak)
{
    CompleteRender();
    if (line == -1)
        line = CaretLine;
    if (line < 0 || line >= document()->blockCount())
        return;
    const QTextBlock block = document()->findBlockByNumber(int(line));
    const QTextBlock next = block.next();
    QTextCursor cursor(document());
    // With its break, the selection ends at the start of the next line. The last line has no break
    // after it, so the selection ends with the text.
    if (withBreak)
        cursor.setPosition(next.isValid() ? next.position() : document()->characterCount() - 1);
    else
        cursor.setPosition(block.position() + block.length() - 1);
    // The caret stays on the line it selects.
    cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

qsizetype CZupREdit::GetCaretLineIndex() const
{
    return textCursor().blockNumber();
}

qsizetype CZupREdit::GetSelectedLineRange(qsizetype &first, qsizetype &last) const
{
    first = last = 0;
    const QTextCursor cursor = textCursor();
    const QTextBlock startBlock = document()->findBlock(cursor.selectionStart());
    const QTextBlock endBlock = document()->findBlock(cursor.selectionEnd());
    if (!cursor.hasSelection() || startBlock == endBlock)
        return 0;
    // The text can have a line that has no record yet; the last line is kept within the records.
    const qsizetype records = m_function ? m_function->Lines.size() : document()->blockCount();
    qsizetype lastLine = endBlock.blockNumber();
    // A selection that ends at the very start of a line takes nothing from it. So a single line
    // selected with its break counts as 1, though the selection touches two blocks.
    if (endBlock.position() == cursor.selectionEnd())
        --lastLine;
    first = startBlock.blockNumber();
    last = std::min(lastLine, records - 1);
    return last - first + 1;
}

// Clamps both line and column, so a caller may pass a column past the end. The largest column is
// the one after the last character, before the separator.
void CZupREdit::SetCaretAt(qsizetype line, int64_t column)
{
    CompleteRender();
    line = std::clamp<qsizetype>(line, 0, document()->blockCount() - 1);
    const QTextBlock block = document()->findBlockByNumber(int(line));
    QTextCursor cursor(document());
    cursor.setPosition(block.position() + int(std::clamp<int64_t>(column, 0, block.length() - 1)));
    setTextCursor(cursor);
    CaretLine = line;
}

// Counted from the start of the caret line, not of the line where the selection starts. A
// selection that begins earlier gives a negative column: with the caret line at 100 and the start
// at 90, it is -10.
int64_t CZupREdit::SelectionStartColumn() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionStart() - BlockStart(CaretLine);
}

int64_t CZupREdit::SelectionEndColumn() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - BlockStart(CaretLine);
}

// Selects `text` at `offset` within a part of a line. Part 0 starts at Home; part n is reached by
// n steps from column 0. The text itself is not compared, only its length is used.
void CZupREdit::SelectTextInPart(qsizetype line, int part, int64_t offset, const QString &text)
{
    if (!m_function || line < 0 || line >= m_function->Lines.size())
        return;
    stLinePosition position{line, m_function->Lines[line].Home};
    if (part > 0) {
        position.column = 0;
        for (int step = 0; step < part; ++step)
            position = GetNextPartPosition(*m_function, position.line, position.column);
    }
    // Placing the caret turns line and column into a document position with the clamps of
    // SetCaretAt. GoToLine then moves it, so the position is read in between. A part starting at
    // 120 with offset 4 and three characters selects 124 to 127.
    SetCaretAt(position.line, position.column);
    const int caret = textCursor().position();
    GoToLine(int(line) + 1);
    QTextCursor cursor(document());
    const int length = document()->characterCount() - 1;
    cursor.setPosition(std::clamp(int(caret + offset), 0, length));
    cursor.setPosition(std::clamp(int(caret + offset + text.size()), 0, length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    setFocus();
}

// Adds a record only; the text is the caller's to change. Record and block must both be added, or
// line indexes and block numbers drift apart.
void CZupREdit::InsertBlankRecord(qsizetype index)
{
    if (!m_function)
        return;
    const CLogicUndoHistory::COwnWrite own(m_history);
    stLogicLine line;
    // The new line starts at the column that the line above sets for its successor, and at 0 when
    // it is the first.
    const int64_t column = index > 0 ? m_function->Lines.at(index - 1).Next : 0;
    // Equal columns throughout describe a line with an indent and no text.
    line.Top = line.Next = line.Home = line.Home2 = line.End = column;
    line.EditState = EditStateBits::Inserted;
    m_function->Lines.insert(index, line);
    m_function->LineCount = m_function->Lines.size();
}

void CZupREdit::OpenLineBelow(bool withRecord)
{
    if (!m_function)
        return;
    // The caret may stand one line past the last record, as in an empty function whose text still
    // has one block. Anything beyond that is an error of the caller.
    if (CaretLine < 0 || CaretLine > m_function->Lines.size())
        throw std::invalid_argument("caret line out of range");
    const CLogicUndoHistory::COwnWrite own(m_history);
    // The caret's line gets its own record first, so that the record added below it lands at the
    // right index.
    if (CaretLine == m_function->Lines.size()) {
        InsertBlankRecord(CaretLine);
        InitLineRecord(m_function->Lines[CaretLine], LineKind::Blank, m_function->Lines[CaretLine].Top,
                       GetDocumentData().constructionTable);
    }
    QTextCursor cursor(document()->findBlockByNumber(int(CaretLine)));
    // The break is put in at the end of the line, wherever the caret was, so the line's text isn't
    // split.
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertBlock();
    setTextCursor(cursor);
    CaretLine = cursor.blockNumber();
    ClearStatusText();
    // Without a record the text is one line ahead of the records until the caller adds one at
    // CaretLine.
    if (withRecord) {
        InsertBlankRecord(CaretLine);
        InitLineRecord(m_function->Lines[CaretLine], LineKind::Blank, m_function->Lines[CaretLine].Top,
                       GetDocumentData().constructionTable);
    }
    SetModified();
}

// Adds record 0 but no block, because an empty document already has one. It therefore fits only a
// function without lines.
void CZupREdit::CreateFirstLine()
{
    if (!m_function)
        return;
    const CLogicUndoHistory::COwnWrite own(m_history);
    CaretLine = 0;
    InsertBlankRecord(0);
    InitLineRecord(m_function->Lines[0], LineKind::Blank, 0, GetDocumentData().constructionTable);
    SetCaretAt(0, 0);
    SetModified();
}

// Works from the stored range FirstSelectedLine to LastSelectedLine, not from the text cursor, so
// that range has to be set before the call.
qsizetype CZupREdit::ExtendSelectionToConstructs()
{
    if (!m_function || m_function->Lines.isEmpty())
        return 0;
    return ::ExtendSelectionToConstructs(*m_function, FirstSelectedLine, LastSelectedLine);
}

qsizetype CZupREdit::GetWrappableRange(bool store)
{
    if (!m_function)
        return 0;
    return ::GetWrappableRange(*m_function, GetDocumentData().constructionTable,
                               GetDocumentData().environment.MaxFunctionNest, FirstSelectedLine,
                               LastSelectedLine, store);
}

bool CZupREdit::CanEditLogicFont() const
{
    // Whole lines means a selection reaching over more than one block, or one line with its break.
    // The columns passed along are relative to the caret line and can be negative then.
    qsizetype first = 0;
    qsizetype last = 0;
    const bool wholeLines = GetSelectedLineRange(first, last) > 0;
    return ::CanEditLogicFont(m_function.Get(), CaretLine, wholeLines, SelectionStartColumn(),
                              SelectionEndColumn());
}

// ---- Read-back ---------------------------------------------------------------

bool CZupREdit::ReadLineBack(qsizetype index, const QString &text, bool showMessage)
{
    // Reads the text of a line back into its record and returns true only when the record accepted
    // it. For text that is too long or damaged, the line is written again from the record, so that
    // text and record agree.
    CLogicUpdateLock lock(m_view);
    if (!m_function)
        return false;
    const CLogicUndoHistory::COwnWrite own(m_history);
    // Anchor and position are kept apart, because RewriteLine cuts the selection at the line's end
    // and loses its direction.
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    const stReadBackResult result = ::ReadLineBack(MakeWriter(), *m_function, index, text);
    const auto restore = [this](int anchorAt, int positionAt) {
        const int length = document()->characterCount() - 1;
        QTextCursor cursor(document());
        cursor.setPosition(std::clamp(anchorAt, 0, length));
        cursor.setPosition(std::clamp(positionAt, 0, length), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    };
    switch (result.outcome) {
    // A refused text is left in place, and neither the text nor the caret is touched.
    case stReadBackResult::Outcome::Refused:
        return false;
    case stReadBackResult::Outcome::Accepted:
        // A snapshot cannot bring back the index children that follow a callee's
        // name, so a changed name ends the history; a line read back as it stands
        // (the caret only moved) keeps it.
        if (result.calleeNameChanged) {
            FnLinesChanged = true;
            ClearUndoHistory();
        }
        // The record now reads differently from what was typed, so the line is shown again from it
        // and the selection put back.
        if (result.auxiliaryVerbFlagChanged || result.showRecordAgain) {
            RewriteLine(index);
            restore(anchor, position);
        }
        return true;
    case stReadBackResult::Outcome::TooLong: {
        if (showMessage)
            ShowWarning(GetMessageCatalog().TooManyCharacters());
        RewriteLine(index);
        const int excess = int(result.excess);
        // The surplus characters are gone after the rewrite, so the caret moves back by as many:
        // with 3 too many, position 250 becomes 247.
        restore(anchor - excess, position - excess);
        return false;
    }
    case stReadBackResult::Outcome::Damaged:
        RewriteLine(index);
        restore(anchor, position);
        return false;
    }
    return false;
}

bool CZupREdit::ReadCaretLineBack(bool showMessage)
{
    if (!m_function || CaretLine < 0 || CaretLine >= m_function->Lines.size())
        return false;
    const QString text = BlockText(CaretLine);
    // An empty line is not read back and gives false, the same answer as a caret line without a
    // record.
    if (text.isEmpty())
        return false;
    return ReadLineBack(CaretLine, text, showMessage);
}

// ---- Undo and redo ------------------------------------------------------------

void CZupREdit::TakeUndoSnapshot()
{
    if (m_function)
        m_history.TakeSnapshot(m_function->Lines);
}

// Opens an undo step that stays open across calls until EndChange. The running change is ended
// first, so that typing before it remains a step of its own.
void CZupREdit::BeginOwnStep()
{
    // The guard is created once and kept in a member, so a second call before the end adds a
    // snapshot without claiming the lines again.
    if (!m_ownStep)
        m_ownStep.emplace(m_history);
    m_history.EndChange();
    TakeUndoSnapshot();
}

void CZupREdit::EndChange()
{
    m_history.EndChange();
    m_ownStep.reset();
}

// The history takes over the lines as they now stand before EndChange lets go of the guard; the
// order must stay.
void CZupREdit::EndOwnStep()
{
    m_history.AdoptLines();
    EndChange();
}

void CZupREdit::ClearUndoHistory()
{
    m_history.Clear();
}

void CZupREdit::Undo()
{
    if (!m_function)
        return;
    // The history changes the records itself, so its work is marked as the column's own; otherwise
    // it would count as a change made elsewhere, which ends the history.
    const CLogicUndoHistory::COwnWrite own(m_history);
    if (m_history.Undo(m_function->Lines, &m_function->Children))
        AfterHistoryStep();
}

void CZupREdit::Redo()
{
    if (!m_function)
        return;
    const CLogicUndoHistory::COwnWrite own(m_history);
    if (m_history.Redo(m_function->Lines, &m_function->Children))
        AfterHistoryStep();
}

void CZupREdit::RequestUndo()
{
    // The frame's Edit > Undo: an import or replace pass newer than the
    // column's own steps is taken back first.
    if (!CEditorShell::Instance().RunEditCommand(MainCommand::EditUndo))
        OnEditUndo();
}

void CZupREdit::RequestRedo()
{
    if (!CEditorShell::Instance().RunEditCommand(MainCommand::EditRedo))
        OnEditRedo();
}

// Brings everything else into line with the records the history has put back. Undo and Redo call
// it only when a step was really taken.
void CZupREdit::AfterHistoryStep()
{
    m_function->LineCount = m_function->Lines.size();
    // The function tree and the other panes are updated only when the step also restored the
    // children; a step in the lines alone leaves them as they are.
    if (m_history.ChildrenRestored()) {
        GetDocumentData().functionHolder.Update();
        GetDocumentData().functionHolder.UpdateViews();
        if (CCoreServices *services = CCoreServices::Instance())
            services->UpdateAllPanes();
    }
    Render();
    CaretLine = GetCaretLineIndex();
    ClearStatusText();
    // The undone state differs from the saved one as much as the change did.
    SetModified();
}

// Exchanges all lines as one undo step and brings the function's children up to date with them.
void CZupREdit::ReplaceWholeLogic(const QList<stLogicLine> &lines)
{
    if (!m_function)
        return;
    CLogicUpdateLock lock(m_view);
    const CLogicUndoHistory::COwnWrite own(m_history);
    // Ending the change before and after the snapshot keeps this step apart from the typing before
    // it and from whatever follows.
    m_history.EndChange();
    // New lines can call other functions, so the children are saved with the lines; undo can then
    // bring both back together.
    m_history.TakeWholeSnapshot(m_function->Lines, m_function->Children);
    m_history.EndChange();
    // Made while the old lines still stand and run after the new ones are in place. Moving it
    // below the assignment would hide the old lines from it.
    CFnChildSync children(*m_function, GetDocumentData());
    m_function->Lines = lines;
    m_function->LineCount = m_function->Lines.size();
    children.Synchronize();
    GetDocumentData().functionHolder.Update();
    GetDocumentData().functionHolder.UpdateViews();
    Render();
    SetCaretAt(0, 0);
    CaretLine = 0;
    RefreshColumns();
    ClearStatusText();
    SetModified();
    if (CCoreServices *services = CCoreServices::Instance())
        services->UpdateAllPanes();
}

void CZupREdit::OnEditUndo()
{
    if (m_history.CanUndo())
        Undo();
    // The focus returns to the column even when there was nothing to undo.
    setFocus();
}

void CZupREdit::OnEditRedo()
{
    if (m_history.CanRedo())
        Redo();
    setFocus();
}

void CZupREdit::SetModified() const
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

// ---- Columns and status -----------------------------------------------------------

void CZupREdit::RefreshColumns()
{
    // Each attached side column answers with FillAll, which writes all of its rows again.
    // Single-line changes use the three signals below, which spare that work where a column
    // handles them.
    Q_EMIT ColumnsRefreshRequested();
}

void CZupREdit::InsertColumnRows(qsizetype first, qsizetype count)
{
    Q_EMIT ColumnRowsInserted(first, count);
}

void CZupREdit::DeleteColumnRows(qsizetype first, qsizetype count)
{
    Q_EMIT ColumnRowsDeleted(first, count);
}

void CZupREdit::RefreshColumnRow(qsizetype line)
{
    // Sent even for a line without a record, so the receiver must check the index itself; only the
    // repaint here is limited to valid lines.
    Q_EMIT ColumnRowRefreshRequested(line);
    // The read-back before it explained the line's quantifiers where its parts
    // changed; a line left as it stands keeps the marks it holds.
    if (m_function && line >= 0 && line < m_function->Lines.size())
        viewport()->update();
}

void CZupREdit::ClearStatusText()
{
    if (!m_function || CaretLine < 0 || CaretLine >= m_function->Lines.size())
        return;
    CEditorShell::Instance().ClearStatusText();
}

// ---- Tips ---------------------------------------------------------------------

bool CZupREdit::GetTipTextAt(const QPoint &point, QString &text, qsizetype *lineOut) const
{
    // Finds the line under a point of the viewport and, from the part hit there, the tip text.
    // With `lineOut` given it only reports the line: the text is left alone and the part doesn't
    // matter.
    if (!m_function || m_function->Lines.isEmpty())
        return false;
    // The whole widget in viewport coordinates, margins included. With a margin of 52 pixels the
    // rectangle starts near -52, so a point over the line numbers still finds its line.
    const QRect client(-viewport()->x(), -viewport()->y(), width(), height());
    if (!client.contains(point))
        return false;
    qsizetype hit = -1;
    for (QTextBlock block = cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        const int y0 = cursorRect(QTextCursor(block)).top();
        const QTextBlock next = block.next();
        // A line reaches down to the top of the next. The last line has no next one and is taken
        // as 17 pixels high: from a top of 200 it is hit at 200 to 216.
        int y1 = next.isValid() ? cursorRect(QTextCursor(next)).top() : y0 + kFallbackLineHeight;
        if (y1 <= y0 || y1 == 1)
            y1 = y0 + kFallbackLineHeight;
        if (point.y() >= y0 && point.y() < y1) {
            hit = block.blockNumber();
            break;
        }
        // Lines below the widget can't be hit, so the walk ends instead of laying out the rest of
        // a long text.
        if (y0 > client.bottom())
            break;
    }
    if (hit < 0 || hit >= m_function->Lines.size())
        return false;
    if (lineOut) {
        *lineOut = hit;
        return true;
    }
    const stLogicLine &line = m_function->Lines[hit];
    switch (HitTestPart(point.x(), line, hit)) {
    case Hit::Member: {
        const stMemberEntry *member = GetDocumentData().FindMember(line.Parts[0].Text);
        text = member ? member->explanation : QString();
        return !text.isEmpty();
    }
    case Hit::State: {
        // Only these kinds name a member in part 0 and its state in part 2; without both there is
        // no state to look up.
        if (!IsFourPartKind(line.ConstNo) || line.ConstNo == LineKind::While)
            return false;
        const stStateEntry *state = GetDocumentData().FindMemberState(line.Parts[0].Text, line.Parts[2].Text);
        text = state ? state->explanation : QString();
        return !text.isEmpty();
    }
    case Hit::MarkArea: {
        if (!m_view)
            return false;
        const bool japanese = GetMessageCatalog().GetLanguage() == 1;
        text.clear();
        for (int mark = 0; mark < kMarkCount; ++mark) {
            // A Mark of 5 has bits 0 and 2 set, so the names of attributes 0 and 2 come first,
            // each followed by a colon, and then the memo and the links.
            if (line.Mark & (1 << mark)) {
                const stTivraAttribute &attribute = GetDocumentData().tivraNames.attributes[mark];
                text += (japanese ? attribute.Attribute : attribute.AttributeE) + QStringLiteral(": ");
            }
        }
        text += line.Memo;
        for (const QString &link : line.URL) {
            if (!link.isEmpty())
                text += QStringLiteral("\r\n") + link + u' ';
        }
        return true;
    }
    case Hit::Nothing:
        return false;
    }
    return false;
}

// Tells which part of a line lies at x by comparing it with the cursor positions of the part's
// ends. It uses the offsets stored by the last write, so the text must match the record.
CZupREdit::Hit CZupREdit::HitTestPart(int x, const stLogicLine &record, qsizetype line) const
{
    const QTextBlock block = document()->findBlockByNumber(int(line));
    if (!block.isValid())
        return Hit::Nothing;
    const auto xAt = [this, &block](int64_t column) {
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + int(std::clamp<int64_t>(column, 0, block.length() - 1)));
        return cursorRect(cursor).left();
    };
    const int xs = xAt(0);
    // The mark area is measured from the line's first column: with that at 40, it spans x from 20
    // to 34. It counts only when the line has marks to show.
    if (x >= xs - kMarkAreaFar && x <= xs - kMarkAreaNear)
        return ShownMarks(record) != 0 ? Hit::MarkArea : Hit::Nothing;
    const int kind = record.ConstNo;
    const int x0 = xAt(record.Home);
    const int x1 = xAt(record.Home + record.Parts[0].Text.size());
    // The comparison is strict, so the exact edges of a part belong to nothing.
    if (x > x0 && x < x1) {
        if (kind == LineKind::If || kind == LineKind::Switch || IsActionKind(kind))
            return Hit::Member;
        // The first part of a case line is a state, where an if, switch or action line has a
        // member.
        return kind == LineKind::Case ? Hit::State : Hit::Nothing;
    }
    // The second operand starts at Home2 and is as long as part 2. Of these kinds only if and
    // action lines are tested; a switch has no state here.
    if (kind == LineKind::If || IsActionKind(kind)) {
        const int x2 = xAt(record.Home2);
        const int x3 = xAt(record.Home2 + record.Parts[2].Text.size());
        if (x > x2 && x < x3)
            return Hit::State;
    }
    return Hit::Nothing;
}

// Returns true whether or not a tip is shown, so the tooltip event always ends here. LastTipText
// keeps the text with its original line breaks; only the shown copy has them shortened.
bool CZupREdit::ShowTip(const QPoint &viewportPoint, const QPoint &globalPoint)
{
    QString text;
    if (!GetTipTextAt(viewportPoint, text)) {
        QToolTip::hideText();
        LastTipText.clear();
        return true;
    }
    LastTipText = text;
    QToolTip::showText(globalPoint,
                       PlainTextTip(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))), this);
    return true;
}

// ---- Events -------------------------------------------------------------------

bool CZupREdit::event(QEvent *event)
{
    // The owed lines are written before the event is handled, since its position or key may
    // concern a line that isn't in the text yet.
    if (IsInputToTheLines(event->type()))
        CompleteRender();
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // Here the position is relative to the whole widget, so the viewport's offset is taken off
        // before the lines are searched.
        return ShowTip(help->pos() - viewport()->pos(), help->globalPos());
    }
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            // Accepting the override makes the keys arrive as an ordinary key press in this
            // column, not as a shortcut of the frame.
            event->accept();
            return true;
        }
        // Ctrl with a printable key belongs to the frame's accelerators, Ctrl+E excepted.
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // The range from space to tilde covers letters, digits and punctuation. Ignoring the
        // override lets the frame's shortcut run before the edit could use the key, as for Ctrl+C.
        if (ctrl && key->key() != Qt::Key_E && key->key() >= Qt::Key_Space &&
            key->key() <= Qt::Key_AsciiTilde) {
            event->ignore();
            return false;
        }
    }
    return QPlainTextEdit::event(event);
}

// Mouse, context menu and drop events reach the viewport and not event(), so the owed lines are
// checked for here as well. Positions are already relative to the viewport.
bool CZupREdit::viewportEvent(QEvent *event)
{
    if (IsInputToTheLines(event->type()))
        CompleteRender();
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        return ShowTip(help->pos(), help->globalPos());
    }
    return QPlainTextEdit::viewportEvent(event);
}

void CZupREdit::mousePressEvent(QMouseEvent *event)
{
    const CLogicUndoHistory::COwnWrite own(m_history);
    m_partSelectedByDoubleClick.reset();

    // The selection clipboard's middle-button paste would bypass the part rules.
    if (event->button() == Qt::MiddleButton)
        return;
    QPlainTextEdit::mousePressEvent(event);
    // Kept for the release, which takes press and release at the same position as a click and not
    // as a drag.
    m_pressPosition = textCursor().position();
}

// Ends a click or drag in this order: a part selected by double click is put back, a link under a
// plain click is opened, and otherwise the line is committed, the selection fitted to its part and
// the undo change ended.
void CZupREdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton)
        return;
    const CLogicUndoHistory::COwnWrite own(m_history);
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    ArrowCursorWanted = false;
    UpdateCursorShape();
    // The control clears a selection that its press landed in once the button is
    // released; the part a double click selected stays selected.
    if (const std::optional<QTextCursor> selected = std::exchange(m_partSelectedByDoubleClick, std::nullopt)) {
        setTextCursor(*selected);
        return;
    }
    // The press position is used once; -1 means that no press is on record, and a link may then
    // open as well.
    const int pressed = m_pressPosition;
    m_pressPosition = -1;
    if (!textCursor().hasSelection()) {
        const int position = cursorForPosition(event->position().toPoint()).position();
        if ((position == pressed || pressed < 0) && OpenLinkAt(position))
            return;
    }
    // The selection is fitted only after a successful commit, because the part columns must match
    // the text.
    if (CommitLine(false))
        SnapSelectionToPart();
    ClearStatusText();
    EndChange();
}

void CZupREdit::wheelEvent(QWheelEvent *event)
{
    // Accepted before the early return, so that a wheel turn with Ctrl is swallowed and not passed
    // on to a parent.
    event->accept();
    // The column does not zoom by the wheel.
    if (event->modifiers() & Qt::ControlModifier)
        return;
    const int distance = event->angleDelta().y();
    if (distance == 0) {
        QPlainTextEdit::wheelEvent(event);
        return;
    }
    // One line per notification, however far the wheel turned, so that the
    // side columns can follow line by line.
    QScrollBar *bar = verticalScrollBar();
    // A positive distance means up, so the value falls by one. The bar keeps the value in its
    // range, and its change signal makes the side columns follow.
    bar->setValue(bar->value() + (distance < 0 ? 1 : -1));
}

// Selects and opens the link at a document position; false means there is none, and the caller
// goes on with the click.
bool CZupREdit::OpenLinkAt(int position)
{
    const QTextBlock block = document()->findBlock(position);
    const stLinkSpan link = FindLinkAt(block.text(), position - block.position());
    if (link.length == 0)
        return false;
    QTextCursor cursor(document());
    // The span counts from the start of the block: in a block at 300, a link starting at 5 with
    // length 20 is selected from 305 to 325.
    cursor.setPosition(block.position() + int(link.start));
    cursor.setPosition(block.position() + int(link.start + link.length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    OpenLinkSafely(QUrl(link.target));
    return true;
}
