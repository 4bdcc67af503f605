#pragma once

#include <QTextEdit>

struct stCharFormat;

// The rich-text control of the results pane, the notes pane and the side
// columns of a function window: the edit commands with their enabling rules,
// a context menu, no Ctrl shortcuts of its own, plain-text paste and keeping
// the notes text for the notes pane, and saving the log as a text file for the
// results pane. The side columns leave the owner at None.
class CRichEditCtrlEx : public QTextEdit
{
    Q_OBJECT

  public:
    enum class OwnerKind { None, Results, Notes };

    explicit CRichEditCtrlEx(QWidget *parent = nullptr);

    void SetOwner(QWidget *owner, OwnerKind kind);
    OwnerKind Kind() const { return m_kind; }
    QWidget *Owner() const { return m_owner; }

    // The enabling of each command of the context menu.
    bool CanUndo() const;
    bool CanCut() const;
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanDelete() const;
    bool CanSelectAll() const;
    bool CanSaveAsText() const;
    // Runs a command of the context menu; false when it is not enabled here.
    bool RunCommand(int commandId);
    // The notes: typing not yet written back goes into the document's notes
    // text, and a real change marks the document modified. Done on loss of
    // focus and before every reload.
    void StoreNotesText();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

  private:
    QWidget *m_owner = nullptr;
    OwnerKind m_kind = OwnerKind::None;
};

// Writes the text at the selection in the format (all seven attributes), outside the undo history.
bool InsertFormattedText(QTextEdit &edit, const QString &text, const stCharFormat &format);
// The same at the end of the text; nothing for an empty text.
bool AppendFormattedText(QTextEdit &edit, const QString &text, const stCharFormat &format);
// The selected text, at most 256 characters, into the buffer; the buffer stays when nothing is selected.
void CopySelectedText(const QTextEdit &edit, QString &buffer);

// Save as text of the results pane: asks for a file and writes the header
// lines and the log, UTF-8 with CR LF line ends.
void SaveLogAsText(QWidget *parent, const QString &logText);
// The path the save dialog proposes: the last path chosen, else the document's
// title + "_" + the messages term + ".txt" in the folder given.
QString ProposedTextExportPath(const QString &documentPath, const QString &folder);
// The file's text: file name, newest stored version (when there is one), date, an empty line, the log.
QString BuildTextExport(const QString &documentPath, const QString &newestVersion, const QString &date,
                        const QString &logText);
// Writes the text with CR LF line ends through the one door for files, which tells a failure;
// false then.
bool WriteTextExport(const QString &path, const QString &text);
QString &LastTextExportPath();
