/*
 * Keeps a log of text lines and, in parallel, one record per line that tells a double click where
 * to go. Adding a line stores its record in m_lines at once and its text in m_pending, which a
 * zero timer moves into the text widget in slices. Buffered reports bypass m_pending and are
 * written directly under a progress window. Throughout, record n must belong to text block n:
 * outside WriteBuffer, m_lines.size() equals m_shownLines plus the texts still waiting from
 * m_pendingFirst on. Code that adds, inserts or drops lines has to change both sides together.
 */
#include "panes/CInspectionView.h"

#include "catalogue/CMessageCatalog.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/Palette.h"
#include "panes/CJumperToAnywhere.h"
#include "panes/CJumperToFunction.h"
#include "panes/CJumperToIntraMemberConsistency.h"
#include "panes/CRunProgress.h"
#include "panes/JumpHooks.h"
#include "panes/ResultsLogMenu.h"
#include "platform/ui/FontMapping.h"

#include <QApplication>
#include <QDateTime>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The buffered report is written in blocks of this many lines, with the interface kept alive between them.
constexpr qsizetype kFlushBlock = 1000;

QString LineBreak()
{
    return QStringLiteral("\n");
}

} // namespace

CInspectionView::CInspectionView(CDocumentData &data, QWidget *parent) : QWidget(parent), m_data(data)
{
    setWindowTitle(GetMessageCatalog().MessagesDockingWindowPlural());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    // With undo on, the document would also keep a history of every inserted report.
    m_log->setUndoRedoEnabled(false);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setPlaceholderText(GetMessageCatalog().ResultsPaneHint());
    // Mouse events of a scroll area arrive at its viewport, so the double-click filter has to sit
    // there and not on m_log.
    m_log->viewport()->installEventFilter(this);
    layout->addWidget(m_log);
    setFocusProxy(m_log);
    m_log->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_log, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { ShowLogMenu(*m_log, m_log->mapToGlobal(point)); });
    stCharFormat format;
    ApplyFont(format);
}

CInspectionView::~CInspectionView() = default;

// ---- Writing lines ----------------------------------------------------------

void CInspectionView::AddRecord(std::unique_ptr<stOutputLine> record)
{
    m_lines.push_back(std::move(record));
}

void CInspectionView::StampTime() const
{
    m_data.outputTime = QDateTime::currentDateTime();
}

// The local time costs a look at the time zone: the lines that reach the log
// together stamp it when the first is written and again when they reach the log.
void CInspectionView::StampPendingTime()
{
    if (m_stampPending)
        return;
    m_stampPending = true;
    StampTime();
}

// A functionId of 0 means the line opens no function. OpenRecordFunction reads a value of 0 or
// more as a zero-based line and a negative one as a position of another sort, passed on with its
// sign removed.
void CInspectionView::AddLine(const QString &text, uint64_t functionId, int64_t value)
{
    auto record = std::make_unique<stOutputLine>();
    record->text = text;
    record->functionId = int64_t(functionId);
    record->value = value;
    AddRecord(std::move(record));
    WriteText(text);
    StampPendingTime();
}

void CInspectionView::AddSearchHitLine(const QString &text, const stSearchHit &hit)
{
    auto record = std::make_unique<stOutputLine>();
    record->text = text;
    // Only hits whose kind lies in this range and that carry a function get an id; OpenHit uses
    // the id to look the function up again.
    if (hit.kind >= stSearchHit::OutlineLabel && hit.kind <= stSearchHit::LogicPart && hit.function)
        record->functionId = int64_t(hit.function->InternalID);
    record->value = hit.line;
    record->hit = hit;
    record->isHit = true;
    AddRecord(std::move(record));
    WriteText(text);
    StampPendingTime();
}

void CInspectionView::InsertLineAt(int64_t n, const QString &text)
{
    // An index outside the log, LineCount() included, turns the insertion into an append.
    if (n < 0 || n >= LineCount()) {
        AddLine(text, 0, 0);
        return;
    }
    auto record = std::make_unique<stOutputLine>();
    record->text = text;
    m_lines.insert(m_lines.begin() + n, std::move(record));
    // A line among those still pending waits with them: a heading put above a long
    // report as it ends does not make the whole report reach the log at once.
    if (n >= m_shownLines) {
        m_pending.insert(m_pendingFirst + qsizetype(n - m_shownLines), text);
        StampPendingTime();
        SchedulePendingSlice();
        return;
    }
    m_log->setUpdatesEnabled(false);
    QTextCursor cursor(m_log->document()->findBlockByNumber(int(n)));
    // The cursor stands at the start of block n, so the text with its break becomes line n and the
    // old line moves down to n + 1, just as its record did.
    cursor.insertText(text + LineBreak());
    ++m_shownLines;
    m_log->setUpdatesEnabled(true);
    ScrollToLeftEdge();
    StampTime();
}

