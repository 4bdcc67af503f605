/*
 * Gives a text control its commands, guarded by what it is used for, and holds the helpers that
 * write formatted text and export a log. The context menu and RunCommand ask the same Can methods,
 * so what the menu shows and what runs follow one set of rules. Notes travel from the control to
 * the document through StoreNotesText when focus is lost. An export runs from SaveLogAsText
 * through the proposed path and BuildTextExport to WriteTextExport, and the path chosen is shared
 * by later exports.
 */
#include "editor/CRichEditCtrlEx.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "editor/EditMenu.h"
#include "editor/RtfTextDocument.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/TextUtilities.h"
#include "platform/core/Registry.h"
#include "platform/ui/WidgetIds.h"
#include "ui/CommandIds.h"
#include "ui/FileDialogFilter.h"
#include "ui/FileMessages.h"
#include "ui/RichTextLinks.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <functional>

namespace {

constexpr qsizetype kSelectedTextLimit = 256;

QString Capitalised(QString text)
{
    // Only a to z are raised; a text that starts with any other character, or is empty, comes back
    // as it was.
    if (!text.isEmpty() && text[0] >= u'a' && text[0] <= u'z')
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

CRichEditCtrlEx::CRichEditCtrlEx(QWidget *parent) : QTextEdit(parent) {}

void CRichEditCtrlEx::SetOwner(QWidget *owner, OwnerKind kind)
{
    m_owner = owner;
    m_kind = kind;
}

bool CRichEditCtrlEx::CanUndo() const
{
    return document()->isUndoAvailable();
}

bool CRichEditCtrlEx::CanCut() const
{
    return m_kind == OwnerKind::Notes && textCursor().hasSelection();
}

bool CRichEditCtrlEx::CanCopy() const
{
    return textCursor().hasSelection();
}

bool CRichEditCtrlEx::CanPaste() const
{
    return m_kind == OwnerKind::Notes && canPaste();
}

bool CRichEditCtrlEx::CanDelete() const
{
    return m_kind == OwnerKind::Notes && textCursor().hasSelection();
}

bool CRichEditCtrlEx::CanSelectAll() const
{
    return !document()->isEmpty();
}

bool CRichEditCtrlEx::CanSaveAsText() const
{
    return m_kind == OwnerKind::Results;
}

bool CRichEditCtrlEx::RunCommand(int commandId)
{
    namespace Cmd = MainCommand;
    // The rules are evaluated afresh at each call, before any action runs, so a command picked
    // from a menu is checked again against the current selection and owner.
    const std::pair<int, std::pair<bool, std::function<void()>>> commands[] = {
        {Cmd::EditUndo, {CanUndo(), [this] { undo(); }}},
        {Cmd::EditCut, {CanCut(), [this] { cut(); }}},
        {Cmd::EditCopy, {CanCopy(), [this] { copy(); }}},
        {Cmd::EditPaste, {CanPaste(), [this] { paste(); }}},
        {Cmd::EditClear, {CanDelete(), [this] { textCursor().insertText(QString()); }}},
        {Cmd::EditSelectAll, {CanSelectAll(), [this] { selectAll(); }}},
        {Cmd::SavePlainText, {CanSaveAsText(), [this] { SaveLogAsText(this, toPlainText()); }}},
    };
    for (const auto &[id, rule] : commands) {
        if (id != commandId)
            continue;
        if (!rule.first)
            return false;
        rule.second();
        return true;
    }
    // An id outside the table is answered like a disabled command.
    return false;
}

void CRichEditCtrlEx::keyPressEvent(QKeyEvent *event)
{
    if (IsSwallowedControlKey(event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CRichEditCtrlEx::contextMenuEvent(QContextMenuEvent *event)
{
    namespace Cmd = MainCommand;
    std::vector<EditMenuRule> rules;
    for (const int id : {Cmd::EditUndo, Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste, Cmd::EditClear,
                         Cmd::EditSelectAll, Cmd::SavePlainText})
        rules.push_back({id, {false, [this, id] { RunCommand(id); }}});
    // The indices follow the order of the ids in the loop above: a command added or moved there
    // must be moved here too, or it takes another command's rule.
    rules[0].second.first = CanUndo();
    rules[1].second.first = CanCut();
    rules[2].second.first = CanCopy();
    rules[3].second.first = CanPaste();
    rules[4].second.first = CanDelete();
    rules[5].second.first = CanSelectAll();
    rules[6].second.first = CanSaveAsText();
    QMenu menu(this);
    AddEditMenuItems(menu, rules);
    menu.exec(event->globalPos());
}

void CRichEditCtrlEx::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    // Called for every owner kind; it returns at once unless this is the notes control.
    StoreNotesText();
}

void CRichEditCtrlEx::StoreNotesText()
{
    // Only typing since the last load or store counts: a text loaded for
    // another document is never written into this one.
    if (m_kind != OwnerKind::Notes || isReadOnly() || !document()->isModified())
        return;
    // The mark is cleared before the comparison, so the next loss of focus does nothing until
    // something more is typed.
    document()->setModified(false);
    CDocumentData &data = GetDocumentData();
    const QString text = toPlainText();
    // Typing that ends in the text already stored, such as a letter added and deleted again, does
    // not mark the document modified.
    if (data.documentExists == 0 || text == data.memoText)
        return;
    data.memoText = text;
    if (CCoreServices *services = CCoreServices::Instance())
        services->SetDocumentModified();
}

// Only text arrives, never formatting.
void CRichEditCtrlEx::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        insertPlainText(source->text());
}

// ---- Formatted text ---------------------------------------------------------

bool InsertFormattedText(QTextEdit &edit, const QString &text, const stCharFormat &format)
{
    // Turning undo off also empties the undo stack in Qt, so earlier steps are gone after an
    // insertion. The former setting is put back at the end, so a control that had undo off keeps
    // it off.
    const bool undo = edit.document()->isUndoRedoEnabled();
    edit.document()->setUndoRedoEnabled(false);
    QTextCursor cursor = edit.textCursor();
    cursor.insertText(text, RtfText::CharFormatOf(format, 1.0));
    // The cursor edited above is a copy; setting it back leaves the control's cursor behind the
    // new text with nothing selected.
    edit.setTextCursor(cursor);
    edit.document()->setUndoRedoEnabled(undo);
    return true;
}

bool AppendFormattedText(QTextEdit &edit, const QString &text, const stCharFormat &format)
{
    // Tested before the cursor moves, so an empty text leaves the user's selection and position
    // alone.
    if (text.isEmpty())
        return false;
    edit.moveCursor(QTextCursor::End);
    return InsertFormattedText(edit, text, format);
}

void CopySelectedText(const QTextEdit &edit, QString &buffer)
{
    const QTextCursor cursor = edit.textCursor();
    if (!cursor.hasSelection())
        return;
    // Of 300 selected characters the first 256 are kept. Qt separates paragraphs here with U+2029,
    // not with a line feed.
    buffer = cursor.selectedText().left(kSelectedTextLimit);
}

// ---- Save as text -----------------------------------------------------------

QString &LastTextExportPath()
{
    // One path for the whole program run, handed out by reference so that SaveLogAsText can write
    // it.
    static QString path;
    return path;
}

QString ProposedTextExportPath(const QString &documentPath, const QString &folder)
{
    // A path chosen earlier wins even when another document has been opened since.
    if (!LastTextExportPath().isEmpty())
        return LastTextExportPath();
    const QString messages = GetMessageCatalog().MessagesDockingWindowPlural();
    QString name = messages + QStringLiteral(".txt");
    if (!documentPath.isEmpty()) {
        const QFileInfo file(documentPath);
        // With "Messages" as the term, an existing plan.v2.dat proposes plan.v2_Messages.txt,
        // since only the last suffix is cut. A path whose file does not exist gives _Messages.txt,
        // and no path at all gives Messages.txt.
        name = (file.exists() ? file.completeBaseName() : QString()) + u'_' + name;
    }
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

QString BuildTextExport(const QString &documentPath, const QString &newestVersion, const QString &date,
                        const QString &logText)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    QString text = Capitalised(catalog.FileName()) + QStringLiteral(": ") + documentPath + u'\n';
    if (!newestVersion.isEmpty())
        text += catalog.VersionOfDocument() + QStringLiteral(": ") + newestVersion.trimmed() + u'\n';
    text += Capitalised(catalog.Date()) + QStringLiteral(": ") + date + QStringLiteral("\n\n");
    return text + logText;
}

bool WriteTextExport(const QString &path, const QString &text)
{
    QString lines = text;
    // The log may mix both kinds of line end; bringing them to a single line feed first hands
    // WithCrLf a uniform text.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines = WithCrLf(lines);
    return WriteWholeFile(path, lines.toUtf8());
}

namespace {

QString NewestVersionLabel()
{
    const stVersionHistory &history = GetDocumentData().versionHistory;
    const stVersionHistory::Entry *newest = nullptr;
    // Entries need not be in order, so all are compared, within the array's capacity even if the
    // count is larger. Of equal numbers the first stays: 3, 7, 7 gives the second entry.
    for (int i = 0; i < history.count && i < stVersionHistory::kCapacity; ++i) {
        if (!newest || history.entries[size_t(i)].number > newest->number)
            newest = &history.entries[size_t(i)];
    }
    // An empty label makes BuildTextExport leave out the version line.
    return newest ? newest->label : QString();
}

} // namespace

void SaveLogAsText(QWidget *parent, const QString &logText)
{
    CCoreServices *services = CCoreServices::Instance();
    const QString documentPath = services ? services->DocumentPath() : QString();
    const QString initial = ProposedTextExportPath(documentPath, GetDocumentsFolder());
    const QString path = QFileDialog::getSaveFileName(
        parent, QString(), initial,
        NameFiltersFromFilter(GetMessageCatalog().TextFileFilter()).join(QStringLiteral(";;")));
    // A cancelled dialog returns an empty path; the path remembered from before stays.
    if (path.isEmpty())
        return;
    // Remembered before the writing, so after a failure the dialog proposes the same file again.
    LastTextExportPath() = path;
    const QString date = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
    // A failure is told by the writing.
    if (!WriteTextExport(path, BuildTextExport(documentPath, NewestVersionLabel(), date, logText)))
        return;
    ShowExportedToFileMessage(path, GetMessageCatalog().MessagesDockingWindowPlural());
}
