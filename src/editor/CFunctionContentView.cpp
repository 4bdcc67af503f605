#include "editor/CFunctionContentView.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CRtfReader.h"
#include "docfile/CRtfWriter.h"
#include "editor/CEditorShell.h"
#include "editor/CFontDlg.h"
#include "editor/CFunctionWindowHost.h"
#include "editor/COutsideHtmlPage.h"
#include "editor/EditMenu.h"
#include "editor/OutsidePictures.h"
#include "editor/RtfTextDocument.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/CZupFunction.h"
#include "model/ContentLineEnds.h"
#include "model/Palette.h"
#include "model/stReplacePoint.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CLinkHighlighter.h"
#include "ui/CZoomWindow.h"
#include "ui/CommandIds.h"
#include "ui/LinkOpening.h"
#include "ui/RichTextLinks.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace {

std::set<CFunctionContentView *> &LiveViews()
{
    static std::set<CFunctionContentView *> views;
    return views;
}

// The clipboard's name for a picture it holds as an image only.
QString ImageFormatName(const QMimeData &source)
{
    for (const QString &format : source.formats()) {
        if (format.startsWith(QStringLiteral("image/")))
            return format;
    }
    return QStringLiteral("image");
}

} // namespace

const QString &CFunctionContentView::ExplanationMarkerFormat()
{
    // The clipboard format the design registers as "Zup Explanation Dummy".
    static const QString format = QStringLiteral("application/x-zup-explanation-dummy");
    return format;
}

CFunctionContentView::CFunctionContentView(CFunctionWindowHost &host) : m_host(host)
{
    setObjectName(QStringLiteral("CFunctionContentView"));
    LiveViews().insert(this);
    m_screenDevice = document()->documentLayout()->paintDevice();
    RtfText::RegisterGroupPainter(*this->document());
    new CLinkHighlighter(*this->document(), palette().color(QPalette::Link));
    connect(this->document(), &QTextDocument::contentsChange, this, &CFunctionContentView::OnContentsChange);
    connect(this->document(), &QTextDocument::contentsChanged, this,
            &CFunctionContentView::OnContentsChanged);
    connect(&CZoomNotifier::Instance(), &CZoomNotifier::ZoomApplied, this, &CFunctionContentView::ApplyZoom);
    viewport()->setMouseTracking(true);
    // Tab and Shift+Tab move the focus on, as in every other field; Ctrl+Tab writes a tab.
    setTabChangesFocus(true);
    AttachToFunctionWindow();
    ApplyZoom(CEditorShell::Instance().ZoomFactor());
}

CFunctionContentView::~CFunctionContentView()
{
    LiveViews().erase(this);
}

CZupFunction *CFunctionContentView::Function() const
{
    return m_function.id ? Resolve(GetDocumentData().functionHolder, m_function) : nullptr;
}

void CFunctionContentView::AttachToFunctionWindow()
{
    if (m_bAttached)
        return;
    m_bAttached = true;
    m_host.SetContentView(this);
    const CZupFunction *function = m_host.GetFunction();
    if (!function)
        return;
    m_function = RefOf(*function);
    // Looking at a unit function never changes it: a content without rich text,
    // or whose rich text does not read, is shown from its plain text and keeps
    // both as they are until the user changes it.
    RestoreContentFromCache();
    document()->setModified(false);
    document()->clearUndoRedoStacks();
}

bool CFunctionContentView::RestoreContentFromCache()
{
    const CZupFunction *function = Function();
    if (!function)
        return false;
    m_bLoading = true;
    m_tooLarge = RtfText::TooLargeToShow(*function);
    setReadOnly(m_tooLarge);
    const bool restored = m_tooLarge ? ShowTooLargeNote(*function)
                                     : RtfText::LoadFromFunction(*document(), *function,
                                                                 GetDocumentData().ExplanationFont, 1.0);
    m_bLoading = false;
    m_cacheStale = false;
    m_plainText.Forget();
    return restored;
}

bool CFunctionContentView::ShowTooLargeNote(const CZupFunction &function)
{
    constexpr int64_t kMegabyte = 1024 * 1024;
    const int64_t size = std::max(function.OriginalSize, int64_t(function.Contents.size()));
    setPlainText(GetMessageCatalog().ExplanationTooLargeToShow(
        int((size + kMegabyte - 1) / kMegabyte), int(RtfText::kMaxShownContentSize / kMegabyte)));
    return false;
}

void CFunctionContentView::StoreContentToCache()
{
    CZupFunction *function = Function();
    // The column shows a note in place of a content too large for it: the content stays as it is.
    if (!function || m_tooLarge)
        return;
    RtfText::StoreInFunction(*function, *document(), 1.0);
    m_cacheStale = false;
}

