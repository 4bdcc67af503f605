#include "editor/CSideColumnView.h"

#include "catalogue/CMessageCatalog.h"
#include "catalogue/CMessageSettings.h"
#include "editor/CEditorShell.h"
#include "editor/CFunctionView.h"
#include "editor/CFunctionWindowHost.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/CZupREdit.h"
#include "editor/RtfTextDocument.h"
#include "model/CZupFunction.h"
#include "model/stLogicLine.h"
#include "platform/ui/DialogControls.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTextBlock>
#include <QWheelEvent>

namespace {

// As high as the logic's title, so that the rows can stand level with the
// logic lines from the first line on.
constexpr int kLabelHeight = 22;
constexpr double kDesignDpi = 96.0;
// Rows a fill writes in one turn of the event loop: a few hundredths of a second, so that a
// command given while a long unit function's columns still fill waits no longer than that.
constexpr qsizetype kSideColumnRowsPerTurn = 500;

void PrepareEdit(CRichEditCtrlEx *edit)
{
    edit->setReadOnly(true);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->document()->setUndoRedoEnabled(false);
}

// The character format of the rows of one colour, made once per size.
class CSideColumnRowFormats
{
  public:
    explicit CSideColumnRowFormats(uint32_t color) : m_color(color) {}

    const QTextCharFormat &Of(uint16_t size)
    {
        const auto found = m_formats.constFind(size);
        if (found != m_formats.constEnd())
            return *found;
        stCharFormat format;
        format.Face = GetDefaultFontFace();
        format.Size = size;
        format.Color = m_color;
        return *m_formats.insert(size, RtfText::CharFormatOf(format, 1.0));
    }

  private:
    uint32_t m_color;
    QHash<uint16_t, QTextCharFormat> m_formats;
};

} // namespace

CSideColumnView::CSideColumnView(CZupFunction *function, CFunctionWindowHost *host, int memberId, int stateId,
                                 int labelId, QWidget *parent)
    : QWidget(parent), m_function(function), m_host(host)
{
    m_label = WithControlId(new QLabel(this), labelId);
    m_label->setAlignment(Qt::AlignCenter);
    m_member = WithControlId(new CRichEditCtrlEx(this), memberId);
    m_state = WithControlId(new CRichEditCtrlEx(this), stateId);
    for (CRichEditCtrlEx *edit : {m_member, m_state}) {
        PrepareEdit(edit);
        edit->viewport()->installEventFilter(this);
    }
}

QString CSideColumnView::ColumnLabel(QStringView term)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    const int language = catalog.GetLanguage();
    return Capitalize(
        catalog.GetTerms().GetEntry(term, language, CMessageCatalog::IsJapanese(language) ? u"" : u"Plural"));
}

const QList<stLogicLine> *CSideColumnView::Lines() const
{
    return m_function ? &m_function->Lines : nullptr;
}

void CSideColumnView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_logic)
        AttachToLogic();
}

void CSideColumnView::AttachToLogic()
{
    auto *view = m_host ? qobject_cast<CFunctionView *>(m_host->RowView(CFunctionWindowHost::ViewKind::Logic))
                        : nullptr;
    if (!view)
        return;
    m_logic = view->LogicEdit();
    connect(m_logic, &CZupREdit::ColumnsRefreshRequested, this, &CSideColumnView::FillAll);
    connect(m_logic, &CZupREdit::ColumnRowsInserted, this, &CSideColumnView::InsertLines);
    connect(m_logic, &CZupREdit::ColumnRowsDeleted, this, &CSideColumnView::DeleteLines);
    connect(m_logic, &CZupREdit::ColumnRowRefreshRequested, this, &CSideColumnView::RefreshLine);
    connect(view, &CFunctionView::ColumnsScrollRequested, this, &CSideColumnView::ScrollToLine);
    Register();
    // While the document opens, or while the logic is written in turns, its render fills the columns.
    if (!CEditorShell::Instance().DocumentLoading() && !m_logic->RenderPending())
        FillAll();
}

qreal CSideColumnView::LogicLineHeight(qsizetype line) const
{
    if (!m_logic)
        return 0;
    const QTextBlock block = m_logic->document()->findBlockByNumber(int(line));
    if (!block.isValid())
        return 0;
    // Not rounded: rounding each row would let the rows drift from the lines.
    return m_logic->document()->documentLayout()->blockBoundingRect(block).height();
}

void CSideColumnView::Clear()
{
    m_pending.reset();
    ++m_fillNumber;
    m_member->clear();
    m_state->clear();
}

void CSideColumnView::WriteAllRows(QList<stColumnRow> rows, uint32_t memberColor, uint32_t stateColor)
{
    m_pending = stPendingRows{std::move(rows), 0, memberColor, stateColor};
    ++m_fillNumber;
    WriteNextRows();
}