void CInspectionView::AddJumpLine(const QString &text, std::unique_ptr<CJumper> jumper)
{
    auto record = std::make_unique<stOutputLine>();
    record->text = text;
    record->jumper = std::move(jumper);
    AddRecord(std::move(record));
    StampPendingTime();
    WriteText(text);
}

void CInspectionView::AddTextLine(const QString &text)
{
    AddJumpLine(text, std::make_unique<CJumperToAnywhere>());
}

void CInspectionView::AddFunctionLine(const QString &text, uint64_t functionId)
{
    AddJumpLine(text, std::make_unique<CJumperToFunction>(int64_t(functionId)));
}

void CInspectionView::AddRuleProposalLine(const QString &text, const QString &member,
                                          const QString &firstState, const QString &secondState)
{
    AddJumpLine(text, std::make_unique<CJumperToIntraMemberConsistency>(member, firstState, secondState));
}

void CInspectionView::AppendText(const QString &text)
{
    // Every line of the log has its record, so that the records of later lines stay theirs.
    AddRecord(std::make_unique<stOutputLine>());
    // Unlike the other ways to add a line, this one does not ask for a time stamp.
    m_lines.back()->text = text;
    WriteText(text);
}

void CInspectionView::WriteText(const QString &text)
{
    // The text must be a single line: a break inside it would add a block without a record and
    // shift the targets of all later lines.
    m_pending.append(text);
    SchedulePendingSlice();
}

void CInspectionView::SchedulePendingSlice() const
{
    if (m_writeScheduled)
        return;
    m_writeScheduled = true;
    // The flag allows one outstanding timer, however many lines are added before it fires. Passing
    // this as context drops the call if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { WritePendingSlice(); });
}

// A slice posts the next one behind the events that came meanwhile: paints and input go between slices.
void CInspectionView::WritePendingSlice() const
{
    // Cleared before the slice is written; otherwise SchedulePendingSlice below would return early
    // and the remaining lines would stay waiting. A report of 5000 lines takes three turns: 2000,
    // 2000 and 1000.
    m_writeScheduled = false;
    WritePendingLines(kWriteSlice);
    if (m_pendingFirst < m_pending.size())
        SchedulePendingSlice();
}

// Const, with the pending state mutable, because const readers such as LogText and GetCaretLine
// have to bring the log up to date first. A timer already posted then finds nothing left to
// insert.
void CInspectionView::WritePending() const
{
    WritePendingLines(m_pending.size());
}

void CInspectionView::WritePendingLines(qsizetype most) const
{
    const qsizetype count = std::min(most, m_pending.size() - m_pendingFirst);
    if (count > 0) {
        const QStringList slice = m_pending.mid(m_pendingFirst, count);
        InsertTextAtEnd(slice.join(LineBreak()));
        m_shownLines += count;
        // Written texts stay in the list and are only skipped, which avoids shifting the rest
        // forward after each slice. The list is emptied below once all of it is shown.
        m_pendingFirst += count;
        ScrollToLeftEdge();
    }
    // While texts still wait, the stamp stays pending too, so the second stamp falls when the last
    // of them is shown.
    if (m_pendingFirst < m_pending.size())
        return;
    m_pending.clear();
    m_pendingFirst = 0;
    if (m_stampPending) {
        m_stampPending = false;
        StampTime();
    }
}

void CInspectionView::InsertTextAtEnd(const QString &text) const
{
    QTextCursor cursor(m_log->document());
    cursor.movePosition(QTextCursor::End);
    // The break goes before the text, not after it, so the log never ends in an extra empty block.
    // The test uses the line count because a first line with empty text leaves the document
    // looking empty. Callers raise m_shownLines only after this call; raised earlier, the first
    // line would land in block 1.
    cursor.insertText(m_shownLines > 0 ? LineBreak() + text : text);
}

void CInspectionView::ScrollToLeftEdge() const
{
    m_log->horizontalScrollBar()->setValue(0);
}