void CFunctionContentView::LeaveFunction()
{
    if (m_cacheStale)
        StoreContentToCache();
    LiveViews().erase(this);
    m_function = stFunctionRef();
}

void CFunctionContentView::StoreAllPendingContents()
{
    for (CFunctionContentView *view : LiveViews()) {
        if (view->m_cacheStale)
            view->StoreContentToCache();
    }
}

CFunctionContentView *CFunctionContentView::ViewOf(const CZupFunction *function)
{
    for (CFunctionContentView *view : LiveViews()) {
        if (function && view->m_function == RefOf(*function))
            return view;
    }
    return nullptr;
}

void CFunctionContentView::OnContentsChanged()
{
    // Only after a change of the text or its formats: the links' colouring
    // signals a change of what is shown alone.
    if (!std::exchange(m_textChanged, false) || m_bLoading || m_tooLarge)
        return;
    CZupFunction *function = Function();
    if (!function)
        return;
    m_cacheStale = true;
    if (document()->isModified()) {
        if (CCoreServices *services = CCoreServices::Instance())
            services->SetDocumentModified();
    }
}

void CFunctionContentView::OnContentsChange(int position, int, int charsAdded)
{
    if (m_bLoading || m_tooLarge)
        return;
    m_textChanged = true;
    if (CZupFunction *function = Function())
        m_plainText.Apply(*document(), position, charsAdded, function->Contents);
}

void CFunctionContentView::ApplyZoom(double factor)
{
    if (factor <= 0 || factor == m_zoom)
        return;
    m_zoom = factor;
    // Laid out for a device of a higher or lower resolution, every size, the
    // characters' and the margins', is shown scaled; the text is not touched.
    if (factor == 1.0) {
        document()->documentLayout()->setPaintDevice(m_screenDevice);
    } else {
        constexpr double kInchesPerMeter = 0.0254;
        m_zoomDevice = QImage(1, 1, QImage::Format_RGB32);
        m_zoomDevice.setDotsPerMeterX(int(std::lround(logicalDpiX() * factor / kInchesPerMeter)));
        m_zoomDevice.setDotsPerMeterY(int(std::lround(logicalDpiY() * factor / kInchesPerMeter)));
        document()->documentLayout()->setPaintDevice(&m_zoomDevice);
    }
    document()->markContentsDirty(0, document()->characterCount());
    ensureCursorVisible();
}

// ---- Clipboard --------------------------------------------------------------

QMimeData *CFunctionContentView::createMimeDataFromSelection() const
{
    // A plain QMimeData: the control's own lists only its formats and would hide the marker.
    const QTextDocumentFragment fragment = textCursor().selection();
    auto *data = new QMimeData;
    data->setText(fragment.toPlainText());
    data->setHtml(fragment.toHtml());
    QTextDocument selection;
    QTextCursor(&selection).insertFragment(fragment);
    data->setData(QStringLiteral("text/rtf"), CRtfWriter().Write(RtfText::ContentOf(selection, 1.0)));
    // The marker's presence is what counts; a byte keeps every clipboard from dropping it.
    data->setData(ExplanationMarkerFormat(), QByteArrayLiteral("1"));
    return data;
}

bool CFunctionContentView::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText() || source->hasHtml() || source->hasImage() ||
           source->hasFormat(QStringLiteral("image/png")) ||
           source->hasFormat(QStringLiteral("image/jpeg")) || source->hasFormat(QStringLiteral("text/rtf"));
}

