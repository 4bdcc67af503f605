/*
 * A rich-text pane tied to the header view of its function window, which opens links on a left
 * click and has its own edit menu. OnInitialUpdate gives it a document and the font from the
 * document data. AttachToHeaderView then finds the enclosing frame, joins pane and header view in
 * both directions and scales the text once to the application's zoom. Resizes reach the frame
 * through m_pHeaderView, so they are reported only once that pointer is set.
 */
#include "app/CZup2RtfView.h"

#include "app/CChildFrame.h"
#include "app/CZUPApp.h"
#include "app/CZUPRichEditDoc.h"
#include "app/CZUPView.h"
#include "editor/EditMenu.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/Palette.h"
#include "platform/ui/FontMapping.h"
#include "ui/CommandIds.h"
#include "ui/LinkOpening.h"
#include "ui/RichTextLinks.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>

namespace {

// 10.5 points, the size the content text takes at zoom 1.
constexpr double kContentPointSize = 10.5;

} // namespace

CZup2RtfView::CZup2RtfView(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("CZup2RtfView"));
    // Until a resize shows some of it, the pane takes no focus.
    setFocusPolicy(Qt::NoFocus);
}

CZup2RtfView::~CZup2RtfView() = default;

// A null headerView is accepted: document and font are still set up, and AttachToHeaderView can
// supply the view later.
void CZup2RtfView::OnInitialUpdate(CZUPView *headerView)
{
    m_pHeaderView = headerView;
    if (headerView)
        headerView->m_pBottomPane = this;
    m_pRichDoc = new CZUPRichEditDoc(this);
    // This comes before the font calls because setCurrentFont and setTextColor act on the text
    // cursor, which setDocument replaces.
    setDocument(m_pRichDoc);

    const stCharFormat &format = GetDocumentData().ExplanationFont;
    QFont font(DisplayFontFamily(format.Face));
    font.setPointSizeF(format.Size / kTenthsPerPoint);
    font.setBold(format.Bold != 0);
    font.setItalic(format.Italic != 0);
    font.setUnderline(format.UnderLine != 0);
    font.setStrikeOut(format.StrikeOut != 0);
    m_pRichDoc->setDefaultFont(font);
    setCurrentFont(font);
    setTextColor(QColor::fromRgb(ColorRefToRgb(format.Color)));
}

void CZup2RtfView::AttachToHeaderView()
{
    if (m_bAttached)
        return;
    CChildFrame *frame = nullptr;
    for (QWidget *widget = parentWidget(); widget && !frame; widget = widget->parentWidget())
        frame = qobject_cast<CChildFrame *>(widget);
    // Leaving without setting m_bAttached lets the next activation try again, for instance when
    // the frame has no header view yet.
    if (!frame || !frame->GetZupView())
        return;
    // Set before the zoom work, so the early returns below count as attached too and the text is
    // not scaled a second time.
    m_bAttached = 1;
    m_pHeaderView = frame->GetZupView();
    m_pHeaderView->m_pBottomPane = this;
    m_pHeaderView->m_pLastRichPane = this;

    const CZupFunction *function = frame->GetFunction();
    if (!function)
        return;
    document()->setModified(false);
    const double zoom = HasApp() ? theApp().m_dZoomFactor : 1.0;
    // Without an application the zoom counts as 1, and then there is nothing to scale.
    if (zoom == 1.0 || function->ModifiedWhenZoom || function->CompressedContents.isEmpty())
        return;
    const QTextCursor remembered = textCursor();
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    // At zoom 1.25 the size is 10.5 * 20 * 1.25 = 262.5 twips, cut to 262, which gives 13.1
    // points.
    QTextCharFormat size;
    // The design sets the size in twips, whole ones.
    size.setFontPointSize(static_cast<int>(kContentPointSize * 20 * zoom) / 20.0);
    // Merging changes the size alone: colour and weight stay, but runs of different sizes all end
    // up at this one.
    all.mergeCharFormat(size);
    QFont font = document()->defaultFont();
    font.setPointSizeF(size.fontPointSize());
    document()->setDefaultFont(font);
    setTextCursor(remembered);
}

QString CZup2RtfView::LinkTargetAt(int position) const
{
    return ScanLink(toPlainText(), position).target;
}

// True means that a link was found at the position; what OpenLinkSafely does with it is not
// reported. The link is left selected.
bool CZup2RtfView::OpenLinkAt(int position)
{
    const stLinkScan scan = ScanLink(toPlainText(), position);
    if (scan.target.isEmpty())
        return false;
    QTextCursor cursor(document());
    cursor.setPosition(scan.start);
    cursor.setPosition(scan.start + scan.length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    OpenLinkSafely(UrlOf(scan.target));
    return true;
}

void CZup2RtfView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // Tab and Shift+Tab pass over the pane while it shows nothing of its text:
    // what the user typed there would go where nobody sees it.
    setFocusPolicy(event->size().height() > 2 * frameWidth() ? Qt::StrongFocus : Qt::NoFocus);
    // Resizes can arrive before either set-up method has stored a header view.
    CChildFrame *frame = m_pHeaderView ? m_pHeaderView->GetParentFrame() : nullptr;
    if (frame)
        frame->ViewResized(this);
}

void CZup2RtfView::keyPressEvent(QKeyEvent *event)
{
    // An accepted key goes no further, neither to QTextEdit nor to the parent widgets.
    if (IsSwallowedControlKey(event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CZup2RtfView::mousePressEvent(QMouseEvent *event)
{
    // A press on a link skips the base class, which would replace the link's selection with a
    // plain caret.
    if (event->button() == Qt::LeftButton &&
        OpenLinkAt(cursorForPosition(event->position().toPoint()).position())) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void CZup2RtfView::contextMenuEvent(QContextMenuEvent *event)
{
    // The edit menu of the rich-text panes; saving as text and the font
    // belong to the content column.
    namespace Cmd = MainCommand;
    // The states are taken once, as the menu opens. Cut and clear also need an editable pane,
    // while copy works in a read-only one.
    const bool selection = textCursor().hasSelection();
    QMenu menu(this);
    AddEditMenuItems(menu, {
                               {Cmd::EditUndo, {document()->isUndoAvailable(), [this] { undo(); }}},
                               {Cmd::EditRedo, {document()->isRedoAvailable(), [this] { redo(); }}},
                               {Cmd::EditCut, {selection && !isReadOnly(), [this] { cut(); }}},
                               {Cmd::EditCopy, {selection, [this] { copy(); }}},
                               {Cmd::EditPaste, {canPaste(), [this] { paste(); }}},
                               {Cmd::EditClear,
                                {selection && !isReadOnly(), [this] { textCursor().removeSelectedText(); }}},
                               {Cmd::EditSelectAll, {!document()->isEmpty(), [this] { selectAll(); }}},
                           });
    menu.exec(event->globalPos());
}
