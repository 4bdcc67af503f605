/*
 * Shows the document's plain-text notes and gives them one font. OnUpdate runs the whole cycle: it
 * has the control write back what was typed, loads the stored text, formats it and sets the
 * read-only state. CreateForFrame ties that cycle to the frame's update signal. The command
 * methods let an edit command through only while the notes hold the focus and the control can
 * carry it out.
 */
#include "panes/CMemoView.h"

#include "catalogue/CMessageCatalog.h"
#include "editor/CRichEditCtrlEx.h"
#include "editor/RtfTextDocument.h"
#include "model/CDocumentData.h"
#include "panes/CPaneSignals.h"
#include "panes/dialogs/MarkDialogIds.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"

#include <QApplication>
#include <QEvent>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

bool IsEditCommand(int commandId)
{
    namespace Cmd = MainCommand;
    switch (commandId) {
    case Cmd::EditUndo:
    case Cmd::EditCut:
    case Cmd::EditCopy:
    case Cmd::EditPaste:
    case Cmd::EditClear:
    case Cmd::EditSelectAll:
        return true;
    default:
        return false;
    }
}

} // namespace

CMemoView::CMemoView(CDocumentData &data, QWidget *parent) : QWidget(parent), m_data(data)
{
    SetDialogId(this, MemoView::Dialog);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_edit = new CRichEditCtrlEx(this);
    SetControlId(m_edit, MemoView::Edit);
    m_edit->SetOwner(this, CRichEditCtrlEx::OwnerKind::Notes);
    // Loading goes through setPlainText, so formats pasted into the control would be gone at the
    // next update.
    m_edit->setAcceptRichText(false);
    m_edit->setAcceptDrops(false);
    m_edit->viewport()->setAcceptDrops(false);
    setAcceptDrops(false);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);
    // Qt delivers a text control's drag and drop events to its viewport, so the filter has to sit
    // there and not on the control itself.
    m_edit->viewport()->installEventFilter(this);
    m_edit->setReadOnly(true);
}

CMemoView *CMemoView::CreateForFrame(QWidget &frame, const CPaneSignals &paneSignals)
{
    auto *view = new CMemoView(GetDocumentData(), &frame);
    view->setObjectName(QStringLiteral("CMemoView"));
    connect(&paneSignals, &CPaneSignals::PanesUpdateRequested, view, &CMemoView::OnUpdate);
    // The signal only brings later updates, so the first load is made here.
    view->OnUpdate();
    return view;
}

void CMemoView::OnUpdate()
{
    // Must come before setPlainText, which would otherwise replace typing not yet stored.
    m_edit->StoreNotesText();
    const bool hasDocument = m_data.documentExists != 0;
    m_edit->setPlainText(hasDocument ? m_data.memoText : QString());
    // Follows the text because the format is laid over the characters present at that moment.
    ApplyFontSettings(hasDocument ? &m_data.memoFont : nullptr);
    m_edit->document()->clearUndoRedoStacks();
    m_edit->document()->setModified(false);
    m_edit->setReadOnly(!hasDocument);
    const CMessageCatalog &catalog = GetMessageCatalog();
    m_edit->setPlaceholderText(hasDocument ? catalog.NotesPaneHint()
                                           : catalog.OpenOrCreateDocumentToFillPane());
}

void CMemoView::StoreTypedNotes()
{
    m_edit->StoreNotesText();
}

void CMemoView::ApplyFontSettings(const stCharFormat *font)
{
    if (font)
        m_font = *font;
    const QTextCharFormat format = RtfText::CharFormatOf(m_font, 1.0);
    m_edit->document()->setDefaultFont(format.font());
    QTextCursor cursor(m_edit->document());
    cursor.select(QTextCursor::Document);
    const bool modified = m_edit->document()->isModified();
    // Formatting marks the document as modified, hence the flag saved before and set again after.
    cursor.setCharFormat(format);
    // A new font is no typing of the user's.
    m_edit->document()->setModified(modified);
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    m_edit->setTextCursor(cursor);
    // An empty document has no characters to take the format, so the next typed ones get it from
    // here.
    m_edit->setCurrentCharFormat(format);
    // Otherwise Undo would take the font change back; earlier typing can no longer be undone
    // either.
    m_edit->document()->clearUndoRedoStacks();
}

bool CMemoView::eventFilter(QObject *watched, QEvent *event)
{
    // Nothing dropped on the notes reaches the control.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        event->ignore();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

bool CMemoView::HasEditFocus() const
{
    const QWidget *focus = QApplication::focusWidget();
    // The focus may lie on a child of the control, not only on the control itself.
    return focus && (focus == m_edit || m_edit->isAncestorOf(focus));
}

bool CMemoView::IsCommandEnabled(int commandId) const
{
    namespace Cmd = MainCommand;
    if (!IsEditCommand(commandId) || !HasEditFocus())
        return false;
    switch (commandId) {
    case Cmd::EditUndo:
        return m_edit->CanUndo();
    case Cmd::EditCut:
        return m_edit->CanCut() && !m_edit->isReadOnly();
    case Cmd::EditCopy:
        return m_edit->CanCopy();
    case Cmd::EditPaste:
        return m_edit->CanPaste() && !m_edit->isReadOnly();
    case Cmd::EditClear:
        return m_edit->CanDelete() && !m_edit->isReadOnly();
    default:
        // Only EditSelectAll gets here, as IsEditCommand has turned away the ids without a case of
        // their own.
        return m_edit->CanSelectAll();
    }
}

bool CMemoView::RunCommand(int commandId)
{
    return IsCommandEnabled(commandId) && m_edit->RunCommand(commandId);
}