// Also resets both result modes, so a search has to mark its results after clearing.
// m_writeScheduled is left as it is, since its timer may still be posted and will serve lines
// added in the meantime.
void CInspectionView::Clear()
{
    m_lines.clear();
    m_pending.clear();
    m_pendingFirst = 0;
    m_shownLines = 0;
    m_log->clear();
    ClearBuffer();
    m_queue.clear();
    m_searchMode = 0;
    m_wordUsageMode = 0;
}

QString CInspectionView::LogText() const
{
    WritePending();
    return m_log->toPlainText();
}

// ---- Buffered and queued lines ---------------------------------------------

void CInspectionView::BufferLine(const QString &text, std::unique_ptr<CJumper> jumper)
{
    m_buffer.emplace_back(text, std::move(jumper));
}

void CInspectionView::BufferLines(JumpLines lines)
{
    // An empty buffer takes over the whole vector; otherwise the lines are moved one by one behind
    // those present, which keeps their order.
    if (m_buffer.empty()) {
        m_buffer = std::move(lines);
        return;
    }
    std::move(lines.begin(), lines.end(), std::back_inserter(m_buffer));
}

void CInspectionView::ClearBuffer()
{
    m_buffer.clear();
}

void CInspectionView::FlushBuffer()
{
    // The buffer goes straight into the log text, so waiting lines must be there first; otherwise
    // they would end up below the report while their records stand above it.
    WritePending();
    if (m_buffer.empty())
        return;
    // A cancel is told once its progress window is gone.
    if (const std::optional<size_t> kept = WriteBuffer())
        CancelFlush(*kept);
}

// Works in two passes, records first and texts second. The buffer must not be empty, as its first
// line is written on its own. Both cancel returns leave the log's updates off and the buffer
// uncleared; CancelFlush puts that right.
std::optional<size_t> CInspectionView::WriteBuffer()
{
    const size_t kept = m_lines.size();
    const qsizetype count = qsizetype(m_buffer.size());
    // Events are handled while the buffer is written: nothing but the progress
    // window's Cancel may act meanwhile (a new list would empty the buffer).
    CRunProgress progress(GetMessageCatalog().OutputtingConfirmationResult());
    // Each line counts twice, once for its record and once for its text.
    progress.SetRange(0, int(2 * count));
    m_log->setUpdatesEnabled(false);
    for (qsizetype i = 0; i < count; ++i) {
        auto record = std::make_unique<stOutputLine>();
        record->text = m_buffer[i].first;
        // The target moves out of the buffer here, so the second pass may use only the texts.
        record->jumper = std::move(m_buffer[i].second);
        AddRecord(std::move(record));
        QApplication::processEvents();
        if (progress.CancelRequested())
            return kept;
        progress.SetPos(int(i + 1));
    }
    StampTime();
    // Written alone so that every later block starts at i = 1 and is full when i is a multiple of
    // kFlushBlock.
    InsertTextAtEnd(m_buffer[0].first);
    ++m_shownLines;
    QStringList block;
    for (qsizetype i = 1; i < count; ++i) {
        block.append(m_buffer[i].first);
        if (i % kFlushBlock == 0) {
            InsertTextAtEnd(block.join(LineBreak()));
            m_shownLines += block.size();
            block.clear();
            QApplication::processEvents();
            if (progress.CancelRequested())
                return kept + size_t(i) + 1;
        }
        progress.SetPos(int(count + i));
    }
    if (!block.isEmpty()) {
        InsertTextAtEnd(block.join(LineBreak()));
        m_shownLines += block.size();
    }
    ClearBuffer();
    m_log->setUpdatesEnabled(true);
    ScrollToLeftEdge();
    return std::nullopt;
}

void CInspectionView::CancelFlush(size_t keptLines)
{
    // Records of lines the log never showed would give later lines the wrong targets.
    m_lines.resize(keptLines);
    m_log->setUpdatesEnabled(true);
    ScrollToLeftEdge();
    ClearBuffer();
    const QString text = GetMessageCatalog().CancelDone();
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Information, CCoreServices::Buttons::Ok);
    // Added after the resize, so its record takes the index right behind the last line shown.
    AddTextLine(text);
}

void CInspectionView::QueueLine(const QString &text, std::unique_ptr<CJumper> jumper)
{
    m_queue.emplace_back(text, std::move(jumper));
}

void CInspectionView::WriteQueuedLines()
{
    // AddJumpLine only stores the line and posts a timer; no events are handled inside the loop,
    // so the queue cannot change under it.
    for (auto &[text, jumper] : m_queue)
        AddJumpLine(text, std::move(jumper));
    m_queue.clear();
}