// Formatting and objects come along only from a content column; rich text
// from elsewhere arrives as its plain text. What shows is what is kept: a
// picture from elsewhere is stored with the content, or refused with the reason.
void CFunctionContentView::insertFromMimeData(const QMimeData *source)
{
    const QString rtfFormat = QStringLiteral("text/rtf");
    if (source->hasFormat(ExplanationMarkerFormat()) && source->hasFormat(rtfFormat)) {
        const std::optional<stRtfContent> content = CRtfReader().Read(source->data(rtfFormat));
        if (content) {
            QTextCursor cursor = textCursor();
            cursor.beginEditBlock();
            cursor.removeSelectedText();
            RtfText::Insert(cursor, *content, 1.0);
            cursor.endEditBlock();
            setTextCursor(cursor);
            return;
        }
    }
    // A picture program's picture, or a browser's "copy image" (its HTML names the picture
    // on the network): the picture itself, where no text comes along.
    if ((!source->hasText() || source->text().trimmed().isEmpty()) && InsertClipboardPicture(*source))
        return;
    // A web page copied as a browser copies it: its HTML beside its plain text. The HTML is
    // taken when it holds pictures, so that each is kept or refused by name.
    if (source->hasHtml()) {
        const QString html = source->html();
        if (!source->hasText() || html.contains(QStringLiteral("<img"), Qt::CaseInsensitive)) {
            InsertOutsidePage(COutsideHtmlPage(html));
            return;
        }
    }
    // Lines end as other programs end them (CR LF, CR, LF); each ends one paragraph.
    if (source->hasText()) {
        insertPlainText(SplitContentLines(source->text()).join(u'\n'));
        return;
    }
    if (source->hasFormat(rtfFormat)) {
        CRtfReader reader;
        if (const std::optional<stRtfContent> content = reader.Read(source->data(rtfFormat)))
            insertPlainText(SplitContentLines(content->PlainText()).join(u'\n'));
        else
            ShowPasteWarning(GetMessageCatalog().ClipboardRichTextNotRead(reader.errorString()));
    }
}

bool CFunctionContentView::InsertClipboardPicture(const QMimeData &source)
{
    // The picture's own bytes where the clipboard gives PNG or JPEG: decoding and writing
    // them again would make them larger and lose nothing the content shows.
    for (const QString &format : {QStringLiteral("image/png"), QStringLiteral("image/jpeg")}) {
        if (source.hasFormat(format)) {
            InsertOutsidePictures({OutsidePictures::FromEncoded(format, source.data(format))});
            return true;
        }
    }
    if (!source.hasImage())
        return false;
    InsertOutsidePictures(
        {OutsidePictures::FromImage(qvariant_cast<QImage>(source.imageData()), ImageFormatName(source))});
    return true;
}

// The text of a web page as plain text in the typing format, its pictures kept or refused.
void CFunctionContentView::InsertOutsidePage(const COutsideHtmlPage &page)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QTextCharFormat typing = RtfText::TypingFormat(cursor);
    QStringList refusals;
    bool first = true;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        // The text control puts an empty paragraph before a table, which the page does not show.
        if (block.length() == 1 && block.next().isValid() &&
            qobject_cast<QTextTable *>(QTextCursor(block.next()).currentFrame()))
            continue;
        if (!std::exchange(first, false))
            cursor.insertBlock(cursor.blockFormat(), typing);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat()) {
                QString text = fragment.text();
                cursor.insertText(text.remove(QChar::ObjectReplacementCharacter), typing);
                continue;
            }
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QSize shown(int(std::lround(image.width())), int(std::lround(image.height())));
            for (int i = 0; i < fragment.length(); ++i) {
                const OutsidePictures::stTaken taken = OutsidePictures::FromSource(image.name(), shown);
                if (taken.group.isEmpty()) {
                    refusals.append(taken.refusal);
                    continue;
                }
                RtfText::InsertGroup(cursor, taken.group);
            }
        }
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    if (!refusals.isEmpty())
        ShowPasteWarning(refusals.join(u'\n'));
}

void CFunctionContentView::InsertOutsidePictures(const std::vector<OutsidePictures::stTaken> &pictures)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QStringList refusals;
    for (const OutsidePictures::stTaken &taken : pictures) {
        if (taken.group.isEmpty())
            refusals.append(taken.refusal);
        else
            RtfText::InsertGroup(cursor, taken.group);
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
    if (!refusals.isEmpty())
        ShowPasteWarning(refusals.join(u'\n'));
}

void CFunctionContentView::ShowPasteWarning(const QString &text)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, CCoreServices::Icon::Warning, CCoreServices::Buttons::Ok);
}

// ---- Keys, mouse and focus --------------------------------------------------

void CFunctionContentView::keyPressEvent(QKeyEvent *event)
{
    if (IsSwallowedControlKey(event)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::InsertParagraphSeparator) && !isReadOnly()) {
        InsertParagraph();
        event->accept();
        return;
    }
    if (IsTabCharacterKey(*event)) {
        if (!isReadOnly())
            InsertTabCharacter();
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool CFunctionContentView::IsTabCharacterKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Tab && event.modifiers() == Qt::ControlModifier;
}

bool CFunctionContentView::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+Tab is the content's before the function windows take it as their switch.
    if (watched == this && event->type() == QEvent::KeyPress &&
        IsTabCharacterKey(*static_cast<QKeyEvent *>(event))) {
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QTextEdit::eventFilter(watched, event);
}

void CFunctionContentView::focusInEvent(QFocusEvent *event)
{
    // The application's filters last installed look at a key first: the function windows'
    // switch of Ctrl+Tab was installed before.
    qApp->installEventFilter(this);
    QTextEdit::focusInEvent(event);
}