void CSideColumnView::WriteNextRows()
{
    if (!m_pending)
        return;
    stPendingRows &pending = *m_pending;
    const qsizetype count = std::min(kSideColumnRowsPerTurn, pending.rows.size() - pending.written);
    WriteRows(pending.written, 0, pending.rows.mid(pending.written, count), pending.memberColor,
              pending.stateColor);
    pending.written += count;
    if (pending.written < pending.rows.size()) {
        QTimer::singleShot(0, this, [this, number = m_fillNumber] {
            if (number == m_fillNumber)
                WriteNextRows();
        });
        return;
    }
    const bool waited = pending.rows.size() > kSideColumnRowsPerTurn;
    m_pending.reset();
    // The rows that came late stand where the logic shows its lines.
    if (waited && m_logic)
        ScrollToLine(int(m_logic->FirstVisibleLine()), false);
}

void CSideColumnView::WriteRows(qsizetype first, qsizetype replace, const QList<stColumnRow> &rows,
                                uint32_t memberColor, uint32_t stateColor)
{
    const struct
    {
        CRichEditCtrlEx *edit;
        uint32_t color;
        bool member;
    } targets[] = {{m_member, memberColor, true}, {m_state, stateColor, false}};
    // Rows of later lines follow the written ones, told by the lines: an empty
    // last row (a blank line's) leaves the cursor at the end of the text as no
    // row does, yet it needs the line break before it.
    const bool rowsFollow = Lines() && first + rows.size() < Lines()->size();
    // The heights once for both edits: each asks the logic's layout.
    QList<qreal> heights(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        heights[i] = LogicLineHeight(first + i);
    for (const auto &target : targets) {
        QTextDocument *document = target.edit->document();
        // A cursor of its own: the edit's cursor would scroll to every row written.
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        // Rows first..first + replace - 1 give way; the new rows go in their place.
        const QTextBlock start = document->findBlockByNumber(int(first));
        if (start.isValid()) {
            cursor.setPosition(start.position());
            const QTextBlock after = document->findBlockByNumber(int(first + replace));
            cursor.setPosition(after.isValid() ? after.position() : document->characterCount() - 1,
                               QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            cursor.movePosition(QTextCursor::End);
            if (first > 0)
                cursor.insertBlock();
        }
        CSideColumnRowFormats formats(target.color);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const stColumnRow &row = rows[i];
            // A row is exactly as high as its logic line, so the rows stay level.
            if (heights[i] > 0) {
                QTextBlockFormat block = cursor.blockFormat();
                block.setLineHeight(heights[i], QTextBlockFormat::FixedHeight);
                cursor.setBlockFormat(block);
            }
            const QString &text = target.member ? row.member : row.state;
            if (!text.isEmpty())
                cursor.insertText(text, formats.Of(row.size));
            if (i + 1 < rows.size() || rowsFollow)
                cursor.insertBlock();
        }
        cursor.endEditBlock();
    }
}

void CSideColumnView::RemoveRows(qsizetype first, qsizetype count)
{
    for (CRichEditCtrlEx *edit : {m_member, m_state}) {
        QTextDocument *document = edit->document();
        const QTextBlock start = document->findBlockByNumber(int(first));
        if (!start.isValid())
            continue;
        const QTextBlock after = document->findBlockByNumber(int(first + count));
        QTextCursor cursor(document);
        if (after.isValid()) {
            cursor.setPosition(start.position());
            cursor.setPosition(after.position(), QTextCursor::KeepAnchor);
        } else {
            // The last rows go with the line break before them.
            cursor.setPosition(std::max(start.position() - 1, 0));
            cursor.setPosition(document->characterCount() - 1, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    }
}

void CSideColumnView::ScrollToLine(int firstVisibleLine, bool atBottom)
{
    for (CRichEditCtrlEx *edit : {m_member, m_state}) {
        QScrollBar *bar = edit->verticalScrollBar();
        if (atBottom) {
            bar->setValue(bar->maximum());
            continue;
        }
        const QTextBlock block = edit->document()->findBlockByNumber(firstVisibleLine);
        if (!block.isValid())
            continue;
        const int rowTop = int(edit->document()->documentLayout()->blockBoundingRect(block).top());
        // The row goes where the logic shows its line, to the pixel.
        int lineTop = 0;
        if (m_logic) {
            const QPoint line = m_logic->LineRect(firstVisibleLine).topLeft();
            lineTop = edit->viewport()->mapFromGlobal(m_logic->viewport()->mapToGlobal(line)).y();
        }
        bar->setValue(rowTop - lineTop);
    }
}

void CSideColumnView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QScreen *screen = this->screen();
    const double scale = screen ? screen->logicalDotsPerInchX() / kDesignDpi : 1.0;
    const int cx = width();
    const int cy = height();
    const int top = int(kLabelHeight * scale);
    m_label->setGeometry(0, 0, cx, top);
    m_member->setGeometry(2, top, std::max(cx / 2 - 4, 0), std::max(cy - top - 2, 0));
    m_state->setGeometry(cx / 2 + 2, top, std::max(cx / 2 - 4, 0), std::max(cy - top - 2, 0));
    if (m_host)
        m_host->ViewResized(this);
}

bool CSideColumnView::eventFilter(QObject *watched, QEvent *event)
{
    // The columns do not zoom by the wheel.
    if (event->type() == QEvent::Wheel &&
        (static_cast<QWheelEvent *>(event)->modifiers() & Qt::ControlModifier))
        return true;
    return QWidget::eventFilter(watched, event);
}