// ---- Format and look-up -----------------------------------------------------

void CInspectionView::ApplyFont(const stCharFormat &format)
{
    QFont font(DisplayFontFamily(format.Face));
    font.setPointSizeF(format.Size / kTenthsPerPoint);
    font.setBold(format.Bold != 0);
    font.setItalic(format.Italic != 0);
    font.setUnderline(format.UnderLine != 0);
    font.setStrikeOut(format.StrikeOut != 0);
    // Font and colour are set on the widget, not on the text, so they apply to lines already in
    // the log as well as to later ones.
    m_log->setFont(font);
    QPalette palette = m_log->palette();
    palette.setColor(QPalette::Text, QColor::fromRgb(ColorRefToRgb(format.Color)));
    m_log->setPalette(palette);
    m_log->viewport()->update();
}

stOutputLine *CInspectionView::GetLineRecord(int64_t n) const
{
    if (n < 0 || n >= LineCount())
        return nullptr;
    // The record stays owned by m_lines. It lives on the heap, so the pointer survives growth of
    // the vector but not Clear.
    return m_lines[size_t(n)].get();
}

int64_t CInspectionView::GetCaretLine() const
{
    WritePending();
    // An empty document still has a block 0, so the caret alone cannot tell that there is no line.
    if (m_lines.empty())
        return -1;
    return m_log->textCursor().blockNumber();
}

// ---- Double click -----------------------------------------------------------

bool CInspectionView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_log->viewport() || event->type() != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    WritePending();
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // The caret is moved to the clicked line first, because OnLineDoubleClicked works on the
    // caret's line. Returning true below keeps the editor from selecting a word.
    m_log->setTextCursor(m_log->cursorForPosition(mouse->position().toPoint()));
    OnLineDoubleClicked();
    return true;
}

void CInspectionView::OnLineDoubleClicked()
{
    const int64_t n = GetCaretLine();
    stOutputLine *record = GetLineRecord(n);
    // The line's own target goes first; the steps below then depend on the mode and the record. On
    // an empty log n is -1 and record null, so nothing happens.
    if (record && record->jumper)
        record->jumper->Jump();
    SelectLine(n);
    if (!record)
        return;
    if (m_searchMode || m_wordUsageMode) {
        OpenHit(*record);
        return;
    }
    const CMessageCatalog &catalog = GetMessageCatalog();
    // Headings of findings: a likely contradiction has opened its rule editor through its target.
    if (record->text == catalog.LikelyInconsistencyMarker() || record->text == catalog.RedundancyMarker())
        return;
    OpenRecordFunction(*record);
}

void CInspectionView::SelectLine(int64_t n) const
{
    if (n < 0)
        return;
    QTextCursor cursor(m_log->document()->findBlockByNumber(int(n)));
    // The cursor starts at the beginning of the block, so moving to its end with the anchor kept
    // selects the whole line.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    m_log->setTextCursor(cursor);
}

void CInspectionView::OpenHit(stOutputLine &record)
{
    CZupFunction *function = m_data.functionHolder.FindById(uint64_t(record.functionId));
    if (!function)
        return;
    // The pointer stored at search time is replaced by the one just looked up by id, as the
    // function may have been deleted or replaced since.
    record.hit.function = function;
    if (record.hit.kind == stSearchHit::LogicPart && record.value >= function->Lines.size())
        return;
    if (CCoreServices *services = CCoreServices::Instance())
        services->ShowFunctionWindow(function);
    // When this hook is set it does all the positioning; otherwise only LogicPart hits are
    // positioned, through goTo.
    if (JumpHooks().selectSearchHit) {
        JumpHooks().selectSearchHit(record.hit, m_wordUsageMode != 0);
        return;
    }
    if (record.hit.kind == stSearchHit::LogicPart && JumpHooks().goTo)
        JumpHooks().goTo(record.value + 1, 0);
}

void CInspectionView::OpenRecordFunction(const stOutputLine &record)
{
    if (record.functionId == 0)
        return;
    CZupFunction *function = m_data.functionHolder.FindById(uint64_t(record.functionId));
    if (!function)
        return;
    if (CCoreServices *services = CCoreServices::Instance())
        services->ShowFunctionWindow(function);
    if (!JumpHooks().goTo)
        return;
    // A value of 4 becomes goTo(5, 0), and a value of -3 becomes goTo(0, 3).
    if (record.value >= 0)
        JumpHooks().goTo(record.value + 1, 0);
    else
        JumpHooks().goTo(0, -record.value);
}