void CFunctionContentView::InsertTabCharacter()
{
    // Typed as Tab types it where it writes a tab: one undo step with the characters around it.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QTextEdit::keyPressEvent(&tab);
}

void CFunctionContentView::InsertParagraph()
{
    // The text control gives a paragraph made in an empty one no character
    // format, so that what is typed there would show in the widget's font.
    QTextCursor cursor = textCursor();
    cursor.insertBlock(cursor.blockFormat(), RtfText::TypingFormat(cursor));
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool CFunctionContentView::OpenLinkAt(int position)
{
    const stLinkScan scan = ScanLink(document()->toRawText(), position);
    if (scan.target.isEmpty())
        return false;
    QTextCursor cursor(document());
    cursor.setPosition(scan.start);
    cursor.setPosition(scan.start + scan.length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    OpenLinkSafely(UrlOf(scan.target));
    return true;
}

int CFunctionContentView::LinkPositionAt(const QPoint &point) const
{
    // Only a point over the link's own characters: beside them, past the end
    // of its line or below the text, a click puts the caret there.
    const QPointF inDocument = point + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    if (position < 0)
        return -1;
    // A link never runs past its paragraph: the paragraph's text is enough.
    const QTextBlock block = document()->findBlock(position);
    return ScanLink(block.text(), position - block.position()).target.isEmpty() ? -1 : position;
}

void CFunctionContentView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        const int link = LinkPositionAt(event->position().toPoint());
        if (link >= 0 && OpenLinkAt(link)) {
            event->accept();
            return;
        }
    }
    QTextEdit::mousePressEvent(event);
}

void CFunctionContentView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        viewport()->setCursor(LinkPositionAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor
                                                                               : Qt::IBeamCursor);
    QTextEdit::mouseMoveEvent(event);
}

void CFunctionContentView::focusOutEvent(QFocusEvent *event)
{
    qApp->removeEventFilter(this);
    stReplacePoint &point = GetReplacePoint();
    if (!point.InProgress) {
        point.Target = stReplacePoint::Content;
        point.Start = textCursor().selectionStart();
        point.End = textCursor().selectionEnd();
    }
    QTextEdit::focusOutEvent(event);
    if (m_cacheStale)
        StoreContentToCache();
}

void CFunctionContentView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    m_host.ViewResized(this);
}

void CFunctionContentView::hideEvent(QHideEvent *event)
{
    if (m_cacheStale)
        StoreContentToCache();
    QTextEdit::hideEvent(event);
}

bool CFunctionContentView::IsEditCommandEnabled(int commandId) const
{
    namespace Cmd = MainCommand;
    const bool selection = textCursor().hasSelection();
    const bool writable = !isReadOnly();
    switch (commandId) {
    case Cmd::EditUndo:
        return writable && document()->isUndoAvailable();
    case Cmd::EditRedo:
        return writable && document()->isRedoAvailable();
    case Cmd::EditCut:
    case Cmd::EditClear:
        return writable && selection;
    case Cmd::EditCopy:
        return selection;
    case Cmd::EditPaste:
        return writable && canPaste();
    case Cmd::EditSelectAll:
        return !document()->isEmpty();
    default:
        return false;
    }
}

void CFunctionContentView::RunEditCommand(int commandId)
{
    namespace Cmd = MainCommand;
    if (!IsEditCommandEnabled(commandId))
        return;
    switch (commandId) {
    case Cmd::EditUndo:
        undo();
        break;
    case Cmd::EditRedo:
        redo();
        break;
    case Cmd::EditCut:
        cut();
        break;
    case Cmd::EditCopy:
        copy();
        break;
    case Cmd::EditPaste:
        paste();
        break;
    case Cmd::EditClear:
        textCursor().removeSelectedText();
        break;
    case Cmd::EditSelectAll:
        selectAll();
        break;
    default:
        break;
    }
}

void CFunctionContentView::contextMenuEvent(QContextMenuEvent *event)
{
    namespace Cmd = MainCommand;
    std::vector<EditMenuRule> rules;
    for (int id : {Cmd::EditUndo, Cmd::EditRedo, Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste, Cmd::EditClear,
                   Cmd::EditSelectAll})
        rules.push_back({id, {IsEditCommandEnabled(id), [this, id] { RunEditCommand(id); }}});
    rules.push_back({Cmd::Font, {true, [this] { EditContentFont(); }}});
    QMenu menu(this);
    AddEditMenuItems(menu, rules);
    menu.exec(event->globalPos());
}

// ---- Fonts ------------------------------------------------------------------

void CFunctionContentView::EditContentFont()
{
    stCharFormat format;
    int mask = 0;
    GetSelectionFont(*this, format, mask);
    CFontDlg dialog(this);
    dialog.ContentMode = 1;
    dialog.HelpContext = 0x18024;
    dialog.FaceName = format.Face;
    dialog.Size = format.Size;
    dialog.Colour = format.Color;
    dialog.PaletteIndex = format.ColorNo;
    dialog.Bold = format.Bold;
    dialog.Italic = format.Italic;
    dialog.Underline = format.UnderLine;
    dialog.StrikeOut = format.StrikeOut;
    dialog.Mask = mask;
    if (dialog.exec() != QDialog::Accepted)
        return;
    stCharFormat chosen;
    chosen.Face = dialog.FaceName.left(64);
    chosen.Size = uint16_t(dialog.Size);
    chosen.Color = dialog.Colour;
    chosen.ColorNo = dialog.PaletteIndex;
    chosen.Bold = dialog.Bold;
    chosen.Italic = dialog.Italic;
    chosen.UnderLine = dialog.Underline;
    chosen.StrikeOut = uint8_t(dialog.StrikeOut);
    ApplyFontToSelection(*this, chosen, dialog.Mask);
}

void GetSelectionFont(const QTextEdit &edit, stCharFormat &format, int &mask)
{
    const QTextCursor cursor = edit.textCursor();
    mask = CFontDlg::MaskAll;
    if (!cursor.hasSelection()) {
        format = RtfText::FormatOf(cursor.charFormat(), 1.0);
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    bool first = true;
    for (QTextBlock block = edit.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            const stCharFormat each = RtfText::FormatOf(fragment.charFormat(), 1.0);
            if (first) {
                format = each;
                first = false;
                continue;
            }
            if (each.Face != format.Face)
                mask &= ~CFontDlg::MaskFace;
            if (each.Size != format.Size)
                mask &= ~CFontDlg::MaskSize;
            if (each.Color != format.Color)
                mask &= ~CFontDlg::MaskColor;
            if (each.Bold != format.Bold)
                mask &= ~CFontDlg::MaskBold;
            if (each.Italic != format.Italic)
                mask &= ~CFontDlg::MaskItalic;
            if (each.UnderLine != format.UnderLine)
                mask &= ~CFontDlg::MaskUnderline;
            if (each.StrikeOut != format.StrikeOut)
                mask &= ~CFontDlg::MaskStrikeOut;
        }
    }
    if (first)
        format = RtfText::FormatOf(cursor.charFormat(), 1.0);
}

void ApplyFontToSelection(QTextEdit &edit, const stCharFormat &format, int mask)
{
    const QTextCharFormat full = RtfText::CharFormatOf(format, 1.0);
    QTextCharFormat chars;
    if (mask & CFontDlg::MaskFace) {
        chars.setFontFamilies(full.fontFamilies().toStringList());
        chars.setProperty(RtfText::kStoredFaceProperty, format.Face);
    }
    if (mask & CFontDlg::MaskSize)
        chars.setFontPointSize(full.fontPointSize());
    if (mask & CFontDlg::MaskColor)
        chars.setForeground(full.foreground());
    if (mask & CFontDlg::MaskBold)
        chars.setFontWeight(full.fontWeight());
    if (mask & CFontDlg::MaskItalic)
        chars.setFontItalic(full.fontItalic());
    if (mask & CFontDlg::MaskUnderline)
        chars.setFontUnderline(full.fontUnderline());
    if (mask & CFontDlg::MaskStrikeOut)
        chars.setFontStrikeOut(full.fontStrikeOut());
    // The selection, or the format of what is typed next when nothing is selected.
    edit.mergeCurrentCharFormat(chars);
}

void SelectRangeInParagraph(QTextEdit &edit, int paragraph, int from, int to)
{
    QTextCursor cursor(edit.document());
    if (paragraph > 0) {
        const int start = RtfText::PositionOfPlainText(*edit.document(), paragraph, from);
        if (start < 0)
            return;
        cursor.setPosition(start);
        // Just past the range's last character, so that a picture right after it stays out;
        // at most the line's end.
        const int lineEnd = RtfText::PositionOfPlainText(*edit.document(), paragraph, to);
        const int last = RtfText::PositionOfPlainText(*edit.document(), paragraph, std::max(from, to - 1));
        cursor.setPosition(to > from ? std::min(last + 1, lineEnd) : start, QTextCursor::KeepAnchor);
    }
    edit.setTextCursor(cursor);
}
